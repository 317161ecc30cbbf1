#include "engine/core/Random.h"

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"

namespace gallop {
namespace {
RandomStream& stream() {
    static RandomStream s;
    return s;
}

// The stream replays only if every draw is made in frame order, on the thread that runs the
// frames; a draw from anywhere else is a bug, said once.
void checkThread() {
    static const std::thread::id owner = std::this_thread::get_id();
    static std::atomic<bool> said{false};
    if (std::this_thread::get_id() != owner && !said.exchange(true))
        Log::error("random: a draw off the main thread; that work needs a RandomStream of its own");
}
} // namespace

void Random::seed(uint64_t s) {
    checkThread();
    stream().seed(s);
}

int Random::range(int a, int b) {
    checkThread();
    return stream().range(a, b);
}

float Random::range(float a, float b) {
    checkThread();
    return stream().range(a, b);
}

float Random::value() {
    checkThread();
    return stream().value();
}

} // namespace gallop
