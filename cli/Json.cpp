/*
 * Builds compact JSON text by appending to one string. JsonQuote and JsonNumber format single
 * scalars. The JsonWriter methods call separate() before each key or value, so commas appear only
 * between siblings; nesting is tracked with a stack of first-item flags and a flag for a pending
 * key.
 */
#include "cli/Json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace quenta::cli {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double number) {
    if (!std::isfinite(number)) {
        return "null";
    }
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), number);
    std::string text(buf.data(), res.ptr);
    // std::to_chars gives the shortest text that reads back to the same double, and for whole
    // numbers that text has no point. Adding ".0" keeps them marked as reals: 2500 becomes 2500.0,
    // while 1e+20 is left alone.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At top level the stack is empty and no comma is written. A key's value consumes afterKey_
    // instead of the container's flag, so {"a": 1, "b": 2} gets its comma only before "b".
    if (!first_.empty()) {
        if (!first_.back()) {
            out_ += ", ";
        }
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += JsonQuote(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += JsonQuote(text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    out_ += JsonNumber(number);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

} // namespace quenta::cli
