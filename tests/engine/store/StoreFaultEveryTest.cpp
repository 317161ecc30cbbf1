// A disk that keeps failing: one operation fails at every Nth call for a whole play history of
// starts and saves, as a worn card or a flaky network folder does. Whatever fails, the player's
// values stay in memory, nothing good is set aside as damaged, a file that could not be read is
// never saved over, and the folder never loads older than the last save that said it completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace gallop {
namespace {

using test::B;
using test::FaultyFileSystem;
using test::loadFresh;
using test::M;
using test::put;
using test::stateNumber;
using test::TempDir;
using Op = FaultyFileSystem::Op;

struct Every {
    Op op;
    int n;
};

std::string opName(Op op) {
    const char* names[] = {"read",   "create", "write",  "fsync",       "close",
                           "rename", "link",   "remove", "fsync_folder"};
    return names[static_cast<int>(op)];
}

class FaultEveryNthCall : public testing::TestWithParam<Every> {};

TEST_P(FaultEveryNthCall, KeepsTheLastCompletedSaveThroughAWholeHistory) {
    const Every every = GetParam();
    TempDir dir;
    {
        PrefStore first;
        first.open(dir.path());
        put(first, stateNumber(1));
        ASSERT_TRUE(first.save());
    }
    FaultyFileSystem fs;
    fs.failEvery(every.op, every.n);
    PrefTable completed = stateNumber(1);
    std::vector<PrefTable> underWay; // failed since the last completed save; any may have landed
    int completedSaves = 0;
    int state = 2;
    for (int start = 0; start < 6; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        PrefStore store(fs);
        store.open(dir.path());
        const bool held = store.savesHeld();
        const auto mainBefore = dir.read(M), backupBefore = dir.read(B);
        for (int save = 0; save < 3; ++save, ++state) {
            put(store, stateNumber(state));
            const int errors = Log::errorCount();
            const bool saved = store.save();
            EXPECT_EQ(store.snapshot(), stateNumber(state)) << "memory holds the latest values";
            if (saved) {
                EXPECT_FALSE(held) << "a save over a file that could not be read";
                completed = stateNumber(state);
                underWay.clear();
                ++completedSaves;
            } else {
                EXPECT_GE(Log::errorCount(), errors);
                underWay.push_back(stateNumber(state));
            }
            for (const std::string& name : dir.names())
                EXPECT_EQ(name.find(".bad-"), std::string::npos) << name << " set aside";
        }
        if (held) {
            EXPECT_EQ(dir.read(M), mainBefore) << "a file that could not be read was written over";
            EXPECT_EQ(dir.read(B), backupBefore);
        }
    }
    const PrefTable loaded = loadFresh(dir);
    EXPECT_TRUE(loaded == completed || std::find(underWay.begin(), underWay.end(), loaded) != underWay.end())
        << "the folder lost a completed save";
    EXPECT_FALSE(dir.names().contains(M + ".tmp"));
    // A fault every call of a step every save needs stops every save; any rarer fault lets some
    // through, so the history must have moved on.
    if (every.n > 2 || every.op == Op::Remove) {
        EXPECT_GT(completedSaves, 0);
    }

    fs.heal();
    PrefStore healed(fs);
    healed.open(dir.path());
    put(healed, stateNumber(state));
    EXPECT_TRUE(healed.save()) << "saves work again once the disk does";
    EXPECT_EQ(loadFresh(dir), stateNumber(state));
}

std::vector<Every> everyCase() {
    std::vector<Every> out;
    for (Op op : {Op::Read, Op::Create, Op::Write, Op::Sync, Op::Close, Op::Rename, Op::Link, Op::Remove,
                  Op::SyncDir})
        for (int n : {1, 2, 3, 5, 8}) out.push_back({op, n});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Ops, FaultEveryNthCall, testing::ValuesIn(everyCase()), [](const auto& info) {
    return opName(info.param.op) + "_every_" + std::to_string(info.param.n);
});

} // namespace
} // namespace gallop
