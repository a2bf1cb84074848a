/*
 * Drives the debt analysis screen on its own copy of a plan. Each command (activate, prev, next, a
 * new Plus Amount) updates the debt or amount and calls runAllScenarios. runAllScenarios hands
 * RunAllScenarios an observer that copies each partial result into shown_ for the panels, reports
 * progress and pumps window messages. Because the pump can deliver another command mid-run, the
 * running_, restart_ and stop_ flags turn re-entrant calls into a restart or a stop. Chart bars
 * are rebuilt from the finished results only once a whole pass completes.
 */
#include "core/analysis/AnalysisModel.h"

#include "core/plan/Real6.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quenta {

// A value outside the four enumerators falls through to 0 (black).
std::uint32_t ScenarioColour(AnalysisScenario scenario) {
    switch (scenario) {
    case AnalysisScenario::StatementPayment:
        return 0xB22222;
    case AnalysisScenario::StatementPaymentPlus:
        return 0x6B1414;
    case AnalysisScenario::ConstantPayment:
        return 0x266FA2;
    case AnalysisScenario::ConstantPaymentPlus:
        return 0x1F4D70;
    }
    return 0;
}

std::string ScenarioBarLabel(AnalysisScenario scenario) {
    switch (scenario) {
    case AnalysisScenario::StatementPayment:
        return "SP";
    case AnalysisScenario::StatementPaymentPlus:
        return "SPP";
    case AnalysisScenario::ConstantPayment:
        return "CP";
    case AnalysisScenario::ConstantPaymentPlus:
        return "CPP";
    }
    return {};
}

AnalysisModel::AnalysisModel(const PlanRecord& plan, int debt, std::string currencySymbol,
                             std::string statusFileText, PlanEvents events)
    : currency_(std::move(currencySymbol)), statusFileText_(std::move(statusFileText)) {
    analysis_.AnalysisPlan = plan;
    analysis_.Events = std::move(events);
    // count is kept in 1..kMaxCreditors so the debt clamp always has a valid range: a plan with no
    // debts gives a count of 1, and the debt becomes 1.
    const int count = std::clamp<int>(plan.count(), 1, kMaxCreditors);
    analysis_.AnalysisDebt = std::clamp(debt, 1, count);
    analysis_.PlusAmount = kFirstPlusAmount;
}

std::string AnalysisModel::caption() const {
    return statusFileText_.empty() ? "Debt Analysis" : "Debt Analysis (" + statusFileText_ + ")";
}

std::string AnalysisModel::eventsNote() const {
    const AnalysisInputs in =
        AnalysisInputsOf(analysis_.AnalysisPlan, analysis_.AnalysisDebt, analysis_.Events);
    // Any event that is not a rate change sets planWide. Rate changes reach the note through
    // rateSteps, which AnalysisInputsOf fills only with this debt's own rate changes.
    const bool planWide =
        std::any_of(analysis_.Events.begin(), analysis_.Events.end(),
                    [](const PlanEvent& e) { return e.kind != PlanEventKind::RateChange; });
    std::string note;
    // With two rate steps and a lump sum, the note reads "Includes this debt's 2 rate changes.
    // Lump sums and pledge steps belong to the whole plan ...".
    if (!in.rateSteps.empty()) {
        note =
            in.rateSteps.size() == 1
                ? "Includes this debt's rate change."
                : "Includes this debt's " + std::to_string(in.rateSteps.size()) + " rate changes.";
    }
    if (planWide) {
        note += std::string(note.empty() ? "" : " ") +
                "Lump sums and pledge steps belong to the whole plan and are not part of this "
                "analysis.";
    }
    return note;
}

void AnalysisModel::activate(const Observers& observers) {
    // The panels are blanked first, and the pump lets the screen repaint before the possibly long
    // runs start.
    showDebtRecord();
    if (observers.pump) {
        observers.pump();
    }
    runAllScenarios(observers);
}

void AnalysisModel::prevDebt(const Observers& observers) {
    if (analysis_.AnalysisDebt <= 1) {
        return;
    }
    --analysis_.AnalysisDebt;
    showDebtRecord();
    if (observers.pump) {
        observers.pump();
    }
    runAllScenarios(observers);
}

void AnalysisModel::nextDebt(const Observers& observers) {
    if (analysis_.AnalysisDebt >= debtCount()) {
        return;
    }
    ++analysis_.AnalysisDebt;
    showDebtRecord();
    if (observers.pump) {
        observers.pump();
    }
    runAllScenarios(observers);
}

bool AnalysisModel::changePlusAmount(std::int32_t amount, const Observers& observers) {
    // Clamping comes before the comparison, so a request that clamps to the current amount changes
    // and reruns nothing.
    amount = std::clamp(amount, 0, kMaxPlusAmount);
    if (amount == analysis_.PlusAmount) {
        return false;
    }
    analysis_.PlusAmount = amount;
    // Only the two plus panels depend on the amount, so only they go blank; the other panels keep
    // their figures until the rerun overwrites them.
    shown_[static_cast<std::size_t>(AnalysisScenario::StatementPaymentPlus)] = {};
    shown_[static_cast<std::size_t>(AnalysisScenario::ConstantPaymentPlus)] = {};
    runAllScenarios(observers);
    return true;
}

void AnalysisModel::showTime() {
    chartMode_ = ChartMode::Time;
    showScenarioChart();
}

void AnalysisModel::showInterest() {
    chartMode_ = ChartMode::Interest;
    showScenarioChart();
}

void AnalysisModel::requestStop() {
    stop_ = true;
}

AnalysisScreenTexts AnalysisModel::texts() const {
    AnalysisScreenTexts t;
    t.plusCaption = PlusAmountCaption(currency_, analysis_.PlusAmount);
    t.debt =
        DebtPanelTextsOf(analysis_.AnalysisPlan, analysis_.AnalysisDebt, debtCount(), currency_);
    // Texts come from shown_, which the observer fills as runs progress, so the panels show
    // partial figures during a run.
    const ScenarioResult& sp = ResultOf(shown_, AnalysisScenario::StatementPayment);
    for (AnalysisScenario s : kAllScenarios) {
        t.panels[static_cast<std::size_t>(s)] =
            ScenarioPanelTextsOf(s, ResultOf(shown_, s), sp, t.plusCaption, currency_);
    }
    return t;
}

DebtButtons AnalysisModel::debtButtons() const {
    // The plan is indexed from 0, hence debt - 1; an APR above 0 enables the interest chart.
    const double apr = Real6ToDouble(analysis_.AnalysisPlan.apr(analysis_.AnalysisDebt - 1));
    return DebtButtonsOf(analysis_.AnalysisDebt, debtCount(), apr);
}

std::vector<std::string> AnalysisModel::summaryLines() const {
    return AnalysisSummaryLines(texts());
}

void AnalysisModel::writeSummary(const std::filesystem::path& exchangeFolder) const {
    WriteAnalysisSummary(exchangeFolder, texts());
}

void AnalysisModel::showDebtRecord() {
    // Resetting shown_ blanks every panel; with complete_ false, the chart keeps its old bars
    // until new runs finish.
    shown_ = ScenarioResults{};
    complete_ = false;
}

void AnalysisModel::runAllScenarios(const Observers& observers) {
    complete_ = false;
    // A command handled inside the pump of a running call lands here. It only sets restart_, and
    // the running call's observer then returns false, so the outer loop starts over on the new
    // debt or amount.
    if (running_) {
        // A command that arrived while a run let messages in: that run starts over.
        restart_ = true;
        return;
    }
    running_ = true;
    // The lambda captures observers by reference and is used only during this call. Each
    // notification stores the result in its panel before pumping, so the screen can draw it.
    const AnalysisObserver observer = [&](AnalysisScenario s, const ScenarioResult& r,
                                          AnalysisProgress p) {
        const bool ended = p == AnalysisProgress::RunEnded;
        ResultOf(shown_, s) = r;
        if (observers.progress) {
            observers.progress(s, ended);
        }
        if (observers.pump) {
            observers.pump();
        }
        // Returning false ends the current RunAllScenarios pass early.
        return !restart_ && !stop_;
    };
    bool finished = false;
    do {
        restart_ = false;
        // restart_ is checked again because the last RunEnded notification's answer cannot stop a
        // run already at its end. A command arriving then still needs a fresh pass.
        finished = RunAllScenarios(analysis_, observer) && !restart_;
    } while (restart_ && !stop_);
    running_ = false;
    if (finished && !stop_) {
        complete_ = true;
        showScenarioChart();
    }
}

void AnalysisModel::showScenarioChart() {
    // The interest chart is hidden for a debt at 0 % APR, while the time chart is always shown.
    const bool interestEnabled = debtButtons().interest;
    const bool time = chartMode_ == ChartMode::Time;
    chartShown_ = time || interestEnabled;
    chartTitle_ = time ? "Length in Months" : "Interest Cost";
    if (!complete_) {
        return; // the bars of the last finished runs stay until the runs going on end
    }
    chartBars_.clear();
    for (AnalysisScenario s : kAllScenarios) {
        // Bars use analysis_.Results, the finished runs' figures, not the panel copies in shown_.
        const ScenarioResult& r = ResultOf(analysis_.Results, s);
        // A scenario that is never paid off or did not finish gets no bar, so there can be fewer
        // than four.
        if (r.neverPaidOff || !r.finished) {
            continue;
        }
        chartBars_.push_back({ScenarioBarLabel(s),
                              time ? static_cast<double>(r.months) : std::trunc(r.interest),
                              ScenarioColour(s)});
    }
}

} // namespace quenta
