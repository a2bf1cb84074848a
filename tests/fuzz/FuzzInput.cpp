/*
 * Writes the fuzz input bytes to a named file inside the process's private fuzz folder.
 */
#include "tests/fuzz/FuzzInput.h"

#include <fstream>

namespace quenta::fuzz {

std::filesystem::path AsFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = Folder() / name;
    // Truncating drops longer content left by an earlier input under the same name.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace quenta::fuzz
