// Listing candidate points sorted by x straight from where they are held, when their x values
// take few distinct values: each candidate is written once, to its value's place, by one of
// two threads. Internal to the engine.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/DimRun.h"
#include "engine/SortByFewValues.h"
#include "engine/TwoProcessors.h"
#include "platform/LargeVector.h"

/// Lists the `count` candidates that visit(from, to, take) hands over (take(number, x, y)
/// for the numbers [from, to), on either of two threads at once), sorted by x alone as
/// SortByX sorts them, each with its number as its mode. False, with the list in no
/// particular state, when they take more than `most` distinct x values or one is not finite.
template <class Visit>
bool ListByFewValues(size_t count, size_t most, const Visit &visit, LargeVector<T1pField> &list) {
    const size_t middle = count / 2;
    FewValues lower(most), upper(most);
    bool lowerFits = true, upperFits = true;
    const auto number = [&visit](FewValues &values, bool &fits, size_t from, size_t to) {
        visit(from, to, [&](size_t, double x, double y) {
            fits = std::isfinite(x) && std::isfinite(y) && values.Count(x) != FewValues::kNone;
            return fits;
        });
    };
    SideBySide([&] { number(upper, upperFits, middle, count); },
               [&] { number(lower, lowerFits, 0, middle); });
    std::vector<size_t> lowerPlace, upperPlace;
    if (!lowerFits || !upperFits || !PlaceValues(lower, upper, most, lowerPlace, upperPlace))
        return false;
    list.resize(count);
    T1pField *const out = list.data();
    // Each value's number is looked up again rather than kept: the list is the memory.
    const auto place = [&visit, out](const FewValues &values, std::vector<size_t> &next,
                                     size_t from, size_t to) {
        visit(from, to, [&](size_t k, double x, double y) {
            out[next[values.NumberOf(x)]++] = {x, y, static_cast<int>(k)};
            return true;
        });
    };
    SideBySide([&] { place(upper, upperPlace, middle, count); },
               [&] { place(lower, lowerPlace, 0, middle); });
    return true;
}
