#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quenta {

// All of these throw std::system_error carrying the system's reason and the file's name.

// Reads at most maxBytes of the file (all of it when maxBytes is 0).
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = 0);
std::string ReadFilePrefix(const std::filesystem::path& path, std::size_t bytes);

// Writes into a temporary file in the same folder, flushes it to disk, then renames it over
// the target: the previous file stays whole if anything fails.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data);

// Creates the folder and its parents when missing.
void EnsureFolder(const std::filesystem::path& folder);

} // namespace quenta
