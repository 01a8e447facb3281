// The engine's entries compute with the full 64-bit significand whatever the calling thread
// set: a thread at 53 bits (as Windows starts raw threads) must get the same digits.
#include <gtest/gtest.h>

#include <thread>

#include "helpers/ExtendedPrecision.h"

namespace {

// A sum whose extended result differs at 53 and at 64 bits: 1 + 2^-60 is 1 at 53 bits.
long double TinyStep() {
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-60L;
    return one + tiny;
}

}  // namespace

TEST(ExtendedPrecisionScope, SetsSixtyFourBitsAndRestoresTheCallersSetting) {
    const uint16_t before = X87ControlWord();
    SetX87ControlWord(0x027F);  // 53 bits, as Windows starts its threads
    EXPECT_EQ(TinyStep(), 1.0L) << "the test cannot tell the precisions apart";
    {
        const ExtendedPrecisionScope scope;
        EXPECT_EQ(X87ControlWord(), kExtendedControlWord);
        EXPECT_EQ(TinyStep(), 1.0L + 0x1p-60L);
    }
    EXPECT_EQ(X87ControlWord(), 0x027F);
    SetX87ControlWord(before);
}

TEST(ExtendedPrecisionScope, WorksOnAnotherThread) {
    uint16_t inside = 0;
    long double step = 0;
    std::thread worker([&] {
        SetX87ControlWord(0x027F);
        const ExtendedPrecisionScope scope;
        inside = X87ControlWord();
        step = TinyStep();
    });
    worker.join();
    EXPECT_EQ(inside, kExtendedControlWord);
    EXPECT_EQ(step, 1.0L + 0x1p-60L);
}
