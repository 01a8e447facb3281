// CosSinExtended against MPFR's correctly rounded cosine and sine: every result must be
// the nearest Extended, bit for bit. The default run takes some 100,000 arguments;
// CUMDIM_TRIG_CHECKS=N takes N random arguments per random set instead (millions for a
// thorough run).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "helpers/Extended.h"
#include "helpers/ExtendedTrig.h"
#include "helpers/ExtendedTrigExact.h"
#include "helpers/TrigArguments.h"
#include "support/MpfrNumber.h"
#include "support/TestUtil.h"

namespace {

// The correctly rounded cosine and sine (MPFR's reduction is exact at any size).
CosSin ReferenceCosSin(Extended x) {
    Mp arg(64), c(64), s(64);
    mpfr_set_ld(arg.get(), x, MPFR_RNDN);
    mpfr_sin_cos(s.get(), c.get(), arg.get(), MPFR_RNDN);
    return {mpfr_get_ld(c.get(), MPFR_RNDN), mpfr_get_ld(s.get(), MPFR_RNDN)};
}

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;  // the 80 bits; the rest is padding
}

std::string Hex(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The number of random arguments per random set.
long RandomCount(long byDefault) {
    return CheckCountFromEnvironment("CUMDIM_TRIG_CHECKS", byDefault);
}

// Counts the arguments whose results differ from MPFR's and shows the first few.
template <class Function>
long Mismatches(const std::vector<Extended> &args, Function function) {
    long failures = 0;
    for (Extended x : args) {
        const CosSin got = function(x);
        const CosSin want = ReferenceCosSin(x);
        if (SameBits(got.c, want.c) && SameBits(got.s, want.s)) continue;
        if (++failures <= 5)
            ADD_FAILURE() << "x = " << Hex(x) << ": cos " << Hex(got.c) << " (exact " << Hex(want.c)
                          << "), sin " << Hex(got.s) << " (exact " << Hex(want.s) << ")";
    }
    return failures;
}

// The nearest Extended to k pi/2 and its neighbours, and the nearest Double.
void AddNearRightAngles(std::vector<Extended> &args, long k, int neighbours) {
    Mp multiple(512);
    mpfr_const_pi(multiple.get(), MPFR_RNDN);
    mpfr_mul_si(multiple.get(), multiple.get(), k, MPFR_RNDN);
    mpfr_div_2ui(multiple.get(), multiple.get(), 1, MPFR_RNDN);
    const Extended nearest = mpfr_get_ld(multiple.get(), MPFR_RNDN);
    args.push_back(nearest);
    args.push_back(static_cast<double>(nearest));
    Extended up = nearest, down = nearest;
    for (int i = 0; i < neighbours; ++i) {
        up = std::nextafter(up, std::numeric_limits<Extended>::infinity());
        down = std::nextafter(down, -std::numeric_limits<Extended>::infinity());
        args.push_back(up);
        args.push_back(down);
    }
}

std::vector<Extended> NearRightAngles(long count) {
    std::vector<Extended> args;
    for (long k = -2000; k <= 2000; ++k) AddNearRightAngles(args, k, 4);
    // Far multiples, up to the end of the fast range and beyond.
    std::mt19937_64 rng(11);
    for (long i = 0; i < count / 20; ++i) {
        const int bits = 12 + static_cast<int>(rng() % 50);
        AddNearRightAngles(args, static_cast<long>(rng() >> (64 - bits)), 1);
    }
    return args;
}

struct ArgumentSet {
    const char *name;
    std::vector<Extended> args;
};

std::vector<ArgumentSet> AllSets() {
    const long count = RandomCount(20000);
    return {
        {"degrees", DegreeAngles()},
        {"near multiples of pi/2", NearRightAngles(count)},
        {"random below 2^-8", RandomAngles(count / 4, -40, -8, 1)},
        {"random in the fast range", RandomAngles(count, -8, 15, 2)},
        {"random beyond the fast range", RandomAngles(count / 4, 16, 70, 3)},
        {"random up to the largest", RandomAngles(count / 20, 70, 16383, 4)},
        {"boundaries", Boundaries()},
    };
}

TEST(ExtendedTrig, EveryResultIsTheCorrectlyRoundedValue) {
    for (const ArgumentSet &set : AllSets()) {
        SCOPED_TRACE(set.name);
        EXPECT_EQ(Mismatches(set.args, CosSinExtended), 0) << "of " << set.args.size();
    }
}

TEST(ExtendedTrig, TheExactPathAloneIsCorrectlyRounded) {
    // Most arguments never reach it: here every one of a share does.
    for (const ArgumentSet &set : AllSets()) {
        SCOPED_TRACE(set.name);
        std::vector<Extended> share;
        for (size_t i = 0; i < set.args.size(); i += 8)
            if (std::fabs(set.args[i]) >= 0x1p-32L) share.push_back(set.args[i]);
        EXPECT_EQ(Mismatches(share, CosSinExact), 0) << "of " << share.size();
    }
}

// Sets the x87 control word for its lifetime, then restores the previous one.
class X87ControlWord {
public:
    explicit X87ControlWord(uint16_t word) {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        __asm__ volatile("fldcw %0" : : "m"(word));
    }
    ~X87ControlWord() { __asm__ volatile("fldcw %0" : : "m"(saved_)); }
    X87ControlWord(const X87ControlWord &) = delete;
    X87ControlWord &operator=(const X87ControlWord &) = delete;

private:
    uint16_t saved_ = 0;
};

TEST(ExtendedTrig, AnyPrecisionOrRoundingSettingGivesTheSameBits) {
    std::vector<Extended> args = DegreeAngles();
    const std::vector<Extended> more = RandomAngles(2000, -8, 15, 5);
    args.insert(args.end(), more.begin(), more.end());
    std::vector<CosSin> want;
    for (Extended x : args) want.push_back(ReferenceCosSin(x));
    struct Setting {
        const char *name;
        uint16_t controlWord;
    };
    // 0x27f is how Windows starts a thread.
    const Setting settings[] = {{"53 bits", 0x27f},
                                {"24 bits", 0x07f},
                                {"rounding up", 0xb7f},
                                {"rounding toward zero", 0xf7f}};
    for (const Setting &setting : settings) {
        SCOPED_TRACE(setting.name);
        std::vector<CosSin> got;
        {
            const X87ControlWord changed(setting.controlWord);
            for (Extended x : args) got.push_back(CosSinExtended(x));
        }
        long failures = 0;
        for (size_t i = 0; i < args.size(); ++i)
            if (!SameBits(got[i].c, want[i].c) || !SameBits(got[i].s, want[i].s)) ++failures;
        EXPECT_EQ(failures, 0) << "of " << args.size();
    }
}

TEST(ExtendedTrig, NonFiniteArgumentsGiveNaN) {
    for (Extended x :
         {std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
          std::numeric_limits<Extended>::quiet_NaN()}) {
        const CosSin r = CosSinExtended(x);
        EXPECT_TRUE(std::isnan(r.c) && std::isnan(r.s)) << Hex(x);
    }
}

TEST(ExtendedTrig, RightAngleInDegreesGivesTheExactDigits) {
    // 10 cos(90 degrees) with the 15-digit pi: an x87 FCOS gives 1.61922883955279E-14.
    const CosSin r = CosSinExtended(static_cast<Extended>(90.0) * kDegToRad15);
    char text[32];
    std::snprintf(text, sizeof text, "%.14E", static_cast<double>(10 * r.c));
    EXPECT_STREQ(text, "1.61923086181904E-14");
}

TEST(ExtendedTrig, NearRightAnglesExposeAReductionWithA66BitPi) {
    // The comparison above must catch a library that reduces with the x87's 66-bit pi:
    // such a result is the correctly rounded cos(x + k (pi - pi66)/2).
    Mp pi(512), pi66(66), shift(512), arg(512), c(64), s(64);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_const_pi(pi66.get(), MPFR_RNDN);
    mpfr_sub(shift.get(), pi.get(), pi66.get(), MPFR_RNDN);
    mpfr_div_2ui(shift.get(), shift.get(), 1, MPFR_RNDN);
    long caught = 0, total = 0;
    for (Extended x : NearRightAngles(0)) {
        const long k = std::lround(x / (kPiFull / 2));
        mpfr_set_ld(arg.get(), x, MPFR_RNDN);
        mpfr_mul_si(c.get(), shift.get(), k, MPFR_RNDN);
        mpfr_add(arg.get(), arg.get(), c.get(), MPFR_RNDN);
        mpfr_sin_cos(s.get(), c.get(), arg.get(), MPFR_RNDN);
        const CosSin exact = ReferenceCosSin(x);
        ++total;
        if (!SameBits(mpfr_get_ld(c.get(), MPFR_RNDN), exact.c) ||
            !SameBits(mpfr_get_ld(s.get(), MPFR_RNDN), exact.s))
            ++caught;
    }
    EXPECT_GT(caught, total / 2);
}

}  // namespace
