#pragma once
#include "core/analysis/AnalysisTexts.h"
#include "core/analysis/DebtAnalysis.h"
#include "core/plan/PlanRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quenta {

// The colour of a scenario's result panel, which is also the colour of its bar (0xRRGGBB).
std::uint32_t ScenarioColour(AnalysisScenario scenario);
// The label of a scenario's bar: "SP", "SPP", "CP", "CPP".
std::string ScenarioBarLabel(AnalysisScenario scenario);

struct AnalysisBar {
    std::string label;
    double value = 0.0;
    std::uint32_t colour = 0; // 0xRRGGBB
};

// What the debt analysis screen shows and does, without its widgets: one debt of its own copy
// of the plan, the four payment scenarios run for it, the Plus Amount, the bar chart and the
// figures analysis.sum is written from.
//
// A run lets window messages in through the observers' pump; a command that arrives there
// (another debt, another Plus Amount) stops the run and starts it again on the new state, and
// `requestStop` stops it for good (the screen is closing).
class AnalysisModel {
public:
    struct Observers {
        // A scenario has new figures to show; `ended` on the last notification of its run.
        std::function<void(AnalysisScenario scenario, bool ended)> progress;
        // Lets pending window messages run.
        std::function<void()> pump;
    };

    // `debt` is 1-based and is kept within the plan's debts. `statusFileText` is the plan
    // file's name as the main screen's status line shows it (empty for an unsaved plan).
    AnalysisModel(const PlanRecord& plan, int debt, std::string currencySymbol,
                  std::string statusFileText, PlanEvents events = {});

    // The screen is shown: the debt record, then the four runs and the chart.
    void activate(const Observers& observers = {});
    // "Prev" and "Next"; nothing happens at the first or last debt.
    void prevDebt(const Observers& observers = {});
    void nextDebt(const Observers& observers = {});
    // The answer of the "New Plus Amount" dialog (0..9999); the same amount again changes and
    // reruns nothing. True when the amount changed.
    bool changePlusAmount(std::int32_t amount, const Observers& observers = {});
    // The chart buttons; neither reruns anything.
    void showTime();
    void showInterest();
    // "Go back" while a run is going on: the run stops and starts no more.
    void requestStop();

    const DebtAnalysis& analysis() const { return analysis_; }
    int debt() const { return analysis_.AnalysisDebt; }
    int debtCount() const { return analysis_.AnalysisPlan.count(); }
    std::int32_t plusAmount() const { return analysis_.PlusAmount; }
    const std::string& currencySymbol() const { return currency_; }
    bool running() const { return running_; }
    // All four scenarios have run to their end for the debt and Plus Amount shown.
    bool complete() const { return complete_; }

    // What the screen shows.
    std::string caption() const;
    // What the plan's events mean for the debt shown: its rate changes apply, lump sums and
    // pledge steps do not (empty without such events).
    std::string eventsNote() const;
    // Every text of the screen; the result panels as far as the runs have filled them.
    AnalysisScreenTexts texts() const;
    DebtButtons debtButtons() const;
    // The print buttons need finished figures.
    bool reportEnabled() const { return complete_ && !running_; }
    ChartMode chartMode() const { return chartMode_; }
    bool chartShown() const { return chartShown_; }
    const std::string& chartTitle() const { return chartTitle_; }
    // One bar per scenario in its panel's colour; a scenario that is never paid off has none.
    const std::vector<AnalysisBar>& chartBars() const { return chartBars_; }

    // The 30 lines of analysis.sum as the screen shows them now.
    std::vector<std::string> summaryLines() const;
    // Writes analysis.sum into the exchange folder (creating the folder).
    void writeSummary(const std::filesystem::path& exchangeFolder) const;

private:
    void showDebtRecord();
    void runAllScenarios(const Observers& observers);
    void showScenarioChart();

    DebtAnalysis analysis_;
    std::string currency_;
    std::string statusFileText_;
    // The figures each result panel shows (an empty result: a blank panel).
    ScenarioResults shown_{};
    ChartMode chartMode_ = ChartMode::Time;
    bool chartShown_ = true;
    std::string chartTitle_;
    std::vector<AnalysisBar> chartBars_;
    bool running_ = false;
    bool restart_ = false;
    bool stop_ = false;
    bool complete_ = false;
};

} // namespace quenta
