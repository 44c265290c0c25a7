/*
 * Replaces a file by writing a temporary sibling, flushing and closing it, and renaming it over
 * the target. The order matters: renaming before the fsync could leave the final name on content
 * that has not reached the disk. Once the temporary exists, a failed write, flush, close or rename
 * unlinks it and throws.
 */
#include "core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Tremvoll::Kestrune {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& path) {
    std::size_t written = 0;
    // write may take only part of the text: if 6 of 10 bytes go out, the next pass starts at
    // offset 6 with 4 left.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so EIO stands in.
        if (n <= 0) Fail("cannot write", path, n < 0 ? errno : EIO);
        written += static_cast<std::size_t>(n);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // some file systems cannot open folders; the rename has been made all the same
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         const std::function<void()>& beforeReplace) {
    const std::filesystem::path temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot create", temporary, errno);
    try {
        WriteAll(fd, text, temporary);
        if (::fsync(fd) != 0) Fail("cannot flush", temporary, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // Saved first because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot close", temporary, error);
    }
    if (beforeReplace) beforeReplace();
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace", path, error);
    }
    SyncFolder(path.parent_path());
}

}  // namespace Tremvoll::Kestrune
