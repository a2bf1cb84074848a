/*
 * Locates the per-user data folder, keeps the current plan folder in paths.ini inside it, and
 * manages the exchange folder used for report files. LoadPaths must run before SavePaths, because
 * it sets PathsIniName, the file SavePaths writes. GetPlanFolder and SetPlanFolder only touch
 * CurrentDir in memory, so a change reaches disk only through SavePaths. The exchange-folder
 * functions inspect entries with lstat or symlink_status, so a link standing in a folder's place
 * is removed rather than followed.
 */
#include "core/files/AppPaths.h"

#include "core/files/FileIo.h"
#include "core/files/IniFile.h"
#include "core/plan/PlanState.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quenta {
namespace fs = std::filesystem;

fs::path DataFolder() {
    fs::path base;
    // XDG_DATA_HOME is used when it is set and non-empty. Otherwise HOME/.local/share is used, and
    // with neither, the system temporary directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    const fs::path folder = base / "Brenlow" / "Quenta Pro (x86)";
    EnsureFolder(folder);
    return folder;
}

fs::path ExchangeFolderOf(const fs::path& dataFolder) {
    return dataFolder / "tavixdat";
}

void LoadPaths(Globals& g, const fs::path& dataFolder) {
    g.PathsIniName = (dataFolder / "paths.ini").string();
    std::error_code ec;
    // The error_code overload keeps a failed check from throwing; a failed check counts as a
    // missing file.
    if (fs::exists(g.PathsIniName, ec)) {
        const IniFile ini = IniFile::Load(g.PathsIniName);
        // A file without the key falls back to the data folder.
        g.CurrentDir = ini.value("Folders", "CurrentDir").value_or(dataFolder.string());
    } else {
        g.CurrentDir = dataFolder.string();
        // A first run writes paths.ini, so the next LoadPaths finds it.
        SavePaths(g);
    }
}

void SavePaths(const Globals& g) {
    IniFile ini;
    std::error_code ec;
    // An existing file that fails to load is replaced by an empty one. Its other sections are
    // lost, but CurrentDir is still saved.
    if (fs::exists(g.PathsIniName, ec)) {
        try {
            ini = IniFile::Load(g.PathsIniName);
        } catch (const std::system_error&) {
            ini = IniFile();
        }
    }
    ini.setValue("Folders", "CurrentDir", g.CurrentDir);
    ini.save(g.PathsIniName);
}

std::string GetPlanFolder(const Globals& g) {
    return g.CurrentDir;
}
void SetPlanFolder(Globals& g, const std::string& folder) {
    g.CurrentDir = folder;
}

void EnsureExchangeFolder(const fs::path& exchangeFolder) {
    struct stat st {};
    // lstat reports a link itself rather than its target, so a link is never mistaken for the
    // folder.
    if (::lstat(exchangeFolder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            // A folder owned by another user raises EACCES instead of being used.
            if (st.st_uid != ::geteuid()) {
                throw std::system_error(EACCES, std::generic_category(), exchangeFolder.string());
            }
            return;
        }
        // A link (or a file) in the folder's place: the exchange files never go through it.
        if (::unlink(exchangeFolder.c_str()) != 0 && errno != ENOENT) {
            throw std::system_error(errno, std::generic_category(), exchangeFolder.string());
        }
    }
    // EnsureFolder creates the parents, so mkdir only has to make the last component.
    if (!exchangeFolder.parent_path().empty()) {
        EnsureFolder(exchangeFolder.parent_path());
    }
    // The folder is created with mode 0700. An entry that already exists counts as success.
    if (::mkdir(exchangeFolder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), exchangeFolder.string());
    }
}

void ClearExchangeFolder(const fs::path& exchangeFolder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(exchangeFolder, ec);
    if (ec || !fs::exists(status)) {
        return;
    }
    // Anything other than a real directory is removed by itself, never its target.
    if (fs::is_symlink(status) || !fs::is_directory(status)) {
        fs::remove(exchangeFolder, ec);
        return;
    }
    for (const auto& entry : fs::directory_iterator(exchangeFolder, ec)) {
        const fs::file_status s = entry.symlink_status(ec);
        if (ec) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.front() == '.') {
            continue; // hidden files are not searched
        }
        // Only links and regular files are removed. Subfolders and other entries stay, and they
        // keep the folder in place.
        if (fs::is_symlink(s) || fs::is_regular_file(s)) {
            fs::remove(entry.path(), ec);
        }
    }
    fs::remove(exchangeFolder, ec); // fails harmlessly when not empty
}

} // namespace quenta
