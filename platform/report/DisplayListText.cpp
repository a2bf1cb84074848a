/*
 * Turns a display list into two kinds of text. The first is a dump with one primitive per line,
 * built from small helpers that each format one field: rounded numbers, quoted strings, colour
 * names, alignment and font words. The second is a reading order for one page: text and chart
 * pieces are sorted by top, gathered into visual lines and sorted by left within each line.
 */
#include "platform/report/DisplayListText.h"

#include "platform/chart/ChartData.h"
#include "platform/chart/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace platform::report {
namespace {

QString Num(double v) {
    const double r = std::round(v * 10) / 10;
    return QString::number(r == 0 ? 0.0 : r, 'f', std::fmod(std::abs(r), 1.0) == 0 ? 0 : 1);
}

QString Rect(const QRectF& r) {
    return Num(r.x()) + ',' + Num(r.y()) + ' ' + Num(r.width()) + 'x' + Num(r.height());
}

// A valid colour prints as #rrggbb with its alpha left out; an invalid one prints as none.
QString Colour(const QColor& c) {
    return c.isValid() ? c.name() : QStringLiteral("none");
}

// Backslashes are escaped first so that the backslashes added for quotes, newlines and returns are
// not doubled again.
QString Quoted(const QString& text) {
    QString out = text;
    out.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\""));
    out.replace('\n', QStringLiteral("\\n")).replace('\r', QStringLiteral("\\r"));
    return '"' + out + '"';
}

// Centre is tested before right, and middle before bottom, so when both flags are set the first
// one wins; with no vertical flag, top is implied and nothing is added.
QString Alignment(int flags) {
    QString a;
    if (flags & Qt::AlignHCenter) {
        a = QStringLiteral("center");
    } else if (flags & Qt::AlignRight) {
        a = QStringLiteral("right");
    } else {
        a = QStringLiteral("left");
    }
    if (flags & Qt::AlignVCenter) {
        a += QStringLiteral("-middle");
    } else if (flags & Qt::AlignBottom) {
        a += QStringLiteral("-bottom");
    }
    if (flags & Qt::TextWordWrap) {
        a += QStringLiteral(" wrap");
    }
    return a;
}

QString Font(const FontStyle& f) {
    QString s = f.family + ' ' + Num(f.pointSize);
    if (f.bold) {
        s += QStringLiteral(" bold");
    }
    if (f.italic) {
        s += QStringLiteral(" italic");
    }
    if (f.underline) {
        s += QStringLiteral(" underline");
    }
    return s;
}

// The kinds table is read in the order bar, area, pie by the numeric value of the chart kind.
QString ChartText(const chart::ChartData& c) {
    static const char* const kinds[] = {"bar", "area", "pie"};
    QString s = QString::fromLatin1(kinds[static_cast<int>(c.kind)]) + ' ' +
                Quoted(c.title.join(QStringLiteral(" / ")));
    if (c.showAxes) {
        s += QStringLiteral(" axis ") + Quoted(c.leftAxisFormat);
        // A range is written only when max exceeds min; equal or reversed limits write none.
        if (c.axisMax > c.axisMin) {
            s += ' ' + Num(c.axisMin) + ".." + Num(c.axisMax);
        }
        if (!c.bottomAxisTitle.isEmpty()) {
            s += QStringLiteral(" bottom ") + Quoted(c.bottomAxisTitle);
        }
    }
    if (c.showMarks) {
        s += QStringLiteral(" marks");
    }
    for (const auto& p : c.points) {
        // Values use up to 15 significant digits, so the dump shows the stored number rather than
        // the mark format.
        s += QStringLiteral(" | ") + p.label + '=' + QString::number(p.value, 'g', 15) + ' ' +
             Colour(p.color);
    }
    return s;
}

// "Interest Cost: Norm 1,234, Accel 567" for a bar, area or pie chart; a line chart names its
// lines.
QString ChartReadingText(const chart::ChartData& c) {
    // Points come first, each as its label and its value formatted with the mark picture; lines
    // follow, named only.
    QStringList values;
    for (const auto& p : c.points) {
        values << p.label.simplified() + ' ' + chart::FormatNumber(p.value, c.markFormat);
    }
    for (const auto& line : c.lines) {
        values << line.name.simplified();
    }
    QString title = c.title.join(u' ').simplified();
    if (title.isEmpty()) {
        title = QStringLiteral("Chart");
    }
    return values.isEmpty() ? title
                            : title + QStringLiteral(": ") + values.join(QStringLiteral(", "));
}

} // namespace

// Pieces are sorted by top; the sort is stable, so pieces with equal tops keep their drawing
// order. The first remaining piece anchors a line, and each following piece joins it while its
// vertical centre is above the anchor's bottom. With an anchor spanning 100 to 120, a piece from
// 105 to 125 (centre 115) joins, but one from 110 to 130 (centre 120) starts the next line.
QString PageReadingText(const Page& page) {
    struct Piece {
        QRectF rect;
        QString text;
    };
    std::vector<Piece> pieces;
    for (const Primitive& p : page.items) {
        if (p.kind == Primitive::Kind::Text && !p.text.trimmed().isEmpty()) {
            // normalized() keeps top and left as the smaller edges for rectangles with a negative
            // size.
            pieces.push_back({p.rect.normalized(), p.text.trimmed()});
        } else if (p.kind == Primitive::Kind::Chart && p.chart) {
            pieces.push_back({p.rect.normalized(), ChartReadingText(*p.chart)});
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.rect.top() < b.rect.top(); });
    QStringList lines;
    // first jumps to end, so each piece lands in exactly one line.
    for (std::size_t first = 0; first < pieces.size();) {
        const double bottom = pieces[first].rect.bottom();
        std::size_t end = first + 1;
        while (end < pieces.size() && pieces[end].rect.center().y() < bottom) {
            ++end;
        }
        const auto from = pieces.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = pieces.begin() + static_cast<std::ptrdiff_t>(end);
        // Only this line's slice is re-sorted by left; pieces with an equal left keep their
        // earlier order.
        std::stable_sort(
            from, to, [](const Piece& a, const Piece& b) { return a.rect.left() < b.rect.left(); });
        QStringList line;
        for (auto it = from; it != to; ++it) {
            line << it->text;
        }
        lines << line.join(u'\t');
        first = end;
    }
    return lines.join(u'\n');
}

// A header line gives the quoted title, the page size name, the orientation and the page count.
// Each page then follows, with its primitives indented by two spaces.
QString DisplayListText(const DisplayList& list) {
    QString out;
    out += QStringLiteral("report %1 %2 %3 pages %4\n")
               .arg(Quoted(list.title), QPageSize::name(list.pageSize.id()),
                    list.orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                               : QStringLiteral("portrait"))
               .arg(list.pageCount());
    for (int i = 0; i < list.pageCount(); ++i) {
        out += QStringLiteral("page %1\n").arg(i + 1);
        for (const Primitive& p : list.pages[static_cast<std::size_t>(i)].items) {
            out += QStringLiteral("  ");
            switch (p.kind) {
            case Primitive::Kind::Text:
                out += QStringLiteral("text %1 %2 %3 %4 %5")
                           .arg(p.name, Rect(p.rect), Font(p.font), Alignment(p.flags),
                                Quoted(p.text));
                // Black text leaves out its colour, which keeps the usual case short.
                if (p.color != Qt::black) {
                    out += QStringLiteral(" color ") + Colour(p.color);
                }
                break;
            case Primitive::Kind::Box:
                out += QStringLiteral("%1 %2 %3 fill %4")
                           .arg(p.ellipse ? QStringLiteral("ellipse") : QStringLiteral("box"),
                                p.name, Rect(p.rect), Colour(p.fill));
                // The pen is written only when it would draw, that is, with a valid colour and a
                // positive width.
                if (p.pen.isValid() && p.penWidth > 0) {
                    out += QStringLiteral(" pen %1 %2").arg(Colour(p.pen), Num(p.penWidth));
                }
                break;
            case Primitive::Kind::Line:
                // A line's rect holds its end points as topLeft and bottomRight, printed as from
                // and to.
                out += QStringLiteral("line %1 %2,%3 %4,%5 pen %6 %7")
                           .arg(p.name, Num(p.rect.left()), Num(p.rect.top()), Num(p.rect.right()),
                                Num(p.rect.bottom()), Colour(p.pen), Num(p.penWidth));
                break;
            case Primitive::Kind::Image:
                // These are the image's pixel size, not its scaled size on the page.
                out += QStringLiteral("image %1 %2 %3x%4")
                           .arg(p.name, Rect(p.rect))
                           .arg(p.image.width())
                           .arg(p.image.height());
                break;
            case Primitive::Kind::Chart:
                // A chart primitive without data writes an empty description.
                out += QStringLiteral("chart %1 %2 %3")
                           .arg(p.name, Rect(p.rect), p.chart ? ChartText(*p.chart) : QString());
                break;
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace platform::report
