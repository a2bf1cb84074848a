#pragma once
#include "platform/report/ReportTypes.h"

#include <QSizeF>

namespace platform::report {

// Text measured in report units, as the painter will lay it out.
TAVIXPLATFORM_EXPORT QSizeF TextSize(const QString& text, const FontStyle& font);
// Height of the text word-wrapped into the given width.
TAVIXPLATFORM_EXPORT double WrappedTextHeight(const QString& text, const FontStyle& font,
                                              double width);
// Height of one line of the font.
TAVIXPLATFORM_EXPORT double LineHeight(const FontStyle& font);

} // namespace platform::report
