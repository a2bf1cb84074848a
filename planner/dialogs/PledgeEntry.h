#pragma once
#include <QString>

#include <cstdint>

// A whole amount of currency units as the screens show it: the fraction cut off, and a value
// too large for 64 bits (only a damaged plan file holds one) held at the largest.
std::int64_t WholeAmount(double amount);

// Asks for a new pledge amount (input box "New Pledge Money"); `amount` takes the typed
// number cut to whole units, or stays as it was when the user cancels (the result is then
// false). More than 250 is confirmed first; a negative amount, or one above kLargestPledge, is
// refused with a message saying why, and asked again.
bool AskPledgeMoney(std::int64_t& amount, const QString& currencySymbol);

// The largest pledge any screen takes: the largest whole amount a creditor's figures hold.
inline constexpr std::int64_t kLargestPledge = 999'999'999;
