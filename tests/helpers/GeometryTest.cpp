// Plane geometry, angle helpers and the Esc-key probe. Expected values were computed
// independently with 64-bit-significand arithmetic at each step.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

namespace {

// The angle normalisation exactly as stepped by hand: whole turns one at a time.
double NormalizeByTurns(double angle) {
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    // Results within 1e-10 of zero or of a full turn become 0 after the loops. For example,
    // 359.99999999999 is 1e-11 short of 360, so it returns 0.
    if (std::fabs(angle) <= 1e-10 || std::fabs(std::fabs(angle) - 360) <= 1e-10) return 0;
    return angle;
}

}  // namespace

// Negative arctangents are lifted by 6.28318530717958 rather than the exact 2pi, as the (0, -1)
// row shows.
TEST(VectorAngle, UsesTheFifteenDigitPi) {
    EXPECT_EQ(VectorAngleRad(0, 0), 0);
    EXPECT_EQ(VectorAngleRad(1e-15, -1e-15), 0);
    EXPECT_EQ(VectorAngleRad(1, 0), 0);
    EXPECT_EQ(VectorAngleRad(0, -1), -1.5707963267948966 + 6.28318530717958);
    struct Case {
        double dx, dy, expected;
    };
    // Straight down is not 270: the arctangent is exact, 2pi and the degree factor are not.
    const Case cases[] = {
        {0, -1, 269.99999999999988631316227838397},
        {1, -1e-12, 0},
        {1, -1e-9, 359.9999999427042},
        {-1, 0, 180.00000000000017},
        {0, 1, 90.00000000000009},
        {1, 1, 45.00000000000004},
        {2e-14, 0, 0},
        {0, 2e-14, 90.00000000000009},
    };
    // All rows share one EXPECT, so the trace names the failing dx, dy.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        EXPECT_EQ(VectorAngleDeg(c.dx, c.dy), c.expected);
    }
}

// The arguments are the outputs by reference, then the point, the centre and the angle. Degrees
// become radians through the 15-digit pi, which is about 6.5e-15 short of 2pi. A quarter of that,
// about 1.6e-15, is the x left over at 90 degrees. The radian call below gives only 6.1e-17.
TEST(RotatePoint, KeepsTheRadianAngleInExtendedPrecision) {
    double x = 0, y = 0;
    // 90 degrees with the 15-digit pi is a little short of a right angle.
    RotatePointDeg(x, y, 1, 0, 0, 0, 90);
    EXPECT_EQ(x, 1.6192308618190374e-15);
    EXPECT_EQ(y, 1.0);
    RotatePointDeg(x, y, 10, 0, 0, 0, 30);
    EXPECT_EQ(x, 8.660254037844389);
    EXPECT_EQ(y, 4.999999999999996);
    RotatePointDeg(x, y, 1234.5, 678.25, 100, 200, -37.5);
    EXPECT_EQ(x, 1291.1995179838273);
    EXPECT_EQ(y, -111.21860621610955);
    RotatePointRad(x, y, 1, 0, 0, 0, 1.5707963267948966);
    EXPECT_EQ(x, 6.123233995736766e-17);
    EXPECT_EQ(y, 1.0);
    // A point rotated about itself stays exactly where it is, whatever the angle.
    RotatePointRad(x, y, 5, 7, 5, 7, 2.0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
}

// The rows are the centre, the radius, the flattening, the tilt, the angle t and the expected x,
// y. A flattening of 0.5 at t = 90 halves the y offset, so 20 + 5 * 0.5 = 22.5. A tilt of 90 at t
// = 0 turns (15, 20) into (10, 25).
TEST(EllipsePoint, FlattensThenTilts) {
    struct Case {
        double cx, cy, r, flat, tilt, t, x, y;
    };
    const Case cases[] = {
        {10, 20, 5, 1, 0, 90, 10, 25},
        {10, 20, 5, 0.5, 0, 90, 10, 22.5},
        {10, 20, 5, 1, 90, 0, 10, 25},
        {10, 20, 5, 1, 0, 0, 15, 20},
        {100, 200, 50, 0.6, 30, 45, 120.01202006699151, 236.0488426005375},
        {-3.5, 7.25, 12.5, 0.25, -120, 200, 1.447459715143106, 17.95687749081353},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.flat) + " " + std::to_string(c.tilt) + " " +
                     std::to_string(c.t));
        double x = 0, y = 0;
        EllipsePointDeg(x, y, c.cx, c.cy, c.r, c.flat, c.tilt, c.t);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(NormalizeDeg, EndsInTheHalfOpenTurn) {
    struct Case {
        double angle, expected;
    };
    const Case cases[] = {
        {-30, 330},
        {720, 0},
        {359.99999999999, 0},
        {-1e-11, 0},
        {1e-11, 0},
        {-1e-20, 0},
        {360, 0},
        {-360, 0},
        {725.5, 5.5},
        {-725.5, 354.5},
        {90, 90},
        {-0.0, 0},
        {1e-9, 1e-9},
        {359.9999999, 359.9999999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.angle));
        EXPECT_EQ(NormalizeDeg(c.angle), c.expected);
    }
    // Magnitudes this large are only required to land in [0, 360).
    for (double huge : {1e12, -1e12, 1e15, 1e300, -1e300, DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(huge);
        const double a = NormalizeDeg(huge);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
    // Infinities and NaN give 0 rather than a NaN.
    for (double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(NormalizeDeg(bad), 0);
    }
}

// Most draws stay within a few turns. The last 200 reach 1e8, which means hundreds of thousands of
// steps each in the stepping reference. ASSERT stops at the first mismatch.
TEST(NormalizeDeg, MatchesSteppingByWholeTurns) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> small(-3000, 3000);
    std::uniform_real_distribution<double> large(-1e8, 1e8);
    for (int i = 0; i < 20000; ++i) {
        const double a = i < 19800 ? small(random) : large(random);
        SCOPED_TRACE(a);
        ASSERT_EQ(NormalizeDeg(a), NormalizeByTurns(a));
    }
    for (double a : {-1e-300, 1e-300, 359.99999999999994, -359.99999999999994, 720.0000000001}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(NormalizeDeg(a), NormalizeByTurns(a));
    }
}

TEST(PointDistance, SquaresInExtendedPrecision) {
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(PointDistance(3, 4, 0, 0), 5);
    EXPECT_EQ(PointDistance(1, 1, 1, 1), 0);
    EXPECT_EQ(PointDistance(1.5, -2.25, 1000.125, 333.3), 1053.4921419379455);
    // Squares beyond Double's range stay finite in extended precision.
    EXPECT_EQ(PointDistance(0, 0, 3e200, 4e200), 4.9999999999999995e200);
    // Squaring 3e-200 or 4e-200 in Double would underflow to zero. The exact 5e-200 shows the
    // squares kept their value.
    EXPECT_EQ(PointDistance(0, 0, 3e-200, 4e-200), 5e-200);
}

// The tolerance is inclusive: a difference of exactly 1e-10 counts as the same, while
// 1.0000001e-10 does not.
TEST(SameReal, IncludesTheTolerance) {
    EXPECT_TRUE(SameReal(0, 1e-10));
    EXPECT_TRUE(SameReal(1e-10, 0));
    EXPECT_TRUE(SameReal(0, -1e-10));
    EXPECT_FALSE(SameReal(0, 1.0000001e-10));
    EXPECT_TRUE(SameReal(12345.5, 12345.5));
    EXPECT_FALSE(SameReal(1, 1.000001));
    // ExchangeReals swaps its two arguments in place through references.
    double a = 1, b = 2;
    ExchangeReals(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}
