#pragma once
#include "core/plan/PlanRecord.h"

#include <functional>
#include <string>

// The screens and reports the main screen opens but that live in their own units: the
// program connects them at start. A command whose hook is not connected does nothing.
struct ScreenHooks {
    // The debt analysis screen, with the 1-based row to show first and the sorted plan.
    std::function<void(int row, quenta::PlanRecord& plan)> debtAnalysis;
    // The debt reduction screen; it may change the pledge (offset 6) and the strategy
    // (offset 5) of the plan it is given.
    std::function<void(quenta::PlanRecord& plan)> debtReduction;
    // The calculator screen on calculator 1..7.
    std::function<void(int calculator)> calculator;
    std::function<void()> printWorkSheet;
    std::function<void()> printBudget;
    // The strategy comparison report, from the exchange files written by the comparison screen.
    std::function<void()> strategyComparisonReport;
    // The progress review report, from the exchange files written by the review screens.
    std::function<void()> progressReviewReport;
    // The report builder, with the currency symbol.
    std::function<void(const std::string& currencySymbol)> reportBuilder;
};
