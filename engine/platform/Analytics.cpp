#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MainThreadQueue.h"

namespace gallop {
namespace {

struct State {
    std::mutex lock; // the app handle is written on the main thread, read by anyone
    std::string path;
    int file = -1;  // appended to with whole lines
    off_t size = 0; // of the file, every line in it whole
    bool collecting = false;
    int written = 0;
    AnalyticsApp app;
    std::thread checker;
    // The queue the checker posts its answer to is made first, so that it is gone only after this
    // state has joined the checker at exit.
    State() { (void)MainThreadQueue::pending(); }
    ~State() {
        if (checker.joinable()) checker.join();
        if (file >= 0) ::close(file);
    }
};

State& state() {
    static State s;
    return s;
}

void closeFile(State& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
}

// A file that has grown past its size starts afresh; the previous lines are kept once.
void rotateIfFull(State& s) {
    if (s.file < 0 || s.size < Analytics::kMaxFileBytes) return;
    closeFile(s);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    if (ec) Log::error("analytics: cannot set ", s.path, " aside: ", ec.message());
}

// Where the last whole line of FILE ends: a line cut short (the process killed in the middle of an
// event, a disk that filled up and a cut that could not be taken back) is not kept.
off_t wholeLinesEnd(int file, off_t size) {
    char block[512];
    for (off_t end = size; end > 0;) {
        const off_t from = end > off_t(sizeof block) ? end - off_t(sizeof block) : 0;
        const ssize_t n = ::pread(file, block, size_t(end - from), from);
        if (n != end - from) return size; // unreadable: leave it as it is
        for (ssize_t i = n; i > 0; --i)
            if (block[i - 1] == '\n') return from + i;
        end = from;
    }
    return 0;
}

bool ensureFile(State& s) {
    if (s.file >= 0) return true;
    if (s.path.empty()) return false;
    s.file = ::open(s.path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat st {};
    if (s.file < 0 || ::fstat(s.file, &st) != 0) {
        Log::error("analytics: cannot open ", s.path, "; events are not recorded");
        closeFile(s);
        return false;
    }
    s.size = st.st_size;
    const off_t whole = wholeLinesEnd(s.file, s.size);
    if (whole < s.size) {
        if (::ftruncate(s.file, whole) == 0) {
            Log::info("analytics: ", s.path, " ended in half an event; dropped it");
            s.size = whole;
        } else {
            Log::error("analytics: ", s.path,
                       " ends in half an event that cannot be dropped: ", std::strerror(errno),
                       "; events are not recorded");
            closeFile(s);
            return false;
        }
    }
    return true;
}

// The whole of TEXT or nothing of it: a write cut short (a full disk) is taken back, so the file
// never ends in half a line.
bool appendWhole(State& s, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(s.file, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    if (done == text.size()) {
        s.size += off_t(done);
        return true;
    }
    const int error = errno;
    // If the cut cannot be taken back now, the next opening of the file drops it.
    if (done > 0 && ::ftruncate(s.file, s.size) != 0)
        Log::error("analytics: cannot take back half an event in ", s.path, ": ", std::strerror(errno));
    Log::error("analytics: cannot write to ", s.path, " (", std::strerror(error ? error : ENOSPC),
               "); events are not recorded");
    return false;
}

void record(const std::string& name, const std::string& parameter, nlohmann::json value) {
    State& s = state();
    if (!s.collecting) return;
    if (!Analytics::validName(name) || !Analytics::validName(parameter)) {
        Log::error("analytics: event '", name.substr(0, 60), "' with parameter '", parameter.substr(0, 60),
                   "' has a name that is not allowed; dropped");
        return;
    }
    if (!ensureFile(s)) return;
    using namespace std::chrono;
    nlohmann::json line;
    line["ts"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    line["event"] = name;
    line["params"][parameter] = std::move(value);
    const std::string text = line.dump() + "\n";
    if (!appendWhole(s, text)) {
        closeFile(s);
        return;
    }
    ++s.written;
    rotateIfFull(s);
}

} // namespace

void Analytics::open(const std::string& dataDir) {
    State& s = state();
    close();
    s.path = dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / kFileName).string();
    s.written = 0;
}

void Analytics::close() {
    State& s = state();
    if (s.checker.joinable()) s.checker.join();
    closeFile(s);
    s.collecting = false;
    std::lock_guard<std::mutex> g(s.lock);
    s.app = {};
}

std::string Analytics::eventsPath() {
    return state().path;
}

void Analytics::checkDependencies(std::function<void(DependencyStatus, const std::string&)> done) {
    State& s = state();
    if (s.checker.joinable()) s.checker.join();
    MainThreadQueue::listen();
    s.checker = std::thread([path = s.path, done = std::move(done)]() mutable {
        DependencyStatus status = DependencyStatus::Available;
        std::string detail = "events go to " + path;
        if (path.empty()) {
            status = DependencyStatus::Unavailable;
            detail = "no data folder to keep events in";
        } else if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
            std::fclose(f);
        } else {
            status = DependencyStatus::Unavailable;
            detail = "cannot write " + path;
        }
        MainThreadQueue::post([status, detail, path, done = std::move(done)] {
            if (status == DependencyStatus::Available) {
                std::lock_guard<std::mutex> g(state().lock);
                state().app = {AppInfo::identifier(), path};
            }
            if (done) done(status, detail);
        });
    });
}

AnalyticsApp Analytics::defaultApp() {
    std::lock_guard<std::mutex> g(state().lock);
    return state().app;
}

void Analytics::setCollectionEnabled(bool on) {
    State& s = state();
    if (s.collecting == on) return;
    s.collecting = on;
    Log::info("analytics: collection ", on ? "on" : "off");
}

bool Analytics::collectionEnabled() {
    return state().collecting;
}

void Analytics::logEvent(const std::string& name, const std::string& parameter, int value) {
    record(name, parameter, value);
}

void Analytics::logEvent(const std::string& name, const std::string& parameter, double value) {
    record(name, parameter, value);
}

bool Analytics::validName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

int Analytics::written() {
    return state().written;
}

} // namespace gallop
