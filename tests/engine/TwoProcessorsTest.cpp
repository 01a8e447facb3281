// Work split between two threads: both parts run, and memory running out in either reaches
// the caller as in a run on one thread.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "engine/TwoProcessors.h"

TEST(SideBySide, RunsBothAndPassesOnWhatEitherThrows) {
    int done = 0;
    SideBySide([&] { done += 1; }, [&] { done += 2; });
    EXPECT_EQ(done, 3);
    // Thrown on the second thread, on this one, or on both (this one's goes on).
    EXPECT_THROW(SideBySide([] { throw std::bad_alloc(); }, [] {}), std::bad_alloc);
    EXPECT_THROW(SideBySide([] {}, [] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(SideBySide([] { throw std::bad_alloc(); }, [] { throw std::length_error("x"); }),
                 std::length_error);
}
