/*
 * Runs the calculator dialog as a thin view over quenta::CalculatorModel: each user action (a key,
 * an edit, leaving a field, a list pick, a button) is passed to the model, and showModel then
 * copies the model's caption, labels, texts, layout and enabled states back onto the widgets. Key
 * presses in the four input fields are checked against the model through an event filter before
 * the line edit applies them. Printing writes the client and summary files to the exchange folder,
 * calls the report hook and clears the folder again, with the dialog locked meanwhile.
 */
#include "planner/screens/CalculatorScreen.h"

#include "core/files/ClientFile.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "ui_CalculatorScreen.h"

#include "core/files/AppPaths.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>

using quenta::CalculatorList;

namespace {

// The list colours: the list of the calculator shown is white with black text, the other one
// silver with white text.
void ColourList(QComboBox* list, bool active) {
    QPalette palette = list->palette();
    const QColor background = active ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0);
    const QColor text = active ? QColor(Qt::black) : QColor(Qt::white);
    // Setting all three background roles and all three text roles covers the list's closed face,
    // its edit area and its window, whichever of them the style paints from.
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
        palette.setColor(role, background);
    }
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        palette.setColor(role, text);
    }
    list->setPalette(palette);
}

// The one character a key event types, or 0 when it types none or several.
char TypedCharacter(const QKeyEvent* event) {
    // Backspace has no printable text, so it is mapped to the model's own key code before the text
    // is looked at.
    if (event->key() == Qt::Key_Backspace) {
        return quenta::kBackspaceKey;
    }
    const QString typed = event->text();
    // Several characters, or one beyond ASCII such as an accented letter, become 0x7F; no text at
    // all, as for arrows or Shift, gives 0 so the key passes untouched.
    if (typed.size() != 1 || typed[0].unicode() > 0x7F) {
        return typed.isEmpty() ? 0 : '\x7F'; // anything else is refused like a letter
    }
    return static_cast<char>(typed[0].unicode());
}

} // namespace

TCalcMgrForm::TCalcMgrForm(quenta::Globals& g, int calculator, CalculatorReports reports,
                           QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TCalcMgrForm>()), g_(g),
      model_(calculator, g.CurrencySymbol), reports_(std::move(reports)) {
    ui->setupUi(this);
    // The dialog keeps the size of its form design and cannot be resized.
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // F1 opens the user guide at the calculators.
    setProperty("helpSection", QStringLiteral("calculators"));

    ui->cboxLoanCalc->setCurrentIndex(0);
    ui->cboxInvestCalc->setCurrentIndex(0);
    // Index 0 is a blank entry, so index n of the years list stands for n years, e.g. index 5 is 5
    // years.
    ui->cboxYears->addItem(QString());
    for (int years = 1; years <= quenta::kMaxListedYears; ++years) {
        ui->cboxYears->addItem(QString::number(years));
    }

    // Each input field is watched by eventFilter for keys and focus loss; textEdited fires only on
    // the user's edits, not on the setText calls in showModel, so refreshing the fields never
    // loops back into the model.
    for (int field = 1; field <= quenta::kCalculatorFields; ++field) {
        QLineEdit* edit = input(field);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { EditInputChange(field, text); });
    }
    connect(ui->cboxLoanCalc, &QComboBox::activated, this, &TCalcMgrForm::cboxLoanCalcChange);
    connect(ui->cboxInvestCalc, &QComboBox::activated, this, &TCalcMgrForm::cboxInvestCalcChange);
    connect(ui->cboxLoanCalc, &PickList::aboutToOpen, this, &TCalcMgrForm::cboxLoanCalcDropDown);
    connect(ui->cboxInvestCalc, &PickList::aboutToOpen, this,
            &TCalcMgrForm::cboxInvestCalcDropDown);
    connect(ui->cboxYears, &QComboBox::activated, this, &TCalcMgrForm::cboxYearsChange);
    connect(ui->btnCalculate, &QPushButton::clicked, this, &TCalcMgrForm::btnCalculateClick);
    connect(ui->btnClearForm, &QPushButton::clicked, this, &TCalcMgrForm::btnClearFormClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TCalcMgrForm::btnPrintClick);
    connect(ui->btnReportBuilder, &QPushButton::clicked, this,
            &TCalcMgrForm::btnReportBuilderClick);
    connect(ui->btnGoBack, &QPushButton::clicked, this, &TCalcMgrForm::btnGoBackClick);

    // Without a report builder hook its button stays disabled; setButtonsEnabled keeps it so.
    if (!reports_.reportBuilder) {
        ui->btnReportBuilder->setEnabled(false);
        ui->btnReportBuilder->setToolTip(
            QStringLiteral("The report builder is not part of this installation"));
    }
    // A first fill so the dialog has its texts before it appears; showEvent fills it again after
    // the model's show step.
    showModel();
}

TCalcMgrForm::~TCalcMgrForm() = default;

// Any number other than 1, 2 or 3 gives the fourth field, 0 included; focusField checks the range
// before calling this.
QLineEdit* TCalcMgrForm::input(int field) const {
    switch (field) {
    case 1:
        return ui->EditInput1;
    case 2:
        return ui->EditInput2;
    case 3:
        return ui->EditInput3;
    default:
        return ui->EditInput4;
    }
}

// 0 means the object is none of the input fields, which eventFilter uses to pass other objects on.
int TCalcMgrForm::fieldOf(QObject* object) const {
    for (int field = 1; field <= quenta::kCalculatorFields; ++field) {
        if (object == input(field)) {
            return field;
        }
    }
    return 0;
}

void TCalcMgrForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show runs the model's show step, whose result is the field to focus; later
    // shows, e.g. after restoring from minimised, keep the current state.
    if (!shown_) {
        shown_ = true;
        focusField(model_.show());
        showModel();
    }
}

// Go Back calls QDialog::reject directly, so only Esc and the close box come through here.
void TCalcMgrForm::reject() {
    // The screen stays open while its report is being shown.
    if (!printing_) {
        QDialog::reject();
    }
}

void TCalcMgrForm::showLists() {
    // Both lists show the item the model holds for them; only the active one is drawn white.
    const bool loans = model_.activeList() == CalculatorList::Loans;
    ui->cboxLoanCalc->setCurrentIndex(model_.listItem(CalculatorList::Loans));
    ui->cboxInvestCalc->setCurrentIndex(model_.listItem(CalculatorList::Investments));
    ColourList(ui->cboxLoanCalc, loans);
    ColourList(ui->cboxInvestCalc, !loans);
}

// Called after every model change, so it rebuilds every part from the model rather than only what
// changed.
void TCalcMgrForm::showModel() {
    setWindowTitle(Q(model_.caption()));
    showLists();

    const quenta::CalculatorLabels& labels = model_.labels();
    const quenta::CalculatorLayout layout = model_.layout();
    QLabel* const inputLabels[] = {ui->lblInput1, ui->lblInput2, ui->lblInput3, ui->lblInput4};
    for (int field = 1; field <= quenta::kCalculatorFields; ++field) {
        const auto i = static_cast<std::size_t>(field - 1);
        inputLabels[i]->setText(Q(labels.inputs[i]));
        QLineEdit* edit = input(field);
        const QString text = Q(model_.fieldText(field));
        // setText only when the text differs: EditInputChange calls showModel after each typed
        // key, and setting the same text again would move the cursor to the end and drop the
        // selection.
        if (edit->text() != text) {
            edit->setText(text);
        }
    }
    ui->lblInput4->setVisible(layout.field4Shown);
    ui->EditInput4->setVisible(layout.field4Shown);

    QLabel* const resultLabels[] = {ui->lblResult1, ui->lblResult2, ui->lblResult3, ui->lblResult4};
    QLineEdit* const results[] = {ui->EditResult1, ui->EditResult2, ui->EditResult3,
                                  ui->EditResult4};
    // All four result boxes are filled, even those the layout hides.
    for (std::size_t i = 0; i < 4; ++i) {
        resultLabels[i]->setText(Q(labels.results[i]));
        results[i]->setText(Q(model_.resultText(static_cast<int>(i) + 1)));
    }
    ui->pnlLowerResults->setVisible(layout.lowerResultsShown);
    ui->lblResult4->setVisible(layout.result4Shown);
    ui->EditResult4->setVisible(layout.result4Shown);
    ui->memExplanation->setVisible(layout.explanationInFront);
    // Raised so the explanation is drawn above any widgets beneath it.
    if (layout.explanationInFront) {
        ui->memExplanation->raise();
    }

    ui->cboxYears->setCurrentIndex(model_.yearIndex());
    ui->lblYears->setText(Q(model_.yearLabel()));
    // Print stays off while a report is being prepared, even when the model allows it.
    ui->btnPrint->setEnabled(model_.printEnabled() && !printing_);
}

void TCalcMgrForm::focusField(int field) {
    // Numbers outside 1..kCalculatorFields, such as 0, leave the focus where it is.
    if (field >= 1 && field <= quenta::kCalculatorFields) {
        input(field)->setFocus(Qt::OtherFocusReason);
    }
}

bool TCalcMgrForm::eventFilter(QObject* watched, QEvent* event) {
    const int field = fieldOf(watched);
    // Objects other than the input fields get the dialog's default handling.
    if (field == 0) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        return fieldKeyPress(field, static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to a popup, such as a list dropping down, does not
        // count as leaving the field; nor does moving to Go Back, so the screen can be closed
        // without the field's leave step.
        const bool leftTheWindow =
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!leftTheWindow && QApplication::focusWidget() != ui->btnGoBack) {
            EditInputExit(field);
        }
    }
    // False lets the line edit still receive the event, the focus-out included.
    return false;
}

bool TCalcMgrForm::fieldKeyPress(int field, QKeyEvent* event) {
    switch (event->key()) {
    // Return, Enter, Up and Down are consumed; the model names the field to move to.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusField(model_.enterField(field));
        return true;
    case Qt::Key_Down:
        focusField(model_.nextField(field));
        return true;
    case Qt::Key_Up:
        focusField(model_.previousField(field));
        return true;
    // Escape is consumed so it does not close the dialog; after the model handles it the field's
    // whole text is selected for retyping.
    case Qt::Key_Escape:
        model_.escapeField(field);
        showModel();
        input(field)->selectAll();
        return true;
    // Delete, Tab and Backtab go to the line edit and the focus chain unchecked.
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Copy and Select All change no text and pass.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        return false;
    }
    const char key = TypedCharacter(event);
    if (key == 0) {
        return false; // cursor keys, Home, End, Shift and the like
    }
    // The text the key acts on: with a selection, the selected part is removed and the cursor put
    // at its start. E.g. "12.5" with "2." selected gives "15" at cursor 1, and typing 7 gives the
    // candidate "175".
    QString remaining = input(field)->text();
    int cursor = input(field)->cursorPosition();
    if (input(field)->hasSelectedText()) {
        cursor = input(field)->selectionStart();
        remaining.remove(cursor, input(field)->selectedText().size());
    }
    // For Backspace the candidate checked by fits is an empty text.
    const QString after = key == quenta::kBackspaceKey
                              ? QString()
                              : QString(remaining).insert(cursor, QLatin1Char(key));
    // An accepted key returns false so the line edit inserts the character itself and then emits
    // textEdited; a refused one beeps and is swallowed.
    if (model_.acceptsKey(field, S(remaining), key) && model_.fits(field, S(after))) {
        return false;
    }
    platform::Dialogs().beep();
    return true;
}

// Each user edit reaches the model as the field's whole text.
void TCalcMgrForm::EditInputChange(int field, const QString& text) {
    model_.editField(field, S(text));
    showModel();
}

void TCalcMgrForm::EditInputExit(int field) {
    model_.leaveField(field);
    showModel();
}

void TCalcMgrForm::cboxLoanCalcChange(int item) {
    ui->cboxLoanCalc->setFocus(Qt::OtherFocusReason);
    // The pick returns the field to focus, which is focused only after showModel has laid out the
    // new calculator and shown or hidden its fourth field.
    const int field = model_.pickCalculator(CalculatorList::Loans, item);
    showModel();
    focusField(field);
}

void TCalcMgrForm::cboxInvestCalcChange(int item) {
    ui->cboxInvestCalc->setFocus(Qt::OtherFocusReason);
    const int field = model_.pickCalculator(CalculatorList::Investments, item);
    showModel();
    focusField(field);
}

// Opening a list makes it the model's active list before any pick, so the colours swap as it drops
// down.
void TCalcMgrForm::cboxLoanCalcDropDown() {
    model_.openList(CalculatorList::Loans);
    showModel();
}

void TCalcMgrForm::cboxInvestCalcDropDown() {
    model_.openList(CalculatorList::Investments);
    showModel();
}

void TCalcMgrForm::cboxYearsChange(int item) {
    // The years list index goes to the model as it is, index 0 being the blank entry.
    const int field = model_.pickYears(item);
    showModel();
    focusField(field);
}

void TCalcMgrForm::btnCalculateClick() {
    // On success the results are shown; on refusal the model holds which field and why.
    if (model_.calculate()) {
        showModel();
        return;
    }
    // The screen is refreshed before the message so the box appears over the current state; then
    // the refused field is focused with its text selected.
    showModel();
    const quenta::InputRefusal& refusal = *model_.refusal();
    platform::Dialogs().beep();
    platform::Dialogs().messageBox(platform::MessageKind::Information, Q(refusal.message),
                                   platform::ButtonOk);
    focusField(refusal.field);
    input(refusal.field)->selectAll();
}

void TCalcMgrForm::btnClearFormClick() {
    const int field = model_.clearForm();
    showModel();
    focusField(field);
}

void TCalcMgrForm::setButtonsEnabled(bool enabled) {
    ui->btnGoBack->setEnabled(enabled);
    // Report builder and Print are enabled again only when their hook and the model allow.
    ui->btnReportBuilder->setEnabled(enabled && bool(reports_.reportBuilder));
    ui->btnClearForm->setEnabled(enabled);
    ui->btnCalculate->setEnabled(enabled);
    ui->btnPrint->setEnabled(enabled && model_.printEnabled());
}

bool TCalcMgrForm::writeExchangeFiles() {
    // Both files go into the exchange folder named by the program values.
    const std::filesystem::path folder(g_.ExchangeFolder);
    // Any exception from either write is shown to the user and turns into false; the client file
    // is written first, so a summary failure can leave it in the folder until btnPrintClick clears
    // it.
    try {
        quenta::WriteClientFile(folder, g_.Client);
        model_.writeSummary(folder);
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().messageBox(
            platform::MessageKind::Error,
            QStringLiteral("The calculator report could not be prepared.\n\n%1").arg(Q(e.what())),
            platform::ButtonOk);
        return false;
    }
}

void TCalcMgrForm::btnPrintClick() {
    // When this returns false nothing is printed and the screen is left as it was.
    if (!ClientInfoBeforePrint(g_)) {
        return;
    }
    // printing_ makes reject ignore Esc and the close box and keeps Print off in showModel until
    // the report has returned.
    printing_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setButtonsEnabled(false);
    // Repaints the disabled buttons and the wait cursor before the report runs, taking no user
    // input meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The report hook runs only when both files were written, and the exchange folder is cleared
    // whether or not it ran.
    if (writeExchangeFiles() && reports_.calcManagerReport) {
        // The model's option is turned into the calculator number the report expects.
        reports_.calcManagerReport(quenta::NumberOf(model_.option()));
    }
    quenta::ClearExchangeFolder(g_.ExchangeFolder);

    // Events queued during the report are handled, still without user input, before the screen is
    // unlocked.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    printing_ = false;
    setButtonsEnabled(true);
    ui->btnPrint->setFocus(Qt::OtherFocusReason);
}

void TCalcMgrForm::btnReportBuilderClick() {
    if (reports_.reportBuilder) {
        reports_.reportBuilder(model_.currencySymbol());
    }
}

void TCalcMgrForm::btnGoBackClick() {
    // Bypasses the override of reject; this button is disabled while printing.
    QDialog::reject();
}

// The dialog lives on the stack, and exec blocks until it is closed.
void OpenCalculator(quenta::Globals& g, int calculator, const CalculatorReports& reports,
                    QWidget* parent) {
    TCalcMgrForm form(g, calculator, reports, parent);
    // Centred on the available area of the parent's screen, or of the primary screen without a
    // parent; with no screen at all it stays where Qt puts it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        form.move(area.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.exec();
}
