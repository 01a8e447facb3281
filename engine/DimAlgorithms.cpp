// The indexes behind the run's duplicate test, ordering and text rows, each giving exactly
// the result of the plain algorithm it replaces.
#include "engine/DimAlgorithms.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/DimSteps.h"
#include "engine/TwoProcessors.h"
#include "helpers/Extended.h"
#include "platform/Platform.h"

namespace {

constexpr double kEps = kSameEps;

// Cells are 2^-28 (about 3.7e-9) wide and centred on the multiples of 2^-28, so round
// coordinates (multiples of a power of two down to 2^-28) lie in the middle of their cell and
// a search around them stays in it. Wider than the 1e-10 searched on either side, so a
// search spans at most two cells a coordinate, and narrow enough that one cell holds at most
// about 1400 points no two of which are the same within 1e-10.
constexpr double kCellsPerUnit = 268435456.0;  // 2^28
// Below this magnitude v * 2^28 + 0.5 is exact; from here on the gap between neighbouring
// Doubles (2^-29 just below, 2^-28 above) is far above 1e-10.
constexpr double kCellLimit = 16777216.0;  // 2^24
// Farther than any Double that can be the same within 1e-10 (which lies at most 1e-10 plus a
// rounding away): the search range around a coordinate.
constexpr double kReach = 2e-10;

// The cell of a coordinate: w = v * 2^28 + 0.5 rounded down. Below kCellLimit (plus kReach)
// in magnitude w is exact and below 2^53, so the truncation is exact and one step down makes
// it the floor; at any magnitude the cell never decreases as v grows.
int64_t CellOf(double v) {
    const double w = v * kCellsPerUnit + 0.5;
    const auto t = static_cast<int64_t>(w);
    return static_cast<double>(t) > w ? t - 1 : t;
}

// A coordinate from kCellLimit on has no other Double within 1e-10: its key is its value.
// Such keys may meet cell numbers; a shared key only adds candidates, which are compared
// exactly, and never hides one.
int64_t ValueKey(double v) {
    int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The keys to search for a coordinate: every Double within 1e-10 of v lies in [v - kReach,
// v + kReach]; rounding is monotone and v +- kReach rounds to Doubles bounding it, whose
// cells bound the cells of all such Doubles (CellOf never decreases).
void KeyRange(double v, int64_t &lo, int64_t &hi) {
    if (std::fabs(v) >= kCellLimit) {
        lo = hi = ValueKey(v);
        return;
    }
    lo = CellOf(v - kReach);
    hi = CellOf(v + kReach);
}

int64_t KeyOf(double v) {
    return std::fabs(v) >= kCellLimit ? ValueKey(v) : CellOf(v);
}

// Cell numbers of regular drawings are multiples of large powers of two: every bit must
// reach the low bits that pick the slot (the finaliser of splitmix64).
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The low half of the splitmix finaliser's result names a cell's slot: every bit of both
// keys reaches it.
uint32_t LowHashOf(int64_t cx, int64_t cy) {
    return static_cast<uint32_t>(Mix(static_cast<uint64_t>(cx) ^ Mix(static_cast<uint64_t>(cy))));
}

bool Finite(double v) {
    return std::isfinite(v);
}

bool Same(const T1pField &q, double x, double y) {
    return std::fabs(q.x - x) <= kEps && std::fabs(q.y - y) <= kEps;
}

}  // namespace

size_t PointIndex::FindSlot(uint32_t low) const {
    // A slot belongs to every cell whose hash has this low half: its points then keep one
    // home and move together when the table grows, without looking at a single point.
    const size_t mask = slots_.size() - 1;
    for (size_t i = low & mask;; i = (i + 1) & mask) {
        const Slot &s = slots_[i];
        if (s.head < 0 || s.low == low) return i;
    }
}

void PointIndex::Reserve(size_t points, size_t listed) {
    size_t size = 1024;
    while (size / 2 < points) size *= 2;
    if (size > slots_.size()) Grow(size);
    // Reserved, not filled: the links never move while the list grows.
    next_.reserve(std::max(listed, points));
}

void PointIndex::Grow() {
    Grow(slots_.empty() ? 1024 : slots_.size() * 2);
}

void PointIndex::Grow(size_t size) {
    LargeVector<Slot> old;
    old.swap(slots_);
    slots_.resize(size);
    for (const Slot &s : old)
        if (s.head >= 0) slots_[FindSlot(s.low)] = s;
}

PointIndex::Probe PointIndex::Prepare(double x, double y) const {
    Probe probe;
    probe.x = x;
    probe.y = y;
    // A coordinate that is not finite is never within 1e-10 of anything: its differences
    // are infinite or undefined.
    probe.finite = Finite(x) && Finite(y);
    if (!probe.finite) return probe;
    KeyRange(x, probe.x0, probe.x1);
    KeyRange(y, probe.y0, probe.y1);
    probe.kx = KeyOf(x);
    probe.ky = KeyOf(y);
    probe.low = LowHashOf(probe.kx, probe.ky);
    // A cell is wider than the whole search range, so the range spans at most two cells a
    // coordinate; the point's own cell is nearly always the only one.
    assert(probe.x1 - probe.x0 <= 1 && probe.y1 - probe.y0 <= 1);
    for (int64_t cx = probe.x0;; ++cx) {
        for (int64_t cy = probe.y0;; ++cy) {
            const bool own = cx == probe.kx && cy == probe.ky;
            const uint32_t low = own ? probe.low : LowHashOf(cx, cy);
            probe.lows[probe.cells++] = low;
            if (!slots_.empty()) {
                [[maybe_unused]] const Slot *slot = &slots_[low & (slots_.size() - 1)];
#if defined(__GNUC__) || defined(__clang__)
                __builtin_prefetch(slot);
#endif
            }
            if (cy == probe.y1) break;
        }
        if (cx == probe.x1) break;
    }
    return probe;
}

bool PointIndex::Contains(const PointList &points, const Probe &probe) const {
    if (used_ == 0 || !probe.finite) return false;
    const double x = probe.x, y = probe.y;
    for (int k = 0; k < probe.cells; ++k) {
        for (int i = slots_[FindSlot(probe.lows[k])].head; i >= 0;
             i = next_[static_cast<size_t>(i)])
            if (Same(points[static_cast<size_t>(i)], x, y)) return true;
    }
    return false;
}

void PointIndex::Add(PointList &points, const Probe &probe) {
    if (Contains(points, probe)) return;
    AppendPoint(points, probe.x, probe.y);
    const int i = points.Count() - 1;
    next_.resize(static_cast<size_t>(points.Count()), -1);
    if (!probe.finite) return;  // never found, never needed
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot &slot = slots_[FindSlot(probe.low)];
    if (slot.head < 0) {
        slot.low = probe.low;
        ++used_;
    }
    next_[static_cast<size_t>(i)] = slot.head;
    slot.head = i;
}

namespace {

// Puts every point back at the place its mode field names and gives all modes 1 again.
void RestoreOrder(LargeVector<T1pField> &pnt, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        while (static_cast<size_t>(pnt[i].mode) != i)
            std::swap(pnt[i], pnt[static_cast<size_t>(pnt[i].mode)]);
    }
    for (size_t i = 0; i < n; ++i) pnt[i].mode = 1;
}

// Whether the x values, sorted, fall into clean clusters that are ordered by y without a
// tie; sorts each clean cluster by y when all are.
bool SortClustersByY(LargeVector<T1pField> &pnt, size_t n) {
    T1pField *const first = pnt.data();
    // Clusters: maximal runs whose neighbours lie within 1e-10. Rounding is monotone, so in
    // ascending order the differences grow with the distance in the list: a run is clean
    // when its last and first x lie within 1e-10, and then every pair of it does, while
    // every pair across a gap of more than 1e-10 is farther apart still.
    for (size_t start = 0, end = 0; start < n; start = end) {
        end = ClusterEnd(first, start, n);
        if (first[end - 1].x - first[start].x > kEps) return false;  // a chain
    }
    ClustersSideBySide(first, n, [first](size_t from, size_t to) {
        for (size_t start = from, end = from; start < to; start = end) {
            end = ClusterEnd(first, start, to);
            std::sort(first + start, first + end,
                      [](const T1pField &a, const T1pField &b) { return a.y < b.y; });
        }
    });
    // Two points of a cluster alike in the comparison: the swaps would decide their order.
    for (size_t k = 1; k < n; ++k) {
        if (first[k].x - first[k - 1].x <= kEps && !(first[k - 1].y < first[k].y)) return false;
    }
    return true;
}

}  // namespace

bool SortPointsByColumns(PointList &points) {
    const size_t n = static_cast<size_t>(std::max(points.Count(), 0));
    if (n < 2) return true;
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    // The list is sorted where it lies, without a copy: while it is, each point's mode holds
    // its place before, so that the list can be put back when the clusters are not clean.
    // The selection sort never moves a mode, so this holds only while all modes are 1.
    for (size_t i = 0; i < n; ++i) {
        if (!Finite(pnt[i].x) || !Finite(pnt[i].y) || pnt[i].mode != 1) return false;
    }
    for (size_t i = 0; i < n; ++i) pnt[i].mode = static_cast<int>(i);
    // By x only: points of equal x share a cluster, which is ordered by y below.
    SortByX(pnt.data(), pnt.data() + n);
    if (!SortClustersByY(pnt, n)) {
        RestoreOrder(pnt, n);
        return false;
    }
    for (size_t i = 0; i < n; ++i) pnt[i].mode = 1;
    return true;
}

TextRowIndex::TextRowIndex(const std::vector<double> &rowEnds) {
    while (leaves_ < rowEnds.size()) leaves_ *= 2;
    // Missing rows and undefined ends are never before any position: +infinity, the same
    // for every comparison "end < pos" as an undefined end.
    min_.assign(2 * leaves_, std::numeric_limits<double>::infinity());
    for (size_t r = 0; r < rowEnds.size(); ++r)
        if (!std::isnan(rowEnds[r])) min_[leaves_ + r] = rowEnds[r];
    for (size_t k = leaves_ - 1; k >= 1; --k) min_[k] = std::min(min_[2 * k], min_[2 * k + 1]);
}

int TextRowIndex::FirstFreeRow(double pos) const {
    if (!(min_[1] < pos)) return -1;
    size_t k = 1;
    // The leftmost leaf below pos: the left half has one whenever its minimum is below pos.
    while (k < leaves_) k = min_[2 * k] < pos ? 2 * k : 2 * k + 1;
    return static_cast<int>(k - leaves_);
}

void TextRowIndex::SetEnd(int r, double end) {
    size_t k = leaves_ + static_cast<size_t>(r);
    min_[k] = std::isnan(end) ? std::numeric_limits<double>::infinity() : end;
    for (k /= 2; k >= 1; k /= 2) min_[k] = std::min(min_[2 * k], min_[2 * k + 1]);
}
