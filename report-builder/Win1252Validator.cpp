#include "report-builder/Win1252Validator.h"

#include "core/plan/Win1252.h"

namespace quenta::reports {

// Any control character, DEL or character outside Windows-1252 makes the whole text Invalid;
// otherwise Acceptable, never Intermediate.
QValidator::State Win1252Validator::validate(QString& input, int&) const {
    for (const char32_t c : input.toUcs4()) {
        if (c < 0x20 || c == 0x7F || !IsWin1252Representable(c)) {
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace quenta::reports
