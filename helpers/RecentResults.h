// The results of the last few calls of a costly function of one angle, kept so that the
// same angle gives the same result without computing it again. Dimension figures turn many
// points by a few angles in turn.
#pragma once

#include <cmath>

template <class Angle, class Result, unsigned N>
class RecentResults {
public:
    /// compute(angle), or the kept result of an earlier call with the same angle: the same
    /// number with the same sign (NaN never matches).
    template <class Compute>
    const Result &Get(Angle angle, Compute compute) {
        for (const Entry &e : kept_)
            if (e.valid && e.angle == angle && std::signbit(e.angle) == std::signbit(angle))
                return e.result;
        Entry &e = kept_[next_++ % N];
        e = {angle, compute(angle), true};
        return e.result;
    }

private:
    struct Entry {
        Angle angle;
        Result result;
        bool valid;
    };
    Entry kept_[N] = {};
    unsigned next_ = 0;
};
