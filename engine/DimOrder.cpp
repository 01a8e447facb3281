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
//   the smallest y of each subtree. A step that needs many jumps finishes with the plain
//   scan over the cluster's positions, so no place costs much more than that scan.
// A point whose x is not a number never beats and is never beaten: it keeps its place, and
// the others are ordered as if it were not there.
#include "engine/DimOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "helpers/Extended.h"

namespace {

constexpr double kEps = kSameEps;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr size_t kNone = static_cast<size_t>(-1);

struct Pt {
    double x = 0, y = 0;
};

// Whether point j takes the candidate's place in the scan: the comparison of the selection
// sort, operation for operation (any NaN makes it false).
bool Beats(const Pt &j, const Pt &cand) {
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
    }

    // Fills slot s without updating the inner nodes; Build() follows.
    void Place(size_t s, const Pt &p) {
        pts_[s] = p;
        live_[s] = 1;
        nodes_[leaves_ + s] = LeafOf(p);
    }
    void Build() {
        for (size_t k = leaves_ - 1; k >= 1; --k) Pull(k);
    }

    void Set(size_t s, const Pt &p) {
        Place(s, p);
        for (size_t k = (leaves_ + s) / 2; k >= 1; k /= 2) Pull(k);
    }
    // Takes slot s out; without the inner nodes when the tree is not used.
    void Drop(size_t s) { live_[s] = 0; }
    void Kill(size_t s) {
        live_[s] = 0;
        nodes_[leaves_ + s] = Node{};
        for (size_t k = (leaves_ + s) / 2; k >= 1; k /= 2) Pull(k);
    }

    bool Live(size_t s) const { return live_[s] != 0; }
    const Pt &At(size_t s) const { return pts_[s]; }
    size_t Size() const { return slots_; }

    // The first live slot after slot `after` whose point beats cand, or kNone; counts the
    // nodes looked at into work.
    size_t FirstBeater(size_t after, const Pt &cand, size_t &work) const {
        return Find(1, 0, leaves_, after + 1, cand, work);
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

    size_t Find(size_t k, size_t lo, size_t hi, size_t from, const Pt &cand, size_t &work) const {
        if (hi <= from || lo >= slots_) return kNone;
        ++work;
        if (!MayBeat(nodes_[k], cand)) return kNone;
        if (hi - lo == 1) return live_[lo] && Beats(pts_[lo], cand) ? lo : kNone;
        const size_t mid = lo + (hi - lo) / 2;
        const size_t left = Find(2 * k, lo, mid, from, cand, work);
        return left != kNone ? left : Find(2 * k + 1, mid, hi, from, cand, work);
    }

    size_t slots_ = 0, leaves_ = 1;
    std::vector<Node> nodes_;
    std::vector<Pt> pts_;
    std::vector<uint8_t> live_;
};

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
        for (size_t s = 0; s < k; ++s) {
            slotPoint_[s] = p_.at[slotPlace_[s]];
            tree_.Place(s, p_.pts[static_cast<size_t>(slotPoint_[s])]);
        }
        // Small clusters are scanned plainly: a tree would cost more than it saves.
        const bool useTree = k > limits_.plainCluster;
        plainNext_ = false;
        if (useTree) tree_.Build();
        size_t first = 0, live = k;
        for (size_t step = 0; step < k; ++step, ++next) {
            while (!tree_.Live(first)) ++first;
            size_t win = first;
            if (clean && useTree) {
                win = tree_.FirstLowest();
            } else if (useTree) {
                win = Scan(first, live, stats);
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
                if (useTree)
                    tree_.Set(win, p_.pts[static_cast<size_t>(occupant)]);
                else
                    tree_.Place(win, p_.pts[static_cast<size_t>(occupant)]);
            }
            if (useTree)
                tree_.Kill(gone);
            else
                tree_.Drop(gone);
            --live;
        }
    }

private:
    // The scan from the cluster's first live slot: from candidate to the next later point
    // that beats it. Past a budget of about the plain scan's cost the rest is scanned
    // plainly, and so are the next places while the plain scans see the candidate change too
    // often for the jumps to pay: in the worst chains every step costs about the plain scan.
    size_t Scan(size_t first, size_t live, OrderStats &stats) {
        size_t cand = first;
        if (!plainNext_) {
            size_t work = 0;
            const size_t budget = limits_.budgetPerPoint * (live + 16);
            for (;;) {
                const size_t next = tree_.FirstBeater(cand, tree_.At(cand), work);
                if (next == kNone) return cand;
                cand = next;
                if (work > budget) break;
            }
        }
        ++stats.literalSteps;
        const bool wasPlain = plainNext_;
        size_t changes = 0;
        for (size_t j = cand + 1; j < tree_.Size(); ++j) {
            if (tree_.Live(j) && Beats(tree_.At(j), tree_.At(cand))) {
                cand = j;
                ++changes;
            }
        }
        // A jump descends the tree: some 4 log2(live) node visits against one comparison
        // per live slot of the plain scan.
        size_t depth = 1;
        while ((size_t{1} << depth) < live) ++depth;
        plainNext_ = !wasPlain || changes * 4 * depth > live;
        return cand;
    }

    Places &p_;
    const OrderLimits &limits_;
    SlotTree tree_;
    std::vector<size_t> slotPlace_;
    std::vector<int> slotPoint_;
    bool plainNext_ = false;  // the next place of this cluster starts with the plain scan
};

}  // namespace

void OrderPointsAlongAxis(PointList &points, OrderStats *stats,
                          const OrderLimits &limits) noexcept {
    OrderStats local;
    OrderStats &st = stats ? *stats : local;
    const size_t n = static_cast<size_t>(std::max(points.pnn, 0));
    if (n < 2) return;
    // Places whose x is not a number take no part: their point neither wins nor loses.
    std::vector<size_t> taking;
    taking.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (!std::isnan(points.pnt[i].x)) taking.push_back(i);
    const size_t m = taking.size();
    Places places;
    places.pts.resize(m);
    places.at.resize(m);
    places.of.resize(m);
    for (size_t t = 0; t < m; ++t) {
        places.pts[t] = {points.pnt[taking[t]].x, points.pnt[taking[t]].y};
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
        points.pnt[taking[t]].x = sorted[t].x;
        points.pnt[taking[t]].y = sorted[t].y;
    }
}
