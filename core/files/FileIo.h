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

// The reasons of the refusals above ("not a regular file", "larger than its format allows").
enum class FileFault { NotRegular = 1, TooLarge = 2 };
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
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data,
                         LinkPolicy links = LinkPolicy::WriteThrough);

// Creates the folder and its parents when missing.
void EnsureFolder(const std::filesystem::path& folder);

} // namespace quenta
