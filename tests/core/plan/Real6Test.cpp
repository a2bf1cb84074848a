/*
 * Checks the six-byte real conversion both ways: amounts survive a round trip to within 2^-39 of
 * their size, fixed values have fixed bytes, dropped bits round half up, and 2^-129 and smaller
 * values tested turn into zero.
 */
#include "core/plan/Real6.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quenta;

TEST(Real6, RoundTripsAmountsToFortyBits) {
    for (double v : {0.0, 0.01, 15.5, 19.99, 999999999.99, -0.01, -15.5, -999999999.99, 7.9, 1.0,
                     0.5, 123456.78}) {
        // The tolerance is one unit of a 39-bit fraction, scaled to v. The second trip must be
        // exact, because the value already fits the format.
        const double back = Real6ToDouble(DoubleToReal6(v));
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -39)) << v;
        EXPECT_EQ(Real6ToDouble(DoubleToReal6(back)), back) << "stable after one trip: " << v;
    }
}

TEST(Real6, KnownEncodings) {
    // 1.0 and 0.5 differ only in the first byte, by one, and -1.0 differs from 1.0 only in bit
    // 0x80 of the last byte. 15.5 is 1.9375 × 2^3, so its first byte is 129 + 3, and the fraction
    // bits 1111 follow the clear sign bit to give 0x78.
    EXPECT_EQ(DoubleToReal6(0.0), (Real6{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DoubleToReal6(1.0), (Real6{129, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DoubleToReal6(-1.0), (Real6{129, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(DoubleToReal6(15.5), (Real6{132, 0, 0, 0, 0, 0x78}));
    EXPECT_EQ(DoubleToReal6(0.5), (Real6{128, 0, 0, 0, 0, 0}));
}

TEST(Real6, DroppedHalfRoundsUp) {
    // 1 + 2^-40 lies exactly halfway between two 39-bit fractions: rounds up.
    const double half = 1.0 + std::ldexp(1.0, -40);
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(half)), 1.0 + std::ldexp(1.0, -39));
    const double belowHalf = 1.0 + std::ldexp(1.0, -41);
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(belowHalf)), 1.0);
    // Carry out of the fraction raises the exponent.
    const double allOnes = 2.0 - std::ldexp(1.0, -45);
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(allOnes)), 2.0);
}

TEST(Real6, TooSmallBecomesZero) {
    // 2^-128 survives the trip, while 2^-129 and 1e-300 read back as zero.
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(std::ldexp(1.0, -129))), 0.0);
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(1e-300)), 0.0);
    EXPECT_EQ(Real6ToDouble(DoubleToReal6(std::ldexp(1.0, -128))), std::ldexp(1.0, -128));
}

TEST(Real6, KnownFileValue) {
    // 26.99 as stored in a plan file reads back as 26.989999999990687.
    EXPECT_DOUBLE_EQ(Real6ToDouble(DoubleToReal6(26.99)), 26.989999999990687);
}
