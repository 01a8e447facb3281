// Why the cache stays exact: a swap changes the point in one slot only (or takes the slot
// out), and the first beater of an earlier slot can only change where that slot lies between
// it and its old link: a link into the slot is wrong when the new point does not beat its
// start, and a link across the slot is wrong when the new point does. Both kinds are cut, and
// every link that stays was computed fresh and has survived every swap that could change it.
#include "engine/CachedBeaters.h"

#include <algorithm>

namespace order {

namespace {
constexpr uint32_t kNoLink = static_cast<uint32_t>(-1);
}  // namespace

void CachedBeaters::Spans::Reset(size_t slots) {
    leaves_ = 1;
    while (leaves_ < slots) leaves_ *= 2;
    nodes_.assign(2 * leaves_, Node{});
}

void CachedBeaters::Spans::Update(size_t from, const Node &leaf) {
    size_t k = leaves_ + from;
    nodes_[k] = leaf;
    for (k /= 2; k >= 1; k /= 2) {
        const Node &a = nodes_[2 * k], &b = nodes_[2 * k + 1];
        nodes_[k] = {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY),
                     std::max(a.maxTo, b.maxTo)};
    }
}

void CachedBeaters::Spans::Set(size_t from, uint32_t to, const Pt &p) {
    Update(from, {p.x, p.x, std::isnan(p.y) ? -kInf : p.y, to});
}

void CachedBeaters::Spans::Clear(size_t from) {
    Update(from, Node{});
}

void CachedBeaters::Spans::Across(size_t slot, const Pt &p, std::vector<size_t> &out) const {
    Collect(1, 0, leaves_, slot, p, out);
}

// The bounds as in the slot tree, with the roles turned: here p is the beater. The
// difference x - p.x never falls as x grows.
void CachedBeaters::Spans::Collect(size_t k, size_t lo, size_t hi, size_t slot, const Pt &p,
                                   std::vector<size_t> &out) const {
    const Node &n = nodes_[k];
    if (lo >= slot || n.maxTo <= slot) return;
    const bool mayBeat =
        n.maxX - p.x > kEps || (n.maxY > p.y && n.maxX - p.x >= -kEps && n.minX - p.x <= kEps);
    if (!mayBeat) return;
    if (hi - lo == 1) {
        if (Beats(p, {n.minX, n.maxY})) out.push_back(lo);
        return;
    }
    const size_t mid = lo + (hi - lo) / 2;
    Collect(2 * k, lo, mid, slot, p, out);
    Collect(2 * k + 1, mid, hi, slot, p, out);
}

void CachedBeaters::Reset(size_t slots) {
    forest_.Reset(slots);
    spans_.Reset(slots);
    next_.assign(slots, kNoLink);
    firstChild_.assign(slots, kNoLink);
    nextSibling_.assign(slots, kNoLink);
    prevSibling_.assign(slots, kNoLink);
}

void CachedBeaters::Attach(size_t from, size_t to, const Pt &p) {
    forest_.Link(from, to);
    next_[from] = static_cast<uint32_t>(to);
    spans_.Set(from, static_cast<uint32_t>(to), p);
    const uint32_t head = firstChild_[to];
    nextSibling_[from] = head;
    prevSibling_[from] = kNoLink;
    if (head != kNoLink) prevSibling_[head] = static_cast<uint32_t>(from);
    firstChild_[to] = static_cast<uint32_t>(from);
}

void CachedBeaters::Detach(size_t from) {
    const uint32_t to = next_[from];
    if (to == kNoLink) return;
    forest_.Cut(from);
    next_[from] = kNoLink;
    spans_.Clear(from);
    const uint32_t before = prevSibling_[from], after = nextSibling_[from];
    if (before != kNoLink)
        nextSibling_[before] = after;
    else
        firstChild_[to] = after;
    if (after != kNoLink) prevSibling_[after] = before;
}

size_t CachedBeaters::Winner(size_t from, const SlotTree &tree) {
    size_t u = forest_.Root(from);
    for (;;) {
        const size_t beater = tree.FirstBeater(u);
        if (beater == kNone) return u;
        Attach(u, beater, tree.At(u));
        u = forest_.Root(beater);
    }
}

void CachedBeaters::AfterSwap(size_t first, size_t winner, bool firstLeft, const SlotTree &tree) {
    if (!firstLeft) {
        // The winner's slot left: whatever linked to it must look beyond it.
        while (firstChild_[winner] != kNoLink) Detach(firstChild_[winner]);
        return;
    }
    Detach(first);
    if (winner == first) return;
    const Pt &moved = tree.At(winner);
    for (uint32_t k = firstChild_[winner]; k != kNoLink;) {
        const uint32_t after = nextSibling_[k];
        if (!Beats(moved, tree.At(k))) Detach(k);
        k = after;
    }
    stale_.clear();
    spans_.Across(winner, moved, stale_);
    for (const size_t k : stale_) Detach(k);
}

}  // namespace order
