#include "core/files/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/magic.h>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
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
        case FileFault::OtherUsersEntry:
            return "Belongs to another user in a folder shared by all users (not followed, "
                   "replaced nor written into)";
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
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) {
                ::close(fd_);
            }
            fd_ = other.release();
        }
        return *this;
    }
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

// The rule that protects shared folders: in a folder that everyone may write and that has the
// sticky bit, an entry owned by neither this user nor the folder's owner is someone else's
// trap; it is not followed, replaced nor written into.
bool SharedFolderForbids(const struct stat& folder, const struct stat& entry) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0 &&
           entry.st_uid != ::geteuid() && entry.st_uid != folder.st_uid;
}

std::deque<std::string> NameParts(const std::string& text) {
    std::deque<std::string> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find('/', from);
        if (to == std::string::npos) {
            to = text.size();
        }
        std::string part = text.substr(from, to - from);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        from = to + 1;
    }
    return parts;
}

// Where a name leads, found one part at a time with descriptors (so that a part replaced on
// the way cannot lead elsewhere), links followed as the system follows them except where the
// shared-folder rule forbids it.
struct Resolved {
    FileDescriptor folder;           // the folder holding the entry (opened for lookups only)
    fs::path folderPath;             // that folder's name, without links
    std::string name;                // the entry in it, existing or not
    bool openedByKernel = false;     // a /proc link to an open pipe or terminal ("pipe:[7]")
    std::deque<std::string> missing; // with keepMissing: the parts below the last folder found
};

Resolved Resolve(const fs::path& requested, bool keepMissing) {
    const std::string text = requested.string();
    if (text.empty()) {
        ThrowErrno(ENOENT, requested);
    }
    Resolved r;
    const auto startAt = [&](bool absolute) {
        r.folder = FileDescriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (r.folder.get() < 0) {
            ThrowErrno(errno, requested);
        }
        r.folderPath = absolute ? fs::path("/") : fs::current_path();
    };
    startAt(text.front() == '/');
    std::deque<std::string> rest = NameParts(text);
    if (rest.empty()) {
        rest.push_back("."); // "/" or "." names a folder itself
    }
    for (int links = 0;;) {
        std::string part = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        struct stat st {};
        if (::fstatat(r.folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && (last || keepMissing)) {
                if (last) {
                    r.name = std::move(part);
                } else {
                    r.missing = std::move(rest);
                    r.missing.push_front(std::move(part));
                }
                return r;
            }
            ThrowErrno(errno, requested);
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folder {};
            if (::fstat(r.folder.get(), &folder) != 0) {
                ThrowErrno(errno, requested);
            }
            if (SharedFolderForbids(folder, st)) {
                const fs::path link = r.folderPath / part;
                ThrowFault(FileFault::OtherUsersEntry,
                           link == requested ? link
                                             : fs::path(requested.string() + " (the link " +
                                                        link.string() + ")"));
            }
            if (++links > 40) {
                ThrowErrno(ELOOP, requested);
            }
            std::string target(PATH_MAX, '\0');
            const ssize_t n =
                ::readlinkat(r.folder.get(), part.c_str(), target.data(), target.size());
            if (n < 0) {
                ThrowErrno(errno, requested);
            }
            target.resize(static_cast<std::size_t>(n));
            struct statfs system {};
            if (last && !target.empty() && target.front() != '/' &&
                ::fstatfs(r.folder.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC &&
                target.find(":[") != std::string::npos) {
                r.name = std::move(part);
                r.openedByKernel = true;
                return r;
            }
            if (!target.empty() && target.front() == '/') {
                startAt(true);
            }
            std::deque<std::string> more = NameParts(target);
            rest.insert(rest.begin(), more.begin(), more.end());
            if (rest.empty()) {
                rest.push_back(".");
            }
            continue;
        }
        if (last) {
            r.name = std::move(part);
            return r;
        }
        if (!S_ISDIR(st.st_mode)) {
            ThrowErrno(ENOTDIR, requested);
        }
        FileDescriptor next(
            ::openat(r.folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            ThrowErrno(errno, requested);
        }
        r.folder = std::move(next);
        r.folderPath = (r.folderPath / part).lexically_normal();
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

namespace {

// The entry a save goes to, looked at before anything is written.
struct Target {
    Resolved where;
    FileDescriptor folder; // opened for creating, renaming and flushing in it
    bool exists = false;
    struct stat old {};
    bool straight = false; // a pipe or a character device: written into, never replaced
};

Target Inspect(const fs::path& requested) {
    Target t;
    t.where = Resolve(requested, false);
    t.folder =
        FileDescriptor(::openat(t.where.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (t.folder.get() < 0) {
        ThrowErrno(errno, requested);
    }
    if (t.where.openedByKernel) {
        t.straight = true;
        return t;
    }
    const char* name = t.where.name.c_str();
    t.exists = ::fstatat(t.folder.get(), name, &t.old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!t.exists) {
        if (errno != ENOENT) {
            ThrowErrno(errno, requested);
        }
        return t;
    }
    struct stat folder {};
    if (::fstat(t.folder.get(), &folder) != 0) {
        ThrowErrno(errno, requested);
    }
    if (SharedFolderForbids(folder, t.old)) {
        ThrowFault(FileFault::OtherUsersEntry, requested);
    }
    if (S_ISFIFO(t.old.st_mode) || S_ISCHR(t.old.st_mode)) {
        t.straight = true;
    } else if (S_ISDIR(t.old.st_mode)) {
        ThrowErrno(EISDIR, requested);
    } else if (!S_ISREG(t.old.st_mode)) {
        ThrowFault(FileFault::NotRegular, requested); // a block device, a socket
    }
    return t;
}

// Into a pipe or a device as it is: a reader gets the data, a full device says so.
void WriteStraight(const Target& t, std::string_view data, const fs::path& requested) {
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (t.where.openedByKernel ? 0 : O_NOFOLLOW);
    FileDescriptor fd(::openat(t.folder.get(), t.where.name.c_str(), flags));
    if (fd.get() < 0) {
        ThrowErrno(errno, requested);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        ThrowErrno(errno, requested);
    }
    if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
        ThrowFault(FileFault::NotRegular, requested); // changed since it was looked at
    }
    if (!WriteAll(fd.get(), data)) {
        ThrowErrno(errno, requested);
    }
    // Pipes and most devices have nothing to flush and say so with EINVAL.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowErrno(errno, requested);
    }
    if (::close(fd.release()) != 0) {
        ThrowErrno(errno, requested);
    }
}

// A new file renamed over `name` in the folder (`old` is what is there now, if anything).
void Replace(int folder, const std::string& name, const struct stat* old, std::string_view data,
             const fs::path& requested) {
    // Its permissions carry over; a read-only one stays as it is.
    const bool keepsMode = old != nullptr && S_ISREG(old->st_mode);
    if (keepsMode) {
        const bool writable =
            (old->st_mode & 0222) != 0 && ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
        if (!writable) {
            ThrowErrno(EACCES, requested);
        }
    }

    std::string tempName;
    FileDescriptor fd(CreateTemporary(folder, name, 0644, tempName));
    if (fd.get() < 0) {
        ThrowErrno(errno, requested);
    }
    auto fail = [&](int error) {
        ::close(fd.release());
        if (!tempName.empty()) {
            ::unlinkat(folder, tempName.c_str(), 0);
        }
        ThrowErrno(error, requested);
    };
    if (!WriteAll(fd.get(), data)) {
        fail(errno);
    }
    if (keepsMode) {
        if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
            // Only the owner's group may not be ours to give; the permissions still carry over,
            // and where the group cannot be given either, the new file keeps ours.
            if (::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid) != 0) {
                errno = 0;
            }
        }
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0) {
            fail(errno);
        }
    }
    if (::fsync(fd.get()) != 0) {
        fail(errno);
    }
    if (tempName.empty() && NameTemporary(fd.get(), folder, name, tempName) != 0) {
        fail(errno);
    }
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        ThrowErrno(error, requested);
    }
    if (::renameat(folder, tempName.c_str(), folder, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, tempName.c_str(), 0);
        ThrowErrno(error, requested);
    }
    // The new name reaches the disk with the folder (where the folder can be flushed at all).
    if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF) {
        ThrowErrno(errno, requested);
    }
}

} // namespace

void WriteFileAtomically(const fs::path& requested, std::string_view data, LinkPolicy links) {
    if (links == LinkPolicy::WriteThrough) {
        const Target t = Inspect(requested);
        if (t.straight) {
            WriteStraight(t, data, requested);
        } else {
            Replace(t.folder.get(), t.where.name, t.exists ? &t.old : nullptr, data, requested);
        }
        return;
    }
    // An exchange file: whatever is in its place is replaced, the folder itself not followed.
    fs::path folderPath = requested.parent_path();
    if (folderPath.empty()) {
        folderPath = ".";
    }
    const std::string name = requested.filename().string();
    FileDescriptor folder(
        ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    if (folder.get() < 0) {
        ThrowErrno(errno, requested);
    }
    struct stat old {};
    const bool exists = ::fstatat(folder.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    Replace(folder.get(), name, exists ? &old : nullptr, data, requested);
}

void CheckOutputTarget(const fs::path& path) {
    const Target t = Inspect(path);
    if (t.exists && !t.straight && (t.old.st_mode & 0222) == 0) {
        ThrowErrno(EACCES, path);
    }
    // A file or device is written by its own permission, a new file by the folder's.
    const char* entry = t.exists || t.straight ? t.where.name.c_str() : ".";
    if (::faccessat(t.folder.get(), entry, W_OK, AT_EACCESS) != 0) {
        ThrowErrno(errno, path);
    }
}

fs::path ResolveOutputFolder(const fs::path& path) {
    const Resolved r = Resolve(path, true);
    fs::path folder = r.folderPath;
    if (!r.name.empty()) {
        folder /= r.name;
    }
    for (const std::string& part : r.missing) {
        folder /= part;
    }
    return folder.lexically_normal();
}

void EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        throw std::system_error(ec, folder.string());
    }
}

} // namespace quenta
