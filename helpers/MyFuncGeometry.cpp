// Plane geometry in extended precision and the angle helpers.
#include <cmath>
#include <utility>

#include "helpers/ExtendedTrig.h"
#include "helpers/MyFunc.h"
#include "helpers/Rotation.h"

void ExchangeReals(double &a, double &b) noexcept {
    std::swap(a, b);
}

// cos and sin are computed once and kept, so each Apply reuses them. identity_ is set only when
// they come out exactly 1 and 0, as they do for angle 0.
Rotation::Rotation(Extended angle) noexcept {
    const CosSin cs = CosSinExtended(angle);
    c_ = cs.c;
    s_ = cs.s;
    identity_ = c_ == 1 && s_ == 0;
}

Rotation Rotation::Deg(double angle) noexcept {
    // Degrees are scaled by the 15-digit factor in extended precision, so the conversion is
    // rounded only once.
    return Rotation(static_cast<Extended>(angle) * kDegToRad15);
}

Rotation Rotation::Rad(double angle) noexcept {
    return Rotation(static_cast<Extended>(angle));
}

void Rotation::Apply(double &outX, double &outY, double x, double y, double cx,
                     double cy) const noexcept {
    // The offsets from the centre and both combinations stay in Extended, and each coordinate is
    // rounded to double just once. For example, rotating (1, 0) about the origin by 90 degrees
    // gives about (0, 1).
    const Extended dx = static_cast<Extended>(x) - cx;
    const Extended dy = static_cast<Extended>(y) - cy;
    outX = static_cast<double>(static_cast<Extended>(cx) + c_ * dx - s_ * dy);
    outY = static_cast<double>(static_cast<Extended>(cy) + s_ * dx + c_ * dy);
}

void RotatePointRad(double &outX, double &outY, double x, double y, double cx, double cy,
                    double angle) noexcept {
    Rotation::Rad(angle).Apply(outX, outY, x, y, cx, cy);
}

void RotatePointDeg(double &outX, double &outY, double x, double y, double cx, double cy,
                    double angle) noexcept {
    Rotation::Deg(angle).Apply(outX, outY, x, y, cx, cy);
}

bool SameReal(double a, double b) noexcept {
    // The difference is formed in Extended before it is compared with kSameEps.
    return fabsl(static_cast<Extended>(a) - b) <= static_cast<Extended>(kSameEps);
}

double VectorAngleRad(double dx, double dy) noexcept {
    // A vector whose two components are both below kZeroVectorEps has no direction.
    if (std::fabs(dx) < kZeroVectorEps && std::fabs(dy) < kZeroVectorEps) return 0;
    const double a = static_cast<double>(atan2l(dy, dx));
    // Angles within 1e-10 of zero snap to 0, so the result never lands just below a full turn.
    if (SameReal(a, 0)) return 0;
    // A full turn with the 15-digit pi, so straight down is not exactly 270 degrees.
    if (a < 0) return a + kTwoPi15;
    return a;
}

double VectorAngleDeg(double dx, double dy) noexcept {
    return static_cast<double>(static_cast<Extended>(VectorAngleRad(dx, dy)) / kDegToRad15);
}

double NormalizeDeg(double angle) noexcept {
    if (!std::isfinite(angle)) return 0;
    // Removing whole turns with fmod is exact and, below 2^55, gives the same value as that
    // many single steps of 360 (each of those is exact there); it keeps huge angles finite
    // in time. The steps below then round as the single steps do.
    if (std::fabs(angle) >= 720) angle = std::fmod(angle, 360.0);
    while (angle < 0) angle += 360;
    while (angle >= 360) angle -= 360;
    // After the loops the angle lies in [0, 360). Values within kSameEps of either end give 0, so
    // 359.99999999999 becomes 0.
    if (std::fabs(angle) <= kSameEps || std::fabs(std::fabs(angle) - 360) <= kSameEps) return 0;
    return angle;
}

double PointDistance(double x1, double y1, double x2, double y2) noexcept {
    const Extended dx = static_cast<Extended>(x2) - x1;
    const Extended dy = static_cast<Extended>(y2) - y1;
    // Both squares and the square root stay in Extended, and the result is rounded once.
    return static_cast<double>(sqrtl(dx * dx + dy * dy));
}

void EllipsePointCosSin(double &outX, double &outY, double cx, double cy, double r, double flat,
                        double tilt, Extended c, Extended s) noexcept {
    // The radius is scaled by c along the major axis and by flat·s along the minor one. The point
    // is then tilted about the origin, and the centre is added only afterwards, in double.
    const double u = static_cast<double>(r * c);
    const double v = static_cast<double>((static_cast<Extended>(r) * flat) * s);
    RotatePointRad(outX, outY, u, v, 0, 0, tilt);
    outX = outX + cx;
    outY = outY + cy;
}

void EllipsePointRad(double &outX, double &outY, double cx, double cy, double r, double flat,
                     double tilt, double t) noexcept {
    const CosSin cs = CosSinExtended(t);
    EllipsePointCosSin(outX, outY, cx, cy, r, flat, tilt, cs.c, cs.s);
}

double FullPiRadians(double degrees) noexcept {
    // Dividing by 180 before multiplying by kPiFull, all in Extended, keeps the conversion to a
    // single rounding.
    return static_cast<double>((static_cast<Extended>(degrees) / 180) * kPiFull);
}

void EllipsePointDeg(double &outX, double &outY, double cx, double cy, double r, double flat,
                     double tilt, double t) noexcept {
    // Both tilt and t are converted with the full-precision pi, unlike RotatePointDeg, which uses
    // the 15-digit factor.
    EllipsePointRad(outX, outY, cx, cy, r, flat, FullPiRadians(tilt), FullPiRadians(t));
}
