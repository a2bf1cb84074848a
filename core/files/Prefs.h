#pragma once
#include "core/plan/Real6.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace quenta {

// tavixpgm.prf: 11 bytes.
struct ProgramPrefs {
    std::array<std::uint8_t, 11> bytes{};

    std::uint8_t background() const { return bytes[1]; }
    void setBackground(std::uint8_t v) { bytes[1] = v; }
    bool poundSign() const { return bytes[2] == 1; }
    void setPoundSign(bool pound) { bytes[2] = pound ? 1 : 0; }
    bool viewClientInfoOnPrint() const { return bytes[3] == 1; }
    void setViewClientInfoOnPrint(bool on) { bytes[3] = on ? 1 : 0; }
    double wealthRate() const;
    void setWealthRate(double percent);

    static ProgramPrefs Defaults();
};

inline constexpr std::uint8_t kBackgroundByDepth = 99;
inline constexpr std::uint8_t kPrefsMarker = 26;

std::filesystem::path PrefsFilePath(const std::filesystem::path& dataFolder);

// Loads tavixpgm.prf, converting the older 5-byte form; a missing file is created with the
// defaults. A damaged file (shorter than 11 bytes and not the 5-byte form) is replaced by the
// defaults so that the program can always start; `repaired` tells the caller.
ProgramPrefs LoadPrefs(const std::filesystem::path& dataFolder, bool* repaired = nullptr);
void SavePrefs(const std::filesystem::path& dataFolder, const ProgramPrefs& prefs);

// What the main screen applies at its creation. Also sets byte 0 to 26 and replaces the
// "choose by colour depth" background by the choice made.
struct AppliedPreferences {
    std::uint8_t background = 0;
    bool poundSign = false;
    bool viewClientInfoOnPrint = false;
};
AppliedPreferences ApplyPreferences(ProgramPrefs& prefs, int colorDepthBits);

} // namespace quenta
