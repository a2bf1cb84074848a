/*
 * Builds and fills the bands that the summary reports share: the page setup, the page footer with
 * its rule and its four left and right lines, and the client block with its date label.
 * AddPageFooterBand and AddClientBlock create labels under fixed names, and ApplyPageFooter and
 * FillClientBlock later look those names up, so both sides must use the same names.
 * FillClientBlock sizes each client line against the other texts in the band, so those texts need
 * their captions before it runs. It then moves a title under the block out of the way of a widened
 * last line.
 */
#include "report-common/ReportBands.h"

#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;

namespace {
constexpr double kBottomLineHeight = 14;
constexpr double kFooterLineTop = 17;
constexpr double kFooterLineStep = 13.5;
constexpr double kFooterLineHeight = 13;
// 71 points: the four footer lines start at 17, 30.5, 44 and 57.5, and the last one ends at 70.5,
// inside the band.
constexpr double kFooterHeight = kFooterLineTop + 4 * kFooterLineStep;

// FitClientLine resets each line to this font before fitting it, so a smaller size from an earlier
// fill never carries over.
const FontStyle kClientFont = Arial(9, true);
// The smallest font a long client line shrinks to, and the space it keeps from the texts
// beside it.
constexpr double kSmallestClientPoints = 4;
constexpr double kClientGap = 12;
// The space a widened last line keeps above a title under it.
constexpr double kClearBelow = 3;

// Index 0 to 3 gives Client1 to Client4, the names AddClientBlock creates and FillClientBlock
// looks up.
QString ClientLineName(int index) {
    return QStringLiteral("Client%1").arg(index + 1);
}

// The neighbour searches skip the block's own labels, so its lines neither limit nor move each
// other.
bool IsClientBlock(const Element& e) {
    if (e.name == QStringLiteral("lblPreparedFor")) {
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (e.name == ClientLineName(i)) {
            return true;
        }
    }
    return false;
}

// Where the text of a label starts on its row.
double TextLeft(const Label& label) {
    // A right-aligned label spanning 400 to 500 with text 80 wide starts its text at 420; a
    // left-aligned label starts at its edge, however short its text is.
    const double width = TextSize(label.caption, label.font).width();
    const QRectF& r = label.geometry;
    if (label.alignment & Qt::AlignRight) {
        return r.right() - width;
    }
    if (label.alignment & Qt::AlignHCenter) {
        return r.center().x() - width / 2;
    }
    return r.left();
}

// How far right a client line may reach: the page's width, less the texts on its row.
double ClientLineRight(const Band& band, const Label& line, double pageWidth) {
    double right = pageWidth;
    const QRectF& r = line.geometry;
    for (const auto& e : band.elements()) {
        const auto* other = dynamic_cast<const Label*>(e.get());
        if (!other || !other->enabled || other->caption.isEmpty() || IsClientBlock(*other)) {
            continue;
        }
        const QRectF& o = other->geometry;
        // Rows that merely touch (a title under the block) do not share the line.
        const double shared = std::min(r.bottom(), o.bottom()) - std::max(r.top(), o.top());
        const double left = TextLeft(*other);
        if (shared > 2 && left > r.left()) {
            right = std::min(right, left - kClientGap);
        }
    }
    return right;
}

// Widens the line's label to its text where the row has room, else shrinks its font.
void FitClientLine(const Band& band, Label& line, double width, double pageWidth) {
    line.font = kClientFont;
    auto textWidth = [&line] { return TextSize(line.caption, line.font).width() + 1; };
    double room = width;
    // The neighbours are consulted only when the text overflows the block's width, and the room
    // never drops below that width even when a neighbour sits nearer.
    if (textWidth() > width) {
        room = std::max(width, ClientLineRight(band, line, pageWidth) - line.geometry.left());
    }
    // Shrinks in half-point steps and stops at 4 points even if the text still overflows; for
    // example, with width 300 and room 340, a text 360 wide shrinks until it measures 340 or less.
    while (textWidth() > room && line.font.pointSize > kSmallestClientPoints) {
        line.font.pointSize -= 0.5;
    }
    // Since the room is never below the block's width, the result lies between the two, so a short
    // line keeps the full block width.
    line.geometry.setWidth(std::max(width, std::min(textWidth(), room)));
}

// A title right under the block moves down a little when the last line, widened, reaches
// over it.
void ClearBelow(Band& band, const Label& last, double width) {
    // Nothing moves when the last line kept the block's width.
    if (last.geometry.width() <= width) {
        return;
    }
    const double textRight = last.geometry.left() + TextSize(last.caption, last.font).width();
    const double clear = last.geometry.bottom() + kClearBelow;
    for (const auto& e : band.elements()) {
        auto* below = dynamic_cast<Label*>(e.get());
        if (!below || !below->enabled || below->caption.isEmpty() || IsClientBlock(*below)) {
            continue;
        }
        QRectF& r = below->geometry;
        const double left = TextLeft(*below);
        const double right = left + TextSize(below->caption, below->font).width();
        // Only a label whose top lies between 2 above the line's bottom and 3 below it, and whose
        // text overlaps the line's text sideways, moves; for example, a last line ending at 67
        // sends a title at 67 down to 70, keeping its height.
        if (r.top() >= last.geometry.bottom() - 2 && r.top() < clear && left < textRight &&
            right > last.geometry.left()) {
            r.moveTop(clear);
        }
    }
}
} // namespace

QString ToQString(const std::string& utf8) {
    // Passing the size converts every byte of the string, embedded zero bytes included.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void FitLabelToText(Label& label, double padding) {
    // A caption 50 wide with padding 2 gives 54; setLeft alone keeps a right-aligned label's right
    // edge, and the centred case sets the left edge before the width so that the centre stays in
    // place.
    const double width = TextSize(label.caption, label.font).width() + 2 * padding;
    QRectF& r = label.geometry;
    if (label.alignment & Qt::AlignRight) {
        r.setLeft(r.right() - width);
    } else if (label.alignment & Qt::AlignHCenter) {
        const double centre = r.center().x();
        r.setLeft(centre - width / 2);
        r.setWidth(width);
    } else {
        r.setWidth(width);
    }
}

PageSetup SummaryPage() {
    PageSetup page;
    page.size = QPageSize::Letter;
    page.orientation = QPageLayout::Portrait;
    page.margins = QMarginsF(Inches(0.75), Inches(0.75), Inches(0.75), Inches(0.5));
    return page;
}

double PageBodyHeight(const Report& report) {
    const PageSetup& page = report.page;
    // Null or disabled bands take no space, and the result is not clamped, so tall bands can make
    // it negative.
    double body = page.pageSizeUnits().height() - page.margins.top() - page.margins.bottom();
    for (const Band* band : {report.pageHeader, report.columnHeader}) {
        if (band && band->enabled) {
            body -= band->printHeight();
        }
    }
    if (report.pageFooter && report.pageFooter->enabled) {
        body -= report.pageFooter->height;
    }
    return body;
}

Band& AddPageFooterBand(Report& report, const QString& name) {
    Band& footer = report.createBand(BandType::PageFooter, name, kFooterHeight);
    footer.background = Qt::white;
    const double width = report.page.contentWidth();
    // Bottom0 spans the top 14 points, and its lower frame edge gives the rule even when its
    // caption is empty.
    Label& bottom =
        footer.addLabel(QStringLiteral("Bottom0"), QRectF(0, 0, width, kBottomLineHeight),
                        QString(), Arial(7, false, true), Qt::AlignLeft | Qt::AlignBottom);
    bottom.frame.bottom = true;
    bottom.frame.width = 0.75;
    // Each row splits the content width in two: left text in the left half, right-aligned text in
    // the right half.
    for (int i = 0; i < 4; ++i) {
        const double y = kFooterLineTop + kFooterLineStep * i;
        footer.addLabel(QStringLiteral("LBottom%1").arg(i + 1),
                        QRectF(0, y, width / 2, kFooterLineHeight), QString(), Arial(8),
                        Qt::AlignLeft | Qt::AlignTop);
        footer.addLabel(QStringLiteral("RBottom%1").arg(i + 1),
                        QRectF(width / 2, y, width / 2, kFooterLineHeight), QString(), Arial(8),
                        Qt::AlignRight | Qt::AlignTop);
    }
    // Registers the band as the report's page footer, which PageBodyHeight then subtracts.
    report.pageFooter = &footer;
    return footer;
}

void ApplyPageFooter(Band& footer, const ReportSettings& s) {
    auto& bottom = footer.get<Label>(QStringLiteral("Bottom0"));
    // Any nonzero BottomLineOn shows the rule, but its text appears only when BottomTextOn is
    // exactly 1, so the rule can print without text; the side lines likewise need exactly 1.
    bottom.enabled = s.BottomLineOn != 0;
    bottom.caption = s.BottomTextOn == 1 ? ToQString(s.BottomLineText) : QString();
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto& left = footer.get<Label>(QStringLiteral("LBottom%1").arg(i + 1));
        left.enabled = s.LeftFooterOn[k] == 1;
        left.caption = ToQString(s.LeftFooterText[k]);
        auto& right = footer.get<Label>(QStringLiteral("RBottom%1").arg(i + 1));
        right.enabled = s.RightFooterOn[k] == 1;
        right.caption = ToQString(s.RightFooterText[k]);
    }
}

void AddClientBlock(Band& band, QPointF topLeft, double width) {
    band.addLabel(QStringLiteral("lblPreparedFor"), QRectF(topLeft, QSizeF(width, 11)),
                  QStringLiteral("Prepared for:"), Arial(7, false, true));
    // The lines sit 14 points apart under the 11-point heading: from a top of 0 they span 11 to
    // 25, 25 to 39, 39 to 53 and 53 to 67.
    for (int i = 0; i < 4; ++i) {
        band.addLabel(ClientLineName(i),
                      QRectF(topLeft + QPointF(0, 11 + 14 * i), QSizeF(width, 14)), QString(),
                      kClientFont);
    }
}

void AddDatePrepared(Band& band, const QRectF& geometry) {
    band.addLabel(QStringLiteral("LblDatePrepared"), geometry, QString(), Arial(9, true),
                  Qt::AlignRight | Qt::AlignTop);
}

void FillClientBlock(Band& band, const std::vector<std::string>& clientLines,
                     const std::string& datePrepared, double pageWidth) {
    // Lines after the fourth are ignored.
    if (clientLines.size() < 4) {
        throw std::runtime_error("The client information file client.dat holds " +
                                 std::to_string(clientLines.size()) + " lines instead of four.");
    }
    // The date label is optional: a band without it fills without error.
    if (auto* date = dynamic_cast<Label*>(band.find(QStringLiteral("LblDatePrepared")))) {
        date->caption = ToQString(datePrepared);
    }
    Label& preparedFor = band.get<Label>(QStringLiteral("lblPreparedFor"));
    preparedFor.enabled = !clientLines[0].empty();
    for (int i = 0; i < 4; ++i) {
        Label& line = band.get<Label>(ClientLineName(i));
        line.caption = ToQString(clientLines[static_cast<std::size_t>(i)]);
        // Every line is fitted against the heading's width, which the fitting never changes, so
        // the block's original width stays the reference for all four lines.
        FitClientLine(band, line, preparedFor.geometry.width(), pageWidth);
    }
    // Only the fourth line can push a title down.
    ClearBelow(band, band.get<Label>(ClientLineName(3)), preparedFor.geometry.width());
}

} // namespace quenta::reports
