/*
 * Keeps the last caseload folder in an INI file. Reading returns an empty string when the file is
 * missing or any load fails. Writing merges the key into the file's existing content and saves the
 * whole file.
 */
#include "core/caseload/CaseloadPrefs.h"

#include "core/files/IniFile.h"

#include <system_error>

namespace quenta {
namespace fs = std::filesystem;

std::string LastCaseloadFolder(const fs::path& pathsIni) {
    std::error_code ec;
    if (pathsIni.empty() || !fs::exists(pathsIni, ec)) {
        return {};
    }
    try {
        return IniFile::Load(pathsIni).value("Folders", "CaseloadDir").value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

void RememberCaseloadFolder(const fs::path& pathsIni, const std::string& folder) {
    IniFile ini;
    std::error_code ec;
    if (fs::exists(pathsIni, ec)) {
        try {
            ini = IniFile::Load(pathsIni);
        } catch (const std::system_error&) {
            // If loading fails with a system error, the file is saved anew with only this key.
            ini = IniFile();
        }
    }
    ini.setValue("Folders", "CaseloadDir", folder);
    ini.save(pathsIni);
}

} // namespace quenta
