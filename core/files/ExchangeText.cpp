#include "core/files/ExchangeText.h"

#include "core/files/FileIo.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <stdexcept>

namespace quenta {
namespace {

// The largest exchange file: the payment tables of thirty debts over 1,200 years.
constexpr std::size_t kExchangeReadLimit = 64 * 1024 * 1024;
// No plan writes more lines into one file: a row for each of thirty debts in each of the
// 1,200 years a schedule may run, and a few lines more.
constexpr std::size_t kExchangeLineLimit = 30 * 1200 + 1000;

} // namespace

void WriteExchangeFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string data;
    for (const auto& line : lines) {
        data += Utf8ToWin1252(line);
        data += "\r\n";
    }
    WriteFileAtomically(path, data, LinkPolicy::Replace);
}

std::vector<std::string> ReadExchangeFile(const std::filesystem::path& path) {
    const std::string data = ReadWholeFile(path, kExchangeReadLimit);
    // Counted before anything is kept: a file of empty lines would otherwise take gigabytes.
    if (static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')) > kExchangeLineLimit) {
        throw std::runtime_error("The file \"" + path.string() +
                                 "\" holds more lines than any plan writes (at most " +
                                 std::to_string(kExchangeLineLimit) + ").");
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        auto end = data.find('\n', start);
        if (end == std::string::npos) {
            end = data.size();
        }
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(Win1252ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

} // namespace quenta
