/*
 * Tests the background gradients, the shade and the screen-background painters, and the menu
 * choices that change the look, reading the preferences file back byte by byte after each change.
 * Other slots check help: URLs opened and failures reported through ScriptedDialogs, F1 on the
 * main screen and inside a dialog, addresses read from paths.ini, and the about box.
 * GuideBesideTheProgram creates an empty guide file for the slots that need one to exist. It
 * removes the file afterwards only if it placed it.
 */
#include "core/ProgramVersion.h"
#include "core/files/FileIo.h"
#include "core/files/Prefs.h"
#include "planner/program/HelpLinks.h"
#include "planner/widgets/BackgroundGradient.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

// A user guide beside the test program, as beside the planner, for the lifetime of the object
// (one already there is left alone).
class GuideBesideTheProgram {
public:
    // placed_ is decided before anything is written, so a guide that was already there is never
    // removed by the destructor.
    GuideBesideTheProgram() : guide_(HelpFilePath()), placed_(!guide_.exists()) {
        // Opening for writing and closing leaves an empty file; only its existence at the path
        // matters.
        if (placed_ && guide_.open(QIODevice::WriteOnly)) {
            guide_.close();
        }
    }
    ~GuideBesideTheProgram() {
        if (placed_) {
            guide_.remove();
        }
    }

private:
    QFile guide_;
    // True only when no guide existed at construction.
    bool placed_;
};

class LookAndHelpTest : public QObject {
    Q_OBJECT

    static QList<QAction*> checkedBackgrounds(MainScreen& s) {
        // Lists every checked entry among the eight backgrounds, so a test can tell zero, one or
        // several checked apart.
        QList<QAction*> out;
        for (const char* name : {"menuDenim", "menuMint", "menuSlate", "menuCoffee", "menuDusk",
                                 "menuForest", "menuPlum", "menuNone"}) {
            if (s.find<QAction>(name)->isChecked()) {
                out << s.find<QAction>(name);
            }
        }
        return out;
    }
    // The whole preferences file, read after a change to see which bytes were saved.
    static std::string prefsFile(MainScreen& s) {
        return quenta::ReadWholeFile(quenta::PrefsFilePath(s.context.dataFolder));
    }

private slots:
    // For background 1 at 632x356, rows 177 and 178 share the centre colour and rows 0 and 355
    // share the edge colour, so the gradient mirrors about the middle. PaintBackground returns
    // false for background 0.
    void denimGradientRows() {
        QImage picture(632, 356, QImage::Format_RGB32);
        QVERIFY(PaintBackground(picture, 1));
        const auto at = [&](int row) { return QColor(picture.pixel(300, row)); };
        QCOMPARE(at(177), QColor(0, 144, 176));
        QCOMPARE(at(178), QColor(0, 144, 176));
        QCOMPARE(at(0), QColor(0, 17, 49));
        QCOMPARE(at(355), QColor(0, 17, 49));
        QVERIFY(!PaintBackground(picture, 0));
        // An odd height leaves the bottom row as it was.
        QImage odd(10, 7, QImage::Format_RGB32);
        odd.fill(Qt::magenta);
        // With height 7, row 2 comes out as a centre row, and background 7 is Plum.
        PaintBackground(odd, 7);
        QCOMPARE(QColor(odd.pixel(5, 6)), QColor(Qt::magenta));
        QCOMPARE(QColor(odd.pixel(5, 2)), QColor(209, 122, 179)); // Plum's centre
    }

    void gradientTable() {
        // Background 4 is the coffee entry, the same number the menu saves for it in the test
        // below.
        const GradientChannels coffee = GradientColors(4);
        QCOMPARE(coffee.redCentre, 252);
        QCOMPARE(coffee.blueFallOff, 165);
        QCOMPARE(GradientColors(4 + 128).redCentre, 252); // only the low seven bits count
        QCOMPARE(GradientColors(9).greenCentre, 0);
        QCOMPARE(GradientColors(0).greenFallOff, 0);
    }

    void shadeRunsFromBrightToDark() {
        QImage picture(4, 10, QImage::Format_RGB32);
        PaintShade(false, picture, QColor(100, 200, 40));
        // Bright end 135/270/54 scaled so that the largest is 255; dark end 40/80/16.
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(127, 255, 51));
        // Row 9 of 10 lies 9/10 of the way from bright to dark, with integer division: red 127 -
        // 783/10 = 49, green 255 - 1575/10 = 98, blue 51 - 315/10 = 20.
        QCOMPARE(QColor(picture.pixel(0, 9)),
                 QColor(127 - 87 * 9 / 10, 255 - 175 * 9 / 10, 51 - 35 * 9 / 10));
        // true reverses the direction, so the bright end lands on the bottom row.
        PaintShade(true, picture, QColor(100, 200, 40));
        QCOMPARE(QColor(picture.pixel(0, 9)), QColor(127, 255, 51));
    }

    void screenBackgroundFillsFromTheMiddle() {
        // In a 20x100 area with background 6, rows 49 and 50 both hold the centre colour. Row 0,
        // 49 rows out, has green and blue each lowered by 6272/50 = 125, giving 51 and 19.
        QImage area(20, 100, QImage::Format_RGB32);
        QPainter painter(&area);
        PaintScreenBackground(painter, area.size(), 6);
        // The painter is ended before the pixels are read, so all drawing is finished.
        painter.end();
        QCOMPARE(QColor(area.pixel(3, 49)), QColor(0, 176, 144));
        QCOMPARE(QColor(area.pixel(3, 50)), QColor(0, 176, 144));
        QCOMPARE(QColor(area.pixel(3, 0)), QColor(0, 176 - 49 * 128 / 50, 144 - 49 * 128 / 50));
    }

    // Two program starts on one TestEnvironment: the first chooses None and checks the saved file,
    // and the second must come up with None still chosen.
    void noneIsRememberedAcrossARestart() {
        TestEnvironment env;
        {
            ScriptedDialogs dialogs;
            PlannerContext context;
            InitialiseContext(context);
            TMainForm form(context);
            auto* picture = form.findChild<QLabel*>("imgBackground");
            form.show();
            QVERIFY(picture->isVisible()); // Denim on a deep-colour screen
            QCOMPARE(context.g.Background, std::uint8_t{1});
            form.findChild<QAction*>("menuNone")->trigger();
            QVERIFY(!picture->isVisible());
            const std::string file =
                quenta::ReadWholeFile(quenta::PrefsFilePath(context.dataFolder));
            // The file's length and its first two bytes are checked; byte 1 holds the background
            // number, 0 for None.
            QCOMPARE(file.size(), std::size_t{11});
            QCOMPARE(int(std::uint8_t(file[0])), 26);
            QCOMPARE(int(std::uint8_t(file[1])), 0);
        }
        // Everything from the first start was destroyed with the block above, so this form knows
        // only what was saved.
        ScriptedDialogs dialogs;
        PlannerContext context;
        InitialiseContext(context);
        TMainForm form(context);
        form.show();
        QVERIFY(!form.findChild<QLabel*>("imgBackground")->isVisible());
        QVERIFY(form.findChild<QAction*>("menuNone")->isChecked());
        QVERIFY(!form.findChild<QAction*>("menuDenim")->isChecked());
    }

    void exactlyOneBackgroundChecked() {
        MainScreen s;
        QCOMPARE(checkedBackgrounds(s), QList<QAction*>{s.find<QAction>("menuDenim")});
        s.find<QAction>("menuCoffee")->trigger();
        QCOMPARE(checkedBackgrounds(s), QList<QAction*>{s.find<QAction>("menuCoffee")});
        // The saved byte 1 is then 4, the coffee entry's number.
        s.find<QAction>("menuCoffee")->trigger(); // choosing it again keeps it chosen
        QCOMPARE(checkedBackgrounds(s), QList<QAction*>{s.find<QAction>("menuCoffee")});
        QCOMPARE(int(std::uint8_t(prefsFile(s)[1])), 4);
    }

    // Pledge and creditor are entered in dollars and then the sign is switched. The amounts keep
    // their values and only the sign changes. Byte 2 of the preferences file is 1 for pound and 0
    // for dollar.
    void poundSignKeepsTheAmounts() {
        MainScreen s;
        s.dialogs->answerText("120");
        s.find<QPushButton>("btnPledgeMoney")->click();
        AddThroughDialog(s, {"Visa", 18, 1234.5, 40});
        s.find<QAction>("menuPoundSign")->trigger();
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("\u00A3120"));
        QCOMPARE(s.find<QLabel>("lblTotalBalance")->text(), QStringLiteral("\u00A31,234.50 "));
        QCOMPARE(s.find<QLabel>("lblTotalPayment")->text(), QStringLiteral("\u00A340.00 "));
        QVERIFY(s.find<QAction>("menuPoundSign")->isChecked());
        QVERIFY(!s.find<QAction>("menuDollarSign")->isChecked());
        QCOMPARE(int(prefsFile(s)[2]), 1);
        s.find<QAction>("menuDollarSign")->trigger();
        QCOMPARE(s.find<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$120"));
        QCOMPARE(int(prefsFile(s)[2]), 0);
    }

    void alwaysViewClientInfoIsSavedAtOnce() {
        MainScreen s;
        // The option is written to byte 3 at each toggle; it starts on.
        QVERIFY(s.context.g.ViewClientInfoOnPrint); // on in a new preferences file
        s.find<QAction>("menuViewClientInfo")->trigger();
        QVERIFY(!s.context.g.ViewClientInfoOnPrint);
        QVERIFY(!s.find<QAction>("menuViewClientInfo")->isChecked());
        QCOMPARE(int(prefsFile(s)[3]), 0);
        s.find<QAction>("menuViewClientInfo")->trigger();
        QCOMPARE(int(prefsFile(s)[3]), 1);
    }

    // The FAQ entry and the social-page entry open the same URL and online help a different one,
    // so three triggers give three opened URLs.
    void helpPages() {
        MainScreen s;
        s.find<QAction>("menuFaq")->trigger();
        s.find<QAction>("menuFacebook")->trigger();
        s.find<QAction>("menuOnlineHelp")->trigger();
        const QStringList urls = s.dialogs->openedUrls();
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls[0], urls[1]);
        QVERIFY(urls[2] != urls[0]);
        // A page no browser takes is reported.
        s.dialogs->urlOpens = false;
        // OK is queued for the message that reports the failed open.
        s.dialogs->answerButton(platform::ButtonOk);
        s.find<QAction>("menuOnlineHelp")->trigger();
        QCOMPARE(s.dialogs->messageTexts().size(), 1);
    }

    void helpKeyOpensTheGuide() {
        MainScreen s;
        // With no guide file present, F1 gives one message naming the guide file.
        s.dialogs->answerButton(platform::ButtonOk); // no guide beside the test program
        QTest::keyClick(s.find<QPushButton>("btnAdd"), Qt::Key_F1);
        QCOMPARE(s.dialogs->messageTexts().size(), 1);
        QVERIFY(s.dialogs->messageTexts()[0].contains("tavixpro.html"));
    }

    void helpKeyTellsWhenNoBrowserTookTheGuide() {
        const GuideBesideTheProgram guide; // that no browser opens
        MainScreen s;
        s.dialogs->urlOpens = false;
        s.dialogs->answerButton(platform::ButtonOk);
        QTest::keyClick(s.find<QPushButton>("btnAdd"), Qt::Key_F1);
        QCOMPARE(s.dialogs->openedUrls().size(), 1);
        // The message quotes the guide path in the platform's native separators.
        QCOMPARE(s.dialogs->messageTexts(),
                 QStringList{QDir::toNativeSeparators(HelpFilePath()) +
                             " could not be opened: no web browser took it."});
    }

    // F1 in a dialog opens the guide at the dialog's own section.
    void helpKeyInADialogOpensItsSection() {
        // The guide is placed so that F1 in the dialog leads to an opened URL.
        const GuideBesideTheProgram guide;
        MainScreen s;
        // Runs inside the creditor dialog that Add opens: F1 there, then Space on Cancel to close
        // it, so click() can return.
        OnNextModal([](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_F1);
            QTest::keyClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::Key_Space);
        });
        s.find<QPushButton>("btnAdd")->click();
        QCOMPARE(s.dialogs->openedUrls().size(), 1);
        QVERIFY2(s.dialogs->openedUrls()[0].endsWith("tavixpro.html#creditor"),
                 qPrintable(s.dialogs->openedUrls()[0]));
    }

    void addressesComeFromPathsIni() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        PlannerContext context;
        InitialiseContext(context);
        // paths.ini is written before the form is built, and it supplies both the current folder
        // and the online help address.
        quenta::WriteFileAtomically(context.dataFolder / "paths.ini",
                                    "[Folders]\r\nCurrentDir=/tmp\r\n[Web]\r\n"
                                    "OnlineHelp=https://help.example/guide\r\n");
        TMainForm form(context);
        form.findChild<QAction*>("menuOnlineHelp")->trigger();
        QCOMPARE(dialogs->openedUrls(), QStringList{"https://help.example/guide"});
        QCOMPARE(context.g.CurrentDir, std::string("/tmp"));
    }

    void aboutBox() {
        MainScreen s;
        QStringList texts;
        QString title;
        // The dialog's texts are read inside the callback while it is still shown, before OK
        // closes it.
        OnNextModal([&](QWidget* d) {
            title = d->windowTitle();
            texts << d->findChild<QLabel*>("lblProductName")->text()
                  << d->findChild<QLabel*>("lblVersion")->text()
                  << d->findChild<QPushButton*>("btnOk")->text();
            d->findChild<QPushButton*>("btnOk")->click();
        });
        s.find<QAction>("menuAbout")->trigger();
        QCOMPARE(title, QStringLiteral("About"));
        QCOMPARE(texts, (QStringList{"Quenta Pro",
                                     QStringLiteral("Version ") + quenta::kProgramVersion, "Ok"}));
    }
};

QTEST_MAIN(LookAndHelpTest)
#include "LookAndHelpTest.moc"
