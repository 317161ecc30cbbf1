// Events as JSON lines in the data folder, only while collection is on; the dependency check
// answers on the main thread, through the frame's queue.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/MainThreadQueue.h"

namespace gallop {
namespace {

// Points Analytics at a folder of each test's own, then reads back the JSON lines it wrote there.
// SetUp empties the folder before opening it and TearDown closes the log before deleting it, so no
// test meets another's events. Answers to the dependency check arrive only while World runs
// frames, so those tests pump frames through framesUntil and then assert on what the callback
// stored. DiskFullAfter makes writes fail for one scope, to show what a full disk leaves in the
// file.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        // The process id keeps test programs running side by side apart, and the test name does
        // the same within one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("gallop-analytics-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Analytics::open(dir_.string());
    }
    void TearDown() override {
        Analytics::close();
        Analytics::open({});
        World::reset();
        std::filesystem::remove_all(dir_);
    }
    std::vector<nlohmann::json> lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / Analytics::kFileName);
        // A missing file gives an empty vector, while a partial line makes parse throw, so calling
        // this also checks that the file holds only whole lines.
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    }
    // Frames until the check has answered (it runs on a worker).
    template <class F> void framesUntil(F done) {
        // Gives up quietly after 500 rounds, at least 1 s of sleeping, so callers must still
        // assert that the condition came true.
        for (int i = 0; i < 500 && !done(); ++i) {
            World::get().frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::filesystem::path dir_;
};

TEST_F(AnalyticsTest, EventsAreLinesOnlyWhileCollectionIsOn) {
    Analytics::logEvent("LevelPlayScene", "LevelNoPlay", 3);
    EXPECT_FALSE(std::filesystem::exists(dir_ / Analytics::kFileName)) << "collection starts off";
    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("LevelPlayScene", "LevelNoPlay", 3);
    Analytics::logEvent("progress", "percent", 0.4);
    Analytics::setCollectionEnabled(false);
    Analytics::logEvent("LevelRaceScene", "LevelNoRace", 2);
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["event"], "LevelPlayScene");
    EXPECT_EQ(l[0]["params"]["LevelNoPlay"], 3);
    EXPECT_EQ(l[1]["event"], "progress");
    EXPECT_DOUBLE_EQ(l[1]["params"]["percent"].get<double>(), 0.4);
    EXPECT_TRUE(l[0]["ts"].is_number_integer());
}

TEST_F(AnalyticsTest, NamesThatAreNotPlainIdentifiersAreDropped) {
    Analytics::setCollectionEnabled(true);
    // An empty name, a leading digit, a space, a quote, a newline and a hyphen: six calls that
    // must add no line.
    for (const char* bad : {"", "1st", "with space", "quote\"d", "new\nline", "a-b"})
        Analytics::logEvent(bad, "p", 1);
    // Parameter names have a limit too: 41 characters are refused and 40 pass, so only one of the
    // eight calls leaves a line.
    Analytics::logEvent("ok", std::string(41, 'x'), 1);
    Analytics::logEvent("ok", std::string(40, 'x'), 1);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(AnalyticsTest, TheCheckAnswersOnTheMainThreadDuringAFrame) {
    const auto main = std::this_thread::get_id();
    bool answered = false;
    std::thread::id on;
    // Starts as the opposite of the expected answer, so a callback that never sets it cannot pass.
    DependencyStatus status = DependencyStatus::Unavailable;
    Analytics::checkDependencies([&](DependencyStatus s, const std::string&) {
        answered = true;
        on = std::this_thread::get_id();
        status = s;
    });
    // Holds even if the worker has already finished, because its answer sits in the queue until a
    // frame runs it.
    EXPECT_FALSE(answered) << "the answer waits for a frame";
    EXPECT_FALSE(Analytics::defaultApp());
    framesUntil([&] { return answered; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(on, main);
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_EQ(Analytics::defaultApp().eventsFile, (dir_ / Analytics::kFileName).string());
}

TEST_F(AnalyticsTest, AFolderThatCannotBeWrittenAnswersUnavailable) {
    // SetUp made only dir_, so both levels below it are absent. A missing folder stops root as
    // well, which permission bits would not.
    Analytics::open((dir_ / "missing" / "deeper").string());
    bool answered = false;
    DependencyStatus status = DependencyStatus::Available;
    std::string why;
    Analytics::checkDependencies([&](DependencyStatus s, const std::string& d) {
        answered = true;
        status = s;
        why = d;
    });
    framesUntil([&] { return answered; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(status, DependencyStatus::Unavailable);
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_FALSE(Analytics::defaultApp());
}

TEST_F(AnalyticsTest, AFullFileIsSetAsideOnce) {
    Analytics::setCollectionEnabled(true);
    // Each line is under 60 bytes: this many pass the cap at least twice.
    const int n = int(2 * Analytics::kMaxFileBytes / 40);
    // At 40 bytes a line, n lines come to exactly twice the cap; longer lines go past it.
    for (int i = 0; i < n; ++i) Analytics::logEvent("e", "p", i);
    EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(Analytics::kFileName) + ".1")));
    EXPECT_LT(std::filesystem::file_size(dir_ / Analytics::kFileName),
              uintmax_t(Analytics::kMaxFileBytes) + 300);
    // By the second overflow a ".1" file already exists; this bound fails if the newer events are
    // appended to it instead of replacing it.
    EXPECT_LT(std::filesystem::file_size(dir_ / (std::string(Analytics::kFileName) + ".1")),
              uintmax_t(Analytics::kMaxFileBytes) + 300);
}

// A disk that fills up N bytes past what the file holds now: writes beyond fail as on a full disk,
// a write across that point stops part way. (The process's file size limit does this for real.)
class DiskFullAfter {
public:
    // RLIMIT_FSIZE caps a file's total size, not the bytes still to come, so the present size is
    // added: a 50 byte file with n = 1 gets a limit of 51. A file that does not exist counts as 0.
    // The limit holds for every file the process writes, so keep the object's scope short.
    DiskFullAfter(const std::filesystem::path& file, long n) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit cut = old_;
        // Only the soft limit is lowered; an unprivileged process could not raise the hard one
        // again afterwards.
        cut.rlim_cur = rlim_t((ec ? 0 : size) + uintmax_t(n));
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error
        // instead, so this must come before the limit drops.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~DiskFullAfter() {
        // The limit is lifted before the signal's old handling returns, so no write meets both the
        // low limit and the fatal default.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(AnalyticsTest, ADiskThatFillsUpMidEventLeavesOnlyWholeLines) {
    Analytics::setCollectionEnabled(true);
    const auto file = dir_ / Analytics::kFileName;
    Analytics::logEvent("first", "n", 1);
    // Room for none of the next event, a byte of it, most of it, and all of it but its newline.
    const long lineLength = long(std::filesystem::file_size(file));
    int kept = 1;
    for (long room : {0L, 1L, lineLength / 2, lineLength - 1}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        {
            // The inner scope ends the shortage before the size is checked and "after" is logged.
            DiskFullAfter full(file, room);
            Analytics::logEvent("lost1", "n", 2); // as long as the others
        }
        // "first", "lost1" and "after" have equal lengths and one-digit values, so a file of whole
        // events is an exact multiple of lineLength.
        EXPECT_EQ(long(std::filesystem::file_size(file)), lineLength * kept) << "half an event was left";
        Analytics::logEvent("after", "n", 3);
        ++kept;
        const auto l = lines();
        ASSERT_EQ(int(l.size()), kept);
        EXPECT_EQ(l.back()["event"], "after") << "the disk has room again";
    }
    // One event at the start and one after each of the four shortages make 5; the lost ones are
    // not counted.
    EXPECT_EQ(Analytics::written(), kept);
}

TEST_F(AnalyticsTest, HalfAnEventLeftByAnEarlierRunIsDropped) {
    const auto file = dir_ / Analytics::kFileName;
    {
        // The stream closes with this block, so its bytes are in the file before Analytics writes.
        // SetUp has already opened the folder, so the cut tail has to be noticed later than that.
        std::ofstream out(file, std::ios::binary);
        out << "{\"event\":\"old\",\"params\":{\"n\":1},\"ts\":1}\n{\"event\":\"cu";
    }
    Analytics::setCollectionEnabled(true);
    Analytics::logEvent("next", "n", 2);
    const auto l = lines();
    // Had the fragment stayed, "next" would be glued to it and lines() would throw.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["event"], "old") << "whole lines stay";
    EXPECT_EQ(l[1]["event"], "next");
}

} // namespace
} // namespace gallop
