#include "content/records/ContentFiles.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#ifndef GALLOP_CONTENT_DATA_DIR
#define GALLOP_CONTENT_DATA_DIR ""
#endif

namespace gallop::content {

namespace fs = std::filesystem;

namespace {

// Read from the loading worker and set by tests on the main thread.
std::mutex& folderLock() {
    static std::mutex m;
    return m;
}
std::string& overrideFolder() {
    static std::string f;
    return f;
}

bool holdsRecords(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "levels.json", ec);
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

} // namespace

std::string ContentFiles::folder() {
    {
        std::lock_guard<std::mutex> lock(folderLock());
        if (!overrideFolder().empty()) return overrideFolder();
    }
    if (const char* env = std::getenv("GALLOP_CONTENT_DIR"); env && *env) return env;
    // The build copies the records to <build>/assets/data; the app and the tests sit one folder below.
    const fs::path exe = executableDir();
    if (!exe.empty())
        for (const fs::path& dir : {exe / "assets" / "data", exe.parent_path() / "assets" / "data",
                                    exe.parent_path().parent_path() / "assets" / "data"})
            if (holdsRecords(dir)) return dir.string();
    // A binary moved away from its build still finds the records of the tree it was built from.
    return GALLOP_CONTENT_DATA_DIR;
}

void ContentFiles::setFolder(std::string folder) {
    std::lock_guard<std::mutex> lock(folderLock());
    overrideFolder() = std::move(folder);
}

} // namespace gallop::content
