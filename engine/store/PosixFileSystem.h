// The real file system, through POSIX calls (std::filesystem has no fsync, no hard-link-or-fail and
// no way to cap a read).
#pragma once

#include "engine/store/FileSystem.h"

namespace gallop {

class PosixFileSystem final : public FileSystem {
public:
    static PosixFileSystem& instance();

    std::error_code readFile(const std::string& path, std::size_t limit, std::string& out) override;
    std::error_code create(const std::string& path, Handle& out) override;
    std::error_code write(Handle file, std::string_view data) override;
    std::error_code sync(Handle file) override;
    std::error_code close(Handle file) override;
    std::error_code rename(const std::string& from, const std::string& to) override;
    std::error_code link(const std::string& existing, const std::string& to) override;
    std::error_code remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::error_code syncDir(const std::string& dir) override;
    std::error_code createDirs(const std::string& dir) override;
};

} // namespace gallop
