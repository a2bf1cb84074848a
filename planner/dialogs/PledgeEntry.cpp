/*
 * Turns typed pledge text into a whole amount of currency units, and keeps asking until the user
 * gives an accepted amount or cancels. AskPledgeMoney reads the input box through ReadPlainDecimal
 * and refuses negative or too-large values with a warning, then asks again. It accepts amounts up
 * to kLargePledge at once and, above that, beeps and asks for confirmation. WholeAmount cuts off
 * the fraction and clamps values outside the 64-bit range.
 */
#include "planner/dialogs/PledgeEntry.h"

#include "core/plan/MoneyText.h"
#include "planner/program/QtText.h"
#include "platform/DialogService.h"

#include <cmath>
#include <limits>

namespace {

// Above this many units a pledge must be confirmed; exactly 250 is taken without asking.
constexpr double kLargePledge = 250;

} // namespace

std::int64_t WholeAmount(double amount) {
    // 9.2e18 lies just under the int64 maximum (about 9.22e18), so the cast below never gets a
    // value it cannot hold. Examples: -3.7 gives -3, NaN gives 0, 1e19 gives the int64 maximum.
    constexpr double kLimit = 9.2e18;
    if (std::isnan(amount)) {
        return 0;
    }
    if (amount >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (amount <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(std::trunc(amount));
}

bool AskPledgeMoney(std::int64_t& amount, const QString& currencySymbol) {
    auto& dialogs = platform::Dialogs();
    for (;;) {
        const auto answer =
            dialogs.inputBox(QStringLiteral("New Pledge Money"),
                             QStringLiteral("Enter Pledge Money Amount"), QString::number(amount));
        if (!answer) {
            return false;
        }
        const double typed = quenta::ReadPlainDecimal(S(*answer));
        const std::int64_t whole = WholeAmount(typed);
        if (typed < 0) {
            dialogs.messageBox(platform::MessageKind::Warning,
                               QStringLiteral("The pledge cannot be negative."),
                               platform::ButtonOk);
            continue;
        }
        // The test uses the typed value, so 999999999.99 passes and is cut to 999,999,999, while
        // 1000000000 is refused.
        if (typed >= static_cast<double>(kLargestPledge) + 1) {
            dialogs.messageBox(platform::MessageKind::Warning,
                               QStringLiteral("The pledge cannot be more than ") + currencySymbol +
                                   Q(quenta::IntText(kLargestPledge)) + QLatin1Char('.'),
                               platform::ButtonOk);
            continue;
        }
        // Typed 250 is accepted at once; 251 goes on to the confirmation below.
        if (typed <= kLargePledge) {
            amount = whole;
            return true;
        }
        dialogs.beep();
        const QString question =
            currencySymbol + Q(quenta::IntText(whole)) +
            QStringLiteral(" is a large amount.\n\nAre you sure you want to pledge this much "
                           "extra money each and every month?");
        // Any answer but Yes loops back to the input box, which again offers the unchanged
        // `amount`.
        if (dialogs.messageBox(platform::MessageKind::Confirmation, question,
                               platform::ButtonYes | platform::ButtonNo) == platform::ButtonYes) {
            amount = whole;
            return true;
        }
    }
}
