// The HTTPS client against servers of the test's own: every answer, good or bad, arrives on the
// main thread within the 3 s budget, and no frame waits for the network meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"
#include "support/LocalHttps.h"

namespace gallop::test {
namespace {

using Clock = std::chrono::steady_clock;

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        server_ = LocalHttps::start(why).release();
        if (!server_) skipWhy_ = why;
    }
    static void TearDownTestSuite() {
        HttpClient::shutdown();
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << skipWhy_;
        World::reset();
    }
    void TearDown() override {
        HttpClient::shutdown();
        World::reset();
    }

    struct Outcome {
        std::optional<HttpAnswer> answer;
        double seconds = 0; // from the request to its answer
        bool onMainThread = false;
    };

    // Starts every request at once, then runs frames until all are answered (or 6 s pass);
    // returns the outcomes and the longest frame seen.
    static std::vector<Outcome> fetchAll(const std::vector<std::string>& urls, double& worstFrame) {
        std::vector<Outcome> out(urls.size());
        const auto main = std::this_thread::get_id();
        const auto start = Clock::now();
        for (size_t i = 0; i < urls.size(); ++i) {
            HttpGet get;
            get.url = urls[i];
            get.caFile = server_->caFile();
            HttpClient::get(get, [&out, i, main, start](const HttpAnswer& a) {
                out[i].answer = a;
                out[i].seconds = std::chrono::duration<double>(Clock::now() - start).count();
                out[i].onMainThread = std::this_thread::get_id() == main;
            });
        }
        worstFrame = 0;
        while (std::chrono::duration<double>(Clock::now() - start).count() < 6.0) {
            const auto f = Clock::now();
            World::get().frame(1.f / 60);
            worstFrame = std::max(worstFrame, std::chrono::duration<double>(Clock::now() - f).count());
            bool all = true;
            for (auto& o : out) all = all && o.answer.has_value();
            if (all) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out;
    }

    static inline LocalHttps* server_ = nullptr;
    static inline std::string skipWhy_;
};

TEST_F(HttpClientTest, EveryAnswerGoodOrBadArrivesOnTheMainThreadWithinThreeSeconds) {
    struct Case {
        const char* what;
        std::string url;
        long status;       // expected HTTP status; -1: any
        const char* error; // expected part of the error; "" for success
        const char* body;
    };
    const std::vector<Case> cases = {
        {"200", server_->trusted("/get_version.php?package=io.gallop.trails"), 200, "", "1.2.4\n"},
        {"404", server_->trusted("/nowhere"), 404, "HTTP 404", ""},
        {"500", server_->trusted("/broken"), 500, "HTTP 500", ""},
        {"a stalled answer", server_->trusted("/stall"), -1, "time", ""},
        {"a server that never speaks TLS", server_->silent(), -1, "time", ""},
        {"a 10 MB body", server_->trusted("/big"), -1, "larger than 4096 bytes", ""},
        {"an endless body of no stated length", server_->trusted("/endless"), -1, "larger than 4096 bytes",
         ""},
        {"a self-signed certificate", server_->selfSigned("/get_version.php"), -1, "certificate", ""},
        {"a wrong host name", server_->wrongHost("/get_version.php"), -1, "localhost", ""},
        {"a redirect to plain http", server_->trusted("/to-http"), -1, "http", ""},
        {"a redirect within https", server_->trusted("/to-https"), 200, "", "1.2.4\n"},
        {"plain http asked for", "http://127.0.0.1:1/get_version.php", 0, "not an https address", ""},
    };
    std::vector<std::string> urls;
    for (auto& c : cases) urls.push_back(c.url);
    double worstFrame = 0;
    const auto outcomes = fetchAll(urls, worstFrame);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Outcome& o = outcomes[i];
        ASSERT_TRUE(o.answer) << "no answer within 6 s";
        EXPECT_TRUE(o.onMainThread);
        // The budget is 3 s; a loaded machine may add a little to the last frame's wait.
        EXPECT_LT(o.seconds, 3.6);
        if (cases[i].status >= 0) {
            EXPECT_EQ(o.answer->status, cases[i].status);
        }
        if (*cases[i].error == 0) {
            EXPECT_TRUE(o.answer->ok()) << o.answer->error;
            EXPECT_EQ(o.answer->body, cases[i].body);
        } else {
            EXPECT_FALSE(o.answer->ok());
            EXPECT_NE(o.answer->error.find(cases[i].error), std::string::npos) << o.answer->error;
            EXPECT_TRUE(o.answer->body.empty()) << "a failed answer hands on no body";
        }
    }
    // The network runs beside the frames: none waited for it.
    EXPECT_LT(worstFrame, 0.1);
    EXPECT_EQ(HttpClient::inFlight(), 0u);
}

TEST_F(HttpClientTest, AnAnswerIsNeverDeliveredInsideTheCallThatAskedForIt) {
    bool answered = false;
    HttpGet get;
    get.url = "ftp://127.0.0.1/";
    HttpClient::get(get, [&](const HttpAnswer&) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(HttpClient::inFlight(), 1u);
    World::get().frame(1.f / 60);
    EXPECT_TRUE(answered);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    int answered = 0;
    HttpGet get;
    get.url = server_->trusted("/get_version.php");
    get.caFile = server_->caFile();
    const auto id = HttpClient::get(get, [&](const HttpAnswer&) { ++answered; });
    HttpClient::get(get, [&](const HttpAnswer&) { answered += 10; });
    HttpClient::cancel(id);
    EXPECT_EQ(HttpClient::inFlight(), 1u);
    const auto start = Clock::now();
    while (answered == 0 && Clock::now() - start < std::chrono::seconds(4)) {
        World::get().frame(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The cancelled one finishes too; give its answer a few frames to go nowhere.
    for (int i = 0; i < 10; ++i) World::get().frame(1.f / 60);
    EXPECT_EQ(answered, 10);
}

} // namespace
} // namespace gallop::test
