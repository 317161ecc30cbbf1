// One content record's reader on any bytes: it must give a record or an error, never crash, hang,
// leak or read out of bounds, and a record it gives must come with no error. Built once per
// record kind (GALLOP_FUZZ_RECORD names it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/records/ArenaPlan.h"
#include "content/records/CourseBook.h"
#include "content/records/PriceList.h"
#include "content/records/StableBook.h"
#include "content/records/TrackPlan.h"
#include "engine/core/Log.h"

using namespace gallop;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::setEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool read = content::GALLOP_FUZZ_RECORD::parse(text, error).has_value();
    // A record read whole says nothing went wrong; one refused says why.
    if (read == !error.empty()) std::abort();
    return 0;
}
