/*
 * Runs the Report Builder over a SettingsEditModel held by reference. Each control change calls
 * one model method and then showState, which redraws every check, radio and swatch from the model
 * with signals blocked, so the redraw never re-enters the handlers. Text fields write straight to
 * the model and refresh only the Save button. The message memo goes through the message editor.
 * The View buttons show sample reports, and closing asks about unsaved changes when the model says
 * to.
 */
#include "report-builder/ReportBuilderDialog.h"

#include "report-builder/ColorSwatch.h"
#include "report-builder/DialogKeys.h"
#include "report-builder/MessageEditorDialog.h"
#include "report-builder/SampleReports.h"
#include "report-builder/Win1252Validator.h"
#include "ui_ReportBuilderDialog.h"

#include "platform/DialogService.h"
#include "platform/DrawnIcon.h"
#include "platform/WebPages.h"
#include "platform/report/ReportTypes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>

#include <system_error>

namespace quenta::reports {
using platform::report::FromWinColor;
using platform::report::ToWinColor;

namespace {

// The series order used wherever the three custom graph swatches are filled or connected.
constexpr GraphSeries kSeries[] = {GraphSeries::Norm, GraphSeries::Accel, GraphSeries::Wealth};
constexpr FooterSide kSides[] = {FooterSide::Left, FooterSide::Right};

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The memo shows line breaks as the editor stores them (CR LF).
QString MemoText(const std::string& message) {
    QString text = FromUtf8(message);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// A sheet of paper with a few lines of text, lying or standing: tells the two View buttons
// apart.
QIcon PageIcon(bool landscape) {
    // On a 24-pixel square, a 22x16 sheet for landscape or a 16x22 one for portrait is centred;
    // landscape sits at (1, 4).
    return platform::DrawnIcon(QSize(24, 24), [landscape](QPainter& p) {
        const QSizeF page = landscape ? QSizeF(22, 16) : QSizeF(16, 22);
        const QRectF sheet(QPointF((24 - page.width()) / 2, (24 - page.height()) / 2), page);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        // The half-pixel inset keeps the one-pixel outline on whole pixels inside the sheet.
        p.drawRect(sheet.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(QPen(QColor(90, 130, 180), 1));
        // Rules start 4.5 below the top and stop 2 short of the bottom. The landscape sheet, top 4
        // and bottom 20, gets rules at 8.5, 11.5, 14.5 and 17.5; the portrait one gets six.
        for (qreal y = sheet.top() + 4.5; y < sheet.bottom() - 2; y += 3) {
            p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
        }
    });
}

// The inverse of MemoText: LF goes back to CR LF before the text reaches the model.
std::string FromMemo(const QString& text) {
    QString stored = text;
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return stored.toStdString();
}

} // namespace

TfrmRptBuildPro::TfrmRptBuildPro(SettingsEditModel& model, std::string currencySymbol,
                                 QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfrmRptBuildPro>()), model_(model),
      currencySymbol_(std::move(currencySymbol)) {
    ui_->setupUi(this);
    // A fixed-size dialog without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    SetSampleCurrencySymbol(currencySymbol_);
    NoDefaultButton(*this);
    // F1 opens the user guide at this section (the program's F1 reads the property).
    setProperty("helpSection", QStringLiteral("report-builder"));
    // Controls are filled before connectControls, so loading the values calls no handler.
    FormCreate();
    connectControls();
}

TfrmRptBuildPro::~TfrmRptBuildPro() = default;

QCheckBox* TfrmRptBuildPro::footerCheck(FooterSide side, int line) const {
    const QString name =
        QStringLiteral("F%1%2Visible").arg(side == FooterSide::Left ? 'L' : 'R').arg(line);
    return findChild<QCheckBox*>(name);
}

QLineEdit* TfrmRptBuildPro::textEdit(TextSetting which) const {
    // TextSetting 0 is the bottom-line text field. Values 1 to 4 map to FL1Text to FL4Text and
    // higher ones to FR(i−4)Text; for example 6 gives FR2Text.
    const int i = static_cast<int>(which);
    if (i == 0) {
        return ui_->BLText;
    }
    const QString name =
        QStringLiteral("F%1%2Text").arg(i <= 4 ? 'L' : 'R').arg(i <= 4 ? i : i - 4);
    return findChild<QLineEdit*>(name);
}

ColorSwatch* TfrmRptBuildPro::customGraphSwatch(GraphSeries series) const {
    switch (series) {
    case GraphSeries::Norm:
        return ui_->GraphNorm2;
    case GraphSeries::Accel:
        return ui_->GraphAccel2;
    case GraphSeries::Wealth:
        // Wealth, and any value outside the three, falls through to the wealth swatch, so a widget
        // is always returned.
        break;
    }
    return ui_->GraphWealth2;
}

// Fills the controls from the settings.
void TfrmRptBuildPro::FormCreate() {
    ui_->BtnView01->setIcon(PageIcon(true));
    ui_->btnView02->setIcon(PageIcon(false));
    // The preset swatches get fixed colours; only the custom swatches follow the settings, in
    // showState.
    ui_->PanelGreen->setWinColor(kLightGreen);
    ui_->PanelGray->setWinColor(kLightGray);
    ui_->GraphNorm1->setWinColor(kDefaultNormColor);
    ui_->GraphAccel1->setWinColor(kDefaultAccelColor);
    ui_->GraphWealth1->setWinColor(kDefaultWealthColor);
    // One validator owned by the dialog is shared by all the text fields.
    auto* storable = new Win1252Validator(this);
    for (int i = 0; i < kTextSettingCount; ++i) {
        const auto which = static_cast<TextSetting>(i);
        textEdit(which)->setValidator(storable);
        textEdit(which)->setText(FromUtf8(model_.text(which)));
        // The caret goes to 0 so a long text shows its start.
        textEdit(which)->setCursorPosition(0);
    }
    showState();
    showMessage();
}

void TfrmRptBuildPro::showState() {
    // Blocks the dialog's signals and each button's, so setChecked here cannot call the click
    // handlers and loop back into showState.
    const QSignalBlocker blockDialog(this);
    const auto block = [](QWidget* w) { return std::make_unique<QSignalBlocker>(w); };
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        blockers.push_back(block(b));
    }
    ui_->PanelCustom->setWinColor(model_.settings().CustomShadeColor);
    const auto shading = model_.checkedShading();
    QRadioButton* radios[] = {ui_->ShadingGreen, ui_->ShadingGray, ui_->ShadingCustom,
                              ui_->ShadingNone};
    for (int i = 0; i < 4; ++i) {
        // Exclusivity is lifted while each radio is set, so all four can be unchecked when the
        // model has no shading. The ShadeChoice values must run 0 to 3 in this array's order.
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(shading && static_cast<int>(*shading) == i);
        radios[i]->setAutoExclusive(true);
    }
    for (GraphSeries series : kSeries) {
        customGraphSwatch(series)->setWinColor(model_.customGraphColor(series));
    }
    ui_->GraphCustom->setChecked(model_.customGraphColors());
    ui_->GraphDefault->setChecked(!model_.customGraphColors());

    // Enabled states come from the model, so the dependencies between the bottom line, its text
    // check and its text field are decided there.
    ui_->BLVisible->setChecked(model_.bottomLineChecked());
    ui_->BLIncludeText->setChecked(model_.bottomTextChecked());
    ui_->BLIncludeText->setEnabled(model_.bottomTextCheckEnabled());
    ui_->BLText->setEnabled(model_.bottomTextEditEnabled());
    for (FooterSide side : kSides) {
        for (int line = 1; line <= 4; ++line) {
            footerCheck(side, line)->setChecked(model_.footerChecked(side, line));
            textEdit(FooterText(side, line))->setEnabled(model_.footerEditEnabled(side, line));
        }
    }
    ui_->BtnSave->setEnabled(model_.saveEnabled());
}

// The memo shows the message from its start, caret at the first character.
void TfrmRptBuildPro::showMessage() {
    ui_->MemoMsg->clear();
    ui_->MemoMsg->setPlainText(MemoText(model_.message()));
    QTextCursor cursor = ui_->MemoMsg->textCursor();
    cursor.movePosition(QTextCursor::Start);
    ui_->MemoMsg->setTextCursor(cursor);
    ui_->MemoMsg->verticalScrollBar()->setValue(0);
}

void TfrmRptBuildPro::connectControls() {
    const std::pair<QRadioButton*, ShadeChoice> shading[] = {
        {ui_->ShadingGreen, ShadeChoice::LightGreen},
        {ui_->ShadingGray, ShadeChoice::LightGray},
        {ui_->ShadingCustom, ShadeChoice::Custom},
        {ui_->ShadingNone, ShadeChoice::None}};
    for (const auto& [radio, choice] : shading) {
        // Only the radio that becomes checked acts; the one unchecked at the same moment reports
        // false and is ignored.
        connect(radio, &QRadioButton::toggled, this, [this, choice = choice](bool checked) {
            if (checked) {
                ShadingClick(choice);
            }
        });
    }
    connect(ui_->PanelCustom, &ColorSwatch::doubleClicked, this,
            &TfrmRptBuildPro::PanelCustomDblClick);
    for (GraphSeries series : kSeries) {
        ColorSwatch* swatch = customGraphSwatch(series);
        // A click and a double-click both open the colour chooser for that series.
        connect(swatch, &ColorSwatch::clicked, this, [this, series] { GraphSwatchClick(series); });
        connect(swatch, &ColorSwatch::doubleClicked, this,
                [this, series] { GraphSwatchClick(series); });
    }
    connect(ui_->GraphDefault, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            GraphChoiceClick(false);
        }
    });
    connect(ui_->GraphCustom, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            GraphChoiceClick(true);
        }
    });
    connect(ui_->BLVisible, &QCheckBox::toggled, this, &TfrmRptBuildPro::BLVisibleClick);
    connect(ui_->BLIncludeText, &QCheckBox::toggled, this, &TfrmRptBuildPro::BLIncludeTextClick);
    for (FooterSide side : kSides) {
        for (int line = 1; line <= 4; ++line) {
            connect(footerCheck(side, line), &QCheckBox::toggled, this,
                    [this, side, line](bool checked) { FooterVisibleClick(side, line, checked); });
        }
    }
    for (int i = 0; i < kTextSettingCount; ++i) {
        const auto which = static_cast<TextSetting>(i);
        QLineEdit* edit = textEdit(which);
        // The filter turns a double-click in the field into select-all.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this,
                [this, which](const QString& text) { TextChange(which, text); });
    }
    // The memo's viewport, not the memo, receives its mouse events, so the filter sits there.
    ui_->MemoMsg->viewport()->installEventFilter(this);
    connect(ui_->BtnEditMsg, &QPushButton::clicked, this, &TfrmRptBuildPro::BtnEditMsgClick);
    connect(ui_->BtnView01, &QPushButton::clicked, this, [this] { BtnViewClick(true); });
    connect(ui_->btnView02, &QPushButton::clicked, this, [this] { BtnViewClick(false); });
    connect(ui_->BtnSave, &QPushButton::clicked, this, &TfrmRptBuildPro::BtnSaveClick);
    connect(ui_->BtnHelp, &QPushButton::clicked, this, &TfrmRptBuildPro::BtnHelpClick);
    // Exit goes through reject and so through done, where unsaved changes are asked about.
    connect(ui_->BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfrmRptBuildPro::BtnHelpClick);
}

void TfrmRptBuildPro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show refreshes and places the focus; later shows change nothing.
    if (activated_) {
        return;
    }
    activated_ = true;
    // A non-empty message is filled in again now that the memo is on screen.
    if (!model_.message().empty()) {
        showMessage();
    }
    ui_->BtnSave->setEnabled(model_.saveEnabled());
    // The focus goes to the shading group: its checked radio, or its first one.
    QRadioButton* first = ui_->ShadingGreen;
    for (QRadioButton* r :
         {ui_->ShadingGreen, ui_->ShadingGray, ui_->ShadingCustom, ui_->ShadingNone}) {
        if (r->isChecked()) {
            first = r;
            break;
        }
    }
    first->setFocus(Qt::OtherFocusReason);
}

bool TfrmRptBuildPro::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the memo opens the message editor and is consumed.
        if (watched == ui_->MemoMsg->viewport()) {
            BtnEditMsgClick();
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // In a text field a double-click selects all of it rather than one word.
            edit->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmRptBuildPro::ShadingClick(ShadeChoice choice) {
    model_.ChooseShading(choice);
    showState();
}

void TfrmRptBuildPro::PanelCustomDblClick() {
    const auto chosen = platform::Dialogs().chooseColor(FromWinColor(ui_->PanelCustom->winColor()));
    // Cancelling the chooser leaves the model and the swatch unchanged.
    if (!chosen) {
        return;
    }
    model_.SetCustomShadeColor(ToWinColor(*chosen));
    showState();
}

void TfrmRptBuildPro::GraphSwatchClick(GraphSeries series) {
    ColorSwatch* swatch = customGraphSwatch(series);
    const auto chosen = platform::Dialogs().chooseColor(FromWinColor(swatch->winColor()));
    if (!chosen) {
        return;
    }
    model_.SetCustomGraphColor(series, ToWinColor(*chosen));
    showState();
}

void TfrmRptBuildPro::GraphChoiceClick(bool custom) {
    model_.ChooseGraphColors(custom);
    showState();
}

void TfrmRptBuildPro::BLVisibleClick(bool checked) {
    model_.SetBottomLineOn(checked);
    showState();
}

void TfrmRptBuildPro::BLIncludeTextClick(bool checked) {
    model_.SetBottomTextOn(checked);
    showState();
}

void TfrmRptBuildPro::FooterVisibleClick(FooterSide side, int line, bool checked) {
    model_.SetFooterOn(side, line, checked);
    showState();
}

void TfrmRptBuildPro::TextChange(TextSetting which, const QString& text) {
    // toStdString gives UTF-8, matching how FormCreate reads the model's texts back.
    model_.SetText(which, text.toStdString());
    ui_->BtnSave->setEnabled(model_.saveEnabled());
}

void TfrmRptBuildPro::BtnEditMsgClick() {
    // The memo's text is written back first, so the editor starts from what the memo shows.
    model_.SetMessageFromMemo(FromMemo(ui_->MemoMsg->toPlainText()));
    // The editor's result goes to the model whether it was accepted or ignored; the model decides
    // what it means.
    model_.MessageEdited(EditMessage(this, model_.message(), currencySymbol_));
    showMessage();
    ui_->MemoMsg->setFocus(Qt::OtherFocusReason);
    ui_->BtnEditMsg->setFocus(Qt::OtherFocusReason);
    ui_->BtnSave->setEnabled(model_.saveEnabled());
}

void TfrmRptBuildPro::BtnViewClick(bool landscape) {
    QPushButton* view = landscape ? ui_->BtnView01 : ui_->btnView02;
    // These four buttons stay disabled while the sample is shown and are re-enabled even after an
    // error.
    QPushButton* buttons[] = {ui_->BtnView01, ui_->btnView02, ui_->BtnEditMsg, ui_->BtnExit};
    for (QPushButton* b : buttons) {
        b->setEnabled(false);
    }
    // ReloadBeforeSample is false only while the sample runs and is restored afterwards, also
    // after a caught error.
    RptGlobs().ReloadBeforeSample = false;
    try {
        if (landscape) {
            ShowLandscapeSample();
        } else {
            ShowPortraitSample();
        }
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The sample report could not be shown.\n\n%1").arg(e.what()),
            platform::ButtonOk);
    }
    RptGlobs().ReloadBeforeSample = true;
    // Pending events, such as clicks queued on the disabled buttons, are handled while the buttons
    // are still disabled, so they have no effect.
    QCoreApplication::processEvents();
    for (QPushButton* b : buttons) {
        b->setEnabled(true);
    }
    view->setFocus(Qt::OtherFocusReason);
}

bool TfrmRptBuildPro::save() {
    // A failed save is shown and returned as false; showState runs either way, so Save's enabled
    // state follows the model.
    try {
        model_.Save();
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The report settings could not be saved.\n\n%1").arg(e.what()),
            platform::ButtonOk);
        showState();
        return false;
    }
    showState();
    return true;
}

void TfrmRptBuildPro::BtnSaveClick() {
    save();
}

void TfrmRptBuildPro::BtnHelpClick() {
    OpenBuilderHelp(QStringLiteral("report-builder"));
}

void TfrmRptBuildPro::done(int result) {
    // Exit, Escape and closing the window all end here through reject.
    if (model_.closeNeedsQuestion()) {
        platform::Dialogs().beep();
        const auto answer = platform::Dialogs().messageBox(
            platform::MessageKind::Confirmation,
            QString::fromUtf8(SettingsEditModel::kCloseQuestion),
            platform::ButtonYes | platform::ButtonNo | platform::ButtonCancel);
        // Cancel keeps the dialog open, Yes closes only if saving succeeds, and No closes without
        // saving.
        if (answer == platform::ButtonCancel) {
            return;
        }
        if (answer == platform::ButtonYes && !save()) {
            return;
        }
    }
    QDialog::done(result);
}

void OpenBuilderHelp(const QString& section) {
    QUrl address = platform::WebPageAddress(platform::WebPage::OnlineHelp);
    if (address.isEmpty()) {
        platform::OpenWebPage(platform::WebPage::OnlineHelp); // tells the user
        return;
    }
    // Only a local help file gets the section as its fragment; for example "report-builder"
    // becomes #report-builder. Other addresses open unchanged.
    if (address.isLocalFile()) {
        address.setFragment(section);
    }
    if (!platform::Dialogs().openUrl(address)) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The help page %1 could not be opened.").arg(address.toString()),
            platform::ButtonOk);
    }
}

} // namespace quenta::reports
