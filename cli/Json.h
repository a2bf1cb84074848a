/*
 * Declares the JSON writer and its scalar formatters. Each writer call returns the writer so calls
 * can be chained, and each end must match the innermost open begin.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenta::cli {

// A compact JSON writer: values are appended in order; commas are placed automatically.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    // Without this overload a string literal would convert to bool, a standard conversion
    // preferred over the one to string_view, and would be written as true.
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();
    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

std::string JsonQuote(std::string_view text);
std::string JsonNumber(double number);

} // namespace quenta::cli
