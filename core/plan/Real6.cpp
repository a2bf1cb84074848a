/*
 * Converts between IEEE doubles and the six-byte real by repacking exponent, fraction and sign bit
 * by bit. Zero, NaN and values too small for the format become the all-zero real, and values too
 * large saturate to the largest magnitude.
 */
#include "core/plan/Real6.h"

#include <cmath>
#include <cstring>

namespace quenta {

Real6 DoubleToReal6(double value) {
    Real6 r{};
    if (!std::isfinite(value) || value == 0.0) {
        if (std::isinf(value)) {
            // Saturate to the largest magnitude the format holds.
            r = {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
            if (value < 0) {
                r[5] |= 0x80;
            }
        }
        return r;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0) {
        return r; // subnormal: far too small for the format
    }
    exponent -= 1023;
    // Round the 52-bit fraction to 39 bits; a dropped half rounds up.
    std::uint64_t rounded = (fraction + (std::uint64_t{1} << 12)) >> 13;
    // A carry into bit 39 means the mantissa rounded up to 2.0, which is 1.0 at the next exponent.
    if (rounded >> 39) {
        rounded = 0;
        ++exponent;
    }
    // Example: 1.0 has unbiased exponent 0, so byte 0 is 129 and all fraction bytes are zero.
    int biased = exponent + 129;
    if (biased < 1) {
        return r;
    }
    if (biased > 255) {
        biased = 255;
        rounded = (std::uint64_t{1} << 39) - 1;
    }
    r[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i) {
        r[1 + i] = static_cast<std::uint8_t>((rounded >> (8 * i)) & 0xFF);
    }
    if (negative) {
        // Bit 39 is free for the sign because rounded always stays below 2^39.
        r[5] |= 0x80;
    }
    return r;
}

double Real6ToDouble(const Real6& r) {
    // Exponent 0 means zero whatever the other bytes hold, so a sign bit there is lost.
    if (r[0] == 0) {
        return 0.0;
    }
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) {
        fraction |= std::uint64_t{r[1 + i]} << (8 * i);
    }
    const bool negative = (fraction >> 39) & 1;
    fraction &= (std::uint64_t{1} << 39) - 1;
    const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -39);
    const double value = std::ldexp(mantissa, r[0] - 129);
    return negative ? -value : value;
}

} // namespace quenta
