// On a screen at twice the usual density, the program's pictures are drawn at that density
// instead of being a small bitmap blown up.
#include "planner/dialogs/AboutBox.h"
#include "planner/program/ProgramLook.h"
#include "platform/SharpStyle.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class HighDensityScreenTest : public QObject {
    Q_OBJECT

    // A label's picture is sharp when it carries one pixel per device pixel.
    static void checkSharp(const QLabel* label, QSize logical) {
        const QPixmap picture = label->pixmap();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(picture.size(), logical * 2);
    }

private slots:
    void screenIsAtTwiceTheDensity() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void programIconAndStartHereArrow() {
        TAboutBox about;
        checkSharp(about.findChild<QLabel*>("imgProgramIcon"), QSize(64, 64));
        MainScreen s;
        checkSharp(s.find<QLabel>("imgStartHere"), kStartHereArrowSize);
        // The window icon offers the sizes a task bar asks for at this density.
        QVERIFY(ProgramIcon().availableSizes().contains(QSize(256, 256)));
    }

    void messagePictures() {
        platform::SharpStyle style;
        for (auto kind : {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                          QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion}) {
            QVERIFY(style.standardIcon(kind).availableSizes().contains(QSize(64, 64)));
        }
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDensityScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityScreenTest.moc"
