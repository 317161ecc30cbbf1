#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace gallop {
namespace {
std::mutex gMutex; // the scene loader's worker thread logs too
FILE* gFile = nullptr;
bool gEcho = true;
int gErrors = 0;
int gInfos = 0;
std::string gLastError;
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
    if (gFile) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
        std::fprintf(gFile, "%lld [%s] %.*s\n", static_cast<long long>(ms), tag, int(line.size()),
                     line.data());
        std::fflush(gFile);
    }
}

bool Log::openFile(const std::string& dir) {
    namespace fs = std::filesystem;
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    std::error_code ec;
    fs::path path = fs::path(dir) / "gallop.log";
    if (fs::exists(path, ec)) fs::rename(path, fs::path(dir) / "gallop.old.log", ec);
    gFile = std::fopen(path.c_str(), "w");
    return gFile != nullptr;
}

void Log::closeFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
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
