#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace quenta {

// Writes UTF-8 lines as a Windows-1252 text file with CR LF after every line.
void WriteExchangeFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
// Reads a Windows-1252 text file back as UTF-8 lines (CR LF or LF). A file of more lines than
// any plan writes (37,000) is refused at once (std::runtime_error naming it).
std::vector<std::string> ReadExchangeFile(const std::filesystem::path& path);

} // namespace quenta
