// Printed numbers read back: FloatStr's text through StrToFloatSafe gives the same text,
// over the whole range of Double, its ends included.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

namespace {

void ExpectReadsBack(double x) {
    const std::u16string printed = FloatStr(x);
    SCOPED_TRACE(U8(printed));
    const double back = StrToFloatSafe(printed);
    EXPECT_EQ(FloatStr(back), printed);
    EXPECT_LE(std::fabs(back - x), std::fabs(x) * 1e-14);
}

}  // namespace

TEST(FloatStr, LargestValuesPrintAsTextThatReadsBack) {
    // Found by fuzzing: DBL_MAX printed as 1.79769313486232E308, beyond every Double, so
    // it read back as 0.
    EXPECT_EQ(FloatStr(DBL_MAX), u"1.79769313486231E308");
    EXPECT_EQ(FloatStr(-DBL_MAX), u"-1.79769313486231E308");
    EXPECT_EQ(FloatStr(1.7976931348623e308), u"1.7976931348623E308");
    const double cases[] = {DBL_MAX,
                            -DBL_MAX,
                            std::nextafter(1.797693134862315e308, 0.0),
                            1.797693134862315e308,
                            1.79769313486231e308,
                            DBL_MIN,
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            1e15,
                            999999999999999.4,
                            0.0001,
                            9.99999999999999e-5};
    for (double x : cases) ExpectReadsBack(x);
}

TEST(FloatStr, RandomBitPatternsReadBack) {
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) {
            EXPECT_EQ(FloatStr(x), u"0");
            continue;
        }
        ExpectReadsBack(x);
        if (testing::Test::HasFailure()) break;
    }
}
