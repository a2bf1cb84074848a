#include "core/files/ExchangeText.h"

#include "core/files/FileIo.h"
#include "core/plan/Win1252.h"

namespace quenta {
namespace {

// The largest exchange file: the payment tables of thirty debts over 1,200 years.
constexpr std::size_t kExchangeReadLimit = 64 * 1024 * 1024;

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
