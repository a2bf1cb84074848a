/*
 * Reads and writes whole files through POSIX descriptors, and turns each failing call into a
 * std::system_error that carries errno and the path. FileDescriptor owns one descriptor and closes
 * it when it goes out of scope unless release() has handed it on, so an early throw still closes
 * the file. Both readers share ReadUpTo, which reads in 64 KiB chunks up to an optional byte
 * limit. The atomic writer fills a hidden temporary file beside the target, syncs and closes it,
 * then renames it over the target, removing the temporary on each failure.
 */
#include "FileIo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>

namespace quenta {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership: after this the destructor closes nothing, so a caller that closes the
    // returned descriptor itself avoids a second close.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// A limit of 0 reads to end of file. Otherwise each read asks only for what is left, so with a
// limit of 100000 the first read asks for 65536 bytes and the second for 34464, and the result
// never exceeds the limit.
std::string ReadUpTo(const std::filesystem::path& path, std::size_t limit) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        ThrowErrno(errno, path);
    }
    std::string data;
    char buf[65536];
    while (limit == 0 || data.size() < limit) {
        std::size_t want = sizeof buf;
        if (limit != 0) {
            want = std::min(want, limit - data.size());
        }
        const ssize_t n = ::read(fd.get(), buf, want);
        if (n < 0) {
            // An interrupted read is retried rather than reported.
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno, path);
        }
        // End of file before the limit ends the loop with what was read so far.
        if (n == 0) {
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    return data;
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return ReadUpTo(path, maxBytes);
}

std::string ReadFilePrefix(const std::filesystem::path& path, std::size_t bytes) {
    return ReadUpTo(path, bytes);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::random_device rd;
    // The temporary sits in the target's folder so the final rename stays on one filesystem;
    // O_EXCL below makes a name that already exists fail instead of being reused.
    const std::filesystem::path temp =
        folder / ("." + path.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        ThrowErrno(errno, path);
    }
    // Closes through release() so the destructor does not close the descriptor again, removes the
    // partial temporary and throws with the target's name.
    auto fail = [&](int error) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        ThrowErrno(error, path);
    };
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd.get(), data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so the target's name never points at contents
    // that are not yet stored.
    if (::fsync(fd.get()) != 0) {
        fail(errno);
    }
    if (::close(fd.release()) != 0) {
        // errno is saved first because the unlink that follows may overwrite it.
        const int error = errno;
        ::unlink(temp.c_str());
        ThrowErrno(error, path);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ThrowErrno(error, path);
    }
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::system_error(ec, folder.string());
    }
}

} // namespace quenta
