#pragma once
#include <array>
#include <cstdint>

namespace quenta {

// The 6-byte real of plan, preference and report settings files: byte 0 the exponent biased
// by 129 (0 means zero), bytes 1..5 a 39-bit fraction (least significant byte first, implied
// leading 1), top bit of byte 5 the sign.
using Real6 = std::array<std::uint8_t, 6>;

Real6 DoubleToReal6(double value);
double Real6ToDouble(const Real6& r);

} // namespace quenta
