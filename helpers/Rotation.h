// A rotation about a centre by one angle, with its cosine and sine worked out once in
// extended precision: the run rotates many points by the same few angles.
#pragma once

#include "helpers/Extended.h"

class Rotation {
public:
    Rotation() noexcept = default;
    /// By angle degrees; the radian angle is not rounded to Double before sine and cosine.
    static Rotation Deg(double angle) noexcept;
    /// By angle radians.
    static Rotation Rad(double angle) noexcept;

    /// (x, y) turned about (cx, cy), in extended precision and rounded once at the end.
    void Apply(double &outX, double &outY, double x, double y, double cx, double cy) const noexcept;
    /// Whether the rotation leaves every point where it is: cosine 1, sine 0 of either sign.
    bool IsIdentity() const noexcept { return identity_; }

private:
    explicit Rotation(Extended angle) noexcept;
    Extended c_ = 1, s_ = 0;
    bool identity_ = true;
};
