// The app's few usage events, kept on the device: each event is one JSON line appended to a file
// in the data folder ({"ts":..., "event":"progress", "params":{"percent":0.4}}). Nothing is
// recorded until collection is switched on, which the game does once the dependency check (can
// the file be written?) has answered. The check runs on a worker and answers on the main thread.
#pragma once

#include <functional>
#include <string>

namespace gallop {

enum class DependencyStatus { Available, Unavailable };

// The handle the check hands out when it succeeds: who records, and where.
struct AnalyticsApp {
    std::string name;
    std::string eventsFile;
    explicit operator bool() const { return !eventsFile.empty(); }
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // The file grows to about this size, then the old lines move to "<file>.1" and it starts afresh.
    static constexpr long kMaxFileBytes = 1 << 20;

    // Main thread. Events go to DATADIR/analytics.jsonl; an empty folder records nothing.
    static void open(const std::string& dataDir);
    // Waits for a running check and closes the file; collection goes back off.
    static void close();
    static std::string eventsPath();

    // Starts the check on a worker; DONE runs on the main thread during a later frame, with the
    // reason when the answer is no. A second check while one runs waits for the first.
    static void checkDependencies(std::function<void(DependencyStatus, const std::string& detail)> done);
    // Empty until a check has answered Available.
    static AnalyticsApp defaultApp();

    static void setCollectionEnabled(bool on);
    static bool collectionEnabled();

    // Main thread. Names are 1 to 40 letters, digits or underscores, starting with a letter; an
    // event with a bad name is dropped with an error in the log.
    static void logEvent(const std::string& name, const std::string& parameter, int value);
    static void logEvent(const std::string& name, const std::string& parameter, double value);
    static bool validName(const std::string& name);
    // Events written to the file since it was opened.
    static int written();
};

} // namespace gallop
