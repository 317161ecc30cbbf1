// What the store tells its owner, for the player to hear of: a save that cannot be read, a run of
// saves the folder will not take (once, not once a save), and saving working again.
#include <gtest/gtest.h>

#include <vector>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

namespace gallop {
namespace {

using test::FaultyFileSystem;
using test::M;
using test::sealed;
using test::TempDir;
using Kind = StoreReport::Kind;
using Op = FaultyFileSystem::Op;

struct Heard {
    std::vector<StoreReport> reports;
    PrefStore::Listener listener() {
        return [this](const StoreReport& r) { reports.push_back(r); };
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const auto& r : reports) out.push_back(r.kind);
        return out;
    }
};

struct FolderFault {
    const char* name;
    Op op;
    std::errc error;
    friend void PrintTo(const FolderFault& c, std::ostream* out) { *out << c.name; }
};

// A folder the player cannot write to, a full disk, and a disk failing as it syncs.
const FolderFault kFolderFaults[] = {
    {"read_only_folder", Op::Create, std::errc::read_only_file_system},
    {"no_permission", Op::Create, std::errc::permission_denied},
    {"disk_full", Op::Write, std::errc::no_space_on_device},
    {"fsync_fails", Op::Sync, std::errc::io_error},
};

class SavesFailing : public testing::TestWithParam<FolderFault> {};

TEST_P(SavesFailing, ReportOnceKeepTheOldFileAndTheValuesAndRecover) {
    const FolderFault& c = GetParam();
    TempDir dir;
    dir.write(M, sealed("i cash 500\n"));
    const auto before = dir.read(M);

    FaultyFileSystem fs;
    PrefStore store(fs);
    Heard heard;
    store.setListener(heard.listener());
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(heard.reports.empty());

    fs.failAll(c.op, c.error);
    int errors = Log::errorCount();
    for (int i = 1; i <= 30; ++i) {
        store.setInt("cash", 500 + i);
        EXPECT_FALSE(store.save());
    }
    ASSERT_EQ(heard.kinds(), std::vector<Kind>{Kind::SaveFailed}) << "once for the whole run of failures";
    EXPECT_EQ(heard.reports[0].error, std::make_error_code(c.error));
    EXPECT_EQ(Log::errorCount() - errors, 1) << "one line, not one a save";
    EXPECT_EQ(dir.read(M), before);
    EXPECT_EQ(store.getInt("cash"), 530);

    fs.heal();
    store.setInt("cash", 531);
    EXPECT_TRUE(store.save()) << "every save tries again";
    EXPECT_EQ(heard.kinds(), (std::vector<Kind>{Kind::SaveFailed, Kind::SaveWorksAgain}));
    PrefStore later;
    later.open(dir.path());
    EXPECT_EQ(later.getInt("cash"), 531);

    // A new run of failures is a new report.
    fs.failAll(c.op, c.error);
    store.setInt("cash", 532);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(heard.kinds(), (std::vector<Kind>{Kind::SaveFailed, Kind::SaveWorksAgain, Kind::SaveFailed}));
}

INSTANTIATE_TEST_SUITE_P(Folders, SavesFailing, testing::ValuesIn(kFolderFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The store is opened before the game is up to listen, so what still stands is told on arrival.
TEST(StoreReports, AListenerSetLaterHearsWhatStillStands) {
    TempDir dir;
    dir.write(M, sealed("i cash 500\n"));
    FaultyFileSystem fs;
    fs.failReadsOf(M, std::errc::permission_denied);
    PrefStore store(fs);
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_TRUE(store.savesHeld());

    Heard heard;
    store.setListener(heard.listener());
    ASSERT_EQ(heard.kinds(), std::vector<Kind>{Kind::Unreadable});
    EXPECT_EQ(heard.reports[0].error, std::make_error_code(std::errc::permission_denied));
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    EXPECT_EQ(heard.kinds(), std::vector<Kind>{Kind::Unreadable}) << "a refused save is no new news";

    fs.heal();
    EXPECT_TRUE(store.open(dir.path()));
    EXPECT_FALSE(store.savesHeld());
    EXPECT_EQ(store.getInt("cash"), 500);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(heard.kinds(), std::vector<Kind>{Kind::Unreadable});

    fs.failAll(Op::Create, std::errc::read_only_file_system);
    store.setInt("cash", 501);
    EXPECT_FALSE(store.save());
    Heard late;
    store.setListener(late.listener());
    EXPECT_EQ(late.kinds(), std::vector<Kind>{Kind::SaveFailed});
}

// A damaged file recovered from its backup is the store's own business: nothing is lost that a
// save could put right, so the player is not troubled with it.
TEST(StoreReports, ADamagedFileIsNotReported) {
    TempDir dir;
    dir.write(M, "gallop-prefs 1\ni cash 9");
    dir.write(M + ".bak", sealed("i cash 300\n"));
    PrefStore store;
    Heard heard;
    store.setListener(heard.listener());
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_FALSE(store.savesHeld());
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(heard.reports.empty());
}

// The game listens through the facade once; tests swap stores behind it.
TEST(Prefs, TheFacadesListenerFollowsTheStoreInUse) {
    TempDir dir;
    dir.write(M, sealed("i cash 500\n"));
    Heard heard;
    auto previous = Prefs::replace();
    Prefs::setListener(heard.listener());
    auto fs = std::make_unique<FaultyFileSystem>();
    fs->failReadsOf(M);
    Prefs::replace(std::make_unique<PrefStore>(*fs));
    Prefs::open(dir.path());
    EXPECT_EQ(heard.kinds(), std::vector<Kind>{Kind::Unreadable});
    Prefs::setListener(nullptr);
    Prefs::replace(std::move(previous));
}

} // namespace
} // namespace gallop
