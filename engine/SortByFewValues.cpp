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

namespace {

constexpr uint16_t kFree = 0xFFFF;

// Equal values have equal keys: both zeros are one value.
uint64_t KeyOf(double x) {
    if (x == 0) x = 0;
    uint64_t key;
    std::memcpy(&key, &x, sizeof key);
    return key;
}

size_t Slot(uint64_t key, size_t mask) {
    key ^= key >> 29;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 32;
    return static_cast<size_t>(key) & mask;
}

}  // namespace

bool SortByFewValues(T1pField *first, T1pField *last, size_t most) {
    const size_t n = static_cast<size_t>(last - first);
    most = std::min<size_t>(most, kFree - 1);
    size_t capacity = 16;
    while (capacity < 2 * most) capacity *= 2;
    const size_t mask = capacity - 1;
    // The table holds each value's number in `values`; every point keeps its value's number.
    std::vector<uint64_t> keys(capacity);
    std::vector<uint16_t> numbers(capacity, kFree);
    std::vector<double> values;
    // Left uninitialised: a list of distinct values gives up after touching a little of it.
    const std::unique_ptr<uint16_t[]> block(new uint16_t[n]);
    uint64_t lastKey = 0;
    uint16_t lastNumber = kFree;  // neighbours in the list often share their x
    for (size_t i = 0; i < n; ++i) {
        const double x = first[i].x;
        if (std::isnan(x)) return false;
        const uint64_t key = KeyOf(x);
        if (key == lastKey && lastNumber != kFree) {
            block[i] = lastNumber;
            continue;
        }
        size_t s = Slot(key, mask);
        while (numbers[s] != kFree && keys[s] != key) s = (s + 1) & mask;
        if (numbers[s] == kFree) {
            if (values.size() == most) return false;
            keys[s] = key;
            numbers[s] = static_cast<uint16_t>(values.size());
            values.push_back(x == 0 ? 0.0 : x);
        }
        block[i] = lastNumber = numbers[s];
        lastKey = key;
    }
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
