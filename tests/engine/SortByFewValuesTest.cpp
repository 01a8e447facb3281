// The sort of a drawing's columns: ascending x wherever the list has few distinct values,
// every point kept once; otherwise the list untouched for the comparison sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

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
        {"infinities", {-INFINITY, INFINITY, 3.0}, 1000},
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
    }
    // Many columns, each met in runs and at random.
    std::vector<double> xs;
    std::uniform_int_distribution<int> column(0, 30000);
    for (int k = 0; k < 40000; ++k) xs.push_back(column(random) * 0.75 - 9000);
    std::vector<T1pField> points = Listed(xs);
    const std::vector<T1pField> before = points;
    ASSERT_TRUE(SortByFewValues(points.data(), points.data() + points.size(), 65535));
    ExpectSortedPermutation(before, points);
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
