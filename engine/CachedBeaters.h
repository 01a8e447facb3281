// The scan of one cluster's chain as a walk through cached "next beater" links: for each slot
// the first later live slot whose point beats its point, found once and kept until a swap
// makes it wrong. The scan from a slot ends at the root of its tree, so a long walk that the
// next scans repeat is not walked again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/OrderSlots.h"
#include "engine/RootedForest.h"

namespace order {

class CachedBeaters {
public:
    /// No links: every slot is its own root.
    void Reset(size_t slots);
    /// The winner of the scan that starts at slot `from`.
    size_t Winner(size_t from, const SlotTree &tree);
    /// After the swap of a scan from `first` that `winner` won, with the tree already showing
    /// it: when firstLeft, the first slot is gone and its point now sits in the winner's slot;
    /// otherwise the winner's slot has left the cluster.
    void AfterSwap(size_t first, size_t winner, bool firstLeft, const SlotTree &tree);

private:
    // The links by the slot they start from, with the smallest and largest x and the largest
    // y (not NaN) of their starting points and the farthest slot they reach, so that the links
    // across a slot whose point a given point beats are found without visiting the others.
    class Spans {
    public:
        void Reset(size_t slots);
        void Set(size_t from, uint32_t to, const Pt &p);
        void Clear(size_t from);
        // Appends the slots before `slot` linked beyond it whose point p beats.
        void Across(size_t slot, const Pt &p, std::vector<size_t> &out) const;

    private:
        struct Node {
            double minX = kInf, maxX = -kInf, maxY = -kInf;
            uint32_t maxTo = 0;  // 0: no link below (a link never reaches slot 0)
        };
        void Update(size_t from, const Node &leaf);
        void Collect(size_t k, size_t lo, size_t hi, size_t slot, const Pt &p,
                     std::vector<size_t> &out) const;

        size_t leaves_ = 1;
        std::vector<Node> nodes_;
    };

    void Attach(size_t from, size_t to, const Pt &p);
    void Detach(size_t from);

    RootedForest forest_;
    Spans spans_;
    std::vector<uint32_t> next_;  // the cached link, or kNoLink
    // The slots linked to each slot, as a doubly linked list.
    std::vector<uint32_t> firstChild_, nextSibling_, prevSibling_;
    std::vector<size_t> stale_;
};

}  // namespace order
