// The selection sort's comparison and the tree over one cluster's positions that finds the
// next point beating a candidate, shared by the ordering's walks.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "helpers/Extended.h"

namespace order {

inline constexpr double kEps = kSameEps;
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr size_t kNone = static_cast<size_t>(-1);

struct Pt {
    double x = 0, y = 0;
};

// Whether point j takes the candidate's place in the scan: the comparison of the selection
// sort, operation for operation (any NaN makes it false).
inline bool Beats(const Pt &j, const Pt &cand) {
    const double dx = std::fabs(cand.x - j.x);
    return (dx > kEps && cand.x > j.x) || (dx <= kEps && cand.y > j.y);
}

// The positions of one cluster, in ascending order, as slots: a slot is live while its
// position still holds a point of the cluster. Each node keeps the smallest and largest x
// and the smallest y that is not NaN of the live points below it.
class SlotTree {
public:
    void Reset(size_t slots) {
        slots_ = slots;
        leaves_ = 1;
        while (leaves_ < slots) leaves_ *= 2;
        nodes_.assign(2 * leaves_, Node{});
        pts_.assign(slots, Pt{});
        live_.assign(slots, 0);
        rank_.assign(slots, 0);
        slotOfRank_.assign(slots, kNoSlot);
        window_.assign(slots, Window{});
    }

    // The points' x values in ascending order, by rank: finds for each the ranks of the
    // points within 1e-10, while they are few. Rounding is monotone, so they are one run.
    void IndexWindows(const std::vector<double> &xByRank) {
        const size_t n = xByRank.size();
        for (size_t q = 0; q < n; ++q) {
            const auto near = [&](size_t r) { return std::fabs(xByRank[q] - xByRank[r]) <= kEps; };
            size_t lo = q, hi = q + 1;
            while (lo > 0 && q - lo < kFewNear && near(lo - 1)) --lo;
            while (hi < n && hi - q <= kFewNear && near(hi)) ++hi;
            const bool few = (lo == 0 || !near(lo - 1)) && (hi == n || !near(hi));
            window_[q] =
                few ? Window{static_cast<uint32_t>(lo), static_cast<uint32_t>(hi)} : Window{};
        }
    }

    // Fills slot s with the point of the given rank without updating the inner nodes;
    // Build() follows.
    void Place(size_t s, const Pt &p, size_t rank) {
        if (live_[s]) Drop(s);
        pts_[s] = p;
        live_[s] = 1;
        rank_[s] = static_cast<uint32_t>(rank);
        slotOfRank_[rank] = static_cast<uint32_t>(s);
        nodes_[leaves_ + s] = LeafOf(p);
    }
    void Build() {
        for (size_t k = leaves_ - 1; k >= 1; --k) Pull(k);
    }

    void Set(size_t s, const Pt &p, size_t rank) {
        Place(s, p, rank);
        for (size_t k = (leaves_ + s) / 2; k >= 1; k /= 2) Pull(k);
    }
    // Takes slot s out; without the inner nodes when the tree is not used.
    void Drop(size_t s) {
        live_[s] = 0;
        if (slotOfRank_[rank_[s]] == s) slotOfRank_[rank_[s]] = kNoSlot;
    }
    void Kill(size_t s) {
        Drop(s);
        nodes_[leaves_ + s] = Node{};
        for (size_t k = (leaves_ + s) / 2; k >= 1; k /= 2) Pull(k);
    }

    bool Live(size_t s) const { return live_[s] != 0; }
    const Pt &At(size_t s) const { return pts_[s]; }
    size_t Size() const { return slots_; }

    // The first live slot after slot `after` whose point beats the point there, or kNone.
    // Where few points lie within 1e-10 in x, the tree
    // only looks for points more than 1e-10 to the left, which its smallest x finds without
    // a detour, and the few near ones are checked by rank.
    size_t FirstBeater(size_t after) const {
        const Pt &cand = pts_[after];
        const Window w = window_[rank_[after]];
        if (w.hi == 0) return Find(1, 0, leaves_, after + 1, cand);
        size_t best = FindLeft(after + 1, cand);
        for (uint32_t q = w.lo; q < w.hi; ++q) {
            const uint32_t s = slotOfRank_[q];
            if (s != kNoSlot && s > after && s < best && Beats(pts_[s], cand)) best = s;
        }
        return best;
    }

    // The first live slot whose y is the smallest; all live y must be finite.
    size_t FirstLowest() const {
        const double target = nodes_[1].minY;
        size_t k = 1;
        while (k < leaves_) k = nodes_[2 * k].minY == target ? 2 * k : 2 * k + 1;
        return k - leaves_;
    }

private:
    struct Node {
        double minX = kInf, maxX = -kInf, minY = kInf;  // empty: nothing can beat from here
    };

    static Node LeafOf(const Pt &p) { return {p.x, p.x, std::isnan(p.y) ? kInf : p.y}; }

    void Pull(size_t k) {
        const Node &a = nodes_[2 * k], &b = nodes_[2 * k + 1];
        nodes_[k] = {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY)};
    }

    // Whether a point below the node may beat cand. Rounding is monotone, so cand.x - x
    // never grows with x: the smallest x bounds every "more than 1e-10 to the left", and the
    // two ends bound every "within 1e-10". Any NaN makes a test false, as in Beats; a
    // subtree of infinities of cand's sign gives NaN and is rightly passed over.
    static bool MayBeat(const Node &n, const Pt &cand) {
        if (cand.x - n.minX > kEps) return true;
        return cand.y > n.minY && cand.x - n.maxX <= kEps && cand.x - n.minX >= -kEps;
    }

    size_t Find(size_t k, size_t lo, size_t hi, size_t from, const Pt &cand) const {
        if (hi <= from || lo >= slots_) return kNone;
        if (!MayBeat(nodes_[k], cand)) return kNone;
        if (hi - lo == 1) return live_[lo] && Beats(pts_[lo], cand) ? lo : kNone;
        const size_t mid = lo + (hi - lo) / 2;
        const size_t left = Find(2 * k, lo, mid, from, cand);
        return left != kNone ? left : Find(2 * k + 1, mid, hi, from, cand);
    }

    // The first live slot from `from` on with a point more than 1e-10 to the left of cand:
    // up from the slot's leaf to the first subtree on the right that holds one, then down
    // its leftmost such path, so that a near one costs little. The smallest x decides
    // exactly (empty nodes hold infinity, and NaN fails the test as in Beats).
    size_t FindLeft(size_t from, const Pt &cand) const {
        const auto left = [&](size_t k) { return cand.x - nodes_[k].minX > kEps; };
        if (from >= slots_ || !left(1)) return kNone;  // none anywhere: the common end of a walk
        size_t k = leaves_ + from;
        if (!left(k)) {
            for (;;) {
                if (k == 1) return kNone;
                if (!(k & 1) && left(k + 1)) break;
                k /= 2;
            }
            ++k;
            while (k < leaves_) k = left(2 * k) ? 2 * k : 2 * k + 1;
        }
        return k - leaves_;
    }

    static constexpr uint32_t kNoSlot = static_cast<uint32_t>(-1);
    static constexpr size_t kFewNear = 16;
    struct Window {
        uint32_t lo = 0, hi = 0;  // the ranks within 1e-10; hi 0: too many to list
    };

    size_t slots_ = 0, leaves_ = 1;
    std::vector<Node> nodes_;
    std::vector<Pt> pts_;
    std::vector<uint8_t> live_;
    std::vector<uint32_t> rank_;        // slot -> rank of its point by x within the cluster
    std::vector<uint32_t> slotOfRank_;  // rank -> live slot, or kNoSlot
    std::vector<Window> window_;        // by rank
};

}  // namespace order
