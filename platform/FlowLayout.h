#pragma once
#include "platform/PlatformExport.h"

#include <QLayout>
#include <QList>

namespace platform {

// Lays its items out left to right and wraps to a new row when the width runs out, so that a
// toolbar never makes its window wider than a small (or highly scaled) screen. An item added
// with addStretch() pushes the items after it to the right end of their row.
class TAVIXPLATFORM_EXPORT FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4, int rowSpacing = 2);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    // A gap of `width` pixels (never at the start of a row).
    void addSpacing(int width);
    // The rest of the row's free width goes here.
    void addStretch();

    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int doLayout(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    int rowSpacing_;
};

} // namespace platform
