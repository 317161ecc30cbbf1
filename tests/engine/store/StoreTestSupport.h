// Shared by the store's tests: a scratch folder per test, a file system that fails on cue, helpers
// to write store files by hand, and the numbered states of a play history.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/store/PosixFileSystem.h"
#include "engine/store/PrefStore.h"
#include "engine/store/PrefsFile.h"

namespace gallop {

inline void PrintTo(const ForeignLine& line, std::ostream* out) {
    *out << "ForeignLine{" << line.text << "}";
}

namespace test {

// The store's file and its backup, as they stand in the folder.
inline const std::string M = PrefStore::kFileName, B = M + ".bak";

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gallop-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary | std::ios::ate);
        if (!in) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    // The folder's file names, with the time stamp of files moved aside replaced by '*'.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            auto bad = name.find(".bad-");
            if (bad != std::string::npos) name = name.substr(0, bad) + ".bad-*";
            out.insert(name);
        }
        return out;
    }
    // The bytes of the one file moved aside as BASE.bad-<time>.
    std::optional<std::string> movedAside(const std::string& base) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with(base + ".bad-")) return read(name);
        }
        return std::nullopt;
    }

private:
    std::string path_;
};

// A store file around BODY (entry lines, each ending in '\n') with a correct trailer.
inline std::string sealed(const std::string& body, int version = PrefsFile::kVersion) {
    std::string bytes = "gallop-prefs " + std::to_string(version) + "\n" + body;
    std::size_t lines = 0;
    for (char c : body) lines += c == '\n';
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", PrefsFile::crc32(bytes));
    return bytes + "end " + std::to_string(lines) + " " + crc + "\n";
}

// Save number N of a play history: every value differs from every other save's.
inline PrefTable stateNumber(int n) {
    PrefTable table;
    table["levels_played"] = n;
    for (int k = 0; k < 8; ++k) table["Horse" + std::to_string(k) + " (Entity)Rank"] = n;
    table["vol_music"] = -0.25f * float(n);
    return table;
}

// Sets every value of TABLE in STORE.
inline void put(PrefStore& store, const PrefTable& table) {
    for (const auto& [key, value] : table) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.setInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    }
}

// What a fresh start on DIR loads, through the real file system.
inline PrefTable loadFresh(const TempDir& dir) {
    PrefStore store;
    store.open(dir.path());
    return store.snapshot();
}

// The real file system, except that the Nth call of one operation fails, that every read of some
// files fails (a bad sector, a file the game may not read), or that every operation after a
// budget fails without effect, as if the process died right there.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Op { Read, Create, Write, Sync, Close, Rename, Link, Remove, SyncDir };

    void failAt(Op op, int nth, std::errc error = std::errc::io_error) {
        failOp_ = op;
        failNth_ = nth;
        failError_ = error;
        seen_ = 0;
        fired_ = false;
    }
    void failAll(Op op, std::errc error) { failAt(op, -1, error); }
    // Calls N, 2N, 3N... of OP fail, for as long as the file system lives.
    void failEvery(Op op, int n, std::errc error = std::errc::io_error) {
        failAt(op, n, error);
        periodic_ = true;
    }
    // Every read of the file named NAME (in any folder) fails.
    void failReadsOf(const std::string& name, std::errc error = std::errc::io_error) {
        unreadable_[name] = error;
    }
    void crashAfter(int operations) { budget_ = operations; }
    void heal() {
        failOp_.reset();
        periodic_ = false;
        unreadable_.clear();
        budget_ = -1;
    }
    // Whether a failure asked for by failAt has happened yet.
    bool fired() const { return fired_; }

    std::error_code readFile(const std::string& path, std::size_t limit, std::string& out) override {
        out.clear();
        auto named = unreadable_.find(path.substr(path.find_last_of('/') + 1));
        if (named != unreadable_.end()) return std::make_error_code(named->second);
        if (auto ec = fault(Op::Read)) return ec;
        return real().readFile(path, limit, out);
    }
    std::error_code create(const std::string& path, Handle& out) override {
        if (auto ec = fault(Op::Create)) return ec;
        return real().create(path, out);
    }
    std::error_code write(Handle file, std::string_view data) override {
        if (auto ec = fault(Op::Write)) {
            // A write that dies part way leaves the first part on disk.
            real().write(file, data.substr(0, data.size() / 2));
            return ec;
        }
        return real().write(file, data);
    }
    std::error_code sync(Handle file) override {
        if (auto ec = fault(Op::Sync)) return ec;
        return real().sync(file);
    }
    std::error_code close(Handle file) override {
        // The descriptor is released whatever happens, as close() does.
        auto ec = fault(Op::Close);
        auto closed = real().close(file);
        return ec ? ec : closed;
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        if (auto ec = fault(Op::Rename)) return ec;
        return real().rename(from, to);
    }
    std::error_code link(const std::string& existing, const std::string& to) override {
        if (auto ec = fault(Op::Link)) return ec;
        return real().link(existing, to);
    }
    std::error_code remove(const std::string& path) override {
        if (auto ec = fault(Op::Remove)) return ec;
        return real().remove(path);
    }
    bool exists(const std::string& path) override { return real().exists(path); }
    std::error_code syncDir(const std::string& dir) override {
        if (auto ec = fault(Op::SyncDir)) return ec;
        return real().syncDir(dir);
    }
    std::error_code createDirs(const std::string& dir) override { return real().createDirs(dir); }

private:
    static PosixFileSystem& real() { return PosixFileSystem::instance(); }

    std::error_code fault(Op op) {
        if (budget_ == 0) return std::make_error_code(std::errc::io_error);
        if (budget_ > 0) --budget_;
        if (failOp_ == op && (failNth_ < 0 || ++seen_ == failNth_)) {
            if (periodic_) seen_ = 0;
            fired_ = true;
            return std::make_error_code(failError_);
        }
        return {};
    }

    std::optional<Op> failOp_;
    int failNth_ = 0;
    int seen_ = 0;
    std::errc failError_ = std::errc::io_error;
    bool fired_ = false;
    bool periodic_ = false;
    std::map<std::string, std::errc> unreadable_;
    int budget_ = -1;
};

} // namespace test
} // namespace gallop
