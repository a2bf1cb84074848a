#pragma once
#include "platform/report/ReportTypes.h"

#include <QSizeF>

namespace platform::report {

// Text measured in report units, as the painter will lay it out.
TAVIXPLATFORM_EXPORT QSizeF TextSize(const QString& text, const FontStyle& font);
// Height of the text word-wrapped into the given width.
TAVIXPLATFORM_EXPORT double WrappedTextHeight(const QString& text, const FontStyle& font,
                                              double width);
// How much of `text` fits into `height` when word-wrapped into `width`: the length of the
// longest start that ends where a word ends (so its lines are the first lines of the whole
// text's wrap). The whole length when everything fits; 0 when not even the first word does.
TAVIXPLATFORM_EXPORT qsizetype WrappedTextFitting(const QString& text, const FontStyle& font,
                                                  double width, double height);
// Height of one line of the font.
TAVIXPLATFORM_EXPORT double LineHeight(const FontStyle& font);

} // namespace platform::report
