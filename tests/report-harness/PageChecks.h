#pragma once
// Checks on generated pages that hold for every report: texts do not run into each other, and
// nothing runs into the page footer.
#include "platform/report/DisplayList.h"
#include "platform/report/TextMetrics.h"

#include <QStringList>

#include <algorithm>

namespace quenta::testing {

// Where a one-line text puts its ink: its measured width placed by its alignment, one line
// high placed by its vertical alignment.
inline QRectF InkOf(const platform::report::Primitive& p) {
    const QSizeF size = platform::report::TextSize(p.text, p.font);
    double left = p.rect.left();
    if (p.flags & Qt::AlignRight) {
        left = p.rect.right() - size.width();
    } else if (p.flags & Qt::AlignHCenter) {
        left = p.rect.center().x() - size.width() / 2;
    }
    double top = p.rect.top();
    if (p.flags & Qt::AlignBottom) {
        top = p.rect.bottom() - size.height();
    } else if (p.flags & Qt::AlignVCenter) {
        top = p.rect.center().y() - size.height() / 2;
    }
    return QRectF(left, top, size.width(), size.height());
}

// The first two one-line texts of the page whose ink comes closer than `gap` side by side
// (on rows that share more than a quarter of a line) or overlaps at all, as "A / B"; empty
// when there are none.
inline QString CrowdedTexts(const platform::report::Page& page, double gap) {
    std::vector<const platform::report::Primitive*> texts;
    for (const auto& p : page.items) {
        if (p.kind == platform::report::Primitive::Kind::Text && !(p.flags & Qt::TextWordWrap)) {
            texts.push_back(&p);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QRectF a = InkOf(*texts[i]);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF b = InkOf(*texts[j]);
            const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            const bool sideBySide = shared > std::min(a.height(), b.height()) / 4;
            const bool close = sideBySide ? a.left() < b.right() + gap && b.left() < a.right() + gap
                                          : a.intersects(b);
            if (close) {
                return QStringLiteral("%1 \"%2\" / %3 \"%4\"")
                    .arg(texts[i]->name, texts[i]->text, texts[j]->name, texts[j]->text);
            }
        }
    }
    return {};
}

// The first primitive of the page outside the page footer that reaches below the footer's
// top (the footer band's background box `footerName`); empty when there is none.
inline QString BelowTheFooter(const platform::report::Page& page,
                              const QString& footerName = QStringLiteral("PageFooter")) {
    const auto* footer = page.find(footerName);
    if (!footer) {
        return QStringLiteral("no page footer");
    }
    const QStringList footerParts = {footerName, QStringLiteral("Bottom0")};
    for (const auto& p : page.items) {
        const bool inFooter = footerParts.contains(p.name) ||
                              p.name.startsWith(QStringLiteral("LBottom")) ||
                              p.name.startsWith(QStringLiteral("RBottom"));
        if (!inFooter && p.rect.bottom() > footer->rect.top() + 0.01) {
            return p.name + QStringLiteral(" reaches ") + QString::number(p.rect.bottom());
        }
    }
    return {};
}

// Whether each client line of the page prints whole in a box as wide as its text, left of
// `right`: the first line that does not, or empty.
inline QString ClientLineCut(const platform::report::Page& page, double right) {
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("Client%1").arg(i);
        const auto* line = page.findText(name);
        if (!line) {
            return name + QStringLiteral(" printed nothing");
        }
        const double ink = platform::report::TextSize(line->text, line->font).width();
        if (line->rect.width() + 0.01 < ink || line->rect.right() > right + 0.01) {
            return QStringLiteral("%1: box %2 wide to %3 for text %4 wide")
                .arg(name)
                .arg(line->rect.width())
                .arg(line->rect.right())
                .arg(ink);
        }
    }
    return {};
}

// A message of `length` characters: numbered sentences of everyday words, the last one cut
// at a word's end.
inline QString LongMessage(int length) {
    QString text;
    for (int i = 1; text.size() < length; ++i) {
        text += QStringLiteral("Sentence %1 says: every month you follow the plan brings the day "
                               "you owe nothing a little closer. ")
                    .arg(i);
    }
    text.truncate(length);
    text.truncate(text.lastIndexOf(QLatin1Char(' ')));
    return text;
}

// The texts of the named element over all pages, joined by blanks.
inline QString JoinedTexts(const platform::report::DisplayList& list, const QString& name) {
    QStringList parts;
    for (const auto& page : list.pages) {
        for (const auto* p : page.findAll(name)) {
            if (p->kind == platform::report::Primitive::Kind::Text) {
                parts << p->text;
            }
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace quenta::testing
