/*
 * Arranges layout items in rows that wrap when the width runs out. One placement pass, doLayout,
 * measures the height for a given width (from heightForWidth) and also places the items (from
 * setGeometry). Items stay in items_ in the order they were added, and the layout deletes them
 * when it is destroyed. Spacers are never placed themselves: a spacer that expands horizontally
 * marks where the right-aligned part of a row begins, and any other spacer widens the gap before
 * the next item. Hidden widgets are skipped in every pass.
 */
#include "platform/FlowLayout.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Only the horizontally expanding spacer made by addStretch counts as a stretch. Fixed spacers,
// such as those from addSpacing, count as gaps.
bool IsStretch(QLayoutItem* item) {
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

bool IsSpacing(QLayoutItem* item) {
    return item->spacerItem() && !IsStretch(item);
}

// Only widget items can be hidden; spacers and nested layouts always take part.
bool IsHidden(QLayoutItem* item) {
    return item->widget() && item->widget()->isHidden();
}

} // namespace

FlowLayout::FlowLayout(QWidget* parent, int spacing, int rowSpacing)
    : QLayout(parent), spacing_(spacing), rowSpacing_(rowSpacing) {}

FlowLayout::~FlowLayout() {
    // takeAt(0) returns null once items_ is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    // Invalidating makes the parent widget recompute the geometry with the new item.
    invalidate();
}

void FlowLayout::addSpacing(int width) {
    addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void FlowLayout::addStretch() {
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

// Only the width matters here, so the rect's height is 0, and nothing is moved.
int FlowLayout::heightForWidth(int width) const {
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // The widest and the tallest single item: a narrow window gets more rows (height for
    // width), never a minimum wider than one item.
    QSize size;
    for (QLayoutItem* item : items_) {
        if (!item->spacerItem() && !IsHidden(item)) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything on one row.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (IsHidden(item)) {
            continue;
        }
        const QSize hint = item->sizeHint();
        // Spacers add only their own width, and every other item adds its width plus spacing_. For
        // example, two 50-wide buttons with spacing 4 give 108 before margins.
        width += hint.width() + (item->spacerItem() ? 0 : spacing_);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

// Places the items row by row within `rect` (when `apply`) and returns the height used.
int FlowLayout::doLayout(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    struct Placed {
        QLayoutItem* item;
        int x;
        QSize size;
    };
    // There is always at least one row. stretchAt[r] is the index in row r of the first item after
    // that row's first stretch, or -1 if the row has none.
    std::vector<std::vector<Placed>> rows(1);
    std::vector<int> stretchAt(1, -1);
    int x = area.x();
    for (QLayoutItem* item : items_) {
        if (IsHidden(item)) {
            continue;
        }
        if (IsStretch(item)) {
            // A second stretch in the same row is ignored.
            if (stretchAt.back() < 0) {
                stretchAt.back() = static_cast<int>(rows.back().size());
            }
            continue;
        }
        const QSize size = item->sizeHint().expandedTo(item->minimumSize());
        if (IsSpacing(item)) {
            // A gap at the start of a row is dropped, so a wrapped row begins at the left edge.
            if (!rows.back().empty()) {
                x += size.width();
            }
            continue;
        }
        // An item wraps only when its row already holds one, so an item wider than the area gets a
        // row to itself. The exclusive edge is right()+1: in a 100-wide area at x 0, an item at x
        // 60 and 40 wide ends at 100 and still fits.
        if (!rows.back().empty() && x + size.width() > area.right() + 1) {
            rows.emplace_back();
            stretchAt.push_back(-1);
            x = area.x();
        }
        rows.back().push_back({item, x, size});
        x += size.width() + spacing_;
    }

    int used = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto& row = rows[r];
        // Only the first row can be empty, when no item is visible; it adds no height.
        if (row.empty()) {
            continue;
        }
        // rowSpacing_ goes only between rows, never above the first one.
        if (used > 0) {
            used += rowSpacing_;
        }
        int height = 0;
        for (const Placed& p : row) {
            height = std::max(height, p.size.height());
        }
        if (apply) {
            // Items after a stretch move to the right end of the row.
            const int rowEnd = row.back().x + row.back().size.width();
            // The shift is the row's free width. If the exclusive right edge is 200 and the last
            // item ends at 150, every item from stretchAt[r] onward moves 50 right. The shift is
            // clamped to 0 when an oversized item overflows the row.
            const int shift = stretchAt[r] >= 0 ? std::max(0, area.right() + 1 - rowEnd) : 0;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const Placed& p = row[i];
                const bool afterStretch = stretchAt[r] >= 0 && static_cast<int>(i) >= stretchAt[r];
                // Each item is centred vertically in its row: a 20-high item in a 30-high row gets
                // dy 5.
                const int dy = (height - p.size.height()) / 2;
                p.item->setGeometry(
                    QRect(QPoint(p.x + (afterStretch ? shift : 0), area.y() + used + dy), p.size));
            }
        }
        used += height;
    }
    return used + m.top() + m.bottom();
}

} // namespace platform
