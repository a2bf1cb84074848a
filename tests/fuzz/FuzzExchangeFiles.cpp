// client.dat and the other exchange files as the reports read them.
#include "report-common/ReportFiles.h"
#include "tests/fuzz/FuzzInput.h"

#include <exception>

using namespace quenta;

// The same input is written as all three exchange files, then each reader runs on it; an exception
// from a reader is a refusal and is swallowed, so only crashes and hangs fail the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::Folder() / "exchange";
    // The files go into this subfolder, so it must exist before they are written.
    std::filesystem::create_directories(folder);
    fuzz::AsFile("exchange/client.dat", data, size);
    fuzz::AsFile("exchange/info.sum", data, size);
    fuzz::AsFile("exchange/events.sum", data, size);
    try {
        reports::ReadClientLines(folder);
    } catch (const std::exception&) {
    }
    try {
        reports::ReadReportFile(folder, "INFO.SUM");
    } catch (const std::exception&) {
    }
    try {
        reports::ReadEventsSummary(folder);
    } catch (const std::exception&) {
    }
    return 0;
}
