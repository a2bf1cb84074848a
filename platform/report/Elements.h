#pragma once
#include "platform/chart/ChartData.h"
#include "platform/report/DisplayList.h"

#include <QImage>
#include <QStringList>

namespace platform::report {

// Something printed on a band. Geometry is relative to the band's top-left corner.
class TAVIXPLATFORM_EXPORT Element {
public:
    Element(QString name, QRectF geometry);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    QString name;
    QRectF geometry;
    // A disabled element is not printed.
    bool enabled = true;

    // How far below the band's top a stretching element reaches when printed; 0 for an
    // element that keeps its size.
    virtual double stretchedBottom() const { return 0; }
    // Appends the element's primitives; origin is the band's top-left corner on the page.
    virtual void emitTo(Page& page, QPointF origin, double bandHeight) const = 0;
};

// Lines along the edges of an element.
struct FrameLines {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    double width = 1;
    QColor color = Qt::black;
    bool any() const { return top || bottom || left || right; }
};

// A text in a rectangle: one line, or word-wrapped; a stretching label grows downwards (and
// grows its band) to show all of its wrapped text.
class TAVIXPLATFORM_EXPORT Label : public Element {
public:
    Label(QString name, QRectF geometry, QString caption = {}, FontStyle font = {},
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

    QString caption;
    FontStyle font;
    QColor color = Qt::black;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool autoStretch = false;
    // Filled behind the text; an invalid colour leaves the background transparent.
    QColor background;
    FrameLines frame;

    double stretchedBottom() const override;
    void emitTo(Page& page, QPointF origin, double bandHeight) const override;

private:
    double textHeight() const;
};

// Paragraphs printed one under the other, each word-wrapped into the memo's width (less its
// indent). An empty paragraph leaves one blank line.
class TAVIXPLATFORM_EXPORT Memo : public Element {
public:
    struct Paragraph {
        QString text;
        double indent = 0;
        // Space below the paragraph; negative: the memo's paragraph spacing.
        double spaceAfter = -1;
    };

    Memo(QString name, QRectF geometry, const QStringList& paragraphs = {}, FontStyle font = {});
    void addParagraph(const QString& text, double indent = 0, double spaceAfter = -1);

    std::vector<Paragraph> paragraphs;
    FontStyle font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    double paragraphSpacing = 0;
    bool autoStretch = false;

    double stretchedBottom() const override;
    void emitTo(Page& page, QPointF origin, double bandHeight) const override;

private:
    double heightOf(const Paragraph& p) const;
    double spaceAfter(const Paragraph& p) const;
    double contentHeight() const;
};

class TAVIXPLATFORM_EXPORT Shape : public Element {
public:
    enum class Kind { Rectangle, Ellipse, HorizontalLine, VerticalLine };
    Shape(QString name, QRectF geometry, Kind kind = Kind::Rectangle);

    Kind kind;
    // An invalid fill leaves the inside empty; an invalid pen colour or a zero width draws no
    // outline.
    QColor fill;
    QColor pen = Qt::black;
    double penWidth = 1;

    void emitTo(Page& page, QPointF origin, double bandHeight) const override;
};

// A picture scaled into its rectangle, keeping its proportions, centred.
class TAVIXPLATFORM_EXPORT ImageElement : public Element {
public:
    ImageElement(QString name, QRectF geometry, QImage image = {});
    QImage image;
    void emitTo(Page& page, QPointF origin, double bandHeight) const override;
};

class TAVIXPLATFORM_EXPORT ChartElement : public Element {
public:
    ChartElement(QString name, QRectF geometry, chart::ChartData data = {});
    chart::ChartData data;
    void emitTo(Page& page, QPointF origin, double bandHeight) const override;
};

} // namespace platform::report
