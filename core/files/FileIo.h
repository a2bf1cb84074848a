#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace quenta {

// All of these throw std::system_error carrying the reason and the file's name.

// Reads come only from regular files (a device, a pipe or a folder in place of a file is
// refused at once, without blocking), and never more than their format can hold.
inline constexpr std::size_t kDefaultReadLimit = 512 * 1024;

// The whole file; a file larger than maxBytes is refused like a damaged one.
std::string ReadWholeFile(const std::filesystem::path& path,
                          std::size_t maxBytes = kDefaultReadLimit);
// At most the first `bytes` bytes.
std::string ReadFilePrefix(const std::filesystem::path& path, std::size_t bytes);

// The reasons of the refusals here ("not a regular file", "larger than its format allows", "a
// link or file of another user in a shared folder").
enum class FileFault { NotRegular = 1, TooLarge = 2, OtherUsersEntry = 3 };
const std::error_category& FileFaultCategory();

// What a name that is a symbolic link means to a save.
enum class LinkPolicy {
    // A plan or settings file reached through a link: the link's target is replaced.
    WriteThrough,
    // A file in the report exchange folder: the folder must not be a link, and a link in the
    // file's place is replaced, never followed.
    Replace,
};

// Writes a new file in the same folder (anonymous until it is complete, so that an interrupted
// save leaves nothing behind), flushes it to disk, then renames it over the target and flushes
// the folder: the previous file stays whole if anything fails. An existing target keeps its
// permissions (and owner where allowed); a read-only one is refused with "permission denied".
// New files get 0644 less the umask.
// Only a regular file (or none) is replaced. A pipe or a character device named as the target
// (/dev/null, a terminal, a FIFO a program reads) is written into instead, and its write errors
// (a full device) are errors; a folder, a block device or a socket is refused.
// With WriteThrough, links are resolved here one by one, under the rule that protects shared
// folders: in a folder that everyone may write and that has the sticky bit (as /tmp), a link,
// file or pipe whose owner is neither this user nor the folder's owner is never followed,
// replaced nor written into (FileFault::OtherUsersEntry).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                         LinkPolicy links = LinkPolicy::WriteThrough);

// Throws what WriteFileAtomically(path, ..., WriteThrough) would throw because of where `path`
// leads (a missing folder, a folder in the file's place, another user's link in a shared
// folder, ...), without writing anything: a command checks its output before a long run.
void CheckOutputTarget(const std::filesystem::path& path);

// The folder `path` names with every link in it resolved under the shared-folder rule above;
// folders that do not exist yet are kept as named (EnsureFolder creates them).
std::filesystem::path ResolveOutputFolder(const std::filesystem::path& path);

// Creates the folder and its parents when missing.
void EnsureFolder(const std::filesystem::path& folder);

} // namespace quenta
