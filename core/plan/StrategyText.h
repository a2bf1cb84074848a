#pragma once
#include <array>

// The payoff strategies as the strategy list shows them, in list order (= the value), with
// the hint the list takes after each choice.
struct StrategyText {
    const char* name;
    const char* hint;
};

inline constexpr std::array<StrategyText, 7> kStrategyTexts{{
    {"Annual Percentage Rate", "Entries sorted by annual percentage rate"},
    {"Quick Elimination", "Entries sorted by how fast they can be paid off"},
    {"Custom Arrangement", "Entries not sorted.  You determine the order"},
    {"Lowest Balance First", "Entries sorted from lowest to highest balance"},
    {"Highest Balance First", "Entries sorted from highest to lowest balance"},
    {"Lowest Payment First", "Entries sorted from lowest to highest payment"},
    {"Highest Payment First", "Entries sorted from highest to lowest payment"},
}};
