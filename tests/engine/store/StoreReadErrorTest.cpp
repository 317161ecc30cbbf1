// Save files that cannot be read (a bad sector, a file the game may not open, a folder in its
// place) are not damaged files: nothing is known about what they hold, so they are left exactly
// as they are, nothing is written over them, and once they read again they load as if nothing
// had happened. Only bytes read whole and found bad are set aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace gallop {
namespace {

using test::B;
using test::FaultyFileSystem;
using test::M;
using test::sealed;
using test::TempDir;

// A player twenty levels in, and the save before the last one.
const std::string kLatest = sealed("i cash 24100\ni levels_played 20\n");
const PrefTable kLatestTable = {{"cash", 24100}, {"levels_played", 20}};
const std::string kEarlier = sealed("i cash 23000\ni levels_played 19\n");
const PrefTable kEarlierTable = {{"cash", 23000}, {"levels_played", 19}};
// Cut off after its first entry: read whole and found bad.
const std::string kTorn = kLatest.substr(0, kLatest.find("i levels_played") + 5);

struct UnreadableCase {
    const char* name;
    std::optional<std::string> main, backup;
    // Which of the two cannot be read, and why.
    bool mainUnreadable, backupUnreadable;
    std::errc error;
    // What the game runs on meanwhile: the best copy that could be read.
    PrefTable runsOn;
    // The folder afterwards: only files that were read and found bad are moved aside.
    std::set<std::string> leaves;
    // What a later start loads once every file reads again.
    PrefTable laterLoads;

    friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

const UnreadableCase kUnreadable[] = {
    {"save_and_backup_fail_to_read",
     kLatest,
     kEarlier,
     true,
     true,
     std::errc::io_error,
     {},
     {M, B},
     kLatestTable},
    {"save_fails_to_read",
     kLatest,
     kEarlier,
     true,
     false,
     std::errc::io_error,
     kEarlierTable,
     {M, B},
     kLatestTable},
    {"save_may_not_be_read",
     kLatest,
     kEarlier,
     true,
     false,
     std::errc::permission_denied,
     kEarlierTable,
     {M, B},
     kLatestTable},
    {"lone_save_may_not_be_read",
     kLatest,
     {},
     true,
     false,
     std::errc::permission_denied,
     {},
     {M},
     kLatestTable},
    {"backup_fails_to_read_with_the_save_gone",
     {},
     kEarlier,
     false,
     true,
     std::errc::io_error,
     {},
     {B},
     kEarlierTable},
    {"torn_save_and_a_backup_that_fails_to_read",
     kTorn,
     kEarlier,
     false,
     true,
     std::errc::io_error,
     {{"cash", 24100}},
     {B, M + ".bad-*"},
     kEarlierTable},
    {"save_fails_to_read_and_a_damaged_backup",
     kLatest,
     kEarlier.substr(0, 20),
     true,
     false,
     std::errc::io_error,
     {},
     {M, B + ".bad-*"},
     kLatestTable},
};

class UnreadableSave : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSave, IsLeftAsItIsAndLoadsOnceItReadsAgain) {
    const UnreadableCase& c = GetParam();
    TempDir dir;
    if (c.main) dir.write(M, *c.main);
    if (c.backup) dir.write(B, *c.backup);
    const auto mainBefore = dir.read(M), backupBefore = dir.read(B);

    FaultyFileSystem fs;
    if (c.mainUnreadable) fs.failReadsOf(M, c.error);
    if (c.backupUnreadable) fs.failReadsOf(B, c.error);
    {
        PrefStore store(fs);
        int errors = Log::errorCount();
        EXPECT_FALSE(store.open(dir.path()));
        EXPECT_GT(Log::errorCount(), errors);
        EXPECT_EQ(store.snapshot(), c.runsOn);
        EXPECT_EQ(dir.names(), c.leaves);

        // The game plays on and saves as usual; none of it may land on the files it could not read.
        store.setInt("cash", 100);
        EXPECT_FALSE(store.save());
        store.setInt("levels_played", 1);
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.getInt("cash"), 100) << "what the player does meanwhile stays in memory";
    }
    EXPECT_EQ(dir.names(), c.leaves);
    if (c.mainUnreadable) {
        EXPECT_EQ(dir.read(M), mainBefore);
    }
    if (c.backupUnreadable) {
        EXPECT_EQ(dir.read(B), backupBefore);
    }

    PrefStore later;
    later.open(dir.path());
    EXPECT_EQ(later.snapshot(), c.laterLoads);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSave, testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// The real file system's way of failing a read: a folder where the save should be. Opening it
// succeeds and reading it fails, whoever runs the game (a permission test would not fail as root).
TEST(UnreadableSave, AFolderInPlaceOfTheSaveKeepsTheBackupAndIsNotMovedAside) {
    TempDir dir;
    std::filesystem::create_directory(dir.file(M));
    dir.write(M + "/inside", "player's own file");
    dir.write(B, kEarlier);

    PrefStore store;
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_EQ(store.snapshot(), kEarlierTable);
    store.setInt("cash", 5);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(dir.names(), (std::set<std::string>{M, B}));
    EXPECT_EQ(dir.read(M + "/inside"), "player's own file");
    EXPECT_EQ(dir.read(B), kEarlier);
}

} // namespace
} // namespace gallop
