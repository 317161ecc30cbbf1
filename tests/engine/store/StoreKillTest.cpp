// A real process saving in a loop, killed with SIGKILL at random moments: what is left on disk must
// always load to exactly one completed save.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace gallop {
namespace {

// Every save writes one number under all of these keys, so two different numbers in a loaded file
// would reveal a mix of two saves.
constexpr int kKeys = 20;

std::string keyName(int k) {
    return "Horse" + std::to_string(k) + " (Entity)Rank";
}

// Shared with the child, so the parent knows how far it got even though it never says goodbye.
struct Progress {
    std::atomic<int> started{0};
    std::atomic<int> completed{0};
};
// An atomic that is not lock-free may use a lock private to each process, which would not protect
// memory shared between parent and child.
static_assert(std::atomic<int>::is_always_lock_free);

[[noreturn]] void saveForever(const std::string& dir, Progress& progress) {
    PrefStore store;
    store.open(dir);
    // The limit ends a child whose parent died before killing it. It is far above the longest
    // delay of 30 ms, so a normal round never reaches it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Counting goes on from what the last round left on disk. In an empty folder getInt gives 0,
    // so the first save writes 1.
    for (int i = store.getInt(keyName(0)) + 1; std::chrono::steady_clock::now() < giveUp; ++i) {
        // The order matters: started is raised before the save and completed only after it
        // returned true, so the number on disk always lies between them. Killed with started 43
        // and completed 42, the folder may hold either.
        progress.started.store(i);
        for (int k = 0; k < kKeys; ++k) store.setInt(keyName(k), i);
        if (store.save()) progress.completed.store(i);
    }
    // _exit skips the exit handlers and stdio buffers the child inherited from the test runner.
    _exit(0);
}

TEST(StoreKill, SigkillMidSaveNeverLeavesAMixOrALoss) {
    test::TempDir dir;
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);

    int previous = 0, killedMidSave = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A child killed before its first save leaves both counters at this value, so the folder
        // must then still hold exactly the previous round's number.
        progress->started.store(previous);
        progress->completed.store(previous);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(dir.path(), *progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        const int started = progress->started.load(), completed = progress->completed.load();
        killedMidSave += started != completed;
        PrefStore store;
        int errors = Log::errorCount();
        store.open(dir.path());
        EXPECT_EQ(Log::errorCount(), errors) << Log::lastError();
        PrefTable loaded = store.snapshot();
        const int value = store.getInt(keyName(0));
        if (value == 0) {
            EXPECT_TRUE(loaded.empty()) << "only the very first save may be missing";
        } else {
            ASSERT_EQ(loaded.size(), std::size_t{kKeys});
            for (int k = 0; k < kKeys; ++k) EXPECT_EQ(store.getInt(keyName(k)), value) << "key " << k;
        }
        EXPECT_GE(value, completed) << "a save that returned true was lost";
        EXPECT_LE(value, started) << "a value no save ever wrote";
        previous = value;
    }
    // How many kills land inside a save depends on timing, so the number is recorded and not
    // checked.
    RecordProperty("killed_mid_save", killedMidSave);
    munmap(shared, sizeof(Progress));
}

} // namespace
} // namespace gallop
