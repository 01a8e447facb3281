// The selection sort's order without its quadratic scan.
//
// The scan for place i starts with the point at i as candidate and lets every later point
// that beats the candidate take its place: a point more than 1e-10 to the left (by x), or a
// point within 1e-10 in x with a smaller y. The tolerance makes this relation intransitive,
// so the winner depends on the positions the earlier swaps left, and those are tracked here
// exactly, swap by swap. What makes it fast:
// - Sorted by x and split at gaps wider than 1e-10, the points form clusters; every point of
//   a lower cluster beats every point of a higher one and never loses to it. So the places
//   are filled cluster by cluster, and each scan only has to follow the points of the
//   lowest cluster left: the first of them it meets beats whatever candidate came before.
// - Within a clean cluster (all x within 1e-10 of each other, y finite) only y decides: the
//   winner is the first point, by position, of the smallest y.
// - Within a chain, the scan jumps from candidate to the next later point that beats it,
//   found by descending a tree over the cluster's positions that keeps the range of x and
//   the smallest y of each subtree. Once a step needs many jumps, the cluster's scans
//   follow cached links instead (CachedBeaters), so that long walks are not walked again.
// A point whose x is not a number never beats and is never beaten: it keeps its place, and
// the others are ordered as if it were not there.
#include "engine/DimOrder.h"
#include "engine/DimOrderTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/CachedBeaters.h"
#include "engine/OrderSlots.h"

namespace {

using order::Beats;
using order::kEps;
using order::kNone;
using order::Pt;
using order::SlotTree;

// The list being sorted: which point is at each place, and where each point is.
struct Places {
    std::vector<Pt> pts;     // by point number (its place before the sort)
    std::vector<int> at;     // place -> point
    std::vector<size_t> of;  // point -> place
};

class ClusterOrder {
public:
    ClusterOrder(Places &places, const OrderLimits &limits) : p_(places), limits_(limits) {}

    // Fills places next, next + 1, ... with the cluster's points (given by number) as the
    // scans do; every point of the cluster lies at next or later.
    void Run(const std::vector<int> &members, bool clean, size_t &next, OrderStats &stats) {
        const size_t k = members.size();
        slotPlace_.resize(k);
        for (size_t s = 0; s < k; ++s) slotPlace_[s] = p_.of[static_cast<size_t>(members[s])];
        std::sort(slotPlace_.begin(), slotPlace_.end());
        slotPoint_.resize(k);
        tree_.Reset(k);
        if (rankOf_.size() < p_.pts.size()) rankOf_.resize(p_.pts.size());
        for (size_t q = 0; q < k; ++q)
            rankOf_[static_cast<size_t>(members[q])] = static_cast<uint32_t>(q);
        // Small clusters are scanned plainly: a tree would cost more than it saves.
        const bool useTree = k > limits_.plainCluster;
        if (useTree && !clean) {
            xByRank_.resize(k);
            for (size_t q = 0; q < k; ++q) xByRank_[q] = p_.pts[static_cast<size_t>(members[q])].x;
            tree_.IndexWindows(xByRank_);
        }
        for (size_t s = 0; s < k; ++s) {
            slotPoint_[s] = p_.at[slotPlace_[s]];
            const size_t point = static_cast<size_t>(slotPoint_[s]);
            tree_.Place(s, p_.pts[point], rankOf_[point]);
        }
        cached_ = false;
        jumps_ = 0;
        if (useTree) tree_.Build();
        size_t first = 0;
        for (size_t step = 0; step < k; ++step, ++next) {
            while (!tree_.Live(first)) ++first;
            size_t win = first;
            if (clean && useTree) {
                win = tree_.FirstLowest();
            } else if (useTree) {
                win = Scan(first, step, stats);
            } else {
                for (size_t j = first + 1; j < k; ++j)
                    if (tree_.Live(j) && Beats(tree_.At(j), tree_.At(win))) win = j;
            }
            // The swap of the place with the winner's place.
            const int winner = slotPoint_[win];
            const int occupant = p_.at[next];
            const size_t to = slotPlace_[win];
            p_.at[next] = winner;
            p_.of[static_cast<size_t>(winner)] = next;
            p_.at[to] = occupant;
            p_.of[static_cast<size_t>(occupant)] = to;
            // The place belonged to the cluster: its point moves to the winner's slot. Else a
            // point of a higher cluster did, and the winner's slot leaves the cluster.
            const size_t gone = slotPlace_[first] == next ? first : win;
            if (gone == first && win != first) {
                slotPoint_[win] = occupant;
                const size_t point = static_cast<size_t>(occupant);
                if (useTree)
                    tree_.Set(win, p_.pts[point], rankOf_[point]);
                else
                    tree_.Place(win, p_.pts[point], rankOf_[point]);
            }
            if (useTree)
                tree_.Kill(gone);
            else
                tree_.Drop(gone);
            if (cached_) cache_.AfterSwap(first, win, gone == first, tree_);
        }
    }

private:
    // The scan from the cluster's first live slot: from candidate to the next later point
    // that beats it. Once the cluster's scans have needed more jumps than a few per place,
    // this scan and the cluster's later ones follow cached links, whose walks the next scans
    // do not repeat (in the worst chains every walk runs through the whole cluster).
    size_t Scan(size_t first, size_t filled, OrderStats &stats) {
        if (!cached_) {
            size_t cand = first;
            for (;;) {
                const size_t next = tree_.FirstBeater(cand);
                if (next == kNone) return cand;
                cand = next;
                if (++jumps_ > limits_.budgetPerPoint * (filled + 16)) break;
            }
            cached_ = true;
            cache_.Reset(tree_.Size());
            first = cand;  // the same winner: the walk from here is the rest of the scan
        }
        ++stats.cachedSteps;
        return cache_.Winner(first, tree_);
    }

    Places &p_;
    const OrderLimits &limits_;
    SlotTree tree_;
    std::vector<size_t> slotPlace_;
    std::vector<int> slotPoint_;
    std::vector<uint32_t> rankOf_;  // point -> rank by x within its cluster
    std::vector<double> xByRank_;
    order::CachedBeaters cache_;
    bool cached_ = false;  // the cluster's scans go through cache_
    size_t jumps_ = 0;     // the jumps the cluster's scans took before that
};

}  // namespace

void OrderPointsAlongAxis(PointList &points, OrderStats *stats, const OrderLimits &limits) {
    OrderStats local;
    OrderStats &st = stats ? *stats : local;
    const size_t n = static_cast<size_t>(std::max(points.Count(), 0));
    if (n < 2) return;
    // Places whose x is not a number take no part: their point neither wins nor loses.
    std::vector<size_t> taking;
    taking.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (!std::isnan(points[i].x)) taking.push_back(i);
    const size_t m = taking.size();
    Places places;
    places.pts.resize(m);
    places.at.resize(m);
    places.of.resize(m);
    for (size_t t = 0; t < m; ++t) {
        places.pts[t] = {points[taking[t]].x, points[taking[t]].y};
        places.at[t] = static_cast<int>(t);
        places.of[t] = t;
    }
    std::vector<int> byX(m);
    for (size_t t = 0; t < m; ++t) byX[t] = static_cast<int>(t);
    std::stable_sort(byX.begin(), byX.end(), [&places](int a, int b) {
        return places.pts[static_cast<size_t>(a)].x < places.pts[static_cast<size_t>(b)].x;
    });

    ClusterOrder order(places, limits);
    std::vector<int> members;
    size_t next = 0;
    for (size_t start = 0; start < m;) {
        // Rounding is monotone: a gap of more than 1e-10 between neighbours in x separates
        // every pair across it, and a run whose ends lie within 1e-10 has every pair within.
        // Infinities of one sign fall into one cluster (their difference is NaN).
        size_t end = start + 1;
        const auto xOf = [&](size_t r) { return places.pts[static_cast<size_t>(byX[r])].x; };
        while (end < m && !(xOf(end) - xOf(end - 1) > kEps)) ++end;
        members.assign(byX.begin() + static_cast<std::ptrdiff_t>(start),
                       byX.begin() + static_cast<std::ptrdiff_t>(end));
        bool clean = xOf(end - 1) - xOf(start) <= kEps;
        for (const int q : members)
            clean = clean && std::isfinite(places.pts[static_cast<size_t>(q)].y);
        ++st.clusters;
        if (!clean) ++st.chainClusters;
        order.Run(members, clean, next, st);
        start = end;
    }

    // Back into the list: the points that took part fill their places in the new order.
    std::vector<Pt> sorted(m);
    for (size_t t = 0; t < m; ++t) sorted[t] = places.pts[static_cast<size_t>(places.at[t])];
    for (size_t t = 0; t < m; ++t) {
        points[taking[t]].x = sorted[t].x;
        points[taking[t]].y = sorted[t].y;
    }
}

void OrderPointsAlongAxis(PointList &points) {
    OrderPointsAlongAxis(points, nullptr, OrderLimits{});
}
