/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. Single bytes map to
 * code points directly except 0x80..0x9F, which go through a 32-entry table, and UTF-8 is encoded
 * and decoded by hand. Code points with no byte become '?', and malformed UTF-8 becomes U+FFFD one
 * byte at a time.
 */
#include "core/plan/Win1252.h"

#include <array>

namespace quenta {
namespace {

// Code points of the bytes 0x80..0x9F; the five bytes Windows leaves undefined map to the
// control code point of the same number, as the Windows converter does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        return kHighControls[b - 0x80];
    }
    // Bytes below 0x80 and 0xA0..0xFF carry the same number as their code point.
    return b;
}

int CodePointToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    // Anything else is found by a linear search of the table; -1 means no byte holds it.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // By range: U+00E9 is below 0x800 and becomes the two bytes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u32string Utf8ToCodePoints(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The lead byte and all its continuation bytes must lie inside s: with two bytes left and
        // a three-byte lead, the test fails.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (c & 0x3F);
            }
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is consumed, so a byte that broke a sequence is decoded again on
            // its own: C3 followed by 'A' gives U+FFFD then 'A'.
            ++i;
            continue;
        }
        out += cp;
        i += 1 + extra;
    }
    return out;
}

std::string CodePointsToUtf8(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) {
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Win1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view utf8) {
    std::string out;
    for (char32_t cp : Utf8ToCodePoints(utf8)) {
        const int b = CodePointToByte(cp);
        // U+FFFD from malformed input has no byte either, so it also ends up as '?'.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool IsWin1252Representable(char32_t cp) {
    return CodePointToByte(cp) >= 0;
}

std::size_t Utf8Length(std::string_view utf8) {
    // Each malformed byte counts as one character, since it decodes to U+FFFD.
    return Utf8ToCodePoints(utf8).size();
}

std::string Utf8Left(std::string_view utf8, std::size_t characters) {
    const std::u32string cps = Utf8ToCodePoints(utf8);
    // Text already short enough comes back byte for byte, malformed bytes included; only longer
    // text is re-encoded, with U+FFFD in place of bad bytes.
    if (cps.size() <= characters) {
        return std::string(utf8);
    }
    return CodePointsToUtf8(std::u32string_view(cps).substr(0, characters));
}

} // namespace quenta
