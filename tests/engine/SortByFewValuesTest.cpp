// The sort of a drawing's columns: ascending x wherever the list has few distinct values,
// every point kept once; otherwise the list untouched for the comparison sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/ListByFewValues.h"
#include "engine/SortByFewValues.h"

namespace {

std::vector<T1pField> Listed(const std::vector<double> &xs) {
    std::vector<T1pField> points;
    for (size_t k = 0; k < xs.size(); ++k)
        points.push_back({xs[k], static_cast<double>(k % 7), static_cast<int>(k)});
    return points;
}

// Every point once (by its number) and x ascending.
void ExpectSortedPermutation(const std::vector<T1pField> &before,
                             const std::vector<T1pField> &after) {
    ASSERT_EQ(before.size(), after.size());
    std::vector<bool> seen(before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        const T1pField &p = after[k];
        ASSERT_FALSE(seen[static_cast<size_t>(p.mode)]);
        seen[static_cast<size_t>(p.mode)] = true;
        const T1pField &q = before[static_cast<size_t>(p.mode)];
        EXPECT_TRUE(p.x == q.x && p.y == q.y);
        if (k) {
            ASSERT_FALSE(after[k].x < after[k - 1].x) << k;
        }
    }
}

// ListByFewValues over the points of a list, handed over as the gathering's blocks are.
bool ListedByFewValues(const std::vector<T1pField> &points, size_t most,
                       LargeVector<T1pField> &list) {
    const auto visit = [&points](size_t from, size_t to, auto &&take) {
        for (size_t k = from; k < to; ++k)
            if (!take(k, points[k].x, points[k].y)) return;
    };
    return ListByFewValues(points.size(), most, visit, list);
}

}  // namespace

TEST(SortByFewValues, SortsListsOfFewValues) {
    std::mt19937 random(8);
    struct Case {
        const char *what;
        std::vector<double> values;  // drawn from, at random
        size_t points;
    };
    const Case cases[] = {
        {"columns", {300.5, -12.25, 7e5, 0.001, 1e-300, -4e8, 12.3456}, 5000},
        {"both zeros are one value", {0.0, -0.0, 1.0, -1.0}, 2000},
        {"one value", {42.0}, 1000},
        {"infinities", {-INFINITY, INFINITY, 3.0}, 1000},  // sorted; never listed
        {"a point in each half", {5.5, -5.5}, 2},
        {"neighbours one unit in the last place apart",
         {1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0)},
         1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> xs;
        std::uniform_int_distribution<size_t> pick(0, c.values.size() - 1);
        for (size_t k = 0; k < c.points; ++k) xs.push_back(c.values[pick(random)]);
        std::vector<T1pField> points = Listed(xs);
        const std::vector<T1pField> before = points;
        ASSERT_TRUE(SortByFewValues(points.data(), points.data() + points.size(), 16));
        ExpectSortedPermutation(before, points);
        // Listing the same points sorts them alike, each half's values placed together.
        LargeVector<T1pField> list;
        const bool finite =
            std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
        ASSERT_EQ(ListedByFewValues(before, 16, list), finite);
        if (finite)
            ExpectSortedPermutation(before, std::vector<T1pField>(list.begin(), list.end()));
    }
    // Many columns, each met in runs and at random.
    std::vector<double> xs;
    std::uniform_int_distribution<int> column(0, 30000);
    for (int k = 0; k < 40000; ++k) xs.push_back(column(random) * 0.75 - 9000);
    std::vector<T1pField> points = Listed(xs);
    const std::vector<T1pField> before = points;
    ASSERT_TRUE(SortByFewValues(points.data(), points.data() + points.size(), 65535));
    ExpectSortedPermutation(before, points);
    LargeVector<T1pField> list;
    ASSERT_TRUE(ListedByFewValues(before, 65535, list));
    ExpectSortedPermutation(before, std::vector<T1pField>(list.begin(), list.end()));
}

TEST(SortByFewValues, ListsNothingOfOtherLists) {
    const std::vector<std::vector<double>> cases = {
        {1, 2, 3, 4, 5, 6, 1, 1, 1, 1},  // more values than allowed in the first half
        {1, 1, 1, 1, 1, 2, 3, 4, 5, 6},  // ... in the second
        {1, 2, 3, 4, 5, 6, 7, 8},        // each half within the limit, together beyond it
        {1, 2, 3, 1, 4, 5, 4, 5},        // ... with a value in both
        {1, 1, std::nan(""), 1},         // not a number
        {1, 1, 1, INFINITY, 1, 1},       // not finite
    };
    for (const std::vector<double> &xs : cases) {
        LargeVector<T1pField> list;
        EXPECT_FALSE(ListedByFewValues(Listed(xs), 4, list));
    }
    std::vector<T1pField> points = Listed({1, 2, 3, 4});
    points[2].y = -INFINITY;
    LargeVector<T1pField> list;
    EXPECT_FALSE(ListedByFewValues(points, 4, list));
}

TEST(SortByFewValues, LeavesOtherListsAsTheyWere) {
    const std::vector<std::vector<double>> cases = {
        {1, 2, 3, 4, 5, 1, 2},                // more values than allowed
        {1, 1, std::nan(""), 1},              // not a number
        {2, 1, 1, 1, 1, 1, 1, 1, 1, 3, 4, 5}  // the values beyond the limit come last
    };
    for (const std::vector<double> &xs : cases) {
        std::vector<T1pField> points = Listed(xs);
        const std::vector<T1pField> before = points;
        EXPECT_FALSE(SortByFewValues(points.data(), points.data() + points.size(), 4));
        for (size_t k = 0; k < xs.size(); ++k) EXPECT_EQ(points[k].mode, before[k].mode);
    }
}
