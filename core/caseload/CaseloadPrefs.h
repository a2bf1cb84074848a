#pragma once
#include <filesystem>
#include <string>

// The caseload folder last opened, kept in paths.ini beside the plan folder (section "Folders",
// key "CaseloadDir"); the file's other lines stay as they are.
namespace quenta {

// Empty when none was kept or the file cannot be read.
std::string LastCaseloadFolder(const std::filesystem::path& pathsIni);
// Throws std::system_error when the file cannot be written.
void RememberCaseloadFolder(const std::filesystem::path& pathsIni, const std::string& folder);

} // namespace quenta
