#include "engine/store/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gallop {
namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

PosixFileSystem& PosixFileSystem::instance() {
    static PosixFileSystem fs;
    return fs;
}

std::error_code PosixFileSystem::readFile(const std::string& path, std::size_t limit, std::string& out) {
    out.clear();
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    std::error_code result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result = lastError();
    } else if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
        result = std::make_error_code(std::errc::file_too_large);
    } else {
        // The size is only a hint: the file may grow while we read, so the cap is enforced on what
        // actually arrives, one byte past the limit being enough to know it was exceeded.
        out.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            if (got == out.size()) {
                if (out.size() > limit) break;
                out.resize(std::min(out.size() * 2, limit + 1));
            }
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = lastError();
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
        if (!result && got > limit) result = std::make_error_code(std::errc::file_too_large);
    }
    ::close(fd);
    if (result) out.clear();
    return result;
}

std::error_code PosixFileSystem::create(const std::string& path, Handle& out) {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    out = fd;
    return {};
}

std::error_code PosixFileSystem::write(Handle file, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(file, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        // A zero-byte write of a non-empty buffer would loop forever; the disk is as good as full.
        if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code PosixFileSystem::sync(Handle file) {
    int rc;
    do rc = ::fsync(file);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::close(Handle file) {
    // On Linux the descriptor is gone even when close reports EINTR; retrying could close a
    // descriptor another thread has just been given.
    if (::close(file) != 0 && errno != EINTR) return lastError();
    return {};
}

std::error_code PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::link(const std::string& existing, const std::string& to) {
    return ::link(existing.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : lastError();
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::error_code PosixFileSystem::syncDir(const std::string& dir) {
    int fd;
    do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    std::error_code result;
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    // Some file systems (FUSE, some network mounts) cannot sync a folder at all and say EINVAL;
    // there is nothing better to do there than trust their ordering.
    if (rc != 0 && errno != EINVAL) result = lastError();
    ::close(fd);
    return result;
}

std::error_code PosixFileSystem::createDirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ec;
}

} // namespace gallop
