// The version service's answer, folded into one number, on any bytes: no crash and no undefined
// behaviour (the fold wraps in unsigned arithmetic), and the same answer always folds the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/VersionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    bool failed = false, again = false;
    const int folded = gallop::game::VersionManager::Fold(answer, failed);
    if (gallop::game::VersionManager::Fold(answer, again) != folded || again != failed) std::abort();
    // An answer with no dot is one part: it reads whole or it fails.
    if (answer.find('.') == std::string::npos && !failed &&
        answer.find_first_of("0123456789") == std::string::npos)
        std::abort();
    return 0;
}
