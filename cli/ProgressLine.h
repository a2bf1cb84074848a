#pragma once
#include "core/payoff/ReductionModel.h"

#include <chrono>
#include <string>

namespace quenta::cli {

// A progress line on stderr for runs that take a while: shown only when stderr is a terminal,
// once a run has gone on for two seconds, redrawn a few times a second and wiped at the end.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `text()` is asked for only when the line is redrawn.
    template <typename Text> void update(Text text) {
        if (!enabled_) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(2) ||
            now - shown_ < std::chrono::milliseconds(250)) {
            return;
        }
        shown_ = now;
        draw(text());
    }

    // Observers of the debt reduction runs that report the month reached.
    ReductionModel::Observers reductionObservers();

private:
    void draw(const std::string& text);

    bool enabled_ = false;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shown_;
};

} // namespace quenta::cli
