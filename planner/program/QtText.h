#pragma once
#include <QString>

#include <string>
#include <string_view>

// Conversions between the core's UTF-8 strings and the screens' QString.
inline QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

// The text without control characters and the characters a plan file cannot hold; `removed` tells
// whether any were.
QString KeepWin1252(const QString& text, bool* removed = nullptr);
