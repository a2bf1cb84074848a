/*
 * Tests the creditor entry dialog and the rules behind it. CheckMinimumPayment and the text
 * normalisers are called directly. TCreditorInfo is opened modally through runAdd and driven from
 * inside its event loop with clicks, typed keys and focus moves. ScriptedDialogs answers message
 * and input boxes from a queue in the order they are asked, and records each call, beep and opened
 * address so tests can check captions, texts, order and counts afterwards. The Verify Large
 * Payment window is a second real modal, handled by an OnNextModal queued from inside the first.
 */
#include "planner/dialogs/CreditorDialog.h"
#include "core/plan/CreditorEntryRules.h"
#include "planner/dialogs/LargePaymentQuestion.h"
#include "platform/WebPages.h"
#include "tests/planner/support/PlannerTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::DialogCall;

class CreditorDialogTest : public QObject {
    Q_OBJECT

    // Opens the dialog in add mode, runs `steps` while it is open and returns its result.
    bool runAdd(TCreditorInfo& dialog, const std::function<void(TCreditorInfo*)>& steps) {
        // Add mode and this title. The title is checked later against the caption label.
        dialog.setAddMode(true);
        dialog.setWindowTitle(QStringLiteral("Add Creditor Information"));
        // Runs once the dialog's modal loop is up. It makes the dialog the active window so focus
        // and key events reach its controls, runs the steps, and rejects the dialog if the steps
        // left it open, so EditCreditor always returns.
        OnNextModal([&dialog, steps](QWidget*) {
            QApplication::setActiveWindow(&dialog);
            steps(&dialog);
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        // Blocks until the dialog closes, and is true only when the dialog was accepted.
        return dialog.EditCreditor();
    }
    static QLineEdit* field(QWidget* d, const char* name) {
        return d->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* button(QWidget* d, const char* name) {
        return d->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Tab until `target` has the focus (at most one round of the window's controls).
    static bool tabTo(QWidget* window, QWidget* target) {
        // Twenty presses is taken as more than one trip round the controls. Each key goes to the
        // focused widget, or to the window when nothing has focus. The result is false if Tab
        // never reaches target.
        for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                            Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    static void fill(QWidget* d, const QString& name, const QString& apr, const QString& bal,
                     const QString& pmt, bool loan = false) {
        field(d, "EditName")->setText(name);
        field(d, "EditApr")->setText(apr);
        field(d, "EditBal")->setText(bal);
        field(d, "EditPmt")->setText(pmt);
        // The loan flag picks the loan/mortgage radio, otherwise the credit card. The tests below
        // show these stored as kind 2 and kind 1.
        d->findChild<QRadioButton*>(loan ? "rbLoanMortgage" : "rbCreditCard")->setChecked(true);
    }

private slots:
    // required is the payment the rules demand; enough says whether the entered payment reaches
    // it. When the payment already exceeds the computed minimum, required equals the payment, as
    // in the card-pays-more and balance-cents-cut rows. At 0% a 500 balance still requires 15 for
    // both kinds.
    void requiredMinimum_data() {
        QTest::addColumn<bool>("creditCard");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("apr");
        QTest::addColumn<double>("payment");
        QTest::addColumn<double>("required");
        QTest::addColumn<bool>("enough");
        // 1000 x (0.015 + 0.001) is just above 16 in double.
        QTest::newRow("card 18%") << true << 1000.0 << 18.0 << 10.0 << 17.0 << false;
        QTest::newRow("loan 6%") << false << 10000.0 << 6.0 << 40.0 << 55.0 << false;
        QTest::newRow("loan 0%") << false << 500.0 << 0.0 << 10.0 << 15.0 << false;
        QTest::newRow("card 0% 20") << true << 500.0 << 0.0 << 20.0 << 20.0 << true;
        QTest::newRow("card 0% 14") << true << 500.0 << 0.0 << 14.0 << 15.0 << false;
        // Cents count: 16.99 falls short of a required 17.00.
        QTest::newRow("16.99 vs 17") << true << 1000.0 << 18.0 << 16.99 << 17.0 << false;
        QTest::newRow("card pays more") << true << 1000.0 << 18.0 << 40.0 << 40.0 << true;
        QTest::newRow("balance cents cut") << false << 10099.99 << 6.0 << 55.0 << 55.0 << true;
    }
    void requiredMinimum() {
        QFETCH(bool, creditCard);
        QFETCH(double, balance);
        QFETCH(double, apr);
        QFETCH(double, payment);
        QFETCH(double, required);
        QFETCH(bool, enough);
        // The argument order is balance, payment, apr, creditCard, which differs from the column
        // order.
        const auto check = quenta::CheckMinimumPayment(balance, payment, apr, creditCard);
        QCOMPARE(check.required, required);
        QCOMPARE(check.paymentHighEnough(), enough);
    }

    void fieldNormalisation() {
        QCOMPARE(quenta::NormalizedAprText("12.5"), std::string("12.50"));
        QCOMPARE(quenta::NormalizedAprText("99.999"), std::string("99.99")); // first five
        // A lone point and an empty amount both come out as 0.00.
        QCOMPARE(quenta::NormalizedAprText("."), std::string("0.00"));
        QCOMPARE(quenta::NormalizedAmountText("0.125"), std::string("0.12")); // half to even
        QCOMPARE(quenta::NormalizedAmountText("1234.5"), std::string("1234.50"));
        QCOMPARE(quenta::NormalizedAmountText(""), std::string("0.00"));
    }

    void tooLowPaymentIsRaisedAndMustBeConfirmedAgain() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // Queued for the error message, which the dialog shows on the first OK.
        dialogs->answerButton(platform::ButtonOk);
        TCreditorInfo dialog;
        int beepsAtMessage = -1;
        bool buttonsDisabledDuringMessage = false;
        // The hook runs at the moment each dialog call is made. That lets it record the beep count
        // and the OK button state while the message is up.
        dialogs->onDialog = [&](const DialogCall& call) {
            if (call.kind == DialogCall::Kind::Message) {
                beepsAtMessage = dialogs->beeps();
                buttonsDisabledDuringMessage = !button(&dialog, "btnOK")->isEnabled();
            }
        };
        const bool ok = runAdd(dialog, [&](TCreditorInfo* d) {
            fill(d, "Visa", "18.00", "1000.00", "10.00");
            button(d, "btnOK")->click();
            QVERIFY(d->isVisible()); // the first OK only corrects the payment
            QCOMPARE(field(d, "EditPmt")->text(), QStringLiteral("17.00"));
            QVERIFY(button(d, "btnOK")->isEnabled());
            button(d, "btnOK")->click();
        });
        QVERIFY(ok);
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"There's a problem with the payment you entered.\n\n$10.00 is too "
                             "low and will never pay off this debt.  It will automatically be "
                             "adjusted to $17.00."});
        QCOMPARE(dialogs->callsOf(DialogCall::Kind::Message)[0].messageKind,
                 platform::MessageKind::Error);
        // The beep comes before the message is shown.
        QCOMPARE(beepsAtMessage, 1);
        QVERIFY(buttonsDisabledDuringMessage);
        QCOMPARE(dialog.entry().payment, 17.0);
        // The payment is raised to 17, while the stored minimum is 15 and the kind is the
        // credit-card kind 1.
        QCOMPARE(dialog.entry().minPayment, 15.0);
        QCOMPARE(dialog.entry().kind, std::uint8_t{1});
    }

    void loanKeepsItsPaymentAsMinimum() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        // A loan payment of 250 on 10000 at 6% is enough and not large, so the dialog closes on
        // the first OK without any dialog call. The minimum stored is the entered payment.
        QVERIFY(runAdd(dialog, [](TCreditorInfo* d) {
            fill(d, "Car", "6.00", "10000.00", "250.00", true);
            button(d, "btnOK")->click();
        }));
        QCOMPARE(dialog.entry().name, QStringLiteral("Car"));
        QCOMPARE(dialog.entry().apr, 6.0);
        QCOMPARE(dialog.entry().balance, 10000.0);
        QCOMPARE(dialog.entry().minPayment, 250.0);
        QCOMPARE(dialog.entry().kind, std::uint8_t{2});
        QVERIFY(dialogs->calls().empty());
    }

    void aprTyping() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        runAdd(dialog, [&](TCreditorInfo* d) {
            QLineEdit* apr = field(d, "EditApr");
            apr->setFocus();
            TypeInto(apr, "123");
            // Without a point only two digits are taken, so the third digit is refused with one
            // beep.
            QCOMPARE(apr->text(), QStringLiteral("12"));
            QCOMPARE(dialogs->beeps(), 1);
            apr->clear();
            TypeInto(apr, "12.5");
            QCOMPARE(apr->text(), QStringLiteral("12.5"));
            TypeInto(apr, "55"); // at most five characters once there is a point
            QCOMPARE(apr->text(), QStringLiteral("12.55"));
            apr->setText(QStringLiteral("12.5"));
            QTest::keyClick(apr, Qt::Key_Tab); // leaving the field writes two decimals
            QCOMPARE(apr->text(), QStringLiteral("12.50"));
        });
    }

    void numberFieldsTakeDigitsAndOnePoint() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        runAdd(dialog, [&](TCreditorInfo* d) {
            QLineEdit* bal = field(d, "EditBal");
            bal->setFocus();
            // The letter, the second point and the minus sign are each refused with a beep,
            // leaving "12.34" and three beeps.
            TypeInto(bal, "1a2.3.4-");
            QCOMPARE(bal->text(), QStringLiteral("12.34"));
            QCOMPARE(dialogs->beeps(), 3);
            QTest::keyClick(bal, Qt::Key_Backspace);
            QCOMPARE(bal->text(), QStringLiteral("12.3"));
            QTest::keyClick(bal, Qt::Key_V, Qt::ControlModifier); // no pasting past the filter
            QCOMPARE(dialogs->beeps(), 4);
            // Enter accepts the text and moves on; Esc brings the accepted text back.
            QTest::keyClick(bal, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), field(d, "EditPmt"));
            // Return shows the value with two decimals and moves focus to the payment field.
            QCOMPARE(bal->text(), QStringLiteral("12.30"));
            bal->setText(QStringLiteral("999"));
            QTest::keyClick(bal, Qt::Key_Escape);
            // Esc brings back "12.3", the text accepted on Return, not the two-decimal form shown
            // after it.
            QCOMPARE(bal->text(), QStringLiteral("12.3"));
            QVERIFY(d->isVisible()); // Esc in a field does not close the dialog
            QLineEdit* pmt = field(d, "EditPmt");
            pmt->clear();
            const int before = dialogs->beeps();
            TypeInto(pmt, "1234567890"); // at most 999,999,999.99
            // Nine digits before a point are allowed, and the tenth is refused with one beep.
            QCOMPARE(pmt->text(), QStringLiteral("123456789"));
            QCOMPARE(dialogs->beeps(), before + 1);
        });
    }

    void nameTyping() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        runAdd(dialog, [&](TCreditorInfo* d) {
            QLineEdit* name = field(d, "EditName");
            QTest::keyClicks(name, QStringLiteral(" Visa Gold  "));
            // A leading space is refused with one beep, but trailing spaces are kept.
            QCOMPARE(name->text(), QStringLiteral("Visa Gold  "));
            QCOMPARE(dialogs->beeps(), 1);
            QTest::keyClicks(name, QStringLiteral("XYZ"));
            // "Visa Gold  " has eleven characters, so of "XYZ" only the X fits.
            QCOMPARE(name->text().size(), 12); // at most twelve characters
            name->setText(QStringLiteral("Bank \u4E2D"));
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), field(d, "EditApr"));
            // Text set directly is not filtered, and Return keeps it as it is.
            QCOMPARE(name->text(), QStringLiteral("Bank \u4E2D"));
            name->setText(QStringLiteral("Other"));
            QTest::keyClick(name, Qt::Key_Escape);
            QCOMPARE(name->text(), QStringLiteral("Bank \u4E2D"));
            // A character a plan file cannot hold is refused as it is typed.
            name->clear();
            const int before = dialogs->beeps();
            QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QStringLiteral("\u4E2D"),
                                Qt::NoModifier);
            QCOMPARE(name->text(), QString());
            QCOMPARE(dialogs->beeps(), before + 1);
        });
    }

    void clickingALabelSelectsItsField() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        runAdd(dialog, [&](TCreditorInfo* d) {
            field(d, "EditBal")->setText(QStringLiteral("250.00"));
            // Clicking the label moves focus to its field and selects the whole text.
            QTest::mouseClick(d->findChild<QLabel*>("lblBal"), Qt::LeftButton);
            QCOMPARE(d->focusWidget(), field(d, "EditBal"));
            QCOMPARE(field(d, "EditBal")->selectedText(), QStringLiteral("250.00"));
            QCOMPARE(d->findChild<QLabel*>("lblCaption")->text(),
                     QStringLiteral("Add Creditor Information"));
        });
    }

    void okChecksInOrder() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        bool buttonsDisabledDuringNameQuestion = false;
        dialogs->onDialog = [&](const DialogCall& call) {
            if (call.kind == DialogCall::Kind::Input && call.caption.contains("Creditor Name")) {
                buttonsDisabledDuringNameQuestion = !button(&dialog, "btnCancel")->isEnabled();
            }
        };
        // The three answers serve the name, balance and payment questions in that order. The APR
        // is never asked; blank, it simply becomes 0.00.
        dialogs->answerText(QStringLiteral("   A Very Long Creditor Name"));
        dialogs->answerText(QStringLiteral("300"));
        dialogs->answerCancel();
        runAdd(dialog, [&](TCreditorInfo* d) {
            button(d, "btnOK")->click(); // all blank: the name is asked first
            QCOMPARE(field(d, "EditName")->text(),
                     QStringLiteral("A Very Lo")); // cut, then trimmed
            QCOMPARE(field(d, "EditApr")->text(), QStringLiteral("0.00"));
            QCOMPARE(d->focusWidget(), field(d, "EditName"));
            // Each OK stops at the first field that still fails, so the fields are asked about one
            // click at a time.
            button(d, "btnOK")->click(); // then the balance
            QCOMPARE(field(d, "EditBal")->text(), QStringLiteral("300.00"));
            button(d, "btnOK")->click(); // then the payment; Cancel leaves it at 0.00
            QCOMPARE(field(d, "EditPmt")->text(), QStringLiteral("0.00"));
            QCOMPARE(d->focusWidget(), field(d, "EditPmt"));
            QVERIFY(d->isVisible());
        });
        const auto inputs = dialogs->callsOf(DialogCall::Kind::Input);
        QCOMPARE(inputs.size(), std::size_t{3});
        QCOMPARE(inputs[0].caption, QStringLiteral("The Creditor Name can not be blank"));
        QCOMPARE(inputs[0].text, QStringLiteral("Please enter a Creditor Name."));
        QCOMPARE(inputs[1].caption, QStringLiteral("The Balance must be greater than $0.00."));
        QCOMPARE(inputs[1].text, QStringLiteral("Please enter a new balance."));
        QCOMPARE(inputs[2].caption, QStringLiteral("The Payment must be greater than $0.00."));
        QCOMPARE(inputs[2].text, QStringLiteral("Please enter a new Payment."));
        QVERIFY(buttonsDisabledDuringNameQuestion);
        QCOMPARE(dialogs->beeps(), 1); // only the name question beeps
    }

    void keyboardOnly() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        const bool ok = runAdd(dialog, [&](TCreditorInfo* d) {
            // Enter in a field goes on to the next field; on the focused OK it presses OK.
            QTest::keyClicks(field(d, "EditName"), QStringLiteral("Visa"));
            QTest::keyClick(field(d, "EditName"), Qt::Key_Return);
            const std::pair<const char*, const char*> typed[] = {
                {"EditApr", "18"}, {"EditBal", "1000"}, {"EditPmt", "40"}};
            for (const auto& [name, text] : typed) {
                QCOMPARE(d->focusWidget(), field(d, name));
                TypeInto(field(d, name), QString::fromLatin1(text));
                QTest::keyClick(field(d, name), Qt::Key_Return);
            }
            // After the last Return the focus is past the payment field; Tab reaches OK, and
            // Return on the focused OK accepts the dialog.
            QVERIFY(tabTo(d, button(d, "btnOK")));
            QTest::keyClick(button(d, "btnOK"), Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        QVERIFY(ok);
        QCOMPARE(dialog.entry().name, QStringLiteral("Visa"));
        QCOMPARE(dialog.entry().payment, 40.0);
    }

    void zeroBalanceAskedEvenWithAName() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        dialogs->answerCancel();
        TCreditorInfo dialog;
        runAdd(dialog, [&](TCreditorInfo* d) {
            // The name, APR and payment are all filled, yet the zero balance still raises the
            // balance question, and Cancel keeps the dialog open.
            fill(d, "Visa", "18.00", "0.00", "20.00");
            button(d, "btnOK")->click();
            QVERIFY(d->isVisible());
        });
        QCOMPARE(dialogs->callsOf(DialogCall::Kind::Input).at(0).caption,
                 QStringLiteral("The Balance must be greater than $0.00."));
    }

    void largePayment_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("focused");
        // When key is set, the verify dialog's button is reached by Tab and pressed with that key.
        // An empty focused value means the main dialog closes.
        QTest::addColumn<int>("key"); // 0: clicked with the mouse
        QTest::newRow("This is Correct") << "btnCorrect" << true << "" << 0;
        QTest::newRow("Change Balance") << "btnChangeBalance" << false << "EditBal" << 0;
        QTest::newRow("Change Payment") << "btnChangePayment" << false << "EditPmt" << 0;
        QTest::newRow("This is Correct, Enter")
            << "btnCorrect" << true << "" << int(Qt::Key_Return);
        QTest::newRow("Change Balance, keypad Enter")
            << "btnChangeBalance" << false << "EditBal" << int(Qt::Key_Enter);
    }
    void largePayment() {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, focused);
        QFETCH(int, key);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        QStringList shown;
        bool reachedByTab = true;
        const bool ok = runAdd(dialog, [&](TCreditorInfo* d) {
            // A 500 payment on a 300 balance is what brings up the verify dialog.
            fill(d, "Store", "21.00", "300.00", "500.00");
            OnNextModal([&](QWidget* verify) {
                QCOMPARE(verify->windowTitle(), QStringLiteral("Verify Large Payment"));
                for (const char* name : {"pnlCreditor", "pnlApr", "pnlBalance", "pnlPayment"}) {
                    shown << verify->findChild<QLabel*>(name)->text();
                }
                auto* chosen = verify->findChild<QPushButton*>(answer);
                if (key == 0) {
                    chosen->click();
                    return;
                }
                QApplication::setActiveWindow(verify);
                reachedByTab = tabTo(verify, chosen);
                // Qt::Key_Enter is the keypad key, so it is sent with the keypad modifier.
                QTest::keyClick(chosen, static_cast<Qt::Key>(key),
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                if (verify->isVisible()) {
                    static_cast<QDialog*>(verify)->reject(); // Enter did nothing
                }
            });
            button(d, "btnOK")->click();
            // The Change buttons leave the main dialog open with focus on the field to fix.
            if (!focused.isEmpty()) {
                QVERIFY(d->isVisible());
                QCOMPARE(d->focusWidget()->objectName(), focused);
            }
        });
        QVERIFY(reachedByTab);
        QCOMPARE(ok, accepted);
        // The APR label shows a leading space, two decimals and a percent sign; the amounts show a
        // dollar sign.
        QCOMPARE(shown, (QStringList{"Store", " 21.00%", "$300.00", "$500.00"}));
        QCOMPARE(dialogs->beeps(), 1); // the verify dialog beeps as it appears
        QVERIFY(dialogs->messageTexts().isEmpty());
    }

    void editModeShowsTwoDecimals() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TCreditorInfo dialog;
        dialog.setAddMode(false);
        // Kind 2 is the loan kind, as in loanKeepsItsPaymentAsMinimum, so the loan radio must be
        // checked.
        dialog.entry() = {QStringLiteral("Mortgage"), 12.25, 123456.7, 999.0, 999.0, 2};
        QStringList texts;
        bool loanChecked = false;
        OnNextModal([&](QWidget* d) {
            for (const char* name : {"EditName", "EditApr", "EditBal", "EditPmt"}) {
                texts << field(d, name)->text();
            }
            loanChecked = d->findChild<QRadioButton*>("rbLoanMortgage")->isChecked();
            button(d, "btnCancel")->click();
        });
        QVERIFY(!dialog.EditCreditor());
        // Stored numbers are shown with two decimals, so 123456.7 appears as 123456.70.
        QCOMPARE(texts, (QStringList{"Mortgage", "12.25", "123456.70", "999.00"}));
        QVERIFY(loanChecked);
        QCOMPARE(dialog.entry().name, QStringLiteral("Mortgage")); // Cancel changes nothing
    }

    void helpOpensTheOnlineHelp() {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // Sets the address the Help button opens. ScriptedDialogs records the address instead of
        // opening it.
        platform::SetWebPageAddress(platform::WebPage::OnlineHelp,
                                    QUrl(QStringLiteral("https://help.example/quenta")));
        TCreditorInfo dialog;
        runAdd(dialog, [](TCreditorInfo* d) { button(d, "btnHelp")->click(); });
        QCOMPARE(dialogs->openedUrls(), QStringList{"https://help.example/quenta"});
    }
};

QTEST_MAIN(CreditorDialogTest)
#include "CreditorDialogTest.moc"
