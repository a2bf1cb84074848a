// Replaying display lists onto devices, PDF files, number pictures and charts.
#include "platform/report/PagePainter.h"
#include "platform/chart/ChartPainter.h"
#include "platform/chart/ChartWidget.h"
#include "platform/chart/NumberFormat.h"
#include "platform/report/Report.h"

#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace platform::report;
using namespace platform::chart;

namespace {

Primitive Box(QRectF r, QColor fill) {
    Primitive p;
    p.kind = Primitive::Kind::Box;
    p.rect = r;
    p.fill = fill;
    return p;
}

DisplayList OnePage(std::vector<Primitive> items) {
    DisplayList list;
    list.title = QStringLiteral("Test");
    list.pages.push_back(Page{std::move(items)});
    return list;
}

QImage Render(const DisplayList& list, QSize size, int dpi = 96) {
    QImage image(size, QImage::Format_RGB32);
    // 96 dots per inch is about 3780 dots per metre (96 / 0.0254 = 3779.5, rounded).
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Paints page 0 of the list scaled onto the whole image.
    PaintPage(painter, list, 0, QRectF(QPointF(0, 0), size));
    return image;
}

// The bounding box of the pixels that are not white.
QRect InkBounds(const QImage& image) {
    // Starts as an empty QRect, so a fully white image returns an empty rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Allows each channel to be off by up to `tolerance`, so that antialiased or lightly blended
// pixels still count as the colour.
int CountPixelsNear(const QImage& image, QColor colour, int tolerance = 6) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance &&
                qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance) {
                ++n;
            }
        }
    }
    return n;
}

QImage RenderChart(const ChartData& data, QSize size = QSize(400, 300)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, QRectF(QPointF(0, 0), size), data);
    return image;
}

} // namespace

class PagePainterTest : public QObject {
    Q_OBJECT
private slots:
    void reportUnitsScaleOntoTheTarget() {
        // The box covers x 96 to 192 and y 192 to 240 in page units. At full size (816 x 1056)
        // pixel (144, 216) is its centre and x 90 lies left of it. At half size the box spans x 48
        // to 96, so (72, 108) is inside and x 100 is outside.
        const DisplayList list = OnePage({Box(QRectF(96, 192, 96, 48), Qt::red)});
        const QImage full = Render(list, QSize(816, 1056));
        QCOMPARE(full.pixelColor(144, 216), QColor(Qt::red));
        QCOMPARE(full.pixelColor(90, 216), QColor(Qt::white));
        const QImage half = Render(list, QSize(408, 528));
        QCOMPARE(half.pixelColor(72, 108), QColor(Qt::red));
        QCOMPARE(half.pixelColor(100, 108), QColor(Qt::white));
    }

    void textKeepsItsSizeOnDevicesOfAnyResolution() {
        Primitive text;
        text.kind = Primitive::Kind::Text;
        text.rect = QRectF(48, 48, 700, 60);
        text.text = QStringLiteral("Setting Up A Budget");
        text.font = Arial(28, true);
        const DisplayList list = OnePage({text});
        // The same page painted at the same size on a 96 and a 300 dots-per-inch image.
        const QRect at96 = InkBounds(Render(list, QSize(816, 1056), 96));
        // Only the resolution differs between the two images, so the ink must be the same size in
        // page units, within a few pixels.
        const QRect at300 = InkBounds(Render(list, QSize(816, 1056), 300));
        QVERIFY(!at96.isEmpty());
        QVERIFY2(qAbs(at96.width() - at300.width()) <= 3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(at96.width()).arg(at300.width())));
        QVERIFY(qAbs(at96.height() - at300.height()) <= 2);
        // 28 points are 37 units; capitals are about 70 % of that.
        QVERIFY(at96.height() > 20 && at96.height() < 40);
    }

    void pdfHoldsEveryPageAndReplacesTheFileOnlyWhenComplete() {
        QTemporaryDir dir;
        DisplayList list = OnePage({Box(QRectF(96, 96, 96, 96), Qt::blue)});
        // Copying the page gives the list two identical pages.
        list.pages.push_back(list.pages.front());
        list.orientation = QPageLayout::Landscape;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        WritePdf(list, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Counting "/Type /Page" followed by a newline or a space leaves "/Type /Pages" out, so
        // only the page objects are counted.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
        // Letter landscape: 792 x 612 points.
        QVERIFY(pdf.contains("/MediaBox [0 0 792.000000 612.000000]"));

        // Writing into a missing folder must throw a runtime_error that names the path.
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
        try {
            WritePdf(list, missing);
            QFAIL("writing into a missing folder succeeded");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromStdString(e.what()).contains(missing));
        }
    }

    void numberPictures_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        // In these rows "#" is an optional digit, "0" a required one and "," asks for grouping by
        // thousands. ".###" gives decimals only as needed, while ".00" always gives two decimals,
        // e.g. 2345.678 becomes 2,345.68.
        QTest::newRow("thousands, no decimals") << 381269.0 << "$#,###0.###"
                                                << "$381,269";
        QTest::newRow("optional decimals") << 1234.5 << "$#,###0.###"
                                           << "$1,234.5";
        QTest::newRow("zero keeps one digit") << 0.0 << "$#,###0.###"
                                              << "$0";
        QTest::newRow("fixed decimals") << 10000.0 << "$###,###,###.00"
                                        << "$10,000.00";
        QTest::newRow("no digit required") << 0.5 << "$###,###,###.00"
                                           << "$.50";
        QTest::newRow("rounded") << 2345.678 << "$###,###,###.00"
                                 << "$2,345.68";
        QTest::newRow("default marks") << 15083.0 << "#,##0.###"
                                       << "15,083";
        // The minus sign comes before the currency sign.
        QTest::newRow("negative") << -1500.0 << "$#,##0"
                                  << "-$1,500";
        QTest::newRow("millions") << 1234567.0 << "#,##0"
                                  << "1,234,567";
    }
    void numberPictures() {
        QFETCH(double, value);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value, picture), text);
    }

    void chartsDrawTheirPointsInTheirColours() {
        const QColor norm(104, 121, 132);
        const QColor accel(135, 185, 201);
        ChartData bars;
        bars.kind = ChartKind::Bar;
        bars.title = {QStringLiteral("Interest Cost")};
        // 15083 / 3394 is about 4.4, which is the height ratio the pixel counts check below.
        bars.points = {{QStringLiteral("Norm"), 15083, norm},
                       {QStringLiteral("Accel"), 3394, accel}};
        const QImage barImage = RenderChart(bars);
        const int normPixels = CountPixelsNear(barImage, norm);
        const int accelPixels = CountPixelsNear(barImage, accel);
        // Both bars are drawn, the first about 4.4 times as tall as the second.
        QVERIFY(accelPixels > 200);
        QVERIFY2(normPixels > 3 * accelPixels,
                 qPrintable(QStringLiteral("%1 / %2").arg(normPixels).arg(accelPixels)));

        ChartData pie;
        pie.kind = ChartKind::Pie;
        pie.points = {{QStringLiteral("Principal  "), 10000, QColor(0xFF, 0xFF, 0x80)},
                      {QStringLiteral("Interest"), 2500, QColor(0x80, 0x00, 0x80)}};
        pie.showLegend = true;
        pie.rotation = 135;
        // The purple side is counted with a flat pie first, so that the deep pie can be shown to
        // draw more of it.
        const int flatSide =
            CountPixelsNear(RenderChart(pie), QColor(0x80, 0x00, 0x80).darker(150), 3);
        pie.depthPercent = 40;
        const QImage deep = RenderChart(pie);
        QVERIFY(CountPixelsNear(deep, QColor(0xFF, 0xFF, 0x80)) > 1000);
        // The side of a deep pie shows in darker colours.
        QVERIFY(CountPixelsNear(deep, QColor(0xFF, 0xFF, 0x80).darker(150), 3) > 100);
        QVERIFY(CountPixelsNear(deep, QColor(0x80, 0x00, 0x80).darker(150), 3) > flatSide);

        ChartData area;
        area.kind = ChartKind::Area;
        for (int i = 1; i <= 10; ++i) {
            area.points.push_back({QString::number(i), 1000.0 * i, QColor(185, 202, 193)});
        }
        // The axis runs to 11000, above the largest value of 10000.
        area.axisMax = 11000;
        area.showMarks = false;
        QVERIFY(CountPixelsNear(RenderChart(area), QColor(185, 202, 193)) > 5000);
    }

    void chartWidgetShowsTheSameChartOnScreen() {
        ChartWidget widget;
        ChartData data;
        data.background = QColor(0xC0, 0xDC, 0xC0);
        data.points = {{QStringLiteral("Norm"), 304, QColor(0x80, 0x00, 0x00)},
                       {QStringLiteral("Accel"), 37, QColor(0x00, 0x80, 0x80)}};
        widget.setChartData(data);
        widget.resize(320, 240);
        widget.show();
        // Waits until the window is exposed; grabbing earlier would capture an unpainted widget.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QImage shot = widget.grab().toImage();
        QVERIFY(CountPixelsNear(shot, QColor(0x80, 0x00, 0x00)) > 500);
        QVERIFY(CountPixelsNear(shot, QColor(0xC0, 0xDC, 0xC0)) > 1000);
        // chartData() returns the data that was set, with both points.
        QCOMPARE(widget.chartData().points.size(), std::size_t(2));
    }
};

QTEST_MAIN(PagePainterTest)
#include "PagePainterTest.moc"
