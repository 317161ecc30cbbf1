// Saves that go wrong: an operation failing outright (at any call, reads at open included), and the
// process dying after any number of operations. Either way the folder must still load to a
// completed save, never a mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

// A folder whose main file holds state 2 and whose backup holds state 1, as after two saves.
void saveTwoStates(const TempDir& dir) {
    PrefStore store;
    store.open(dir.path());
    put(store, stateNumber(1));
    ASSERT_TRUE(store.save());
    put(store, stateNumber(2));
    ASSERT_TRUE(store.save());
}

struct FailureCase {
    const char* name;
    Op op;
    int nth;
    std::errc error;
    // Whether the folder still holds the old save afterwards; only a failure after the new file is
    // in place (the folder sync) leaves the new one.
    bool oldOnDisk;
    bool backupUntouched;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

const FailureCase kFailures[] = {
    {"create_temp", Op::Create, 1, std::errc::permission_denied, true, true},
    {"write_part_way", Op::Write, 1, std::errc::no_space_on_device, true, true},
    {"fsync_temp", Op::Sync, 1, std::errc::io_error, true, true},
    {"close_temp", Op::Close, 1, std::errc::io_error, true, true},
    {"link_backup", Op::Link, 1, std::errc::io_error, true, true},
    {"rename_backup", Op::Rename, 1, std::errc::io_error, true, true},
    {"rename_temp_over_main", Op::Rename, 2, std::errc::io_error, true, false},
    {"fsync_folder", Op::SyncDir, 1, std::errc::io_error, false, false},
};

class SaveFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailure, ReportsKeepsValuesAndLeavesACompletedSave) {
    const FailureCase& c = GetParam();
    TempDir dir;
    saveTwoStates(dir);
    const auto mainBefore = dir.read(M), backupBefore = dir.read(B);

    FaultyFileSystem fs;
    PrefStore store(fs);
    store.open(dir.path());
    put(store, stateNumber(3));
    fs.failAt(c.op, c.nth, c.error);
    int errors = Log::errorCount();
    EXPECT_FALSE(store.save());
    EXPECT_GT(Log::errorCount(), errors);
    EXPECT_EQ(store.snapshot(), stateNumber(3));
    EXPECT_FALSE(dir.names().contains(M + ".tmp"));
    EXPECT_FALSE(dir.names().contains(B + ".tmp"));
    if (c.oldOnDisk) {
        EXPECT_EQ(dir.read(M), mainBefore);
    }
    if (c.backupUntouched) {
        EXPECT_EQ(dir.read(B), backupBefore);
    }
    EXPECT_EQ(loadFresh(dir), stateNumber(c.oldOnDisk ? 2 : 3));

    fs.heal();
    EXPECT_TRUE(store.save()) << "the next save works again";
    EXPECT_EQ(loadFresh(dir), stateNumber(3));
}

INSTANTIATE_TEST_SUITE_P(Ops, SaveFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Some file systems (FAT on removable cards, some Android storage) have no hard links.
TEST(SaveWithoutHardLinks, StillKeepsABackupAndRestoresOnFailure) {
    TempDir dir;
    FaultyFileSystem fs;
    fs.failAll(Op::Link, std::errc::operation_not_permitted);
    PrefStore store(fs);
    store.open(dir.path());
    put(store, stateNumber(1));
    ASSERT_TRUE(store.save());
    put(store, stateNumber(2));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(dir.names(), (std::set<std::string>{M, B}));
    EXPECT_EQ(PrefsFile::decode(dir.read(B).value_or("")).entries, stateNumber(1));

    put(store, stateNumber(3));
    fs.failAt(Op::Rename, 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(loadFresh(dir), stateNumber(2)) << "the old main file is put back";
}

// Moving a damaged main file aside can fail (a read-only folder that later becomes writable); the
// damaged file must then be replaced by the next save, not promoted to backup over the good one.
TEST(SaveAfterDamage, ADamagedMainNeverBecomesTheBackup) {
    TempDir dir;
    dir.write(M, "gallop-prefs 1\ni Cash 99");
    dir.write(B, test::sealed("i Cash 300\n"));
    FaultyFileSystem fs;
    fs.failAll(Op::Rename, std::errc::read_only_file_system);
    PrefStore store(fs);
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_EQ(store.getInt("Cash"), 300);
    fs.heal();
    store.setInt("Cash", 301);
    ASSERT_TRUE(store.save());

    EXPECT_EQ(PrefsFile::decode(dir.read(B).value_or("")).entries, (PrefTable{{"Cash", 300}}));
    EXPECT_EQ(loadFresh(dir), (PrefTable{{"Cash", 301}}));
}

// One operation fails at its Nth call, for every N, over two sessions that each open the folder
// and save twice. Nothing on disk is ever damaged here, so nothing may be set aside, and the
// folder must never load older than the last save that said it completed.
class FaultAtEveryCall : public testing::TestWithParam<Op> {};

TEST_P(FaultAtEveryCall, NeverLosesACompletedSaveNorSetsAGoodFileAside) {
    bool passedTheLastCall = false;
    for (int nth = 1; !passedTheLastCall && nth < 64; ++nth) {
        SCOPED_TRACE("call " + std::to_string(nth) + " fails");
        TempDir dir;
        saveTwoStates(dir);
        FaultyFileSystem fs;
        fs.failAt(GetParam(), nth);
        PrefTable completed = stateNumber(2);
        std::vector<PrefTable> underWay; // saves that failed since, any of which may have landed
        std::optional<PrefStore> store;
        for (int state = 3; state <= 6; ++state) {
            if (state % 2 == 1) {
                store.emplace(fs);
                store->open(dir.path());
            }
            put(*store, stateNumber(state));
            if (store->save()) {
                completed = stateNumber(state);
                underWay.clear();
            } else {
                underWay.push_back(stateNumber(state));
            }
            EXPECT_EQ(store->snapshot(), stateNumber(state)) << "memory holds the latest values";
            for (const std::string& name : dir.names())
                EXPECT_EQ(name.find(".bad-"), std::string::npos) << name << " set aside";
        }
        passedTheLastCall = !fs.fired();

        PrefTable loaded = loadFresh(dir);
        EXPECT_TRUE(loaded == completed ||
                    std::find(underWay.begin(), underWay.end(), loaded) != underWay.end())
            << "the folder lost a completed save";
        EXPECT_FALSE(dir.names().contains(M + ".tmp"));
    }
    EXPECT_TRUE(passedTheLastCall) << "some call count must lie past every call the sessions make";
}

std::string opName(const testing::TestParamInfo<Op>& info) {
    const char* names[] = {"read",   "create", "write",  "fsync",       "close",
                           "rename", "link",   "remove", "fsync_folder"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ops, FaultAtEveryCall,
                         testing::Values(Op::Read, Op::Create, Op::Write, Op::Sync, Op::Close, Op::Rename,
                                         Op::Link, Op::Remove, Op::SyncDir),
                         opName);

// The process dies after N file operations of a save, for every N, with and without hard links.
// Whatever a reboot then finds must load, without complaint when the file system has links, to
// the save before or to the one that was under way.
class CrashDuringSave : public testing::TestWithParam<bool> {};

TEST_P(CrashDuringSave, LeavesTheOldOrTheNewStateAtEveryStep) {
    const bool hardLinks = GetParam();
    bool completed = false;
    for (int budget = 0; !completed && budget < 64; ++budget) {
        SCOPED_TRACE("dies after " + std::to_string(budget) + " operations");
        TempDir dir;
        saveTwoStates(dir);

        FaultyFileSystem fs;
        if (!hardLinks) fs.failAll(Op::Link, std::errc::operation_not_supported);
        PrefStore dying(fs);
        dying.open(dir.path());
        put(dying, stateNumber(3));
        fs.crashAfter(budget);
        completed = dying.save();

        PrefStore after;
        int errors = Log::errorCount();
        after.open(dir.path());
        if (hardLinks) {
            EXPECT_EQ(Log::errorCount(), errors) << Log::lastError();
        }
        PrefTable loaded = after.snapshot();
        if (completed) {
            EXPECT_EQ(loaded, stateNumber(3));
        } else {
            EXPECT_TRUE(loaded == stateNumber(2) || loaded == stateNumber(3)) << "a mix or a loss";
        }
        EXPECT_FALSE(dir.names().contains(M + ".tmp"));
    }
    EXPECT_TRUE(completed) << "a save with no crash must complete";
}

INSTANTIATE_TEST_SUITE_P(Links, CrashDuringSave, testing::Bool(),
                         [](const auto& info) { return info.param ? "hard_links" : "no_hard_links"; });

} // namespace
} // namespace gallop
