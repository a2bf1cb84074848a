#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quenta {

// A small ini reader and writer that keeps a Windows-written file as it is: backslashes,
// commas and semicolons in values are plain characters, lines end with CR LF.
class IniFile {
public:
    static IniFile Parse(const std::string& text);
    static IniFile Load(const std::filesystem::path& path); // throws on a read error

    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    void setValue(const std::string& section, const std::string& key, const std::string& value);
    std::string text() const;
    void save(const std::filesystem::path& path) const; // replaces the file atomically

private:
    std::vector<std::string> lines_;
};

} // namespace quenta
