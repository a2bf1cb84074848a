/*
 * Looks up a page's primitives by the producing element's name or by kind, each in drawing order,
 * and converts the page size to report units.
 */
#include "platform/report/DisplayList.h"

namespace platform::report {

const Primitive* Page::find(const QString& name) const {
    for (const auto& item : items) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

// The pointers point into items and become invalid if items later grows.
std::vector<const Primitive*> Page::findAll(const QString& name) const {
    std::vector<const Primitive*> found;
    for (const auto& item : items) {
        if (item.name == name) {
            found.push_back(&item);
        }
    }
    return found;
}

const Primitive* Page::findText(const QString& name) const {
    for (const auto& item : items) {
        if (item.name == name && item.kind == Primitive::Kind::Text) {
            return &item;
        }
    }
    return nullptr;
}

QStringList Page::texts() const {
    QStringList list;
    for (const auto& item : items) {
        if (item.kind == Primitive::Kind::Text) {
            list << item.text;
        }
    }
    return list;
}

// Compares whole texts exactly, not substrings.
bool Page::hasText(const QString& text) const {
    return texts().contains(text);
}

// At 96 units per inch, Letter gives 816 x 1056 units; landscape swaps the two to 1056 x 816.
QSizeF DisplayList::pageSizeUnits() const {
    const QSizeF inches = pageSize.size(QPageSize::Inch);
    QSizeF units(inches.width() * kUnitsPerInch, inches.height() * kUnitsPerInch);
    if (orientation == QPageLayout::Landscape) {
        units.transpose();
    }
    return units;
}

} // namespace platform::report
