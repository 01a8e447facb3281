// The gathering and the ordering at once, for selections whose points are mostly distinct.
// Every candidate point is listed, the list is sorted by x and each cluster of x values by y,
// and the duplicate test looks only at the neighbours the sort has put beside each other: no
// index beside the list, whose memory would be more than the list's own. Where every cluster
// is clean (all its x values within 1e-10 of each other), the points kept are then in their
// final order already; otherwise they go back to the order of their gathering for the usual
// sort. Selections with many duplicates keep the index.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/DimAlgorithms.h"
#include "engine/DimCollect.h"
#include "engine/DimSteps.h"
#include "engine/ListByFewValues.h"
#include "engine/PieceGathering.h"
#include "engine/TwoProcessors.h"

namespace {

constexpr double kEps = kSameEps;
// Beyond this many candidates within 1e-10 of each other in y, a cluster that is not clean
// looks for its duplicates through an index instead of comparing every pair.
constexpr size_t kPlainGroup = 64;
// Smaller selections take the index throughout.
constexpr size_t kTryListingFrom = 65536;

// While the list is worked on, a candidate's mode holds its number in the order of the
// gathering, and a dropped duplicate's mode the complement of that number.
int NumberOf(const T1pField &q) {
    return q.mode >= 0 ? q.mode : ~q.mode;
}
bool Dropped(const T1pField &q) {
    return q.mode < 0;
}
void Drop(T1pField &q) {
    q.mode = ~q.mode;
}

bool Same(const T1pField &a, const T1pField &b) {
    return std::fabs(a.x - b.x) <= kEps && std::fabs(a.y - b.y) <= kEps;
}

// The duplicate test of the gathering over one group: candidates of one cluster whose y
// values chain within 1e-10, so that no candidate outside the group can be the same as one
// inside. Taken in the order of their gathering, a candidate is dropped when one kept before
// it is the same.
void DropDuplicates(T1pField *group, size_t size, bool allSame, std::vector<T1pField *> &order) {
    order.clear();
    for (size_t k = 0; k < size; ++k) order.push_back(group + k);
    std::sort(order.begin(), order.end(),
              [](const T1pField *a, const T1pField *b) { return a->mode < b->mode; });
    if (allSame) {  // every pair within 1e-10: the first one gathered stays
        for (size_t k = 1; k < order.size(); ++k) Drop(*order[k]);
        return;
    }
    if (size <= kPlainGroup) {
        for (size_t k = 1; k < order.size(); ++k) {
            for (size_t j = 0; j < k; ++j) {
                if (!Dropped(*order[j]) && Same(*order[j], *order[k])) {
                    Drop(*order[k]);
                    break;
                }
            }
        }
        return;
    }
    PointList kept;
    PointIndex index;
    for (T1pField *q : order) {
        const int before = kept.Count();
        index.Add(kept, q->x, q->y);
        if (kept.Count() == before) Drop(*q);
    }
}

bool ByY(const T1pField &a, const T1pField &b) {
    return a.y < b.y || (a.y == b.y && a.mode < b.mode);
}

// Sorts a cluster by y, then by number. A large one is first spread into buckets by its y
// values' place between the least and the greatest: the bucket grows with y (subtraction and
// scaling keep the order), so only each bucket's few points are left to compare.
void SortByY(T1pField *first, size_t n, std::vector<T1pField> &scratch,
             std::vector<uint32_t> &starts) {
    constexpr size_t kCompared = 64;  // smaller clusters, and crowded buckets, are compared
    if (n < kCompared) {
        std::sort(first, first + n, ByY);
        return;
    }
    double least = first[0].y, greatest = first[0].y;
    for (size_t k = 1; k < n; ++k) {
        least = std::min(least, first[k].y);
        greatest = std::max(greatest, first[k].y);
    }
    const double range = greatest - least;
    if (!(range > 0) || !std::isfinite(range)) {
        std::sort(first, first + n, ByY);
        return;
    }
    const size_t buckets = n / 2;
    const double scale = static_cast<double>(buckets) / range;
    const auto bucketOf = [&](double y) {
        return std::min(static_cast<size_t>((y - least) * scale), buckets - 1);
    };
    starts.assign(buckets + 1, 0);
    for (size_t k = 0; k < n; ++k) ++starts[bucketOf(first[k].y) + 1];
    for (size_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
    scratch.resize(n);
    for (size_t k = 0; k < n; ++k) scratch[starts[bucketOf(first[k].y)]++] = first[k];
    // Each start has moved to its bucket's end: the buckets now end where the next begins.
    size_t begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        const size_t end = starts[b];
        T1pField *const bucket = scratch.data() + begin;
        const size_t size = end - begin;
        if (size > kCompared) {
            std::sort(bucket, bucket + size, ByY);
        } else {
            for (size_t k = 1; k < size; ++k) {
                const T1pField q = bucket[k];
                size_t j = k;
                for (; j > 0 && ByY(q, bucket[j - 1]); --j) bucket[j] = bucket[j - 1];
                bucket[j] = q;
            }
        }
        begin = end;
    }
    std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n), first);
}

// Sorts each cluster of [from, to) by y (then by number) and drops the duplicates; false when
// a cluster is not clean. `from` and `to` are cluster borders.
bool OrderClusters(T1pField *pnt, size_t from, size_t to) {
    std::vector<T1pField> scratch;
    std::vector<uint32_t> starts;
    std::vector<T1pField *> order;
    bool allClean = true;
    for (size_t start = from, end = from; start < to; start = end) {
        // Rounding is monotone: neighbours more than 1e-10 apart separate every pair across
        // them, and a run whose ends lie within 1e-10 has every pair within.
        end = ClusterEnd(pnt, start, to);
        const bool clean = pnt[end - 1].x - pnt[start].x <= kEps;
        allClean = allClean && clean;
        if (end - start == 1) continue;
        SortByY(pnt + start, end - start, scratch, starts);
        for (size_t a = start, b = start; a < end; a = b) {
            b = a + 1;
            while (b < end && pnt[b].y - pnt[b - 1].y <= kEps) ++b;
            if (b - a > 1)
                DropDuplicates(pnt + a, b - a, clean && pnt[b - 1].y - pnt[a].y <= kEps, order);
        }
    }
    return allClean;
}

// Closes the list up over the dropped candidates, keeping its order, with every mode 1 and
// the storage a whole number of blocks of 100, as the gathering leaves it.
void CloseUp(PointList &points, size_t n) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!Dropped(pnt[i])) pnt[kept++] = {pnt[i].x, pnt[i].y, 1};
    }
    const size_t storage = (kept + 99) / 100 * 100;
    pnt.resize(kept);
    pnt.resize(storage);
    PointStorage::Count(points) = static_cast<int>(kept);
}

}  // namespace

namespace {

// The rest of SortAndDropNumbered, on a list already sorted by x.
void OrderSortedByX(PointList &points) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    const size_t n = pnt.size();
    bool clean[2] = {true, true};  // of the part from the start, and of the part after it
    ClustersSideBySide(pnt.data(), n, [&](size_t from, size_t to) {
        clean[from == 0 ? 0 : 1] = OrderClusters(pnt.data(), from, to);
    });
    if (clean[0] && clean[1]) {
        CloseUp(points, n);
        return;
    }
    // A chain: its order depends on where the gathering put each point.
    for (size_t i = 0; i < n; ++i) {
        while (static_cast<size_t>(NumberOf(pnt[i])) != i)
            std::swap(pnt[i], pnt[static_cast<size_t>(NumberOf(pnt[i]))]);
    }
    CloseUp(points, n);
    SortPointsAlongAxis(points);
}

// SortAndDropDuplicates on a list whose every mode is already its place in the list.
void SortAndDropNumbered(PointList &points) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    SortByX(pnt.data(), pnt.data() + pnt.size());
    OrderSortedByX(points);
}

}  // namespace

void SortAndDropDuplicates(PointList &points) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    for (size_t i = 0; i < pnt.size(); ++i) pnt[i].mode = static_cast<int>(i);
    SortAndDropNumbered(points);
}

namespace {

// The index over the first candidates: an eighth of the bound at a time, it is dropped when
// nearly all of the last of an eighth were new. (The last ones tell more than all: a point
// met again is met more often the further the gathering goes.) Whether and where it is
// dropped changes no result: a candidate the index dropped is the same as one kept before it,
// which the sort's duplicate test would drop as well.
class IndexWhileRepeated {
public:
    IndexWhileRepeated(PointList &points, size_t bound)
        : points_(points), eighth_(bound / 8), window_(eighth_ / 8) {
        index_.emplace(points, eighth_, bound);
    }
    bool Indexing() const { return index_.has_value(); }
    /// Adds a candidate through the index; true when the index has just been dropped.
    bool Add(double x, double y) {
        index_->Add(x, y);
        ++seen_;
        if (seen_ % eighth_ == eighth_ - window_) {
            index_->Flush();
            listedBefore_ = static_cast<size_t>(points_.Count());
        }
        if (seen_ % eighth_ != 0) return false;
        index_->Flush();
        const size_t fresh = static_cast<size_t>(points_.Count()) - listedBefore_;
        if (4 * fresh <= 3 * window_) return false;  // duplicates are common: the index stays
        index_.reset();
        return true;
    }
    /// The index's points, sorted: the gathering is done.
    void Finish() {
        index_->Flush();
        SortPointsAlongAxis(points_);
    }

private:
    PointList &points_;
    size_t eighth_, window_;
    std::optional<BatchedPointIndex> index_;
    size_t seen_ = 0;
    size_t listedBefore_ = 0;  // listed when the last window of the current eighth began
};

// The candidates that collect(add) hands over, without duplicates and in order: through the
// index, or listed and sorted when they turn out mostly distinct. False, with nothing kept,
// when a listed candidate is not finite.
template <class Collect>
bool GatherListing(size_t bound, Collect collect, PointList &points) {
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    pnt.clear();
    pnt.reserve(bound + 99);  // room for the gathering's storage too: the list never moves
    // Once the index is dropped the rest are listed as they come. A candidate the index
    // dropped cannot change whether any later one is dropped: it was never listed.
    IndexWhileRepeated index(points, bound);
    bool finite = true;
    auto add = [&](double x, double y) {
        if (!index.Indexing()) {
            // Numbered as they are listed, for the sort's ties and the duplicate test.
            finite = finite && std::isfinite(x) && std::isfinite(y);
            pnt.push_back({x, y, static_cast<int>(pnt.size())});
            return;
        }
        if (!index.Add(x, y)) return;
        pnt.resize(static_cast<size_t>(points.Count()));
        for (size_t i = 0; i < pnt.size(); ++i) {
            finite = finite && std::isfinite(pnt[i].x) && std::isfinite(pnt[i].y);
            pnt[i].mode = static_cast<int>(i);
        }
    };
    collect(add);
    if (index.Indexing()) {
        index.Finish();
        return true;
    }
    if (!finite) {
        pnt.clear();
        PointStorage::Count(points) = 0;
        return false;
    }
    SortAndDropNumbered(points);
    return true;
}

// GatherListing over candidates held in pieces. Where the blocks and a list of them all fit
// in twice the file, the blocks are kept until the index is dropped; then every candidate,
// from the first, is listed in its value's place at once when the x values are few (a
// drawing's columns), on two threads, and the duplicates the index had found are dropped by
// the sort's duplicate test. Otherwise each block is given back as soon as it is listed.
void GatherListingHeld(size_t bound, PieceGathering &gathered, PointList &points) {
    const size_t count = gathered.Count();
    const bool fits =
        uint64_t{count} * (sizeof(T1pField) + 2 * sizeof(double)) <= 2 * gathered.FileBytes();
    const auto replay = [&gathered](auto &add) { gathered.Replay(add); };
    if (count < kTwoProcessorsFrom || !fits) {
        GatherListing(bound, replay, points);
        return;
    }
    LargeVector<T1pField> &pnt = PointStorage::Entries(points);
    pnt.clear();
    pnt.reserve(bound + 99);
    IndexWhileRepeated index(points, bound);
    gathered.Visit(0, count, [&index](size_t, double x, double y) { return !index.Add(x, y); });
    if (index.Indexing()) {
        index.Finish();
        gathered.Release();
        return;
    }
    const auto visit = [&gathered](size_t from, size_t to, auto &&take) {
        gathered.Visit(from, to, take);
    };
    if (ListByFewValues(count, count / 16, visit, pnt)) {
        gathered.Release();
        OrderSortedByX(points);
        return;
    }
    pnt.clear();
    auto add = [&pnt](double x, double y) { pnt.push_back({x, y, static_cast<int>(pnt.size())}); };
    gathered.Replay(add);
    SortAndDropNumbered(points);
}

// Whether a selection of this bound is tried by listing; smaller ones take the index.
bool TryListing(const RunParams &p, const PointList &points, size_t bound) {
    return !p.indicatedPoints && points.Count() == 0 && bound >= kTryListingFrom &&
           bound <= static_cast<size_t>(INT_MAX);
}

}  // namespace

void CollectSortedPoints(const TJGdata &jg, const RunParams &p, PointList &points) {
    const size_t bound = dimsteps::CandidateBound(jg, p);
    const auto collect = [&](auto &add) { dimsteps::CollectWith(jg, p, add); };
    // The gathering hands over finite points only; should another come, the plain way.
    if (TryListing(p, points, bound) && GatherListing(bound, collect, points)) return;
    CollectPoints(jg, p, points);
    SortPointsAlongAxis(points);
}

void CollectSortedPoints(const TJGdata &jg, const RunParams &p, PieceGathering &gathered,
                         PointList &points) {
    // The indicated points are the header's, held whole.
    if (p.indicatedPoints) {
        CollectSortedPoints(jg, p, points);
        return;
    }
    const size_t bound = gathered.Bound();
    // Every candidate gathered in pieces is finite: listing keeps them all.
    if (TryListing(p, points, bound)) {
        GatherListingHeld(bound, gathered, points);
        return;
    }
    const auto collect = [&](auto &add) { gathered.Replay(add); };
    PointStorage::Entries(points).reserve(static_cast<size_t>(std::max(points.Count(), 0)) + 99 +
                                          bound);
    BatchedPointIndex index(points, bound / 8, bound);
    auto add = [&index](double x, double y) { index.Add(x, y); };
    collect(add);
    index.Flush();
    SortPointsAlongAxis(points);
}
