// One folder's persistent key-value store: every value lives in memory, save() writes the whole
// table to disk atomically, and open() gets it back even after a crash or a damaged file. A file
// that cannot be read is never written over; what the player should hear of goes to a listener.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/store/FileSystem.h"
#include "engine/store/PosixFileSystem.h"
#include "engine/store/PrefsFile.h"
#include "engine/store/StoreReport.h"

namespace gallop {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.dat";

    explicit PrefStore(FileSystem& fs = PosixFileSystem::instance());
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    using Listener = std::function<void(const StoreReport&)>;

    // Loads DATADIR's store in place of whatever is in memory, creating the folder when missing.
    // Returns false when something had to be recovered or the folder is unusable (all of it
    // logged); the store is usable either way, with the best values that could be found. A file
    // that was read whole and found bad is moved aside; one that could not be read is left as it
    // is, and saves are then refused until the next open (StoreReport::Unreadable).
    bool open(const std::string& dataDir);

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // True whatever the value's type, even one only a newer build understands.
    bool has(const std::string& key) const;
    void remove(const std::string& key);

    // Writes the whole table to the open folder, unless the main file already holds just that. On
    // failure (logged) the files on disk still hold the last completed save and the values stay in
    // memory, so a later save can try again.
    bool save();

    // Called, on the thread that opens or saves and outside the store's lock, with each report.
    // A report still standing (an unreadable file, a failing save) is given to it at once.
    void setListener(Listener listener);
    // Saves are refused because a file on disk could not be read at open.
    bool savesHeld() const;

    PrefTable snapshot() const;

    // Two log lines around each save that writes: "prefs: saving KEY=VALUE; KEY=VALUE" with the
    // numbers whose keys PICK chooses, before anything is written, and "prefs: save complete" once
    // it is on disk. A harness that kills the game at random can then tell what it was promised
    // and what may have been under way. PICK is called under the store's lock and must not use
    // the store.
    void logSaves(std::function<bool(const std::string& key)> pick);

private:
    std::string pathOf(const char* suffix) const;
    std::error_code keepBackup(bool& mainMovedToBackup);
    void moveAside(const std::string& path);
    bool openLocked(const std::string& dataDir);
    bool saveLocked();
    bool saveFailed(const std::string& why, std::error_code ec);
    void tell(std::optional<StoreReport> report);
    void logSaving() const;

    FileSystem& fs_;
    mutable std::mutex mutex_;
    std::string dir_;
    PrefTable table_;
    bool opened_ = false;
    // The main file is a complete good save, fit to become the backup. False after it was found
    // damaged, so a bad file can never push the last good copy out.
    bool mainGood_ = false;
    // Set when open() could not read a file: the error it gave.
    std::optional<std::error_code> held_;
    // The run of failed saves under way: how many, and the last reason logged, so a slider
    // dragged over a full disk logs one line and not one a frame.
    int failedSaves_ = 0;
    std::string lastFailure_;
    // The bytes the main file holds, as this process last read or wrote them: a save of the same
    // table writes nothing (a start-up that stores its defaults one by one costs no disk syncs).
    std::string onDisk_;
    std::error_code failError_;
    Listener listener_;
    std::function<bool(const std::string& key)> logPick_;
    // A report made under the lock, handed to the listener once it is released.
    std::optional<StoreReport> pending_;
};

} // namespace gallop
