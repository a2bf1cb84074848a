#pragma once
#include <array>
#include <string>
#include <string_view>

namespace quenta::reports {

inline constexpr std::size_t kPlaceholderCount = 14;

// The placeholders of the personal message; a value list gives their values in this order.
inline constexpr std::array<std::string_view, kPlaceholderCount> PlaceholderTags = {
    "<CLIENT_FIRST_NAME>",  "<CLIENT_LAST_NAME>",    "<CLIENT_MIDDLE_INITIAL>",
    "<CLIENT_TITLE>",       "<FUTURE_WEALTH>",       "<INTEREST_COST_ACCEL>",
    "<INTEREST_COST_NORM>", "<INTEREST_COST_SAVED>", "<LENGTH_MONTHS_ACCEL>",
    "<LENGTH_MONTHS_NORM>", "<LENGTH_MONTHS_SAVED>", "<LOSS_PER_MONTH>",
    "<LOSS_PER_YEAR>",      "<TIME_SAVED_YR_&_MO>",
};

using PlaceholderValues = std::array<std::string, kPlaceholderCount>;

// No page holds more text than this: a substituted message is cut there.
inline constexpr std::size_t kMaxSubstitutedText = 16 * 1024;

// Deletes every CR LF pair, then replaces each run from a "<" to the next ">" (holding no
// other "<") that spells one of the tags, in any letter case, by its value. Everything else
// stays as it is; a value is inserted unchanged and not searched again. The result is cut at
// kMaxSubstitutedText bytes (at a character's start).
std::string SubstitutePlaceholders(std::string_view text, const PlaceholderValues& values);

} // namespace quenta::reports

namespace quenta::reports {

// The made-up values of the message editor's sample and the builder's portrait sample; the
// money values start with the currency symbol.
PlaceholderValues SamplePlaceholderValues(std::string_view currencySymbol);

} // namespace quenta::reports
