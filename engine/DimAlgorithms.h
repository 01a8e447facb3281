// The indexes behind the run's three searching steps, which give exactly the results of the
// plain algorithms (each new point against every listed one, a selection sort, a row-by-row
// search; reference/ holds those) in O(n log n): a hash of small cells for the duplicate
// test, a sort by columns, and a tree of minima for the text rows. Internal to the run and
// its tests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DimRun.h"
#include "engine/DimSteps.h"

class TJGdata;
struct Figure;
struct RunParams;

// --- Faster forms ------------------------------------------------------------------------

/// Finds a listed point within 1e-10 of a new point in both coordinates by looking only at
/// the points in the few cells, 2^-28 wide, that such a point can lie in. Coordinates of
/// magnitude 2^24 and above have no neighbour within 1e-10 but themselves and are keyed by
/// their value. A point that is not finite is never the same as any other.
class PointIndex {
public:
    /// A point with the keys of the cells its search spans and the hash of its own cell,
    /// worked out once for the search and the insertion.
    struct Probe {
        double x = 0, y = 0;
        bool finite = false;
        int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;  ///< the cells to search
        int64_t kx = 0, ky = 0;                  ///< the point's own cell
        uint32_t low = 0;                        ///< low half of the own cell's hash
        uint32_t lows[4] = {};                   ///< of the cells to search, in their order
        int cells = 0;                           ///< how many cells to search: 1, 2 or 4
    };
    /// The probe of (x, y); also asks the processor to fetch the slots its search looks at:
    /// a batch of such requests overlaps the waits for memory.
    Probe Prepare(double x, double y) const;

    /// Appends (x, y) with mode 1 as the plain duplicate test does, unless a listed point is the
    /// same within 1e-10; points must only ever be added to the list through this index.
    void Add(PointList &points, const Probe &probe);
    void Add(PointList &points, double x, double y) { Add(points, Prepare(x, y)); }
    /// Whether a listed point is the same as (x, y) within 1e-10 in both coordinates.
    bool Contains(const PointList &points, const Probe &probe) const;
    bool Contains(const PointList &points, double x, double y) const {
        return Contains(points, Prepare(x, y));
    }
    /// Room for this many distinct points before the table has to grow, and for the links
    /// of at most listed points: that room is only taken up as points come.
    void Reserve(size_t points, size_t listed);

private:
    // A slot: the newest point of the cells whose hashes share their low half, and that half.
    // Eight bytes, so the table of a million distinct points stays small: the search of a
    // point unlike all others touches one slot and nothing else. Cells that share a slot add
    // candidates to compare but never hide one.
    struct Slot {
        int head = -1;     ///< -1: an empty slot
        uint32_t low = 0;  ///< the low half of the cells' hash, which also picks the slot
    };
    size_t FindSlot(uint32_t low) const;
    void Grow();
    void Grow(size_t size);

    LargeVector<Slot> slots_;  // open addressing, a power of two, at most half used
    size_t used_ = 0;
    LargeVector<int> next_;  // for each listed point, the next older point of its slot
};

/// The duplicate test of the gathering a batch at a time: the slots a whole batch searches
/// are requested from memory first, so the waits overlap instead of adding up. Points reach
/// the list in the order they are added, once Flush() has run.
class BatchedPointIndex {
public:
    /// Room for `distinct` points before the index grows, and links for at most `listed`.
    BatchedPointIndex(PointList &points, size_t distinct, size_t listed) : points_(points) {
        index_.Reserve(distinct, listed);
    }
    void Add(double x, double y) {
        batch_[pending_++] = {x, y};
        if (pending_ == kBatch) Flush();
    }
    void Flush() {
        for (int k = 0; k < pending_; ++k) probes_[k] = index_.Prepare(batch_[k].x, batch_[k].y);
        for (int k = 0; k < pending_; ++k) index_.Add(points_, probes_[k]);
        pending_ = 0;
    }

private:
    static constexpr int kBatch = 32;
    PointList &points_;
    PointIndex index_;
    DimPoint batch_[kBatch];
    PointIndex::Probe probes_[kBatch];
    int pending_ = 0;
};

/// The duplicate test and the ordering at once. The storage's entries (PointStorage) are
/// candidate points in the order of their gathering (the count and the modes do not count);
/// afterwards the list is what adding them in that order through the duplicate test, then
/// sorting, gives. The sort
/// puts the candidates that can be the same beside each other, so no index is needed. Every
/// coordinate must be finite.
void SortAndDropDuplicates(PointList &points);

/// Orders the points exactly as the selection sort does when its comparison is a strict
/// total order on them: the x values fall into clusters whose members all lie within 1e-10
/// of each other and more than 1e-10 from every other cluster, no two points of a cluster
/// have the same y, and every coordinate is finite. Then the order is by cluster, and by y
/// within a cluster, whatever the swaps did on the way. Sorts in place and needs every mode
/// to be 1, as the gathering leaves them. Returns false, the list untouched, when any of
/// that does not hold (chains of x values within 1e-10 of their neighbours).
bool SortPointsByColumns(PointList &points);

/// The row ends of the text rows with the minima of their halves, quarters, ...: the first
/// row that ends before a position is found by descending the tree.
class TextRowIndex {
public:
    explicit TextRowIndex(const std::vector<double> &rowEnds);
    /// The first row r whose end lies before pos (rowEnds[r] < pos), or -1.
    int FirstFreeRow(double pos) const;
    /// Row r now ends at end.
    void SetEnd(int r, double end);

private:
    size_t leaves_ = 1;
    std::vector<double> min_;  // min_[1] the whole; node k has the children 2k and 2k + 1
};
