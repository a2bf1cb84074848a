#pragma once
#include <QFrame>

#include <cstdint>

namespace quenta::reports {

// A small sunken panel filled with one colour. A swatch that takes the focus (Tab) can be
// activated from the keyboard with Space or Enter, as a click would. A screen reader hears
// what the colour is for and the colour itself: "Light Green shading color: #D4FFD4".
class ColorSwatch : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString purpose READ purpose WRITE setPurpose)
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    // The colour as a Windows colour value.
    std::int32_t winColor() const { return color_; }
    void setWinColor(std::int32_t color);

    // What the colour is for; with the colour, it makes the swatch's accessible name.
    QString purpose() const { return purpose_; }
    void setPurpose(const QString& purpose);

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
    void updateName();

    QString purpose_;
    std::int32_t color_ = 16777215;
    bool pressed_ = false;
};

} // namespace quenta::reports
