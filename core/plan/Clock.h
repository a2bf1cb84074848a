#pragma once
#include <functional>

namespace quenta {

struct YearMonthDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Today's date in local time. Tests replace the source with SetTodaySource.
YearMonthDay Today();
void SetTodaySource(std::function<YearMonthDay()> source);
void ResetTodaySource();

} // namespace quenta
