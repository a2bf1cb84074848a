// The data folder's settings: tavixpgm.prf, paths.ini, tavixrpt.prf and tavixmsg.prf. The
// first byte picks the file; the rest is its content.
#include "core/files/AppPaths.h"
#include "core/files/IniFile.h"
#include "core/files/Prefs.h"
#include "core/plan/PlanState.h"
#include "report-common/ReportSettings.h"
#include "tests/fuzz/FuzzInput.h"

#include <exception>

using namespace quenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and reading data[0] would go past it.
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path folder = fuzz::Folder() / "data";
    // Clearing the folder keeps files from earlier inputs out of this run, and copy_file below
    // fails if its target already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    try {
        // The first byte modulo 4 picks the file: 0x05 gives 1, paths.ini; the rest of the input
        // is its content.
        switch (data[0] % 4) {
        case 0:
            fuzz::AsFile("data/tavixpgm.prf", data + 1, size - 1);
            LoadPrefs(folder);
            break;
        case 1: {
            fuzz::AsFile("data/paths.ini", data + 1, size - 1);
            Globals g;
            LoadPaths(g, folder);
            // The same bytes are parsed again directly and turned back into text.
            IniFile::Parse(std::string(fuzz::Text(data + 1, size - 1))).text();
            break;
        }
        case 2: {
            // The content is written under a scratch name, then copied to the path the settings
            // reader expects.
            std::filesystem::copy_file(fuzz::AsFile("rpt", data + 1, size - 1),
                                       reports::SettingsFilePath(folder));
            reports::ReportGlobals g;
            reports::LoadReportSettings(g, folder);
            break;
        }
        default: {
            std::filesystem::copy_file(fuzz::AsFile("msg", data + 1, size - 1),
                                       reports::MessageFilePath(folder));
            reports::ReportGlobals g;
            reports::LoadReportSettings(g, folder);
            break;
        }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
