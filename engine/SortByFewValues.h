// Sorting a point list by x when its x values take few distinct values, as a drawing's
// columns do: each point goes straight to its value's place, with no comparison sort.
// Internal to the engine.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/DimRun.h"

/// Sorts [first, last) by x alone (points of equal x in no particular order) when the list
/// holds at most `most` (below 65536) distinct x values, all of them numbers; otherwise
/// leaves the list as it was and answers false.
bool SortByFewValues(T1pField *first, T1pField *last, size_t most);

/// The distinct x values met, numbered in the order they were met, and how often each was met.
class FewValues {
public:
    static constexpr uint16_t kNone = 0xFFFF;

    /// Room for at most `most` values (below kNone).
    explicit FewValues(size_t most);
    /// The number of x's value, counted once more; kNone when x is not a number or would be
    /// one value more than the most.
    uint16_t Count(double x) {
        const uint64_t key = KeyOf(x);
        if (key != lastKey_ || last_ == kNone) {
            if (std::isnan(x)) return kNone;
            last_ = Add(key);
            if (last_ == kNone) return kNone;
            lastKey_ = key;
        }
        ++counts_[last_];
        return last_;
    }
    /// The value's number, or kNone when it was not met.
    uint16_t NumberOf(double x) const {
        const uint64_t key = KeyOf(x);
        size_t s = Slot(key, mask_);
        while (numbers_[s] != kNone && keys_[s] != key) s = (s + 1) & mask_;
        return numbers_[s];
    }
    const std::vector<double> &Values() const { return values_; }
    const std::vector<size_t> &Counts() const { return counts_; }

    /// Equal values have equal keys: both zeros are one value.
    static uint64_t KeyOf(double x) {
        if (x == 0) x = 0;
        uint64_t key;
        std::memcpy(&key, &x, sizeof key);
        return key;
    }

    /// The first slot a key is looked for in, of a table of mask + 1 slots.
    static size_t Slot(uint64_t key, size_t mask) {
        key ^= key >> 29;
        key *= 0xBF58476D1CE4E5B9ull;
        key ^= key >> 32;
        return static_cast<size_t>(key) & mask;
    }

private:
    uint16_t Add(uint64_t key);

    size_t most_;
    size_t mask_;
    std::vector<uint64_t> keys_;
    std::vector<uint16_t> numbers_;  // in the slots: the value's number, or kNone
    std::vector<double> values_;
    std::vector<size_t> counts_;
    uint64_t lastKey_ = 0;
    uint16_t last_ = kNone;  // neighbours often share their x
};

/// Where the points of each value of `lower` and of `upper` (the values met in the first and
/// in the second part of a list) start in the list sorted by x: the first part's before the
/// second's within a value. False when together they take more than `most` values.
bool PlaceValues(const FewValues &lower, const FewValues &upper, size_t most,
                 std::vector<size_t> &lowerPlace, std::vector<size_t> &upperPlace);
