#pragma once
#include <QColor>
#include <QFrame>
#include <QImage>

// A panel in one colour: plain, or shaded from a bright top to a dark bottom the way the
// backgrounds shade the panels of the debt screens.
class ShadedPanel : public QFrame {
    Q_OBJECT
public:
    explicit ShadedPanel(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    void setShaded(bool shaded);
    QColor colour() const { return colour_; }
    bool shaded() const { return shaded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::lightGray;
    bool shaded_ = false;
    QImage shade_;
};
