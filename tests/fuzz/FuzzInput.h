#pragma once
// Helpers of the fuzz targets: the input as bytes, text, or a file in a private folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quenta::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the temporary folder, made once.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto p =
            std::filesystem::temp_directory_path() / ("quenta-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// Writes the input as `name` in the private folder and returns its path.
std::filesystem::path AsFile(const std::string& name, const std::uint8_t* data, std::size_t size);

} // namespace quenta::fuzz
