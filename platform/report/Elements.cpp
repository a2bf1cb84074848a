/*
 * Each element kind turns its geometry, which is relative to its band, into page primitives by
 * translating it by the band's origin. Each kind also reports how far it stretches below the
 * band's top. Labels and memos measure their text with the text metrics functions to grow when
 * autoStretch is set; shapes, images and charts keep their size. emitTo only appends to the page,
 * so the order of calls sets the drawing order.
 */
#include "platform/report/Elements.h"

#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <utility>

namespace platform::report {

Element::Element(QString name, QRectF geometry) : name(std::move(name)), geometry(geometry) {}
Element::~Element() = default;

// --- Label

Label::Label(QString name, QRectF geometry, QString caption, FontStyle font,
             Qt::Alignment alignment)
    : Element(std::move(name), geometry), caption(std::move(caption)), font(std::move(font)),
      alignment(alignment) {}

// Unwrapped text is one line high whatever its length; wrapped text is measured at the label's
// width.
double Label::textHeight() const {
    if (wordWrap) {
        return WrappedTextHeight(caption, font, geometry.width());
    }
    return LineHeight(font);
}

// A non-stretching label returns 0, so the band ignores it. A stretching one never ends above its
// own bottom: top 10, height 16 and text 40 high gives 50.
double Label::stretchedBottom() const {
    if (!autoStretch) {
        return 0;
    }
    return geometry.top() + std::max(geometry.height(), textHeight());
}

void Label::emitTo(Page& page, QPointF origin, double) const {
    QRectF r = geometry.translated(origin);
    // The printed rect takes the stretched height, so the background and frame follow the grown
    // text.
    if (autoStretch) {
        r.setHeight(stretchedBottom() - geometry.top());
    }
    // The background is pushed before the text so that it is drawn behind it.
    if (background.isValid()) {
        Primitive box;
        box.kind = Primitive::Kind::Box;
        box.name = name;
        box.rect = r;
        box.fill = background;
        page.items.push_back(box);
    }
    // An empty caption adds no text, but its background and frame are still emitted.
    if (!caption.isEmpty()) {
        Primitive text;
        text.kind = Primitive::Kind::Text;
        text.name = name;
        text.rect = r;
        text.text = caption;
        text.font = font;
        text.color = color;
        text.flags = static_cast<int>(alignment) | (wordWrap ? Qt::TextWordWrap : 0);
        page.items.push_back(text);
    }
    // Each set edge becomes its own line along the possibly stretched rect, in the order top,
    // bottom, left, right.
    if (frame.any()) {
        auto line = [&](QPointF a, QPointF b) {
            Primitive p;
            p.kind = Primitive::Kind::Line;
            p.name = name;
            p.rect = QRectF(a, b);
            p.pen = frame.color;
            p.penWidth = frame.width;
            page.items.push_back(p);
        };
        if (frame.top) {
            line(r.topLeft(), r.topRight());
        }
        if (frame.bottom) {
            line(r.bottomLeft(), r.bottomRight());
        }
        if (frame.left) {
            line(r.topLeft(), r.bottomLeft());
        }
        if (frame.right) {
            line(r.topRight(), r.bottomRight());
        }
    }
}

// --- Memo

Memo::Memo(QString name, QRectF geometry, const QStringList& texts, FontStyle font)
    : Element(std::move(name), geometry), font(std::move(font)) {
    for (const QString& t : texts) {
        addParagraph(t);
    }
}

// A spaceAfter of -1 is resolved only when measuring, so a paragraphSpacing set later still
// applies.
void Memo::addParagraph(const QString& text, double indent, double spaceAfter) {
    paragraphs.push_back(Paragraph{text, indent, spaceAfter});
}

// An empty paragraph still takes one line height; other paragraphs wrap at the width less their
// indent.
double Memo::heightOf(const Paragraph& p) const {
    return p.text.isEmpty() ? LineHeight(font)
                            : WrappedTextHeight(p.text, font, geometry.width() - p.indent);
}

double Memo::spaceAfter(const Paragraph& p) const {
    return p.spaceAfter < 0 ? paragraphSpacing : p.spaceAfter;
}

// Includes the space after the last paragraph as well.
double Memo::contentHeight() const {
    double h = 0;
    for (const Paragraph& p : paragraphs) {
        h += heightOf(p) + spaceAfter(p);
    }
    return h;
}

double Memo::stretchedBottom() const {
    if (!autoStretch) {
        return 0;
    }
    return geometry.top() + std::max(geometry.height(), contentHeight());
}

// Paragraphs stack down from the memo's top. y advances by each paragraph's height plus its space,
// and an empty paragraph advances y without adding any text.
void Memo::emitTo(Page& page, QPointF origin, double) const {
    const QRectF r = geometry.translated(origin);
    double y = r.top();
    for (const Paragraph& p : paragraphs) {
        const double h = heightOf(p);
        if (!p.text.isEmpty()) {
            Primitive text;
            text.kind = Primitive::Kind::Text;
            text.name = name;
            text.rect = QRectF(r.left() + p.indent, y, r.width() - p.indent, h);
            text.text = p.text;
            text.font = font;
            text.color = color;
            // Top alignment and wrapping are always set because each rect is exactly the
            // paragraph's measured height.
            text.flags = static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap;
            page.items.push_back(text);
        }
        y += h + spaceAfter(p);
    }
}

// --- Shape

Shape::Shape(QString name, QRectF geometry, Kind kind)
    : Element(std::move(name), geometry), kind(kind) {}

void Shape::emitTo(Page& page, QPointF origin, double) const {
    const QRectF r = geometry.translated(origin);
    Primitive p;
    p.name = name;
    // A zero or negative width clears the pen colour, so no outline is drawn.
    p.pen = penWidth > 0 ? pen : QColor();
    p.penWidth = penWidth;
    switch (kind) {
    case Kind::Rectangle:
    case Kind::Ellipse:
        p.kind = Primitive::Kind::Box;
        p.ellipse = kind == Kind::Ellipse;
        p.fill = fill;
        // The outline is centred on the edges, so boxes that share an edge share one line.
        p.rect = r;
        break;
    case Kind::HorizontalLine:
        p.kind = Primitive::Kind::Line;
        // Lines run through the middle of the geometry, so a horizontal line at y 10 with height 4
        // is drawn at y 12.
        p.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Kind::VerticalLine:
        p.kind = Primitive::Kind::Line;
        p.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
    page.items.push_back(p);
}

// --- Image

ImageElement::ImageElement(QString name, QRectF geometry, QImage image)
    : Element(std::move(name), geometry), image(std::move(image)) {}

void ImageElement::emitTo(Page& page, QPointF origin, double) const {
    // A null image adds no primitive at all.
    if (image.isNull()) {
        return;
    }
    const QRectF r = geometry.translated(origin);
    QSizeF size = image.size();
    // A 200x100 image in a 100x100 rect becomes 100x50, placed 25 below the top to centre it.
    size.scale(r.size(), Qt::KeepAspectRatio);
    Primitive p;
    p.kind = Primitive::Kind::Image;
    p.name = name;
    p.rect = QRectF(QPointF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2),
                    size);
    p.image = image;
    page.items.push_back(p);
}

// --- Chart

ChartElement::ChartElement(QString name, QRectF geometry, chart::ChartData data)
    : Element(std::move(name), geometry), data(std::move(data)) {}

void ChartElement::emitTo(Page& page, QPointF origin, double) const {
    Primitive p;
    p.kind = Primitive::Kind::Chart;
    p.name = name;
    p.rect = geometry.translated(origin);
    // The chart data is copied into a shared const value, so the primitive does not depend on the
    // element living on or staying unchanged.
    p.chart = std::make_shared<const chart::ChartData>(data);
    page.items.push_back(p);
}

} // namespace platform::report
