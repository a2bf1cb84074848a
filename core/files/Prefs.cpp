/*
 * Keeps the program's preferences as an 11-byte record in tavixpgm.prf in the data folder. Byte 1
 * holds the background choice, bytes 2 and 3 hold two on/off flags, bytes 4 to 9 hold the wealth
 * rate as a Real6, and byte 10 holds a marker. LoadPrefs upgrades or replaces files it cannot use
 * and writes them back through SavePrefs; ApplyPreferences turns the record into what the main
 * screen applies.
 */
#include "core/files/Prefs.h"

#include "core/files/FileIo.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quenta {
namespace fs = std::filesystem;

double ProgramPrefs::wealthRate() const {
    Real6 r{};
    std::copy_n(bytes.begin() + 4, 6, r.begin());
    return Real6ToDouble(r);
}

void ProgramPrefs::setWealthRate(double percent) {
    const Real6 r = DoubleToReal6(percent);
    std::copy(r.begin(), r.end(), bytes.begin() + 4);
}

ProgramPrefs ProgramPrefs::Defaults() {
    ProgramPrefs p;
    p.bytes[0] = 0;
    p.bytes[1] = kBackgroundByDepth;
    p.bytes[2] = 0;
    p.bytes[3] = 1;
    p.setWealthRate(7.9);
    p.bytes[10] = kPrefsMarker;
    return p;
}

fs::path PrefsFilePath(const fs::path& dataFolder) {
    return dataFolder / "tavixpgm.prf";
}

ProgramPrefs LoadPrefs(const fs::path& dataFolder, bool* repaired) {
    if (repaired) {
        *repaired = false;
    }
    const fs::path file = PrefsFilePath(dataFolder);
    std::error_code ec;
    // The error-code overload of exists returns false on failure, so a folder that cannot be
    // checked is treated like a missing file.
    if (!fs::exists(file, ec)) {
        const ProgramPrefs defaults = ProgramPrefs::Defaults();
        SavePrefs(dataFolder, defaults);
        return defaults;
    }
    const std::string data = ReadFilePrefix(file, 11);
    ProgramPrefs prefs;
    // A 5-byte file keeps its four leading bytes and uses its last byte as the marker. It has no
    // rate, so 7.9 is filled in and the file is rewritten as 11 bytes.
    if (data.size() == 5) {
        for (int i = 0; i < 4; ++i) {
            prefs.bytes[i] = static_cast<std::uint8_t>(data[i]);
        }
        prefs.bytes[10] = static_cast<std::uint8_t>(data[4]);
        prefs.setWealthRate(7.9);
        SavePrefs(dataFolder, prefs);
        return prefs;
    }
    if (data.size() < 11) {
        prefs = ProgramPrefs::Defaults();
        SavePrefs(dataFolder, prefs);
        if (repaired) {
            *repaired = true;
        }
        return prefs;
    }
    std::memcpy(prefs.bytes.data(), data.data(), 11);
    return prefs;
}

void SavePrefs(const fs::path& dataFolder, const ProgramPrefs& prefs) {
    WriteFileAtomically(PrefsFilePath(dataFolder),
                        std::string_view(reinterpret_cast<const char*>(prefs.bytes.data()), 11));
}

AppliedPreferences ApplyPreferences(ProgramPrefs& prefs, int colorDepthBits) {
    AppliedPreferences applied;
    prefs.bytes[0] = kPrefsMarker;
    const std::uint8_t b = prefs.bytes[1];
    if (b >= 1 && b <= 7) {
        applied.background = b;
    } else if (b == kBackgroundByDepth) {
        // For example, 16 bits gives 1 and 8 bits gives 0. The choice is stored in place of
        // kBackgroundByDepth, while an out-of-range value gives 0 but stays in the record.
        applied.background = colorDepthBits > 15 ? 1 : 0;
        prefs.bytes[1] = applied.background;
    } else {
        applied.background = 0;
    }
    applied.poundSign = prefs.bytes[2] == 1;
    applied.viewClientInfoOnPrint = prefs.bytes[3] == 1;
    return applied;
}

} // namespace quenta
