// The link-cut forest against a plain array of parents under random links and cuts.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/RootedForest.h"

namespace {

size_t PlainRoot(const std::vector<size_t> &parent, size_t v) {
    while (parent[v] != v) v = parent[v];
    return v;
}

}  // namespace

TEST(RootedForest, RootsFollowLinksAndCutsAsAPlainParentArray) {
    // Links only go to a higher number, as the ordering's do, so no cycle can form; deep
    // paths come from linking mostly to the next number.
    for (const size_t n : {size_t{1}, size_t{7}, size_t{200}, size_t{3000}}) {
        SCOPED_TRACE(n);
        std::mt19937_64 rng(n);
        RootedForest forest;
        forest.Reset(n);
        std::vector<size_t> parent(n);
        for (size_t v = 0; v < n; ++v) parent[v] = v;
        for (int op = 0; op < 20000; ++op) {
            const size_t v = rng() % n;
            if (parent[v] != v) {
                if (rng() % 3 == 0) {
                    forest.Cut(v);
                    parent[v] = v;
                }
            } else if (v + 1 < n) {
                const size_t to = rng() % 4 ? v + 1 : v + 1 + rng() % (n - v - 1);
                forest.Link(v, to);
                parent[v] = to;
            }
            const size_t probe = rng() % n;
            ASSERT_EQ(forest.Root(probe), PlainRoot(parent, probe)) << "operation " << op;
        }
    }
}
