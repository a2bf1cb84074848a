// The Report Builder dialog and the personal message editor, driven through their widgets with
// scripted dialogs.
#include "core/files/AppPaths.h"
#include "core/files/FileIo.h"
#include "platform/ScriptedDialogService.h"
#include "platform/WebPages.h"
#include "platform/report/ReportTypes.h"
#include "report-builder/ColorSwatch.h"
#include "report-builder/MessageEditorDialog.h"
#include "report-builder/MessageTextEdit.h"
#include "report-builder/ReportBuilderDialog.h"
#include "report-builder/SampleReports.h"
#include "report-common/PreviewWindow.h"
#include "tests/gui/AccessibleNames.h"
#include "tests/gui/ModalDialogs.h"

#include <QtTest>

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <functional>

using namespace quenta;
using namespace quenta::reports;
namespace fs = std::filesystem;

namespace {

// Types characters a US keyboard may not have, one key event each.
void TypeText(QWidget* widget, const QString& text) {
    // Sends only KeyPress events with Key_unknown and the character as text, so the widget gets
    // characters that keyClicks cannot produce from a key code. No release events follow.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The pages of the next preview window, which is then closed.
void OnNextPreview(platform::report::DisplayList* pages) {
    // Called before the View click so the polling is already running when the preview appears.
    // Parented to qApp, the timer checks every 5 ms and acts only on a visible TfrmPreview whose
    // job has finished.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    // Once a finished preview is found the timer stops and deletes itself, the pages are copied
    // out, and the preview is closed with its sbExit button, so only the next preview is handled.
    QObject::connect(timer, &QTimer::timeout, [timer, pages] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<TfrmPreview*>(w);
            if (preview && preview->isVisible() && preview->job() &&
                preview->job()->state() == platform::report::PrintJob::State::Finished) {
                timer->stop();
                timer->deleteLater();
                *pages = preview->job()->pages();
                preview->findChild<QToolButton*>(QStringLiteral("sbExit"))->click();
                return;
            }
        }
    });
    timer->start();
}

} // namespace

// init gives each test a fresh ScriptedDialogService and an empty data folder. cleanup fails the
// test when the scripted service recorded problems, then puts back the service that was installed
// before.
class ReportBuilderTest : public QObject {
    Q_OBJECT
    platform::ScriptedDialogService* dialogs_ = nullptr;
    // The service that was installed before init; cleanup reinstalls it.
    std::unique_ptr<platform::DialogService> previous_;
    // The data folder, wiped and recreated before each test, so checks such as fs::is_empty start
    // clean.
    fs::path folder_;

    // Ends the whole run with qFatal instead of returning null, so callers can use the result
    // directly.
    template <class T> static T* find(QWidget* parent, const char* name) {
        auto* w = parent->findChild<T*>(QString::fromLatin1(name));
        if (!w) {
            qFatal("no control %s", name);
        }
        return w;
    }

    // Each test builds its own model over RptGlobs() and the test folder, and opens it before any
    // dialog is built on it.
    std::unique_ptr<SettingsEditModel> openModel() {
        auto model = std::make_unique<SettingsEditModel>(RptGlobs(), folder_);
        model->Open();
        return model;
    }

private slots:
    void init() {
        auto service = std::make_unique<platform::ScriptedDialogService>();
        dialogs_ = service.get();
        // The unique_ptr moves into InstallDialogService, so dialogs_ is only a raw view of the
        // service. It stays usable until cleanup installs the old service again.
        previous_ = platform::InstallDialogService(std::move(service));
        folder_ = DataFolder();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ResetReportGlobals();
        SetSampleCurrencySymbol("$");
    }
    void cleanup() {
        // Each problem the scripted service recorded during the test is listed, one per line, in
        // the failure message.
        QVERIFY2(dialogs_->problems().isEmpty(), qPrintable(dialogs_->problems().join('\n')));
        platform::InstallDialogService(std::move(previous_));
    }

    // What a screen reader hears: every field and list named by its caption, every button named.
    void everyControlHasAName() {
        // The builder and the message editor are checked separately; an empty list means every
        // control has a name.
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        TfrmEditMessage editor(std::string("Dear <CLIENT_FIRST_NAME>"), "$");
        QCOMPARE(ControlsWithoutAccessibleName(&dialog), QStringList());
        QCOMPARE(ControlsWithoutAccessibleName(&editor), QStringList());
    }

    // The pictures of the two View buttons are drawn for high-density screens too.
    void viewButtonPicturesAreSharpAtTwiceTheDensity() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        // The two names differ in case as written; find matches object names exactly.
        for (const char* name : {"BtnView01", "btnView02"}) {
            QVERIFY(
                find<QPushButton>(&dialog, name)->icon().availableSizes().contains(QSize(48, 48)));
        }
    }

    // These are the defaults shown with an empty data folder, together with the dialog's fixed
    // size.
    void controlsShowTheSettings() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report Builder"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(find<QRadioButton>(&dialog, "ShadingGreen")->isChecked());
        QCOMPARE(dialog.focusWidget(), find<QRadioButton>(&dialog, "ShadingGreen"));
        QVERIFY(find<QRadioButton>(&dialog, "GraphDefault")->isChecked());
        QCOMPARE(find<ColorSwatch>(&dialog, "PanelGray")->winColor(), kLightGray);
        QCOMPARE(find<ColorSwatch>(&dialog, "GraphAccel2")->winColor(), kDefaultAccelColor);
        QCOMPARE(find<QLineEdit>(&dialog, "BLText")->text(),
                 QStringLiteral("This report prepared by:"));
        QCOMPARE(find<QLineEdit>(&dialog, "FL1Text")->text(), QStringLiteral("Quenta Pro"));
        QVERIFY(find<QLineEdit>(&dialog, "FR4Text")->isEnabled());
        QVERIFY(!find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        QVERIFY(find<QPlainTextEdit>(&dialog, "MemoMsg")
                    ->toPlainText()
                    .startsWith(QStringLiteral("<CLIENT_FIRST_NAME>, if you put")));
        // The message field opens with its caret at the start.
        QCOMPARE(find<QPlainTextEdit>(&dialog, "MemoMsg")->textCursor().position(), 0);
        QCOMPARE(find<QWidget>(&dialog, "ShadingCustom")->toolTip(),
                 QStringLiteral("Use custome shade color"));

        // Opening and closing asks nothing and writes nothing.
        find<QPushButton>(&dialog, "BtnExit")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialogs_->calls().empty());
        // Nothing was saved, so the folder init left empty is still empty.
        QVERIFY(fs::is_empty(folder_));
    }

    // A screen reader hears each swatch by what its colour is for and by the colour, which the
    // name follows when the colour is changed.
    void swatchesAreNamedByPurposeAndColour() {
        // heard returns the accessible Name that a screen reader would read for a swatch.
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        const auto heard = [&dialog](const char* name) {
            return QAccessible::queryAccessibleInterface(find<ColorSwatch>(&dialog, name))
                ->text(QAccessible::Name);
        };
        QStringList names;
        for (ColorSwatch* swatch : dialog.findChildren<ColorSwatch*>()) {
            const QString name = heard(qPrintable(swatch->objectName()));
            const QString colour =
                platform::report::FromWinColor(swatch->winColor()).name().toUpper();
            // Each name is a purpose, then ': ', then the colour as upper-case #RRGGBB. The suffix
            // alone is 2 + 7 = 9 characters, so size > 9 rules out an empty purpose.
            QVERIFY2(name.endsWith(QStringLiteral(": ") + colour) && name.size() > 9,
                     qPrintable(name));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
        // Nine swatches, each with a different name.
        QCOMPARE(names.size(), 9);
        QCOMPARE(heard("PanelGreen"), QStringLiteral("Light Green shading color: #D4FFD4"));
        QCOMPARE(heard("PanelGray"), QStringLiteral("Light Gray shading color: #E4E4E4"));
        QCOMPARE(heard("GraphNorm1"), QStringLiteral("Normal Method default color: #687984"));
        QCOMPARE(heard("GraphNorm2"), QStringLiteral("Normal Method custom color: #687984"));

        // answerColor sets the colour the next colour dialog returns. A single click on a graph
        // swatch opens that dialog.
        dialogs_->answerColor(QColor(0x84, 0x79, 0xC8));
        QTest::mouseClick(find<ColorSwatch>(&dialog, "GraphNorm2"), Qt::LeftButton);
        QCOMPARE(heard("GraphNorm2"), QStringLiteral("Normal Method custom color: #8479C8"));
        dialogs_->answerColor(QColor(1, 2, 3));
        // The shading swatch is opened by a double click here.
        QTest::mouseDClick(find<ColorSwatch>(&dialog, "PanelCustom"), Qt::LeftButton);
        QCOMPARE(heard("PanelCustom"), QStringLiteral("Custom shading color: #010203"));
        // Changing a custom swatch leaves the name of its default partner unchanged.
        QCOMPARE(heard("GraphNorm1"), QStringLiteral("Normal Method default color: #687984"));
    }

    void shadingAndColourDialogs() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        auto* custom = find<ColorSwatch>(&dialog, "PanelCustom");
        // Light Green chosen: a new custom colour changes only the custom colour.
        dialogs_->answerColor(QColor(10, 20, 30));
        QTest::mouseDClick(custom, Qt::LeftButton);
        // winColor keeps red in the low byte: 10 | 20 << 8 | 30 << 16 = 10 + 5120 + 1966080 =
        // 1971210.
        QCOMPARE(custom->winColor(), 10 | 20 << 8 | 30 << 16);
        // Custom shading is not selected, so the setting still holds Light Green.
        QCOMPARE(RptGlobs().Settings.ShadeColor, kLightGreen);
        QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());

        find<QRadioButton>(&dialog, "ShadingCustom")->click();
        // Selecting custom shading copies the swatch colour into ShadeColor.
        QCOMPARE(RptGlobs().Settings.ShadeColor, 10 | 20 << 8 | 30 << 16);
        dialogs_->answerColor(QColor(200, 0, 0));
        custom->setFocus();
        QTest::keyClick(custom, Qt::Key_Space); // the keyboard opens it too
        // Red 200 with green and blue 0 packs to 200.
        QCOMPARE(RptGlobs().Settings.ShadeColor, 200);
        // The colour dialog was started with the previous custom colour.
        QCOMPARE(dialogs_->callsOf(platform::DialogCall::Kind::Color).back().color,
                 QColor(10, 20, 30));
        // A cancelled colour dialog changes nothing, so 200 stays.
        dialogs_->answerCancel();
        QTest::mouseDClick(custom, Qt::LeftButton);
        QCOMPARE(RptGlobs().Settings.CustomShadeColor, 200);

        // Graph colours: a custom swatch under the default choice does not take effect.
        auto* wealth = find<ColorSwatch>(&dialog, "GraphWealth2");
        dialogs_->answerColor(QColor(0, 0, 255));
        QTest::mouseClick(wealth, Qt::LeftButton);
        // Blue 255 packs into the third byte, giving 0xFF0000.
        QCOMPARE(wealth->winColor(), 0xFF0000);
        // Under the default graph choice the custom swatch does not reach the setting.
        QCOMPARE(RptGlobs().Settings.WealthColor, kDefaultWealthColor);
        find<QRadioButton>(&dialog, "GraphCustom")->click();
        QCOMPARE(RptGlobs().Settings.WealthColor, 0xFF0000);
        QCOMPARE(RptGlobs().Settings.CustomGraphOn, std::uint8_t{1});
        find<QRadioButton>(&dialog, "GraphDefault")->click();
        QCOMPARE(RptGlobs().Settings.WealthColor, kDefaultWealthColor);
        // Going back to the default restores the setting but keeps the custom swatch's colour for
        // later.
        QCOMPARE(wealth->winColor(), 0xFF0000);
    }

    void bottomLineAndFooterStates() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        auto* visible = find<QCheckBox>(&dialog, "BLVisible");
        auto* withText = find<QCheckBox>(&dialog, "BLIncludeText");
        auto* text = find<QLineEdit>(&dialog, "BLText");
        // Hiding the bottom line disables its text options but keeps their values, so BottomTextOn
        // is still 1.
        visible->click();
        QVERIFY(!withText->isEnabled() && !text->isEnabled());
        QVERIFY(withText->isChecked());
        QCOMPARE(RptGlobs().Settings.BottomTextOn, std::uint8_t{1});
        visible->click();
        QVERIFY(withText->isEnabled() && text->isEnabled());
        withText->click();
        QVERIFY(!text->isEnabled());
        // Showing the line again enables the text field only if include-text is checked, and it
        // was unchecked above.
        visible->click();
        visible->click();
        QVERIFY(!text->isEnabled());

        find<QCheckBox>(&dialog, "FL3Visible")->click();
        QVERIFY(!find<QLineEdit>(&dialog, "FL3Text")->isEnabled());
        // Index 2 is the third left footer line, FL3.
        QCOMPARE(RptGlobs().Settings.LeftFooterOn[2], std::uint8_t{0});

        // Double click selects the whole text; typing replaces it, cut to 255 characters.
        auto* right2 = find<QLineEdit>(&dialog, "FR2Text");
        // A double click selects the whole text, so the keyClicks that follow replace it.
        QTest::mouseDClick(right2, Qt::LeftButton);
        QCOMPARE(right2->selectedText(), right2->text());
        QTest::keyClicks(right2, QStringLiteral("Call 555-0100"));
        QCOMPARE(RptGlobs().Settings.RightFooterText[1], std::string("Call 555-0100"));

        // Only what the settings file can hold is taken.
        TypeText(right2, QStringLiteral(" \u20AC\u4E2D"));
        // The euro sign, which is in Windows-1252, is kept; the CJK character, which is not, is
        // dropped.
        QCOMPARE(right2->text(), QStringLiteral("Call 555-0100 \u20AC"));
        // 300 characters are cut to 255 in the stored setting.
        right2->setText(QString(300, QLatin1Char('x')));
        QCOMPARE(RptGlobs().Settings.RightFooterText[1].size(), std::size_t{255});
    }

    void keyboard() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        // Tab reaches every control that takes input, swatches included.
        QStringList chain;
        // Walks the focus chain once round from ShadingGreen, collecting only widgets that accept
        // Tab focus.
        QWidget* w = find<QWidget>(&dialog, "ShadingGreen");
        do {
            if (w->focusPolicy() & Qt::TabFocus) {
                chain << w->objectName();
            }
            w = w->nextInFocusChain();
        } while (w != find<QWidget>(&dialog, "ShadingGreen"));
        for (const char* name : {"PanelCustom", "BLText", "FL1Visible", "FR4Text", "GraphNorm2",
                                 "GraphCustom", "btnView02", "MemoMsg", "BtnSave", "BtnExit"}) {
            QVERIFY2(chain.contains(QString::fromLatin1(name)), name);
        }
        // In the same row the left footer field comes before the right one.
        QVERIFY(chain.indexOf(QStringLiteral("FL1Text")) <
                chain.indexOf(QStringLiteral("FR1Text")));

        // Enter in a text field sets nothing off; on a focused button it presses it.
        auto* text = find<QLineEdit>(&dialog, "FL4Text");
        QTest::keyClicks(text, QStringLiteral("Suite 5"));
        // Return in a line edit leaves the dialog open.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        auto* save = find<QPushButton>(&dialog, "BtnSave");
        QVERIFY(save->isEnabled());
        save->setFocus();
        // Return on the focused Save button saves, which disables Save again.
        QTest::keyClick(save, Qt::Key_Return);
        QVERIFY(!save->isEnabled());
        // Reads the saved file back into a fresh ReportGlobals; index 3 of the left footer texts
        // belongs to FL4Text.
        ReportGlobals saved;
        LoadReportSettings(saved, folder_);
        QCOMPARE(saved.Settings.LeftFooterText[3], std::string("Suite 5"));
    }

    void closeQuestion() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        find<QRadioButton>(&dialog, "ShadingNone")->click();

        // Escape raises the save question, and the scripted Cancel keeps the dialog open with the
        // change unsaved. One beep is recorded.
        dialogs_->answerButton(platform::ButtonCancel);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        QCOMPARE(dialogs_->beeps(), 1);
        const auto question = dialogs_->callsOf(platform::DialogCall::Kind::Message).back();
        QCOMPARE(question.text, QStringLiteral("Changes have been made to the report "
                                               "settings.\n\nDo you wish to save these changes?"));
        QCOMPARE(question.messageKind, platform::MessageKind::Confirmation);
        QCOMPARE(question.buttons,
                 platform::ButtonYes | platform::ButtonNo | platform::ButtonCancel);
        QVERIFY(fs::is_empty(folder_));

        // Yes with a file that cannot be written: the error names it and the dialog stays.
        fs::create_directory(folder_ / "tavixrpt.prf");
        // A directory with the settings file's name makes the save fail. Yes answers the question
        // and Ok the error message that follows.
        dialogs_->answerButton(platform::ButtonYes);
        dialogs_->answerButton(platform::ButtonOk);
        find<QPushButton>(&dialog, "BtnExit")->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        QVERIFY(dialogs_->messageTexts().back().contains(QStringLiteral("tavixrpt.prf")));
        fs::remove(folder_ / "tavixrpt.prf");

        // Yes now saves and closes; ShadingNone is stored as kWhite.
        dialogs_->answerButton(platform::ButtonYes);
        find<QPushButton>(&dialog, "BtnExit")->click();
        QVERIFY(!dialog.isVisible());
        ReportGlobals saved;
        LoadReportSettings(saved, folder_);
        QCOMPARE(saved.Settings.ShadeColor, kWhite);

        // No closes without saving; the change stays in memory only.
        auto again = openModel();
        TfrmRptBuildPro second(*again, "$");
        second.show();
        find<QRadioButton>(&second, "ShadingGray")->click();
        // No closes the second dialog. RptGlobs keeps the gray shading, but the file still holds
        // kWhite.
        dialogs_->answerButton(platform::ButtonNo);
        second.close();
        QVERIFY(!second.isVisible());
        QCOMPARE(RptGlobs().Settings.ShadeColor, kLightGray);
        LoadReportSettings(saved, folder_);
        QCOMPARE(saved.Settings.ShadeColor, kWhite);
    }

    // Every kind of control is moved off its default and saved with a pound sign currency. Globals
    // are then reset and a fresh model is opened to check that each value came back from the file.
    void everyControlRoundTrips() {
        {
            auto model = openModel();
            TfrmRptBuildPro dialog(*model, "\u00A3");
            dialog.show();
            dialogs_->answerColor(QColor(1, 2, 3));
            QTest::mouseDClick(find<ColorSwatch>(&dialog, "PanelCustom"), Qt::LeftButton);
            find<QRadioButton>(&dialog, "ShadingCustom")->click();
            int n = 0;
            for (const char* swatch : {"GraphNorm2", "GraphAccel2", "GraphWealth2"}) {
                // n rises before it is used, giving red 10, 20 and 30 for the three graph
                // swatches, so AccelColor reads back 20 and WealthColor 30.
                dialogs_->answerColor(QColor(10 * ++n, 0, 0));
                QTest::mouseClick(find<ColorSwatch>(&dialog, swatch), Qt::LeftButton);
            }
            find<QRadioButton>(&dialog, "GraphCustom")->click();
            // Include-text is unchecked while still enabled, and the line is hidden afterwards, so
            // both boxes come back unchecked and the include box disabled.
            find<QCheckBox>(&dialog, "BLIncludeText")->click();
            find<QCheckBox>(&dialog, "BLVisible")->click();
            // Toggles FL1, FL4, FR2 and FR3 from their defaults. The arrays expected after the
            // reload are left {0,1,1,0} and right {1,0,0,1}.
            for (const char* box : {"FL1Visible", "FL4Visible", "FR2Visible", "FR3Visible"}) {
                find<QCheckBox>(&dialog, box)->click();
            }
            // Every line edit gets its own object name plus an é, so fields mixed up or wrongly
            // encoded would show after the reload.
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
                edit->setText(edit->objectName() + QStringLiteral(" \u00E9"));
            }
            QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());
            find<QPushButton>(&dialog, "BtnSave")->click();
            QVERIFY(!find<QPushButton>(&dialog, "BtnSave")->isEnabled());
            find<QPushButton>(&dialog, "BtnExit")->click();
            QVERIFY(!dialog.isVisible());
        }
        // Clearing the globals forces the values to come from the saved file.
        ResetReportGlobals(); // as after a restart
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        QVERIFY(find<QRadioButton>(&dialog, "ShadingCustom")->isChecked());
        QCOMPARE(RptGlobs().Settings.ShadeColor, 1 | 2 << 8 | 3 << 16);
        QVERIFY(find<QRadioButton>(&dialog, "GraphCustom")->isChecked());
        QCOMPARE(find<ColorSwatch>(&dialog, "GraphWealth2")->winColor(), 30);
        QCOMPARE(RptGlobs().Settings.AccelColor, 20);
        QVERIFY(!find<QCheckBox>(&dialog, "BLVisible")->isChecked());
        QVERIFY(!find<QCheckBox>(&dialog, "BLIncludeText")->isChecked());
        QVERIFY(!find<QCheckBox>(&dialog, "BLIncludeText")->isEnabled());
        QCOMPARE(RptGlobs().Settings.LeftFooterOn, (std::array<std::uint8_t, 4>{0, 1, 1, 0}));
        QCOMPARE(RptGlobs().Settings.RightFooterOn, (std::array<std::uint8_t, 4>{1, 0, 0, 1}));
        QVERIFY(!find<QLineEdit>(&dialog, "FR3Text")->isEnabled());
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            QCOMPARE(edit->text(), edit->objectName() + QStringLiteral(" \u00E9"));
        }
        QVERIFY(!find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        find<QPushButton>(&dialog, "BtnExit")->click();
        // The values match the file, so Exit asks nothing.
        QVERIFY(dialogs_->messageTexts().isEmpty());
    }

    void messageEditor() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "\u00A3");
        dialog.show();
        auto* memo = find<QPlainTextEdit>(&dialog, "MemoMsg");

        // Ignore after typing keeps everything as it was.
        OnNextModal([](QWidget* editor) {
            // The editor has a fixed title and size, and the label reads exactly as shown.
            QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Personal Message"));
            QCOMPARE(editor->size(), QSize(600, 393));
            QCOMPARE(find<QLabel>(editor, "Label2")->text(),
                     QStringLiteral("Type your personal message below. To include substituion tags "
                                    "simply place the cursor where you want and click on a tag "
                                    "from the list. A sample of the actual message is displayed "
                                    "above. "));
            // The sample and the tag list are skipped by Tab.
            QVERIFY(!(find<QWidget>(editor, "Memo2")->focusPolicy() & Qt::TabFocus));
            QVERIFY(!(find<QWidget>(editor, "ListBox1")->focusPolicy() & Qt::TabFocus));
            QTest::keyClicks(find<QPlainTextEdit>(editor, "Memo1"), QStringLiteral("xyz"));
            find<QPushButton>(editor, "BtnIgnore")->click();
        });
        // Ignore keeps the old message and leaves Save disabled, and focus returns to BtnEditMsg.
        find<QPushButton>(&dialog, "BtnEditMsg")->click();
        QVERIFY(!find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        QCOMPARE(RptGlobs().PersonalMessage, std::string(kDefaultPersonalMessage));
        QCOMPARE(dialog.focusWidget(), find<QPushButton>(&dialog, "BtnEditMsg"));

        // Accept without typing reports no change.
        OnNextModal([](QWidget* editor) { find<QPushButton>(editor, "BtnAccept")->click(); });
        // A double click on the memo's viewport opens the editor as well.
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
        QVERIFY(!find<QPushButton>(&dialog, "BtnSave")->isEnabled());

        // A new message: typed, a tag inserted at the caret, a second line.
        QString sample;
        OnNextModal([&sample](QWidget* editor) {
            auto* edit = find<QPlainTextEdit>(editor, "Memo1");
            QCOMPARE(editor->focusWidget(), edit);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Dear , you save "));
            QTextCursor cursor = edit->textCursor();
            // Position 5 is just after "Dear ", before the comma, where the first tag goes.
            cursor.setPosition(5);
            edit->setTextCursor(cursor);
            auto* tags = find<QListWidget>(editor, "ListBox1");
            QCOMPARE(tags->count(), 14);
            QCOMPARE(tags->item(0)->text(), QStringLiteral("<CLIENT_FIRST_NAME>"));
            // itemClicked is emitted directly, as a mouse click on the item would; focus has to go
            // back to the memo.
            tags->itemClicked(tags->item(0));
            QCOMPARE(editor->focusWidget(), edit);
            edit->moveCursor(QTextCursor::End);
            // The caret is at the end, so this tag is appended.
            tags->itemClicked(
                tags->findItems(QStringLiteral("<LOSS_PER_YEAR>"), Qt::MatchExactly)[0]);
            // Return adds a line break, which the stored message keeps as CRLF.
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, QStringLiteral("a year."));
            sample = find<QPlainTextEdit>(editor, "Memo2")->toPlainText();
            find<QPushButton>(editor, "BtnAccept")->click();
        });
        find<QPushButton>(&dialog, "BtnEditMsg")->click();
        // The sample fills the tags with sample values in the dialog's currency: John and
        // £3,790.92.
        QCOMPARE(sample, QStringLiteral("Dear John, you save \u00A33,790.92a year."));
        // The stored message uses \r\n, while the memo shows a plain \n.
        QCOMPARE(RptGlobs().PersonalMessage,
                 std::string("Dear <CLIENT_FIRST_NAME>, you save <LOSS_PER_YEAR>\r\na year."));
        QCOMPARE(memo->toPlainText(),
                 QStringLiteral("Dear <CLIENT_FIRST_NAME>, you save <LOSS_PER_YEAR>\na year."));
        QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());
    }

    // The tag list, which Tab skips, is reached by its caption's access key, the only Alt+T of
    // the window; Enter there inserts the current tag.
    void tagListHasAnAccessKey() {
        TfrmEditMessage editor(std::string("Dear"), "$");
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        auto* tags = find<QListWidget>(&editor, "ListBox1");
        auto* memo = find<QPlainTextEdit>(&editor, "Memo1");
        // Label3's buddy is the tag list, so its access key moves focus there.
        QCOMPARE(find<QLabel>(&editor, "Label3")->buddy(), tags);
        QStringList keys;
        for (QLabel* label : editor.findChildren<QLabel*>()) {
            if (label->buddy()) {
                keys << QKeySequence::mnemonic(label->text()).toString();
            }
        }
        for (QAbstractButton* button : editor.findChildren<QAbstractButton*>()) {
            keys << QKeySequence::mnemonic(button->text()).toString();
        }
        // Alt+T is counted over labels with buddies and over all buttons, and must appear exactly
        // once so the key is unambiguous.
        QCOMPARE(keys.count(QStringLiteral("Alt+T")), 1);

        QCOMPARE(editor.focusWidget(), memo);
        // Alt+T moves focus from the memo to the list, starting on its first row.
        QTest::keyClick(&editor, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(editor.focusWidget(), tags);
        QCOMPARE(tags->currentRow(), 0);
        // Down then Return inserts the second tag at the caret, which was at the start, so the tag
        // comes before Dear and focus returns to the memo.
        QTest::keyClick(tags, Qt::Key_Down);
        QTest::keyClick(tags, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), tags->item(1)->text() + QStringLiteral("Dear"));
        QCOMPARE(editor.focusWidget(), memo);
        QVERIFY(!(tags->focusPolicy() & Qt::TabFocus));
    }

    void messageFieldLimit() {
        // 1995 characters start the field near its limit. After b, c, € and d there are 1999
        // stored characters; Return would add two (CR LF) and is refused, 中 is refused, e takes
        // the 2000th place and f does not fit.
        TfrmEditMessage editor(std::string(1995, 'a'), "$");
        auto* edit = find<MessageTextEdit>(&editor, "Memo1");
        edit->moveCursor(QTextCursor::End);
        TypeText(edit, QStringLiteral("bc\u20ACd")); // the euro sign is in Windows-1252
        QTest::keyClick(edit, Qt::Key_Return);       // two characters as stored: refused
        TypeText(edit, QStringLiteral("\u4E2Def"));  // not in Windows-1252, then one fits
        QCOMPARE(edit->toPlainText(), QString(1995, 'a') + QStringLiteral("bc\u20ACde"));
        // The refusals beep, at least twice.
        QVERIFY(dialogs_->beeps() >= 2);
        // insertLimited returns false when the tag does not fit in the full field.
        QVERIFY(!edit->insertLimited(QStringLiteral("<LOSS_PER_YEAR>")));
    }

    void viewShowsUnsavedChanges() {
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "\u00A3");
        dialog.show();
        find<QRadioButton>(&dialog, "ShadingGray")->click();
        find<QCheckBox>(&dialog, "FR1Visible")->click();
        platform::report::DisplayList pages;
        OnNextPreview(&pages);
        find<QPushButton>(&dialog, "BtnView01")->click();
        QCOMPARE(pages.pageCount(), 1);
        // The preview uses the unsaved gray shading: #E4E4E4 is 228, 228, 228.
        QCOMPARE(pages.pages[0].find(QStringLiteral("ThisYearRow1"))->fill, QColor(228, 228, 228));
        // FR1 was hidden, so its footer text is missing from the page.
        QVERIFY(!pages.pages[0].findText(QStringLiteral("RBottom1")));
        QVERIFY(RptGlobs().ReloadBeforeSample);
        QVERIFY(find<QPushButton>(&dialog, "BtnExit")->isEnabled());
        QCOMPARE(dialog.focusWidget(), find<QPushButton>(&dialog, "BtnView01"));

        OnNextPreview(&pages);
        find<QPushButton>(&dialog, "btnView02")->click();
        QVERIFY(pages.pages[0]
                    .findText(QStringLiteral("lblMessage"))
                    ->text.contains(QStringLiteral("\u00A3381,269")));
        // Viewing saves nothing: Save stays enabled and the folder stays empty.
        QVERIFY(find<QPushButton>(&dialog, "BtnSave")->isEnabled());
        QVERIFY(fs::is_empty(folder_));
    }

    void theExportLoadsTheSettingsAndReturnsWhenTheDialogCloses() {
        // The library path comes from TAVIXPRO_LIBRARY, and loading errors are shown in the
        // failure message.
        QLibrary library(QStringLiteral(TAVIXPRO_LIBRARY));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        // The export takes a single currency byte. 0xA3 is the pound sign in Windows-1252, and the
        // sample below shows it as £.
        auto reportBuilder = reinterpret_cast<void (*)(char)>(library.resolve("ReportBuilder"));
        QVERIFY(reportBuilder);
        // The message file ends with CRLF, which the memo shows without a trailing line break.
        WriteFileAtomically(MessageFilePath(folder_), "Hello <LOSS_PER_YEAR>\r\n");
        QString memo;
        QString sample;
        OnNextModal([&](QWidget* builder) {
            QCOMPARE(builder->windowTitle(), QStringLiteral("Report Builder"));
            memo = find<QPlainTextEdit>(builder, "MemoMsg")->toPlainText();
            OnNextModal([&](QWidget* editor) {
                sample = find<QPlainTextEdit>(editor, "Memo2")->toPlainText();
                find<QPushButton>(editor, "BtnIgnore")->click();
                // BtnExit is clicked from a zero timer, so the builder closes only after the
                // editor's Ignore click has been handled and the editor's modal loop has ended.
                QTimer::singleShot(0,
                                   [builder] { find<QPushButton>(builder, "BtnExit")->click(); });
            });
            find<QPushButton>(builder, "BtnEditMsg")->click();
        });
        reportBuilder('\xA3');
        QCOMPARE(memo, QStringLiteral("Hello <LOSS_PER_YEAR>"));
        QCOMPARE(sample, QStringLiteral("Hello \u00A33,790.92"));
        // reportBuilder returned only after the dialog closed; no message box was raised along the
        // way.
        QVERIFY(dialogs_->messageTexts().isEmpty());
    }

    void helpOpensTheGuideAtTheBuilderSection() {
        platform::SetWebPageAddress(
            platform::WebPage::OnlineHelp,
            QUrl::fromLocalFile(QStringLiteral("/opt/guide/tavixpro.html")));
        auto model = openModel();
        TfrmRptBuildPro dialog(*model, "$");
        dialog.show();
        // The Help button and, once the window is active, F1 both open the guide at its
        // #report-builder fragment; the scripted service records both addresses.
        find<QPushButton>(&dialog, "BtnHelp")->click();
        // F1 is sent only after the dialog is active again, because opening the guide may have
        // moved the activation away.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(dialogs_->openedUrls(),
                 QStringList(2, QStringLiteral("file:///opt/guide/tavixpro.html#report-builder")));
    }
};

QTEST_MAIN(ReportBuilderTest)
#include "ReportBuilderTest.moc"
