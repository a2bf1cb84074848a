#pragma once
#include <QFrame>

#include <cstdint>

namespace quenta::reports {

// A small sunken panel filled with one colour. A swatch that takes the focus (Tab) can be
// activated from the keyboard with Space or Enter, as a click would.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    // The colour as a Windows colour value.
    std::int32_t winColor() const { return color_; }
    void setWinColor(std::int32_t color);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int32_t color_ = 16777215;
    bool pressed_ = false;
};

} // namespace quenta::reports
