// RotatePointDeg and RotatePointRad keep the cosine and sine of recent angles: whatever the
// order of the angles, every result must be the Double a fresh computation gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "helpers/ExtendedTrig.h"
#include "helpers/MyFunc.h"

namespace {

// The rotation computed from scratch, in the same extended expression.
void FreshRotation(double &outX, double &outY, double x, double y, double cx, double cy,
                   Extended angle) {
    // Both values come from one call at the full Extended angle, with no reuse of earlier angles.
    const CosSin cs = CosSinExtended(angle);
    const Extended c = cs.c;
    const Extended s = cs.s;
    // Each coordinate is widened before subtracting, and only the two final sums are narrowed, so
    // each output is rounded to Double once.
    const Extended dx = static_cast<Extended>(x) - cx;
    const Extended dy = static_cast<Extended>(y) - cy;
    outX = static_cast<double>(static_cast<Extended>(cx) + c * dx - s * dy);
    outY = static_cast<double>(static_cast<Extended>(cy) + s * dx + c * dy);
}

// Compares bits, so 0.0 and -0.0 differ, while any two NaNs match whatever their sign or payload.
bool Same(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RotationDifferential, AnyOrderOfAnglesMatchesFreshComputation) {
    const double inf = std::numeric_limits<double>::infinity();
    // Angles that == treats oddly: 0.0 and -0.0 compare equal, 30.000000000000004 is the next
    // Double above 30, and NaN is unequal even to itself.
    const std::vector<double> special = {0.0,
                                         -0.0,
                                         90.0,
                                         -90.0,
                                         30.0,
                                         30.000000000000004,
                                         1e300,
                                         inf,
                                         -inf,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::denorm_min(),
                                         -std::numeric_limits<double>::denorm_min()};
    // A fixed seed makes every run draw the same angles and points.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-1e6, 1e6);
    std::uniform_real_distribution<double> anyAngle(-720, 720);
    // One count checked at the end stands in for up to 28000 separate failures (7 cycles, 2000
    // steps, two rotations).
    long failures = 0;
    // Cycles of 1 to 7 angles (the cache holds fewer than the longest), then random runs.
    for (int cycle = 1; cycle <= 7; ++cycle) {
        std::vector<double> angles;
        // Even positions take a random angle, odd ones a special value, so each cycle of two or
        // more mixes both.
        for (int i = 0; i < cycle; ++i)
            angles.push_back(i % 2 ? special[rng() % special.size()] : anyAngle(rng));
        for (int n = 0; n < 2000; ++n) {
            // Every 50th step (n = 49, 99, ...) breaks the cycle with a fresh random angle.
            const double angle = (n % 50 == 49) ? anyAngle(rng) : angles[n % cycle];
            const double x = coord(rng), y = coord(rng), cx = coord(rng), cy = coord(rng);
            double gx, gy, ex, ey;
            RotatePointDeg(gx, gy, x, y, cx, cy, angle);
            // The degree input is turned into radians with the same 15-digit factor, in Extended,
            // before the fresh computation.
            FreshRotation(ex, ey, x, y, cx, cy, static_cast<Extended>(angle) * kDegToRad15);
            if (!Same(gx, ex) || !Same(gy, ey)) ++failures;
            // The same number is now taken as radians, with no conversion.
            RotatePointRad(gx, gy, x, y, cx, cy, angle);
            FreshRotation(ex, ey, x, y, cx, cy, static_cast<Extended>(angle));
            if (!Same(gx, ex) || !Same(gy, ey)) ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
