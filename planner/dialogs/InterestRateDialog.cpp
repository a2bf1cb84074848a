#include "planner/dialogs/InterestRateDialog.h"

#include "core/plan/MoneyText.h"
#include "planner/program/PlannerContext.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr double kLowest = 0.01;
constexpr double kHighest = 99.99;

QString RateText(double rate) {
    return Q(quenta::TwoDecimalText(rate));
}

} // namespace

std::optional<double> ReadRateText(const QString& text) {
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!kNumber.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return quenta::ReadPlainDecimal(S(trimmed));
}

TSetInterest::TSetInterest(PlannerContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context) {
    setObjectName(QStringLiteral("SetInterest"));
    setProperty("helpSection", QStringLiteral("preferences")); // where F1 opens the guide
    setWindowTitle(QStringLiteral("Set Wealth Building Interest Rate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(368, 195);

    auto* text = new QLabel(
        QStringLiteral("Enter the Interest Rate value you want to use when calculating the "
                       "Wealth Building portion of the Financial Profile report. This value must "
                       "be between 0.01 and 99.99."),
        this);
    text->setObjectName(QStringLiteral("lblExplain"));
    text->setWordWrap(true);
    text->setGeometry(16, 12, 336, 70);
    auto* label = new QLabel(QStringLiteral("Interest Rate:"), this);
    label->setGeometry(80, 96, 100, 24);
    EditRate = new QLineEdit(this);
    EditRate->setObjectName(QStringLiteral("EditRate"));
    EditRate->setGeometry(184, 96, 80, 24);
    label->setBuddy(EditRate);

    struct ButtonDef {
        const char* caption;
        const char* name;
    };
    const ButtonDef defs[] = {{"Ok", "btnOk"}, {"Reset", "btnReset"}, {"Cancel", "btnCancel"}};
    QPushButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(defs[i].caption), this);
        buttons[i]->setObjectName(QString::fromLatin1(defs[i].name));
        buttons[i]->setAutoDefault(false);
        buttons[i]->setGeometry(40 + i * 100, 146, 88, 28);
    }
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, &TSetInterest::btnOkClick);
    connect(buttons[1], &QPushButton::clicked, this, &TSetInterest::btnResetClick);
    connect(buttons[2], &QPushButton::clicked, this, &QDialog::reject);
}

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
    if (!rate || *rate < kLowest || *rate > kHighest) {
        platform::Dialogs().beep();
        platform::Dialogs().messageBox(
            platform::MessageKind::Warning,
            QStringLiteral("Please enter a number between 0.01 and 99.99 "), platform::ButtonOk);
        return;
    }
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
