#include "core/files/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quenta {
namespace fs = std::filesystem;

namespace {

class FileFaultCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int fault) const override {
        switch (static_cast<FileFault>(fault)) {
        case FileFault::NotRegular:
            return "Not a regular file";
        case FileFault::TooLarge:
            return "Larger than a file of its kind can be";
        }
        return "Damaged file";
    }
};

[[noreturn]] void ThrowErrno(int error, const fs::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

[[noreturn]] void ThrowFault(FileFault fault, const fs::path& path) {
    throw std::system_error(static_cast<int>(fault), FileFaultCategory(), path.string());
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
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads up to `limit` bytes; with `refuseLonger`, a file holding more is refused.
std::string ReadUpTo(const fs::path& path, std::size_t limit, bool refuseLonger) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; a regular file ignores it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        ThrowErrno(errno, path);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        ThrowErrno(errno, path);
    }
    if (!S_ISREG(st.st_mode)) {
        ThrowFault(FileFault::NotRegular, path);
    }
    if (refuseLonger && static_cast<std::uintmax_t>(st.st_size) > limit) {
        ThrowFault(FileFault::TooLarge, path);
    }
    // One byte more than allowed tells a file that grew while it was read.
    const std::size_t want = refuseLonger ? limit + 1 : limit;
    std::string data;
    char buf[65536];
    while (data.size() < want) {
        const ssize_t n = ::read(fd.get(), buf, std::min(sizeof buf, want - data.size()));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(errno, path);
        }
        if (n == 0) {
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    if (refuseLonger && data.size() > limit) {
        ThrowFault(FileFault::TooLarge, path);
    }
    return data;
}

// The file a chain of symbolic links ends at (the path itself when it is none).
fs::path FollowLinks(fs::path path) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        if (hops == 40) {
            ThrowErrno(ELOOP, path);
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            ThrowErrno(errno, path);
        }
        target.resize(static_cast<std::size_t>(n));
        const fs::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 random(std::random_device{}());
    return std::to_string(random() % 1000000000);
}

// A new file in the folder for the contents of `name`: anonymous where the file system allows
// it, otherwise a hidden name chosen afresh until one is free. `tempName` is empty for an
// anonymous file.
int CreateTemporary(int folder, const std::string& name, mode_t mode, std::string& tempName) {
#ifdef O_TMPFILE
    const int anonymous = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (anonymous >= 0) {
        tempName.clear();
        return anonymous;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
        return -1;
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = "." + name + ".tmp" + RandomSuffix();
        const int fd = ::openat(folder, tempName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Gives the anonymous file a hidden name in the folder (fresh until one is free), through its
// /proc entry or, where /proc is missing, by its descriptor (which needs a privilege).
int NameTemporary(int fd, int folder, const std::string& name, std::string& tempName) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = "." + name + ".tmp" + RandomSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), folder, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno == ENOENT && ::linkat(fd, "", folder, tempName.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            tempName.clear();
            return -1;
        }
    }
    tempName.clear();
    errno = EEXIST;
    return -1;
}

// Writes all of `data`; errno tells why not.
bool WriteAll(int fd, std::string_view data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

const std::error_category& FileFaultCategory() {
    static const FileFaultCategoryImpl category;
    return category;
}

std::string ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
    return ReadUpTo(path, maxBytes, true);
}

std::string ReadFilePrefix(const fs::path& path, std::size_t bytes) {
    return ReadUpTo(path, bytes, false);
}

void WriteFileAtomically(const fs::path& requested, std::string_view data, LinkPolicy links) {
    const fs::path path = links == LinkPolicy::WriteThrough ? FollowLinks(requested) : requested;
    fs::path folderPath = path.parent_path();
    if (folderPath.empty()) {
        folderPath = ".";
    }
    const std::string name = path.filename().string();
    const int folderFlags =
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == LinkPolicy::Replace ? O_NOFOLLOW : 0);
    FileDescriptor folder(::open(folderPath.c_str(), folderFlags));
    if (folder.get() < 0) {
        ThrowErrno(errno, requested);
    }

    // What the file is now: its permissions carry over; a read-only one stays as it is.
    struct stat old {};
    const bool exists = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    const bool keepsMode = exists && S_ISREG(old.st_mode);
    if (keepsMode) {
        const bool writable = (old.st_mode & 0222) != 0 &&
                              ::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) == 0;
        if (!writable) {
            ThrowErrno(EACCES, requested);
        }
    }

    std::string tempName;
    FileDescriptor fd(CreateTemporary(folder.get(), name, 0644, tempName));
    if (fd.get() < 0) {
        ThrowErrno(errno, requested);
    }
    auto fail = [&](int error) {
        ::close(fd.release());
        if (!tempName.empty()) {
            ::unlinkat(folder.get(), tempName.c_str(), 0);
        }
        ThrowErrno(error, requested);
    };
    if (!WriteAll(fd.get(), data)) {
        fail(errno);
    }
    if (keepsMode) {
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
            // Only the owner's group may not be ours to give; the permissions still carry over.
            (void)::fchown(fd.get(), static_cast<uid_t>(-1), old.st_gid);
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
            fail(errno);
        }
    }
    if (::fsync(fd.get()) != 0) {
        fail(errno);
    }
    if (tempName.empty() && NameTemporary(fd.get(), folder.get(), name, tempName) != 0) {
        fail(errno);
    }
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        ThrowErrno(error, requested);
    }
    if (::renameat(folder.get(), tempName.c_str(), folder.get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder.get(), tempName.c_str(), 0);
        ThrowErrno(error, requested);
    }
    // The new name reaches the disk with the folder (where the folder can be flushed at all).
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF) {
        ThrowErrno(errno, requested);
    }
}

void EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        throw std::system_error(ec, folder.string());
    }
}

} // namespace quenta
