// The handful of file operations the preference store needs, behind an interface so that tests can
// make any one of them fail (or stop the world part way through a save) without a real broken disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace gallop {

class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // Reads the whole of PATH into OUT. A missing file is std::errc::no_such_file_or_directory, one
    // of more than LIMIT bytes is std::errc::file_too_large (and is not read, so a runaway file can
    // never cost more than LIMIT bytes of memory).
    virtual std::error_code readFile(const std::string& path, std::size_t limit, std::string& out) = 0;
    // Creates or truncates PATH for writing.
    virtual std::error_code create(const std::string& path, Handle& out) = 0;
    // Writes all of DATA or fails.
    virtual std::error_code write(Handle file, std::string_view data) = 0;
    virtual std::error_code sync(Handle file) = 0;
    virtual std::error_code close(Handle file) = 0;
    // Atomically puts FROM at TO, replacing whatever TO was.
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    // Makes TO a second name of EXISTING; TO must not exist.
    virtual std::error_code link(const std::string& existing, const std::string& to) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Makes the folder's entries (renames, links) durable.
    virtual std::error_code syncDir(const std::string& dir) = 0;
    virtual std::error_code createDirs(const std::string& dir) = 0;
};

} // namespace gallop
