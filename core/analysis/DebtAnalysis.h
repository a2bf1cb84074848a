#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace quenta {

// The four ways of paying one debt that the debt analysis compares, in this order.
enum class AnalysisScenario : std::uint8_t {
    StatementPayment = 0,
    StatementPaymentPlus = 1,
    ConstantPayment = 2,
    ConstantPaymentPlus = 3,
};
inline constexpr int kScenarioCount = 4;
inline constexpr std::array<AnalysisScenario, kScenarioCount> kAllScenarios = {
    AnalysisScenario::StatementPayment, AnalysisScenario::StatementPaymentPlus,
    AnalysisScenario::ConstantPayment, AnalysisScenario::ConstantPaymentPlus};

inline constexpr std::int32_t kFirstPlusAmount = 5;
inline constexpr std::int32_t kMaxPlusAmount = 9999;

// A rate change of the debt from `month` on (1 = the plan's start month), as the analysis
// computes rates (APR / 1200). With `deferred`, what the new rate would have charged on each
// earlier month's opening balance (to the cent) is added to a balance still owed at the start
// of `month`, as interest of that month.
struct AnalysisRateStep {
    std::int64_t month = 0;
    double monthlyRate = 0.0;
    bool deferred = false;
};

// The figures of one debt that a run reads, converted from the plan record's 6-byte reals.
struct AnalysisInputs {
    double monthlyRate = 0.0; // APR / 1200, unrounded
    double balance = 0.0;
    double payment = 0.0;
    double minPayment = 0.0;
    double payRatio = 0.0;
    std::uint8_t kind = 0;                   // 1 credit card, 2 loan/mortgage
    std::vector<AnalysisRateStep> rateSteps; // by month
};

// debt: 1-based row of the plan record; the debt's rate changes among `events` apply (lump sums
// and pledge steps belong to the whole plan and do not).
AnalysisInputs AnalysisInputsOf(const PlanRecord& plan, int debt, const PlanEvents& events = {});

struct ScenarioResult {
    std::int32_t months = 0;
    double interest = 0.0;
    double paid = 0.0;
    double averagePayment = 0.0; // statement payment only
    double moneySaved = 0.0;     // the three scenarios compared with the statement payment
    std::int32_t yearsSaved = 0;
    std::int32_t monthsSaved = 0;
    // The balance has reached zero and the final figures are set.
    bool finished = false;
    // The balance can never reach zero (only possible with figures the creditor dialog
    // refuses); months, interest and paid are those of the month the run stopped.
    bool neverPaidOff = false;
};
using ScenarioResults = std::array<ScenarioResult, kScenarioCount>;

inline ScenarioResult& ResultOf(ScenarioResults& results, AnalysisScenario s) {
    return results[static_cast<std::size_t>(s)];
}
inline const ScenarioResult& ResultOf(const ScenarioResults& results, AnalysisScenario s) {
    return results[static_cast<std::size_t>(s)];
}

// When a running scenario shows its figures so far.
enum class AnalysisProgress : std::uint8_t {
    FirstMonth, // after month 1
    YearDone,   // after every month whose count is a multiple of 12
    RunEnded,   // once, when the run is over (paid off or never paid off)
};
// Receives the figures to show; returning false stops the run (the result stays unfinished).
using AnalysisObserver =
    std::function<bool(AnalysisScenario, const ScenarioResult&, AnalysisProgress)>;

// One scenario for one debt. The three later scenarios compare with `statementPayment`, the
// finished result of the statement payment scenario for the same debt and Plus Amount.
ScenarioResult RunScenario(AnalysisScenario scenario, const AnalysisInputs& inputs,
                           std::int32_t plusAmount, const ScenarioResult& statementPayment,
                           const AnalysisObserver& observer = {});

// The state of the debt analysis screen: its own copy of the plan, the debt shown, the Plus
// Amount and the four results.
struct DebtAnalysis {
    PlanRecord AnalysisPlan;
    PlanEvents Events;
    std::int32_t AnalysisDebt = 1;
    std::int32_t PlusAmount = kFirstPlusAmount;
    ScenarioResults Results{};
};

// Reruns one scenario of the debt shown into its result.
bool RunScenario(DebtAnalysis& analysis, AnalysisScenario scenario,
                 const AnalysisObserver& observer = {});
// Runs the statement payment, statement payment plus, constant payment and constant payment
// plus scenarios in this order. False when the observer stopped a run.
bool RunAllScenarios(DebtAnalysis& analysis, const AnalysisObserver& observer = {});

} // namespace quenta
