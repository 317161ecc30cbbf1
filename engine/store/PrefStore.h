// One folder's persistent key-value store: every value lives in memory, save() writes the whole
// table to disk atomically, and open() gets it back even after a crash or a damaged file.
#pragma once

#include <mutex>
#include <string>

#include "engine/store/FileSystem.h"
#include "engine/store/PosixFileSystem.h"
#include "engine/store/PrefsFile.h"

namespace gallop {

class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.dat";

    explicit PrefStore(FileSystem& fs = PosixFileSystem::instance());
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Loads DATADIR's store in place of whatever is in memory, creating the folder when missing.
    // Returns false when something had to be recovered or the folder is unusable (all of it
    // logged); the store is usable either way, with the best values that could be found.
    bool open(const std::string& dataDir);

    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // True whatever the value's type, even one only a newer build understands.
    bool has(const std::string& key) const;
    void remove(const std::string& key);

    // Writes the whole table to the open folder. On failure (logged) the files on disk still hold
    // the last completed save and the values stay in memory, so a later save can try again.
    bool save();

    PrefTable snapshot() const;

private:
    std::string pathOf(const char* suffix) const;
    std::error_code keepBackup(bool& mainMovedToBackup);
    void moveAside(const std::string& path);

    FileSystem& fs_;
    mutable std::mutex mutex_;
    std::string dir_;
    PrefTable table_;
    bool opened_ = false;
    // The main file is a complete good save, fit to become the backup. False after it was found
    // damaged, so a bad file can never push the last good copy out.
    bool mainGood_ = false;
};

} // namespace gallop
