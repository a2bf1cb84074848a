#pragma once
#include "platform/report/DisplayList.h"

#include <QByteArray>

class QPainter;
class QPrinter;

namespace platform::report {

// Paints one page of the list into the target rectangle (device coordinates of the painter).
TAVIXPLATFORM_EXPORT void PaintPage(QPainter& painter, const DisplayList& list, int pageIndex,
                                    const QRectF& target);
// Paints the list onto a printer: every page, or the printer's page range, as many copies
// as it asks for; each page is fitted onto the printer's paper.
TAVIXPLATFORM_EXPORT void PrintDisplayList(QPrinter& printer, const DisplayList& list);
// Writes the pages as a PDF file. The previous file stays whole until the new one is complete.
// Throws std::runtime_error with the reason.
TAVIXPLATFORM_EXPORT void WritePdf(const DisplayList& list, const QString& path);
// The same PDF in memory, for a caller that saves it by its own rules.
TAVIXPLATFORM_EXPORT QByteArray PdfBytes(const DisplayList& list);

} // namespace platform::report
