/*
 * Supplies today's local date through one replaceable source: Today calls whatever SetTodaySource
 * last installed, and ResetTodaySource restores the system clock.
 */
#include "core/plan/Clock.h"

#include <ctime>
#include <utility>

namespace quenta {
namespace {

YearMonthDay SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so the result holds the calendar year and a
    // month of 1..12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::function<YearMonthDay()>& Source() {
    static std::function<YearMonthDay()> source = SystemToday;
    return source;
}

} // namespace

YearMonthDay Today() {
    return Source()();
}
void SetTodaySource(std::function<YearMonthDay()> source) {
    Source() = std::move(source);
}
void ResetTodaySource() {
    Source() = SystemToday;
}

} // namespace quenta
