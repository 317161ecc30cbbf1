// The log file on a disk that fills up part way through a line, and in a folder that takes no file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <sys/resource.h>

#include "engine/core/Log.h"

namespace gallop {
namespace {

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gallop-log-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer that
        // data() gives. The string then holds the path of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The log is shared by the whole process, so its file is closed before the folder goes,
        // and the next test can open one of its own.
        Log::closeFile();
        std::filesystem::remove_all(dir_);
    }
    // Reads the file afresh on each call, in binary so that the size matches the bytes on disk. A
    // file that cannot be opened reads as an empty string.
    std::string contents() const {
        std::ifstream in(dir_ / "gallop.log", std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::filesystem::path dir_;
};

// RLIMIT_FSIZE stands in for a full disk: a write that crosses it writes what fits and stops, as
// a write onto the last free blocks does.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error that the log can handle.
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit capped = limit_;
        // Lowers the soft limit only. The hard limit stays as it was, because a process without
        // privileges could not raise it again in the destructor.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        // Undone in reverse order, so the signal gets its old action back only once the cap is
        // gone.
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, old_);
    }

private:
    rlimit limit_{};
    void (*old_)(int);
};

TEST_F(LogFile, AFullDiskCutsNoLineInHalfAndTheFileSaysHowManyLinesItLost) {
    ASSERT_TRUE(Log::openFile(dir_.string()));
    {
        FileSizeCap cap(2000);
        // Line lengths vary with 0 to 22 dots. The hundred lines come to at least 2730 bytes in
        // the format matched below, so some cannot fit in 2000.
        for (int i = 0; i < 100; ++i) Log::info("ride ", i, std::string(std::size_t(i % 23), '.'));
    }
    const std::string full = contents();
    EXPECT_LE(full.size(), 2000u);
    EXPECT_GT(full.size(), 1500u) << "the lines that fit are kept";
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.back(), '\n') << "the last line is whole";

    Log::info("room again");
    const std::string after = contents();
    ASSERT_EQ(after.compare(0, full.size(), full), 0) << "nothing that was written is changed";
    std::istringstream lines(after);
    std::string line;
    // Both the next ride number expected and the count of whole rides read. With 70 kept, the log
    // has to report 100 - 70 = 30 lost.
    int next = 0;
    bool saidLost = false, resumed = false;
    const std::regex ride(R"(\d+ \[info\] ride (\d+)\.*)"),
        lost(R"(\d+ \[error\] log: (\d+) lines were lost here)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, ride)) {
            EXPECT_FALSE(saidLost) << line;
            EXPECT_EQ(std::stoi(m[1]), next++) << "lines in order, none cut";
        } else if (std::regex_match(line, m, lost)) {
            EXPECT_EQ(std::stoi(m[1]), 100 - next);
            saidLost = true;
        } else {
            // Matches the end only, since the number that starts the line is not known in advance.
            EXPECT_TRUE(line.ends_with("[info] room again")) << line;
            resumed = true;
        }
    }
    EXPECT_TRUE(saidLost);
    EXPECT_TRUE(resumed);
}

TEST_F(LogFile, AFolderThatTakesNoFileIsSaidAndTheLogGoesOn) {
    // The count belongs to the whole process, so the test measures from its present value instead
    // of from zero.
    int errors = Log::errorCount();
    EXPECT_FALSE(Log::openFile((dir_ / "no" / "such" / "folder").string()));
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_NE(Log::lastError().find("logs to stderr only"), std::string::npos) << Log::lastError();
    Log::info("still running");
    Log::error("and logging");
    // One error from the failed open and one from the line above; the info line adds none.
    EXPECT_EQ(Log::errorCount(), errors + 2);
}

} // namespace
} // namespace gallop
