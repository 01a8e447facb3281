// An MPFR number that frees itself, for the tests that compare with correctly rounded values.
#pragma once

#include <mpfr.h>

class Mp {
public:
    /// A number of `precision` bits; 64 is the significand of the extended type.
    explicit Mp(mpfr_prec_t precision = 64) { mpfr_init2(v_, precision); }
    ~Mp() { mpfr_clear(v_); }
    Mp(const Mp &) = delete;
    Mp &operator=(const Mp &) = delete;
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};
