// Work split between two threads where a list is large: each thread sorts or scans its own
// part of the list, so the result is the same as on one processor; the parts of a list sorted
// by x meet at a border between its clusters. Internal to the engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>

#include "engine/DimRun.h"
#include "engine/SortByFewValues.h"
#include "helpers/Extended.h"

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
    const size_t n = static_cast<size_t>(last - first);
    if (n < kTwoProcessorsFrom) {
        std::sort(first, last, byX);
        return;
    }
    // A drawing's columns: many points share each x value.
    if (SortByFewValues(first, last, n / 16)) return;
    // Every point of the first half lies at or before every point of the second.
    T1pField *const middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, byX);
    SideBySide([&] { std::sort(first, middle, byX); }, [&] { std::sort(middle, last, byX); });
}

/// In a list sorted by x, the end of the cluster (the maximal run whose neighbours lie within
/// 1e-10) that starts at `start`, looking no further than `to`.
inline size_t ClusterEnd(const T1pField *pnt, size_t start, size_t to) {
    size_t end = start + 1;
    while (end < to && pnt[end].x - pnt[end - 1].x <= kSameEps) ++end;
    return end;
}

/// Runs work(from, to) over the clusters of pnt[0, n), sorted by x: on a large list as two
/// parts that meet at the first cluster border from the middle on, one on each thread.
template <class Work>
void ClustersSideBySide(const T1pField *pnt, size_t n, Work work) {
    size_t middle = n / 2;
    while (n >= kTwoProcessorsFrom && middle > 0 && middle < n &&
           pnt[middle].x - pnt[middle - 1].x <= kSameEps)
        ++middle;
    if (n < kTwoProcessorsFrom || middle == 0 || middle == n) {
        work(size_t{0}, n);
        return;
    }
    SideBySide([&] { work(middle, n); }, [&] { work(size_t{0}, middle); });
}
