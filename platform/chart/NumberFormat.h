#pragma once
#include "platform/PlatformExport.h"

#include <QString>

namespace platform::chart {

// Formats a number with a picture such as "$#,##0.###" or "$###,###,###.00": text before
// and after the digits is copied, "0" is a digit that is always shown, "#" one shown only
// when needed, a "," anywhere in the integer part turns on thousands separators, and the
// digits after the "." give the decimals (at least the "0"s, at most all). A negative
// number is preceded by "-". Independent of the locale.
TAVIXPLATFORM_EXPORT QString FormatNumber(double value, const QString& picture);

} // namespace platform::chart
