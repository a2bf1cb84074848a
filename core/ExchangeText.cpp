/*
 * Writes and reads exchange files as Windows-1252 lines ending in CR LF, converting to and from
 * UTF-8 at the boundary.
 */
#include "ExchangeText.h"

#include "FileIo.h"
#include "Win1252.h"

namespace quenta {

void WriteExchangeFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string data;
    for (const auto& line : lines) {
        data += Utf8ToWin1252(line);
        data += "\r\n";
    }
    WriteFileAtomically(path, data);
}

std::vector<std::string> ReadExchangeFile(const std::filesystem::path& path) {
    const std::string data = ReadWholeFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on LF and drops one trailing CR, so "a\r\nb" gives ["a","b"] and "a\r\n" gives ["a"];
    // an empty file gives no lines.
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
