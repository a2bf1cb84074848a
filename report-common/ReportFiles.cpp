/*
 * Finds exchange files in a report folder whatever their letter case and reads them as lines
 * through ReadExchangeFile. FindReportFile is the single lookup. ReadReportFile turns a miss into
 * an error naming the path asked for, ReadEventsSummary treats a miss as no summary, and
 * ReadClientLines also requires at least four lines in client.dat.
 */
#include "report-common/ReportFiles.h"

#include "core/files/ExchangeText.h"

#include <algorithm>
#include <stdexcept>

namespace quenta::reports {
namespace fs = std::filesystem;

namespace {

// Folds only the ASCII letters A to Z, so any other byte, including letters outside ASCII, must
// match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

// The file of that name in the folder, whatever its letter case; empty when there is none.
fs::path FindReportFile(const fs::path& folder, std::string_view name) {
    // The exact name is tried first, so the folder is listed only when that fails. A listing error
    // ends the loop with found empty, and the caller then treats the file as missing.
    fs::path found = folder / std::string(name);
    std::error_code ec;
    if (!fs::is_regular_file(found, ec)) {
        found.clear();
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (SameIgnoringCase(entry.path().filename().string(), name) &&
                entry.is_regular_file(ec)) {
                found = entry.path();
                break;
            }
        }
    }
    return found;
}

} // namespace

std::vector<std::string> ReadReportFile(const fs::path& folder, std::string_view name) {
    const fs::path found = FindReportFile(folder, name);
    if (found.empty()) {
        throw std::runtime_error("The report file \"" + (folder / std::string(name)).string() +
                                 "\" is missing.");
    }
    return ReadExchangeFile(found);
}

std::optional<EventsSummary> ReadEventsSummary(const fs::path& folder) {
    const fs::path found = FindReportFile(folder, "events.sum");
    if (found.empty()) {
        return std::nullopt;
    }
    return ParseEventsSum(ReadExchangeFile(found));
}

std::vector<std::string> ReadClientLines(const fs::path& folder) {
    std::vector<std::string> lines = ReadReportFile(folder, "client.dat");
    // More than four lines are accepted and returned unchanged.
    if (lines.size() < 4) {
        throw std::runtime_error("The client information file \"" +
                                 (folder / "client.dat").string() + "\" holds " +
                                 std::to_string(lines.size()) + " lines instead of four.");
    }
    return lines;
}

} // namespace quenta::reports
