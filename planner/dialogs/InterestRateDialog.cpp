/*
 * Edits the wealth-building interest rate that is kept in the preferences. Each show reloads the
 * current rate into the field, so a cancelled edit does not linger, and Reset does the same. OK
 * reads and range-checks the text, stores the rate in the preferences and the globals, saves the
 * preferences, and closes the dialog.
 */
#include "planner/dialogs/InterestRateDialog.h"

#include "core/plan/MoneyText.h"
#include "planner/program/PlannerContext.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"
#include "ui_InterestRateDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Inclusive bounds of an accepted rate. The warning in btnOkClick repeats these numbers, so change
// both together.
constexpr double kLowest = 0.01;
constexpr double kHighest = 99.99;

QString RateText(double rate) {
    return Q(quenta::TwoDecimalText(rate));
}

} // namespace

std::optional<double> ReadRateText(const QString& text) {
    // Takes an optional sign, digits with an optional point or a point followed by digits, and an
    // optional exponent. " 5.25 " passes after trimming, while "5,25" and "5%" give nothing.
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!kNumber.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return quenta::ReadPlainDecimal(S(trimmed));
}

TSetInterest::TSetInterest(PlannerContext& context, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TSetInterest>()), ctx_(context) {
    setObjectName(QStringLiteral("SetInterest"));
    setProperty("helpSection", QStringLiteral("preferences")); // where F1 opens the guide
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setFixedSize(size());

    EditRate = ui->EditRate;
    connect(ui->btnOk, &QPushButton::clicked, this, &TSetInterest::btnOkClick);
    connect(ui->btnReset, &QPushButton::clicked, this, &TSetInterest::btnResetClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSetInterest::~TSetInterest() = default;

void TSetInterest::showEvent(QShowEvent* event) {
    btnResetClick();
    EditRate->selectAll();
    EditRate->setFocus();
    QDialog::showEvent(event);
}

void TSetInterest::btnResetClick() {
    EditRate->setText(RateText(ctx_.g.WealthRate));
}

void TSetInterest::btnOkClick() {
    const std::optional<double> rate = ReadRateText(EditRate->text());
    // An unreadable text fails like an out-of-range one, and the dialog stays open. 0.01 and 99.99
    // pass; 0 and 100 fail.
    if (!rate || *rate < kLowest || *rate > kHighest) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(
            platform::MessageKind::Warning,
            QStringLiteral("Please enter a number between 0.01 and 99.99 "), platform::ButtonOk);
        return;
    }
    // Passes the rate through its two-decimal text before storing it, so the kept value matches
    // what the field shows on the next open.
    ctx_.prefs.setWealthRate(quenta::ReadPlainDecimal(quenta::TwoDecimalText(*rate)));
    ctx_.g.WealthRate = ctx_.prefs.wealthRate(); // the rate as the preferences hold it
    try {
        quenta::SavePrefs(ctx_.dataFolder, ctx_.prefs);
    } catch (const std::exception& e) {
        // The rate holds for this run; the user is told it could not be kept.
        platform::Dialogs().messageBox(platform::MessageKind::Error, Q(e.what()),
                                       platform::ButtonOk);
    }
    accept();
}
