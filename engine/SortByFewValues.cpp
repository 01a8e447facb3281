// The distinct x values are found through a small hash table, sorted, and numbered; the
// points are then moved into their value's block in place (an American flag sort), so the
// list needs no copy, only a 16-bit block number per point.
#include "engine/SortByFewValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

bool SortByFewValues(T1pField *first, T1pField *last, size_t most) {
    const size_t n = static_cast<size_t>(last - first);
    // Every point keeps its value's number.
    FewValues met(most);
    // Left uninitialised: a list of distinct values gives up after touching a little of it.
    const std::unique_ptr<uint16_t[]> block(new uint16_t[n]);
    for (size_t i = 0; i < n; ++i) {
        block[i] = met.Count(first[i].x);
        if (block[i] == FewValues::kNone) return false;
    }
    const std::vector<double> &values = met.Values();
    // Number -> rank of the value in ascending order.
    const size_t distinct = values.size();
    std::vector<uint16_t> byValue(distinct);
    for (size_t v = 0; v < distinct; ++v) byValue[v] = static_cast<uint16_t>(v);
    std::sort(byValue.begin(), byValue.end(),
              [&values](uint16_t a, uint16_t b) { return values[a] < values[b]; });
    std::vector<uint16_t> rank(distinct);
    for (size_t r = 0; r < distinct; ++r) rank[byValue[r]] = static_cast<uint16_t>(r);
    std::vector<size_t> next(distinct + 1, 0), end(distinct);
    for (size_t i = 0; i < n; ++i) {
        block[i] = rank[block[i]];
        ++next[block[i] + 1];
    }
    for (size_t r = 0; r < distinct; ++r) next[r + 1] += next[r];
    for (size_t r = 0; r < distinct; ++r) end[r] = next[r + 1];
    // Each point is swapped straight into the next free place of its block.
    for (size_t r = 0; r < distinct; ++r) {
        while (next[r] < end[r]) {
            const size_t i = next[r];
            const uint16_t b = block[i];
            if (b == r) {
                ++next[r];
                continue;
            }
            const size_t to = next[b]++;
            std::swap(first[i], first[to]);
            std::swap(block[i], block[to]);
        }
    }
    return true;
}

FewValues::FewValues(size_t most) : most_(std::min<size_t>(most, kNone - 1)) {
    size_t capacity = 16;
    while (capacity < 2 * most_) capacity *= 2;
    mask_ = capacity - 1;
    keys_.resize(capacity);
    numbers_.assign(capacity, kNone);
}

uint16_t FewValues::Add(uint64_t key) {
    size_t s = Slot(key, mask_);
    while (numbers_[s] != kNone && keys_[s] != key) s = (s + 1) & mask_;
    if (numbers_[s] != kNone) return numbers_[s];
    if (values_.size() == most_) return kNone;
    keys_[s] = key;
    numbers_[s] = static_cast<uint16_t>(values_.size());
    double value;
    std::memcpy(&value, &key, sizeof value);
    values_.push_back(value);
    counts_.push_back(0);
    return numbers_[s];
}

bool PlaceValues(const FewValues &lower, const FewValues &upper, size_t most,
                 std::vector<size_t> &lowerPlace, std::vector<size_t> &upperPlace) {
    // The lower part's numbers first, then the upper part's values it did not meet.
    std::vector<double> values = lower.Values();
    std::vector<size_t> upperNumber(upper.Values().size());
    for (size_t u = 0; u < upper.Values().size(); ++u) {
        const uint16_t v = lower.NumberOf(upper.Values()[u]);
        if (v != FewValues::kNone) {
            upperNumber[u] = v;
            continue;
        }
        if (values.size() >= most) return false;
        upperNumber[u] = values.size();
        values.push_back(upper.Values()[u]);
    }
    std::vector<size_t> byValue(values.size());
    for (size_t v = 0; v < values.size(); ++v) byValue[v] = v;
    std::sort(byValue.begin(), byValue.end(),
              [&values](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<size_t> lowerCount(values.size(), 0), upperCount(values.size(), 0);
    for (size_t v = 0; v < lower.Counts().size(); ++v) lowerCount[v] = lower.Counts()[v];
    for (size_t u = 0; u < upperNumber.size(); ++u) upperCount[upperNumber[u]] = upper.Counts()[u];
    std::vector<size_t> start(values.size());
    size_t next = 0;
    for (const size_t v : byValue) {
        start[v] = next;
        next += lowerCount[v] + upperCount[v];
    }
    lowerPlace.assign(lower.Values().size(), 0);
    for (size_t v = 0; v < lowerPlace.size(); ++v) lowerPlace[v] = start[v];
    upperPlace.assign(upperNumber.size(), 0);
    for (size_t u = 0; u < upperPlace.size(); ++u)
        upperPlace[u] = start[upperNumber[u]] + lowerCount[upperNumber[u]];
    return true;
}
