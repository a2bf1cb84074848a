#pragma once
#include <filesystem>
#include <string>

namespace quenta {

struct Globals;

// The data folder: $XDG_DATA_HOME/Brenlow/Quenta Pro (x86), with ~/.local/share standing in
// for an unset XDG_DATA_HOME. Created with its parents when missing.
std::filesystem::path DataFolder();
// The folder for the report exchange files inside the data folder.
std::filesystem::path ExchangeFolderOf(const std::filesystem::path& dataFolder);

// paths.ini: section "Folders", key "CurrentDir".
void LoadPaths(Globals& g, const std::filesystem::path& dataFolder);
void SavePaths(const Globals& g);
std::string GetPlanFolder(const Globals& g);
void SetPlanFolder(Globals& g, const std::string& folder);

// Creates the exchange folder (with parents) when missing, as a folder of the user's own: a
// symbolic link or a file in its place is replaced by a fresh folder; a folder of another user
// is refused. The exchange files are then written without following links.
void EnsureExchangeFolder(const std::filesystem::path& exchangeFolder);
// Deletes every ordinary file in the exchange folder, then the folder itself (left in place
// when something else remains in it). Never follows a symbolic link: a link is removed, never
// what it points to.
void ClearExchangeFolder(const std::filesystem::path& exchangeFolder);

} // namespace quenta
