#pragma once
#include <string>
#include <string_view>

namespace quenta {

// Conversion between the Windows-1252 bytes of the files and the UTF-8 held in memory.
std::string Win1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToWin1252(std::string_view utf8);
bool IsWin1252Representable(char32_t codePoint);

std::u32string Utf8ToCodePoints(std::string_view utf8);
std::string CodePointsToUtf8(std::u32string_view codePoints);
// Number of characters (not bytes) of a UTF-8 text, and its first n characters.
std::size_t Utf8Length(std::string_view utf8);
std::string Utf8Left(std::string_view utf8, std::size_t characters);

} // namespace quenta
