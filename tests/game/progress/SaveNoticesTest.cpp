// The player hears of a save that cannot be read or written, once and in the game's words, while
// the game plays on, keeps what was won in memory and leaves the files on disk alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/ui/Notices.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SaveNotices.h"

namespace gallop::game {
namespace {

using test::FaultyFileSystem;
using test::sealed;
using Op = FaultyFileSystem::Op;

// Each test that reads this save does its sums from 24100 cash and level 20, so a changed amount
// here moves the expected totals below.
const std::string kSave = sealed("i cash 24100\ni levels_played 20\n");

class SaveNoticesTest : public ::testing::Test {
protected:
    // The store the process was using is parked in old_ while a test runs, and a store built on
    // fs_ takes its place, so the faults a test injects reach each save made through Prefs.
    void SetUp() override {
        World::reset();
        old_ = Prefs::replace(std::make_unique<PrefStore>(fs_));
    }
    void TearDown() override {
        // The listener goes first, while the store it was installed with is still the current one.
        // Putting old_ back then drops the test's store before fs_, on which it was built, is
        // destroyed with the fixture.
        SaveNotices::uninstall();
        Prefs::replace(std::move(old_));
        World::reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(1.f / 60);
    }
    // Every notice the player gets to see from now until the screen is clear again.
    static std::vector<std::string> seen() {
        // Consecutive frames with the same text give one entry, and the first empty screen ends
        // the list. Called when nothing is showing, it returns an empty list at once. The cap of
        // 3600 frames, 60 s of play, ends the loop if a notice never clears.
        std::vector<std::string> out;
        for (int i = 0; i < 60 * 60 && !ui::Notices::showing().empty(); ++i) {
            if (out.empty() || out.back() != ui::Notices::showing()) out.push_back(ui::Notices::showing());
            frames(1);
        }
        return out;
    }

    FaultyFileSystem fs_;
    test::TempDir dir_;
    std::unique_ptr<PrefStore> old_;
};

TEST_F(SaveNoticesTest, AReadOnlyFolderIsSaidOnceAndTheProgressIsSavedWhenItCanBe) {
    dir_.write(PrefStore::kFileName, kSave);
    Prefs::open(dir_.path());
    SaveNotices::install();
    EXPECT_EQ(ui::Notices::showing(), "");

    fs_.failAll(Op::Create, std::errc::read_only_file_system);
    // Four wins of 500 each, 20 frames apart, take the cash from 24100 to 26100. Saving is
    // impossible throughout, yet the player may see one notice, not one for each change.
    for (int level = 21; level <= 24; ++level) {
        Progress::raise(keys::levelsPlayed, level);
        Progress::setInt(keys::cash, Progress::getInt(keys::cash) + 500);
        frames(20);
    }
    EXPECT_EQ(seen(),
              std::vector<std::string>{"Progress cannot be saved: the save folder is read-only. It is "
                                       "kept while you play and saved once it can be."});
    EXPECT_EQ(Progress::getInt(keys::cash), 26100) << "what was won stays in memory";
    EXPECT_EQ(dir_.read(PrefStore::kFileName), kSave) << "the old save is intact";

    fs_.heal();
    // The extra 1 makes the total 26101, which tells a save made after the fault was lifted from
    // anything that could have been written before it.
    Progress::setInt(keys::cash, Progress::getInt(keys::cash) + 1);
    EXPECT_EQ(seen(), std::vector<std::string>{"Progress saved again."});
    // A second store reads the folder afresh, so its values come from the disk and not from what
    // the first store holds in memory.
    PrefStore next;
    next.open(dir_.path());
    EXPECT_EQ(next.getInt(keys::cash), 26101);
    EXPECT_EQ(next.getInt(keys::levelsPlayed), 24);
}

TEST_F(SaveNoticesTest, ASaveThatCannotBeReadIsSaidAtStartAndNothingIsWrittenOverIt) {
    dir_.write(PrefStore::kFileName, kSave);
    fs_.failReadsOf(PrefStore::kFileName);
    Prefs::open(dir_.path()); // before the game listens, as at start-up
    // The failed read has already happened by now, so the report has to be kept until someone
    // listens. Without that, the player would never hear of it.
    SaveNotices::install();
    // Both values are lower than the saved 24100 and 20. Had either been written, the file would
    // no longer equal kSave.
    Progress::setInt(keys::cash, 100);
    Progress::raise(keys::levelsPlayed, 1);
    EXPECT_EQ(seen(),
              std::vector<std::string>{
                  "Saved progress could not be read and is left untouched. Nothing will be saved until you "
                  "restart the game."});
    EXPECT_EQ(dir_.read(PrefStore::kFileName), kSave);
}

TEST(SaveNoticesWording, FitsTheReasonAndSpeaksNoSystemLanguage) {
    using Kind = StoreReport::Kind;
    // Each report is paired with a fragment its wording must contain, so the rest of the sentence
    // may change freely. The quota error is built by hand from EDQUOT because std::errc has no
    // name for it.
    struct Case {
        StoreReport report;
        const char* saying;
    } cases[] = {
        {{Kind::SaveFailed, std::make_error_code(std::errc::no_space_on_device)}, "the device is full"},
        {{Kind::SaveFailed, std::error_code(EDQUOT, std::generic_category())}, "the device is full"},
        {{Kind::SaveFailed, std::make_error_code(std::errc::permission_denied)}, "read-only"},
        {{Kind::SaveFailed, std::make_error_code(std::errc::io_error)}, "cannot be saved right now"},
        {{Kind::Unreadable, std::make_error_code(std::errc::io_error)}, "could not be read"},
        {{Kind::SaveWorksAgain, {}}, "saved again"},
    };
    for (const Case& c : cases) {
        std::string text = SaveNotices::wording(c.report);
        EXPECT_NE(text.find(c.saying), std::string::npos) << text;
        // The search is case-sensitive and also matches inside longer words, so a wording that
        // merely contains one of these as a part fails too.
        for (const char* word : {"prefs", "errno", "error", "I/O", "fsync"})
            EXPECT_EQ(text.find(word), std::string::npos) << text;
    }
}

} // namespace
} // namespace gallop::game
