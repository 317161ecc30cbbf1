// The preference store's loader on any bytes as the main file: PrefStore::open must give a usable
// store and never crash, and whatever it loaded must survive a save and a second open unchanged.
// The folder is in memory, so a run costs no disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

using namespace gallop;

namespace {

class MemoryFileSystem final : public FileSystem {
public:
    std::map<std::string, std::string> files;

    // A file of exactly limit bytes is read; one byte more fails with file_too_large. On either
    // error out is left empty, as it is cleared first.
    std::error_code readFile(const std::string& path, std::size_t limit, std::string& out) override {
        out.clear();
        auto it = files.find(path);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (it->second.size() > limit) return std::make_error_code(std::errc::file_too_large);
        out = it->second;
        return {};
    }
    // Empties a file that already exists. The handle stands for the path, so write() appends to
    // whatever that name holds at the time.
    std::error_code create(const std::string& path, Handle& out) override {
        open_[next_] = path;
        files[path].clear();
        out = next_++;
        return {};
    }
    // at() throws for a handle that was not created or is already closed.
    std::error_code write(Handle file, std::string_view data) override {
        files[open_.at(file)].append(data);
        return {};
    }
    std::error_code sync(Handle) override { return {}; }
    std::error_code close(Handle file) override {
        open_.erase(file);
        return {};
    }
    // Replaces a target that exists. The bytes are moved out and the old entry erased before the
    // new one is written, so renaming a file onto itself keeps its content.
    std::error_code rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return {};
    }
    // Refuses an existing target, unlike rename(), and copies the bytes, so the two names do not
    // share later writes.
    std::error_code link(const std::string& existing, const std::string& to) override {
        auto it = files.find(existing);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        if (files.count(to)) return std::make_error_code(std::errc::file_exists);
        files[to] = it->second;
        return {};
    }
    std::error_code remove(const std::string& path) override {
        return files.erase(path) ? std::error_code{}
                                 : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    bool exists(const std::string& path) override { return files.count(path) > 0; }
    std::error_code syncDir(const std::string&) override { return {}; }
    std::error_code createDirs(const std::string&) override { return {}; }

private:
    std::map<Handle, std::string> open_;
    Handle next_ = 3;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::setEcho(false), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const PrefsFile::Parsed parsed = PrefsFile::decode(bytes);
    // For intact input, encoding the entries and decoding them again must give the same entries;
    // damaged input is not held to this.
    if (parsed.intact && PrefsFile::decode(PrefsFile::encode(parsed.entries)).entries != parsed.entries)
        std::abort();

    MemoryFileSystem fs;
    fs.files["d/prefs.dat"] = bytes;
    PrefStore store(fs);
    // The result is ignored because damaged bytes may make it false; the second open, after the
    // save, must succeed.
    store.open("d");
    const PrefTable loaded = store.snapshot();
    if (parsed.intact && loaded != parsed.entries) std::abort();
    // What was loaded, intact or salvaged, is what the next start finds after a save.
    store.setInt("fuzz", 1);
    if (!store.save()) std::abort();
    PrefStore again(fs);
    if (!again.open("d")) std::abort();
    PrefTable expected = loaded;
    // The input may already hold a "fuzz" key: a loaded value of 5 becomes 1, matching setInt
    // above, where a plain insert would keep the 5.
    expected.insert_or_assign("fuzz", PrefValue{std::int32_t{1}});
    if (again.snapshot() != expected) std::abort();
    return 0;
}
