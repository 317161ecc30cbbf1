// The version check: the fold and comparison as a table, and the check against an HTTPS server
// of the test's own (answers, failures and the retry after 3 s of real time).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpClient.h"
#include "game/services/VersionManager.h"
#include "tests/support/LocalHttps.h"
#include "tests/support/ScratchSaves.h"

namespace gallop::game::test {
namespace {

// Feeds version texts to Fold() and checks both its results: the folded number, and the flag that
// tells whether some part was not a number.
TEST(VersionFoldTest, FoldsEachNumericPartAndMarksTheRest) {
    std::string veryLong;
    uint32_t expected = 0;
    for (int i = 0; i < 400; ++i) {
        veryLong += (i ? "." : "") + std::to_string(i % 10);
        // Unsigned steps wrap at 32 bits, while the same steps on an int would overflow, which is
        // undefined; the cast to int32_t in the table then gives the signed number to compare
        // with.
        expected = expected * 10u + uint32_t(i % 10);
    }
    // A set flag does not mean an empty result: "1.x.3" reports a failure and still folds its two
    // good parts to 13.
    struct Case {
        std::string text;
        int folded;
        bool failed;
    };
    // Each numeric part is added to ten times the value so far. "1.10.2" goes 1, then 1 * 10 + 10
    // = 20, then 20 * 10 + 2 = 202, so it equals "2.0.2". A part that is not a number leaves the
    // value as it was, without the step of ten.
    const std::vector<Case> cases = {
        {"1.2.3", 123, false},
        {"1.0.5", 105, false},
        {"1.10.2", 202, false}, // a part of two digits overlaps its neighbour
        {"2.0.2", 202, false},
        {"1.2.3\n", 123, false}, // white space around a part is allowed
        {" 1 .\t2. 3 ", 123, false},
        {"+1.-2.3", 83, false}, // signs too: (1 * 10 - 2) * 10 + 3
        {"7", 7, false},
        {"1..3", 13, true}, // missing parts are not numbers, and are skipped
        {"1.2.", 12, true},
        {".2", 2, true},
        {"", 0, true},
        {"garbage", 0, true},
        {"1.x.3", 13, true},
        {"v1.2", 2, true},
        {"1.2-beta", 1, true},
        {"99999999999.4", 4, true},                                         // beyond 32 bits: not a number
        {"2147483647.0", int(int32_t(uint32_t(2147483647u) * 10u)), false}, // wraps
        {veryLong, int(int32_t(expected)), false},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that a failure on the long text does not fill the output.
        SCOPED_TRACE("'" + c.text.substr(0, 40) + "'");
        // A fresh flag for each row, so a failure in one cannot show up in the next.
        bool failed = false;
        EXPECT_EQ(VersionManager::Fold(c.text, failed), c.folded);
        EXPECT_EQ(failed, c.failed);
    }
}

// Sets both numbers by hand and asks at once, with no frame in between. The comparison is a plain
// one of folded numbers, so "1.2" (12) counts as older than "1.2.0" (120).
TEST(VersionFoldTest, AnUpdateIsThereWhenTheOnlineNumberIsLarger) {
    struct Case {
        const char* installed;
        const char* online;
        bool update;
    };
    const Case cases[] = {
        {"1.2.3", "1.2.3", false}, // equal
        {"1.2.3", "1.2.4", true},  // older installed
        {"1.2.4", "1.2.3", false}, // newer installed
        {"1.2", "1.2.0", true},    // a missing part folds to a tenth
        {"1.2.3", "", false},      // nothing online folds to 0
        {"1.2.3", "junk", false},
    };
    World::reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " vs " + c.online);
        auto* v = Entity::create("Check")->addComponent<VersionManager>();
        bool failed = false;
        v->installedVersion = VersionManager::Fold(c.installed, failed);
        v->onlineVersion = VersionManager::Fold(c.online, failed);
        EXPECT_EQ(v->UpdateAvailable(), c.update);
    }
    World::reset();
}

// Runs the whole check against a local HTTPS server that the suite shares. A test sets the
// server's answer, calls start(), runs frames until the manager has reacted, and then judges it by
// its fields and by the lines it wrote to the log.
class VersionCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        // The raw pointer owns the server from here until TearDownTestSuite() deletes it. A server
        // that does not start leaves null and a reason, and each test is then skipped instead of
        // failed.
        server_ = gallop::test::LocalHttps::start(why).release();
        if (!server_) skipWhy_ = why;
    }
    static void TearDownTestSuite() {
        // The client is shut down before the server goes, so that no request is left talking to a
        // deleted server.
        HttpClient::shutdown();
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // The skip leaves SetUp() here and the body is not run, but GoogleTest still calls
        // TearDown(), so the calls there must cope with a set-up that ended at this line.
        if (!server_) GTEST_SKIP() << skipWhy_;
        World::reset();
        saves.open("version");
        // The log goes into the scratch folder because logText() reads it back from there.
        Log::openFile(saves.folder().string());
        server_->setVersionAnswer(200, "1.2.4\n");
        AppInfo::setVersionService(server_->trustedBase());
    }
    void TearDown() override {
        // Requests end first, while the world and the log still exist; the log file is closed
        // before its folder is given up.
        HttpClient::shutdown();
        World::reset();
        AppInfo::setVersionService("");
        Log::closeFile();
        saves.close();
    }
    VersionManager* start() {
        VersionManager* v = VersionManager::Instance();
        // The authority's file is set before a frame is run, so the request made in the frames
        // that follow can verify the test server's certificate.
        v->caFile = server_->caFile();
        return v;
    }
    // Frames of a sixtieth of a second, with the network's answers coming in wall time, until
    // `done` or WALL seconds pass.
    template <class F> static void runUntil(F done, double wall = 5.0) {
        // Two clocks run here: each turn gives the world 1/60 s but sleeps about 2 ms, so game
        // time may run well ahead of the wall clock that sets the limit. Running out of time is
        // not reported; the caller's expectations have to catch it.
        const auto start = std::chrono::steady_clock::now();
        while (!done() &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < wall) {
            World::get().frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::string logText() const {
        std::ifstream in(saves.folder() / "gallop.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts occurrences of a piece of text, not whole lines, so "Online Version: 1" is also found
    // in "Online Version: 124".
    int count(const std::string& what) const {
        const std::string text = logText();
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    gallop::test::ScratchSaves saves;
    static inline gallop::test::LocalHttps* server_ = nullptr;
    static inline std::string skipWhy_;
};

TEST_F(VersionCheckTest, AsksTheServiceForThePackageAndComparesTheNumbers) {
    VersionManager* v = start();
    EXPECT_EQ(VersionManager::Instance(), v) << "one manager";
    runUntil([&] { return v->onlineVersionFetched; });
    bool failed = false;
    EXPECT_EQ(v->installedVersion, VersionManager::Fold(AppInfo::version(), failed));
    EXPECT_EQ(v->onlineVersionString, "1.2.4\n");
    EXPECT_EQ(v->onlineVersion, 124);
    EXPECT_TRUE(v->HasReliableInfo());
    // The installed version is the build's own, so the expected answer is worked out from it
    // instead of being fixed.
    EXPECT_EQ(v->UpdateAvailable(), v->installedVersion < 124);
    EXPECT_EQ(count("Installed Version: " + std::to_string(v->installedVersion)), 1);
    EXPECT_EQ(count("Online Version: 124"), 1);
    EXPECT_EQ(v->entity().scene(), &World::get().persistentScene()) << "it outlives scenes";
}

TEST_F(VersionCheckTest, AFailedRequestIsRetriedEveryThreeSecondsUntilAnAnswerComes) {
    server_->setVersionAnswer(500, "down");
    VersionManager* v = start();
    runUntil([&] { return count("ERROR: HTTP 500") == 1; });
    const int installed = v->installedVersion;
    // No new request before 3 s of real time have passed.
    for (int i = 0; i < 170; ++i) World::get().frame(1.f / 60);
    // The 170 frames add up to 170 / 60 = 2.83 s, just short of the wait. A second try would have
    // logged the installed version again.
    EXPECT_EQ(HttpClient::inFlight(), 0u);
    EXPECT_EQ(count("Installed Version: "), 1);

    // Changed before the wait is over, so that the next try is the one that meets the good answer.
    server_->setVersionAnswer(200, "1.2.3\n");
    runUntil([&] { return v->onlineVersionFetched; });
    EXPECT_EQ(v->onlineVersion, 123);
    EXPECT_EQ(v->installedVersion, installed) << "the retry folds the installed version afresh";
    EXPECT_EQ(count("Installed Version: "), 2);
}

// The connection fails on its certificate, before there is any HTTP status, yet it is logged under
// the same "ERROR: " prefix as a bad status.
TEST_F(VersionCheckTest, AnUntrustedServerIsAFailureLikeAnyOther) {
    AppInfo::setVersionService(server_->selfSignedBase());
    VersionManager* v = start();
    runUntil([&] { return count("ERROR: ") >= 1; });
    EXPECT_EQ(count("ERROR: SSL certificate problem"), 1);
    EXPECT_FALSE(v->onlineVersionFetched);
}

TEST_F(VersionCheckTest, AShortOrGarbledAnswerGivesNoReliableInfoAndNoRetry) {
    struct Case {
        const char* body;
        int online;
        bool fetched;
        bool reliable;
    };
    // "7" would fold to 7, so an online number of 0 shows that so short a body is not used. "oops"
    // is long enough to count as fetched, but holds no number and so is not reliable.
    const Case cases[] = {{"", 0, false, false}, {"7", 0, false, false}, {"oops", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.body + "'");
        World::reset();
        server_->setVersionAnswer(200, c.body);
        // The log runs on through all three cases, so each compares with the count it started
        // from.
        const int before = count("Online Version: ");
        VersionManager* v = start();
        runUntil([&] { return count("Online Version: ") > before; });
        EXPECT_EQ(count("Online Version: " + std::to_string(c.online)), before + 1);
        EXPECT_EQ(v->onlineVersionFetched, c.fetched);
        EXPECT_EQ(v->HasReliableInfo(), c.reliable);
        // 240 frames are 4 s, past the 3 s after which a failed request would be tried again.
        for (int i = 0; i < 240; ++i) World::get().frame(1.f / 60);
        EXPECT_EQ(count("Online Version: "), before + 1) << "no second request";
    }
    EXPECT_EQ(count("ERROR: "), 0);
}

TEST_F(VersionCheckTest, AManagerThatGoesAwayMidRequestHearsNothing) {
    server_->setVersionAnswer(200, "9.9.9");
    start();
    World::get().frame(1.f / 60);
    World::reset();
    HttpClient::shutdown(); // the worker ends; its answer has no one to go to
    // One more frame gives an answer that is already waiting its chance to be delivered.
    World::get().frame(1.f / 60);
    EXPECT_EQ(count("Online Version: "), 0);
}

TEST_F(VersionCheckTest, WithoutAServiceOnlyTheInstalledVersionIsLogged) {
    AppInfo::setVersionService("");
    start();
    for (int i = 0; i < 10; ++i) World::get().frame(1.f / 60);
    EXPECT_EQ(count("Installed Version: "), 1);
    EXPECT_EQ(count("Online Version: "), 0);
    EXPECT_EQ(HttpClient::inFlight(), 0u);
}

} // namespace
} // namespace gallop::game::test
