#include "cli/ProgressLine.h"

#include "core/plan/MoneyText.h"

#include <cstdio>
#include <unistd.h>

namespace quenta::cli {

// Draws and wipes the progress line with a carriage return and the ANSI erase-to-end-of-line
// sequence, so each redraw fully replaces the earlier text; reductionObservers feeds it from the
// reduction runs.
ProgressLine::ProgressLine()
    : enabled_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

void ProgressLine::draw(const std::string& text) {
    std::fputs(("\r\033[K" + text).c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

ReductionModel::Observers ProgressLine::reductionObservers() {
    ReductionModel::Observers observers;
    // The observers capture this, so they must not outlive the ProgressLine. The text lambda
    // captures p by reference and is called only when update redraws.
    observers.normalProgress = [this](const PayoffProgress& p) {
        update([&] { return "normal payoff: month " + IntText(p.months) + " ..."; });
        return false;
    };
    observers.accelProgress = [this](const PayoffProgress& p) {
        update([&] { return "accelerated payoff: month " + IntText(p.months) + " ..."; });
        return false;
    };
    return observers;
}

} // namespace quenta::cli
