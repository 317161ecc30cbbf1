// The folder holds prefs.dat, the last completed save, and prefs.dat.bak, the one before it. A save
// writes and fsyncs prefs.dat.tmp, makes the current prefs.dat the backup (a hard link put in place
// by rename, so the old backup is only ever replaced whole), renames the temp file over prefs.dat
// and fsyncs the folder. At every moment one of the two names holds a complete, checksummed file
// of a completed save, whatever the instant a crash or power cut picks.
//
// Loading trusts prefs.dat when its checksum holds, else the backup; a damaged file is renamed
// to <name>.bad-<UTC time> for a bug report, and only when neither file is whole are the entry
// lines that still read salvaged from both. A file that could not be read at all (an I/O error,
// no permission) says nothing about its bytes: it is left where it is and no save is made over it
// until a later start can read it.
#include "engine/store/PrefStore.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"

namespace gallop {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t) && sizeof(float) == 4, "values are stored as 32 bits");

// Names beside the main file. The backup's temporary name exists only between linking the old
// main file and putting the link in place of the previous backup.
constexpr const char* kTemp = ".tmp";
constexpr const char* kBackup = ".bak";
constexpr const char* kBackupTemp = ".bak.tmp";

struct Copy {
    enum class State { Missing, Intact, Damaged, Unreadable } state = State::Missing;
    PrefsFile::Parsed parsed;
    std::error_code error; // why it is unreadable
};

Copy readCopy(FileSystem& fs, const std::string& path) {
    Copy copy;
    std::string bytes;
    std::error_code ec = fs.readFile(path, PrefsFile::kMaxBytes, bytes);
    if (ec == std::errc::no_such_file_or_directory) return copy;
    if (ec == std::errc::file_too_large) {
        // Its size alone shows it never came from a save of ours.
        copy.state = Copy::State::Damaged;
        copy.parsed.problem = "it is larger than any store could be";
        return copy;
    }
    if (ec) {
        copy.state = Copy::State::Unreadable;
        copy.error = ec;
        return copy;
    }
    copy.parsed = PrefsFile::decode(bytes);
    copy.state = copy.parsed.intact ? Copy::State::Intact : Copy::State::Damaged;
    return copy;
}

bool linksUnsupported(std::error_code ec) {
    return ec == std::errc::operation_not_permitted || ec == std::errc::operation_not_supported ||
           ec == std::errc::function_not_supported || ec == std::errc::too_many_links;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

PrefStore::PrefStore(FileSystem& fs) : fs_(fs) {}

std::string PrefStore::pathOf(const char* suffix) const {
    return dir_ + "/" + kFileName + suffix;
}

bool PrefStore::open(const std::string& dataDir) {
    std::unique_lock lock(mutex_);
    bool clean = openLocked(dataDir);
    if (held_) pending_ = StoreReport{StoreReport::Kind::Unreadable, *held_};
    lock.unlock();
    tell(std::exchange(pending_, std::nullopt));
    return clean;
}

bool PrefStore::openLocked(const std::string& dataDir) {
    dir_ = dataDir.empty() ? "." : dataDir;
    table_.clear();
    opened_ = true;
    mainGood_ = false;
    onDisk_.clear();
    held_.reset();
    failedSaves_ = 0;
    lastFailure_.clear();
    pending_.reset();
    bool clean = true;
    if (std::error_code ec = fs_.createDirs(dir_)) {
        Log::error("prefs: cannot create ", dir_, ": ", ec.message());
        clean = false;
    }
    // A save that died before its rename leaves these; it never completed, so they hold nothing
    // the player was promised.
    for (const char* stale : {kTemp, kBackupTemp}) {
        if (!fs_.remove(pathOf(stale)))
            Log::info("prefs: removed ", pathOf(stale), " left by an unfinished save");
    }
    auto hold = [&](const std::string& path, const Copy& copy) {
        Log::error("prefs: cannot read ", path, " (", copy.error.message(),
                   "); leaving it as it is and saving nothing until a start that can read it");
        if (!held_) held_ = copy.error;
    };

    const std::string mainPath = pathOf("");
    Copy main = readCopy(fs_, mainPath);
    if (main.state == Copy::State::Intact) {
        if (main.parsed.version > PrefsFile::kVersion) {
            Log::info("prefs: ", mainPath, " is from a newer version (", main.parsed.version,
                      "); keeping what this one does not know as it is");
        }
        table_ = std::move(main.parsed.entries);
        mainGood_ = true;
        onDisk_ = PrefsFile::encode(table_);
        return clean;
    }
    if (main.state == Copy::State::Damaged) {
        Log::error("prefs: ", mainPath, " is damaged: ", main.parsed.problem);
        moveAside(mainPath);
    }
    if (main.state == Copy::State::Unreadable) hold(mainPath, main);

    const std::string backupPath = pathOf(kBackup);
    Copy backup = readCopy(fs_, backupPath);
    if (backup.state == Copy::State::Unreadable) hold(backupPath, backup);
    if (backup.state == Copy::State::Intact) {
        if (main.state == Copy::State::Missing) Log::error("prefs: ", mainPath, " is missing");
        Log::error("prefs: loaded the last good copy ", backupPath);
        table_ = std::move(backup.parsed.entries);
        return false;
    }
    if (main.state == Copy::State::Missing && backup.state == Copy::State::Missing) return clean;

    // No good copy anywhere: keep every entry that still reads, the main file's being the newer.
    if (backup.state == Copy::State::Damaged) {
        Log::error("prefs: ", backupPath, " is damaged too: ", backup.parsed.problem);
        moveAside(backupPath);
    }
    table_ = std::move(backup.parsed.entries);
    for (auto& [key, value] : main.parsed.entries) table_.insert_or_assign(key, std::move(value));
    if (main.state == Copy::State::Damaged || backup.state == Copy::State::Damaged)
        Log::error("prefs: no good copy of the store; salvaged ", table_.size(), " entries");
    return false;
}

void PrefStore::moveAside(const std::string& path) {
    const std::string base = path + ".bad-" + timestamp();
    std::string target = base;
    for (int n = 2; fs_.exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (std::error_code ec = fs_.rename(path, target)) {
        Log::error("prefs: cannot move ", path, " aside: ", ec.message());
    } else {
        Log::info("prefs: kept the damaged file as ", target);
    }
}

std::error_code PrefStore::keepBackup(bool& mainMovedToBackup) {
    const std::string mainPath = pathOf(""), backupPath = pathOf(kBackup), linkPath = pathOf(kBackupTemp);
    // The previous backup is replaced by one rename, so a failure anywhere here leaves it as it was.
    fs_.remove(linkPath);
    std::error_code ec = fs_.link(mainPath, linkPath);
    if (!ec) {
        ec = fs_.rename(linkPath, backupPath);
        if (ec) fs_.remove(linkPath);
        return ec;
    }
    // Without hard links the old main file itself becomes the backup. Until the new file is
    // renamed in, the folder has a backup and no main file, which open() handles.
    if (linksUnsupported(ec)) {
        ec = fs_.rename(mainPath, backupPath);
        if (!ec) mainMovedToBackup = true;
    }
    if (ec == std::errc::no_such_file_or_directory) {
        // Someone deleted the main file while the game ran; there is nothing to back up.
        mainGood_ = false;
        return {};
    }
    return ec;
}

bool PrefStore::save() {
    std::unique_lock lock(mutex_);
    bool saved = saveLocked();
    lock.unlock();
    tell(std::exchange(pending_, std::nullopt));
    return saved;
}

bool PrefStore::saveLocked() {
    if (!opened_) {
        Log::error("prefs: save before any folder was opened");
        return false;
    }
    if (held_) {
        if (failedSaves_++ == 0)
            Log::error("prefs: not saving to ", dir_,
                       ": a file there could not be read, and a save would "
                       "replace what it holds");
        return false;
    }
    const std::string bytes = PrefsFile::encode(table_);
    if (bytes.size() > PrefsFile::kMaxBytes) {
        // open() would refuse such a file, so writing it would lose everything.
        return saveFailed("stay under the " + std::to_string(PrefsFile::kMaxBytes) + " byte cap (" +
                              std::to_string(bytes.size()) + " bytes)",
                          std::make_error_code(std::errc::file_too_large));
    }
    const std::string mainPath = pathOf(""), tempPath = pathOf(kTemp);
    if (failedSaves_ == 0 && mainGood_ && bytes == onDisk_ && fs_.exists(mainPath)) return true;
    auto fail = [&](const char* step, std::error_code ec) {
        fs_.remove(tempPath);
        return saveFailed(step, ec);
    };

    logSaving();
    FileSystem::Handle file{};
    if (std::error_code ec = fs_.create(tempPath, file)) return fail("create the temp file", ec);
    std::error_code ec = fs_.write(file, bytes);
    if (!ec) ec = fs_.sync(file);
    // Some file systems report write errors only at close, so its result counts too.
    std::error_code closed = fs_.close(file);
    if (ec) return fail("write the temp file", ec);
    if (closed) return fail("close the temp file", closed);

    bool mainMovedToBackup = false;
    if (mainGood_) {
        if (std::error_code bak = keepBackup(mainMovedToBackup)) return fail("keep a backup", bak);
    }
    if (std::error_code ren = fs_.rename(tempPath, mainPath)) {
        // Put the old file back, so the folder looks as if this save never started.
        if (mainMovedToBackup && fs_.rename(pathOf(kBackup), mainPath)) mainGood_ = false;
        return fail("rename the temp file", ren);
    }
    mainGood_ = true;
    if (std::error_code dir = fs_.syncDir(dir_)) return fail("sync the folder", dir);
    onDisk_ = bytes;
    if (logPick_) Log::info("prefs: save complete");
    if (failedSaves_ > 0) {
        Log::info("prefs: saved to ", dir_, " again, after ", failedSaves_, " failed saves");
        failedSaves_ = 0;
        lastFailure_.clear();
        pending_ = StoreReport{StoreReport::Kind::SaveWorksAgain, {}};
    }
    return true;
}

bool PrefStore::saveFailed(const std::string& step, std::error_code ec) {
    // A run of saves failing the same way logs once; the count comes with the line that ends it.
    std::string line = "prefs: save failed to " + step + " in " + dir_ + ": " + ec.message();
    if (line != lastFailure_) Log::error(line);
    lastFailure_ = std::move(line);
    if (failedSaves_++ == 0) {
        failError_ = ec;
        pending_ = StoreReport{StoreReport::Kind::SaveFailed, ec};
    }
    return false;
}

void PrefStore::logSaves(std::function<bool(const std::string& key)> pick) {
    std::lock_guard lock(mutex_);
    logPick_ = std::move(pick);
}

void PrefStore::logSaving() const {
    if (!logPick_) return;
    std::string line = "prefs: saving";
    const char* separator = " ";
    for (const auto& [key, value] : table_) {
        if (std::holds_alternative<ForeignLine>(value) || !logPick_(key)) continue;
        line += separator;
        separator = "; ";
        line += key + "=";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            line += std::to_string(*i);
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", double(std::get<float>(value)));
            line += text;
        }
    }
    Log::info(line);
}

void PrefStore::tell(std::optional<StoreReport> report) {
    if (!report) return;
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener(*report);
}

void PrefStore::setListener(Listener listener) {
    std::optional<StoreReport> standing;
    {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
        if (held_)
            standing = StoreReport{StoreReport::Kind::Unreadable, *held_};
        else if (failedSaves_ > 0)
            standing = StoreReport{StoreReport::Kind::SaveFailed, failError_};
    }
    tell(standing);
}

bool PrefStore::savesHeld() const {
    std::lock_guard lock(mutex_);
    return held_.has_value();
}

int PrefStore::getInt(const std::string& key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it == table_.end()) return def;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : def;
}

float PrefStore::getFloat(const std::string& key, float def) const {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it == table_.end()) return def;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

void PrefStore::setInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    table_.insert_or_assign(key, PrefValue{std::int32_t{value}});
}

void PrefStore::setFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    table_.insert_or_assign(key, PrefValue{value});
}

bool PrefStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return table_.find(key) != table_.end();
}

void PrefStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it != table_.end()) table_.erase(it);
}

PrefTable PrefStore::snapshot() const {
    std::lock_guard lock(mutex_);
    return table_;
}

} // namespace gallop
