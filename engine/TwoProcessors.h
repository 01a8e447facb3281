// Work split between two threads where a list is large: each thread sorts or scans its own
// part of the list, so the result is the same as on one processor. Internal to the engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>

#include "engine/DimRun.h"

/// From this many points on, the sorts and scans of the point list use two threads.
constexpr size_t kTwoProcessorsFrom = 100000;

/// Runs `first` on a second thread and `second` on this one; both on this one when no thread
/// can be started. An exception of either (memory running out) reaches the caller once both
/// have ended.
template <class First, class Second>
void SideBySide(First first, Second second) {
    std::exception_ptr failedThere, failedHere;
    std::thread other;
    try {
        other = std::thread([&] {
            try {
                first();
            } catch (...) {
                failedThere = std::current_exception();
            }
        });
    } catch (...) {
        first();
    }
    try {
        second();
    } catch (...) {
        failedHere = std::current_exception();
    }
    if (other.joinable()) other.join();
    if (failedHere) std::rethrow_exception(failedHere);
    if (failedThere) std::rethrow_exception(failedThere);
}

/// Sorts [first, last) by x alone; points of equal x in no particular order.
inline void SortByX(T1pField *first, T1pField *last) {
    const auto byX = [](const T1pField &a, const T1pField &b) { return a.x < b.x; };
    if (static_cast<size_t>(last - first) < kTwoProcessorsFrom) {
        std::sort(first, last, byX);
        return;
    }
    // Every point of the first half lies at or before every point of the second.
    T1pField *const middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, byX);
    SideBySide([&] { std::sort(first, middle, byX); }, [&] { std::sort(middle, last, byX); });
}
