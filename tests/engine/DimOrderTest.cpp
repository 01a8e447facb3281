// The cluster-by-cluster ordering against the selection sort, bit for bit: every small list
// over values that make chains, ties and NaN, and adversarial families of long chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/DimAlgorithms.h"
#include "engine/DimOrder.h"
#include "engine/DimOrderTuning.h"
#include "engine/DimSteps.h"
#include "reference/PlainSteps.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

PointList ListOf(const std::vector<DimPoint> &pts) {
    PointList list;
    for (const DimPoint &p : pts) AppendPoint(list, p.x, p.y);
    return list;
}

std::string Describe(const std::vector<DimPoint> &pts) {
    std::string s;
    for (const DimPoint &p : pts)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

// The first place where the ordering differs from the selection sort, or -1.
int FirstDifference(const std::vector<DimPoint> &pts, const OrderLimits &limits,
                    OrderStats *stats = nullptr) {
    PointList plain = ListOf(pts);
    LiteralSortPointsAlongAxis(plain);
    PointList fast = ListOf(pts);
    OrderPointsAlongAxis(fast, stats, limits);
    for (int i = 0; i < plain.Count(); ++i) {
        const T1pField &a = fast[static_cast<size_t>(i)];
        const T1pField &e = plain[static_cast<size_t>(i)];
        if (!SameBits(a.x, e.x) || !SameBits(a.y, e.y) || a.mode != e.mode) return i;
    }
    return -1;
}

// The default, the tree on every cluster, and the tree that gives up after its first jump.
const OrderLimits kLimits[] = {{}, {0, 4}, {0, 0}};

}  // namespace

TEST(DimOrder, EverySmallListSortsAsTheSelectionSort) {
    // Steps of 0.6e-10 make chains (neighbours within 1e-10, the ends not); NaN and an
    // infinity in x and y; equal points and equal y come with the repetition.
    struct Alphabet {
        std::vector<double> xs, ys;
        int maxLength;
    };
    const Alphabet alphabets[] = {
        {{0, 0.6e-10, 1.2e-10, kInf, kNaN}, {0, 1, kNaN}, 4},
        {{0, 0.6e-10, 1.2e-10, 1.8e-10}, {0, 1}, 6},
        {{-kInf, -0.0, 0.0, 1e-10, 2e-10}, {-0.0, 0.0, 2}, 4},
    };
    for (const Alphabet &a : alphabets) {
        std::vector<DimPoint> values;
        for (const double x : a.xs)
            for (const double y : a.ys) values.push_back({x, y});
        const size_t v = values.size();
        for (int len = 1; len <= a.maxLength; ++len) {
            std::vector<size_t> digit(static_cast<size_t>(len), 0);
            std::vector<DimPoint> pts(static_cast<size_t>(len));
            for (;;) {
                for (size_t i = 0; i < digit.size(); ++i) pts[i] = values[digit[i]];
                for (const OrderLimits &limits : kLimits)
                    ASSERT_EQ(FirstDifference(pts, limits), -1) << Describe(pts);
                size_t i = 0;
                while (i < digit.size() && ++digit[i] == v) digit[i++] = 0;
                if (i == digit.size()) break;
            }
        }
    }
}

TEST(DimOrder, AdversarialFamiliesSortAsTheSelectionSort) {
    constexpr double kStep = 0.9e-10;  // neighbours within 1e-10, next but one not
    using Maker = std::function<std::vector<DimPoint>(std::mt19937_64 &, int)>;
    const auto y = [](std::mt19937_64 &rng) { return static_cast<double>(rng() % 1000) * 0.5; };
    struct Family {
        const char *name;
        Maker make;
    };
    const Family families[] = {
        {"chain ascending, random y",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k) v.push_back({1000 + k * kStep, y(rng)});
             return v;
         }},
        {"chain descending, random y",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = n - 1; k >= 0; --k) v.push_back({1000 + k * kStep, y(rng)});
             return v;
         }},
        {"chain ascending, y descending (every neighbour wins)",
         [&](std::mt19937_64 &, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k) v.push_back({k * kStep, static_cast<double>(n - k)});
             return v;
         }},
        {"chain shuffled, y in two values",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k)
                 v.push_back({-5 + k * kStep, static_cast<double>(rng() % 2)});
             std::shuffle(v.begin(), v.end(), rng);
             return v;
         }},
        {"one ulp apart at 300000 (5.8e-11), shuffled",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             double x = 300000;
             for (int k = 0; k < n; ++k, x = std::nextafter(x, kInf)) v.push_back({x, y(rng)});
             std::shuffle(v.begin(), v.end(), rng);
             return v;
         }},
        {"a chain of big columns",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k)
                 v.push_back(
                     {static_cast<double>(rng() % 5) * kStep, static_cast<double>(rng() % 40)});
             return v;
         }},
        {"clusters interleaved in position, chains and columns",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k)
                 v.push_back({static_cast<double>(rng() % 12) * 10 +
                                  static_cast<double>(rng() % (1 + rng() % 8)) * 0.7e-10,
                              y(rng)});
             return v;
         }},
        {"clean columns with equal y and NaN y",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             for (int k = 0; k < n; ++k)
                 v.push_back(
                     {static_cast<double>(rng() % 3) + static_cast<double>(rng() % 2) * 0.5e-10,
                      rng() % 30 == 0 ? kNaN : static_cast<double>(rng() % 9)});
             return v;
         }},
        {"chain with NaN, infinities and equal points",
         [&](std::mt19937_64 &rng, int n) {
             std::vector<DimPoint> v;
             const double special[] = {kNaN, kInf, -kInf};
             for (int k = 0; k < n; ++k) {
                 DimPoint p{static_cast<double>(rng() % (n / 2 + 1)) * kStep, y(rng)};
                 if (rng() % 10 == 0) p.x = special[rng() % 3];
                 if (rng() % 10 == 0) p.y = special[rng() % 3];
                 if (rng() % 8 == 0 && !v.empty()) p = v[rng() % v.size()];
                 v.push_back(p);
             }
             return v;
         }},
    };
    OrderStats seen;
    for (const Family &f : families) {
        SCOPED_TRACE(f.name);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            std::mt19937_64 rng(7000 + static_cast<uint64_t>(round));
            const std::vector<DimPoint> pts = f.make(rng, 40 + round * round * 40);
            for (const OrderLimits &limits : kLimits) {
                OrderStats stats;
                ASSERT_EQ(FirstDifference(pts, limits, &stats), -1);
                seen.chainClusters += stats.chainClusters;
                seen.cachedSteps += stats.cachedSteps;
            }
        }
    }
    // The chains went through the tree and, where it needed many jumps, the cached links.
    EXPECT_GT(seen.chainClusters, 50u);
    EXPECT_GT(seen.cachedSteps, 100u);
}

TEST(DimOrder, ChainShapesSortAsTheSelectionSort) {
    // Every neighbour in x within 1e-10 (steps up to exactly 1e-10), the x values laid out in
    // some order, and y along the positions in some shape; near 0, near 1e5 and near 3e5,
    // where one step is a few units in the last place. Where each scan walks the whole chain
    // (y falling as x rises, x descending) the scans go through the cached links.
    const double steps[] = {0.5e-10, 0.6e-10, 0.9e-10, 1e-10};
    const double bases[] = {0, 1e5, -3e5};
    using XOrder = std::function<void(std::vector<double> &, std::mt19937_64 &)>;
    using YShape = std::function<double(int, std::mt19937_64 &)>;
    const std::pair<const char *, XOrder> xOrders[] = {
        {"x ascending", [](std::vector<double> &, std::mt19937_64 &) {}},
        {"x descending",
         [](std::vector<double> &xs, std::mt19937_64 &) { std::reverse(xs.begin(), xs.end()); }},
        {"x shuffled", [](std::vector<double> &xs,
                          std::mt19937_64 &rng) { std::shuffle(xs.begin(), xs.end(), rng); }},
        {"x in swapped pairs",
         [](std::vector<double> &xs, std::mt19937_64 &) {
             for (size_t i = 0; i + 1 < xs.size(); i += 2) std::swap(xs[i], xs[i + 1]);
         }},
    };
    const std::pair<const char *, YShape> yShapes[] = {
        {"y falling", [](int i, std::mt19937_64 &) { return -static_cast<double>(i); }},
        {"y rising", [](int i, std::mt19937_64 &) { return static_cast<double>(i); }},
        {"y zigzag", [](int i, std::mt19937_64 &) { return i % 2 ? -i : i + 0.5; }},
        {"y diagonal, steps within 1e-10", [](int i, std::mt19937_64 &) { return i * 0.7e-10; }},
        {"y in a few values",
         [](int, std::mt19937_64 &rng) { return static_cast<double>(rng() % 3); }},
        {"y random", [](int, std::mt19937_64 &rng) { return static_cast<double>(rng() % 1000); }},
    };
    const auto chain = [&](const XOrder &order, const YShape &shape, std::mt19937_64 &rng, int n) {
        const double base = bases[rng() % 3], step = steps[rng() % 4];
        std::vector<double> xs;
        for (int k = 0; k < n; ++k) xs.push_back(base + k * step);
        order(xs, rng);
        std::vector<DimPoint> pts;
        for (int i = 0; i < n; ++i) pts.push_back({xs[static_cast<size_t>(i)], shape(i, rng)});
        return pts;
    };
    // Points at x = 0 with rising y, in front of them rising points alternating 0.95e-10 and
    // 1.05e-10 to the left, and one more on the left at the end: the scans are short, but
    // each swap changes the next beater of nearly every point at 0.
    const auto qFamily = [](std::mt19937_64 &rng, int n) {
        std::vector<DimPoint> pts;
        const int m = n / 2;
        for (int j = 0; j < m; ++j)
            pts.push_back({j % 2 ? -1.05e-10 : -0.95e-10, j + static_cast<double>(rng() % 2)});
        for (int j = 0; j < m; ++j) pts.push_back({0, static_cast<double>(j)});
        pts.push_back({-1.05e-10, 1.5});
        return pts;
    };
    OrderStats seen;
    const auto check = [&](const std::vector<DimPoint> &pts, const OrderLimits &limits) {
        OrderStats stats;
        const int at = FirstDifference(pts, limits, &stats);
        seen.cachedSteps += stats.cachedSteps;
        return at;
    };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        std::mt19937_64 rng(9100 + static_cast<uint64_t>(round));
        // Small chains in every shape with every limit, and at times a large one.
        const int n = round % 40 == 39 ? 2500 : 2 + static_cast<int>(rng() % 150);
        for (const auto &[xName, order] : xOrders) {
            for (const auto &[yName, shape] : yShapes) {
                SCOPED_TRACE(std::string(xName) + ", " + yName);
                const std::vector<DimPoint> pts = chain(order, shape, rng, n);
                for (const OrderLimits &limits : kLimits) ASSERT_EQ(check(pts, limits), -1);
            }
        }
        SCOPED_TRACE("the Q family");
        const std::vector<DimPoint> q = qFamily(rng, n);
        for (const OrderLimits &limits : kLimits) ASSERT_EQ(check(q, limits), -1);
    }
    EXPECT_GT(seen.cachedSteps, 100000u);
}

TEST(DimOrder, RunsSortStepMatchesTheSelectionSortOnChains) {
    // Through the run's own entry: clean columns first, then one chain among them.
    std::vector<DimPoint> pts;
    for (int k = 0; k < 300; ++k)
        pts.push_back({static_cast<double>(k % 30), static_cast<double>(k)});
    for (int k = 0; k < 100; ++k)
        pts.push_back({50 + (k * 37 % 100) * 0.9e-10, static_cast<double>(k % 7)});
    PointList plain = ListOf(pts), run = ListOf(pts);
    LiteralSortPointsAlongAxis(plain);
    SortPointsAlongAxis(run);
    for (int i = 0; i < plain.Count(); ++i) {
        ASSERT_TRUE(SameBits(run[static_cast<size_t>(i)].x, plain[static_cast<size_t>(i)].x));
        ASSERT_TRUE(SameBits(run[static_cast<size_t>(i)].y, plain[static_cast<size_t>(i)].y));
    }
}
