// The log file is written a whole line per write() and kept ending at a line's end: a full disk
// (or a file size limit) that takes only part of a line has that part cut off again, the lines
// the file cannot take are counted, and the first line it takes again says how many were lost.
#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace gallop {
namespace {
std::mutex gMutex; // the scene loader's worker thread logs too
int gFd = -1;
off_t gEnd = 0;     // where the file's last whole line ends
bool gTorn = false; // part of a line could not be cut off again
int gLost = 0;      // lines the file did not take since it last took one
bool gEcho = true;
int gErrors = 0;
int gInfos = 0;
std::string gLastError;

std::string stamped(const char* tag, std::string_view line) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    std::string out = std::to_string(ms) + " [" + tag + "] ";
    out.append(line);
    out += '\n';
    return out;
}

// Appends TEXT whole or not at all; the error when not.
int appendWhole(std::string_view text) {
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        ssize_t n = ::write(gFd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error) {
        // The file is opened to append, so this is its end, whatever was there before.
        off_t end = ::lseek(gFd, 0, SEEK_CUR);
        if (end >= 0) gEnd = end;
        return 0;
    }
    if (done > 0 && ::ftruncate(gFd, gEnd) != 0) gTorn = true;
    return error;
}

void writeToFile(const char* tag, std::string_view line) {
    if (gFd < 0) return;
    std::string text;
    if (gTorn) text += '\n';
    if (gLost > 0) text += stamped("error", "log: " + std::to_string(gLost) + " lines were lost here");
    text += stamped(tag, line);
    int error = appendWhole(text);
    if (!error) {
        gTorn = false;
        gLost = 0;
        return;
    }
    if (gLost++ == 0 && gEcho)
        std::fprintf(stderr,
                     "[error] log: the log file takes no more lines (%s); until it does, they go to "
                     "stderr only\n",
                     std::strerror(error));
}
} // namespace

void Log::write(Level level, std::string_view line) {
    std::lock_guard lock(gMutex);
    const char* tag = level == Level::Error ? "error" : "info";
    if (level == Level::Error) {
        ++gErrors;
        gLastError = line;
    } else {
        ++gInfos;
    }
    if (gEcho) std::fprintf(stderr, "[%s] %.*s\n", tag, int(line.size()), line.data());
    writeToFile(tag, line);
}

bool Log::openFile(const std::string& dir) {
    namespace fs = std::filesystem;
    int failed = 0;
    fs::path path = fs::path(dir) / "gallop.log";
    {
        std::lock_guard lock(gMutex);
        if (gFd >= 0) ::close(gFd);
        std::error_code ec;
        if (fs::exists(path, ec)) fs::rename(path, fs::path(dir) / "gallop.old.log", ec);
        do gFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        while (gFd < 0 && errno == EINTR);
        if (gFd < 0) failed = errno;
        gEnd = 0;
        gTorn = false;
        gLost = 0;
    }
    if (failed)
        error("log: cannot write ", path.string(), " (", std::strerror(failed),
              "); this run logs to stderr only");
    return !failed;
}

void Log::closeFile() {
    std::lock_guard lock(gMutex);
    if (gFd >= 0) ::close(gFd);
    gFd = -1;
}

void Log::setEcho(bool on) {
    gEcho = on;
}
int Log::errorCount() {
    return gErrors;
}
int Log::infoCount() {
    return gInfos;
}
const std::string& Log::lastError() {
    return gLastError;
}

} // namespace gallop
