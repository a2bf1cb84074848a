#include "report-common/ReportBands.h"

#include "platform/report/TextMetrics.h"

#include <stdexcept>

namespace quenta::reports {
using namespace platform::report;

namespace {
constexpr double kBottomLineHeight = 14;
constexpr double kFooterLineTop = 17;
constexpr double kFooterLineStep = 13.5;
constexpr double kFooterLineHeight = 13;
constexpr double kFooterHeight = kFooterLineTop + 4 * kFooterLineStep;
} // namespace

QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void FitLabelToText(Label& label, double padding) {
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

Band& AddPageFooterBand(Report& report, const QString& name) {
    Band& footer = report.createBand(BandType::PageFooter, name, kFooterHeight);
    footer.background = Qt::white;
    const double width = report.page.contentWidth();
    Label& bottom =
        footer.addLabel(QStringLiteral("Bottom0"), QRectF(0, 0, width, kBottomLineHeight),
                        QString(), Arial(7, false, true), Qt::AlignLeft | Qt::AlignBottom);
    bottom.frame.bottom = true;
    bottom.frame.width = 0.75;
    for (int i = 0; i < 4; ++i) {
        const double y = kFooterLineTop + kFooterLineStep * i;
        footer.addLabel(QStringLiteral("LBottom%1").arg(i + 1),
                        QRectF(0, y, width / 2, kFooterLineHeight), QString(), Arial(8),
                        Qt::AlignLeft | Qt::AlignTop);
        footer.addLabel(QStringLiteral("RBottom%1").arg(i + 1),
                        QRectF(width / 2, y, width / 2, kFooterLineHeight), QString(), Arial(8),
                        Qt::AlignRight | Qt::AlignTop);
    }
    report.pageFooter = &footer;
    return footer;
}

void ApplyPageFooter(Band& footer, const ReportSettings& s) {
    auto& bottom = footer.get<Label>(QStringLiteral("Bottom0"));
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
    for (int i = 0; i < 4; ++i) {
        band.addLabel(QStringLiteral("Client%1").arg(i + 1),
                      QRectF(topLeft + QPointF(0, 11 + 14 * i), QSizeF(width, 14)), QString(),
                      Arial(9, true));
    }
}

void AddDatePrepared(Band& band, const QRectF& geometry) {
    band.addLabel(QStringLiteral("LblDatePrepared"), geometry, QString(), Arial(9, true),
                  Qt::AlignRight | Qt::AlignTop);
}

void FillClientBlock(Band& band, const std::vector<std::string>& clientLines,
                     const std::string& datePrepared) {
    if (clientLines.size() < 4) {
        throw std::runtime_error("The client information file client.dat holds " +
                                 std::to_string(clientLines.size()) + " lines instead of four.");
    }
    if (auto* date = dynamic_cast<Label*>(band.find(QStringLiteral("LblDatePrepared")))) {
        date->caption = ToQString(datePrepared);
    }
    for (int i = 0; i < 4; ++i) {
        band.get<Label>(QStringLiteral("Client%1").arg(i + 1)).caption =
            ToQString(clientLines[static_cast<std::size_t>(i)]);
    }
    band.get<Label>(QStringLiteral("lblPreparedFor")).enabled = !clientLines[0].empty();
}

} // namespace quenta::reports
