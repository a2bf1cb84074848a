/*
 * Builds bands that own their elements, looks elements up by name, and works out the height a band
 * prints with from its enabled elements.
 */
#include "platform/report/Band.h"

#include <algorithm>

namespace platform::report {

Band::Band(BandType type, QString name, double height)
    : type(type), name(std::move(name)), height(height) {}
Band::~Band() = default;

Label& Band::addLabel(const QString& name, QRectF geometry, const QString& caption,
                      const FontStyle& font, Qt::Alignment alignment) {
    return add<Label>(name, geometry, caption, font, alignment);
}

Shape& Band::addBox(const QString& name, QRectF geometry, QColor fill, QColor pen,
                    double penWidth) {
    Shape& s = add<Shape>(name, geometry, Shape::Kind::Rectangle);
    s.fill = fill;
    s.pen = pen;
    s.penWidth = penWidth;
    return s;
}

// Searches in insertion order, so when names repeat the first added element wins.
Element* Band::find(const QString& name) const {
    for (const auto& e : elements_) {
        if (e->name == name) {
            return e.get();
        }
    }
    return nullptr;
}

// Elements that keep their size return 0 and never lower the result. For example, height 20 and a
// label reaching 35 prints at 35.
double Band::printHeight() const {
    double h = height;
    for (const auto& e : elements_) {
        if (e->enabled) {
            h = std::max(h, e->stretchedBottom());
        }
    }
    return h;
}

DataBand::DataBand(BandType type, QString name, double height)
    : Band(type, std::move(name), height) {}

} // namespace platform::report
