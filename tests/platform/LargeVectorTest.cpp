// Vectors whose large blocks sit on large pages: the content survives every move between
// small and large blocks; and, as a labelled layout test, where large blocks start.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/LargeVector.h"

TEST(LargeVector, KeepsItsContentAcrossSmallAndLargeBlocks) {
    LargeVector<uint64_t> v;
    constexpr uint64_t kCount = 3'000'000;  // 24 MB: several moves below and above 4 MB
    for (uint64_t i = 0; i < kCount; ++i) v.push_back(i * 7);
    for (uint64_t i = 0; i < kCount; i += 9973) ASSERT_EQ(v[i], i * 7);
    EXPECT_EQ(v.back(), (kCount - 1) * 7);

    v.resize(1000);
    v.shrink_to_fit();  // back to a small block
    for (uint64_t i = 0; i < 1000; ++i) ASSERT_EQ(v[i], i * 7);
    LargeVector<uint64_t> copy = v;
    EXPECT_EQ(copy, v);
}

// The one layout test: where a large block starts is itself this class's promise, since
// the system backs a block with large pages only from a 2 MiB boundary on.
TEST(LargeVectorLayout, LargeBlocksStartOnALargePageBoundary) {
    LargeVector<uint64_t> v;
    for (uint64_t i = 0; i < 3'000'000; ++i) v.push_back(i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(v.data()) % (uintptr_t{2} << 20), 0u);
}
