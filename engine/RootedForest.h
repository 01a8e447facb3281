// A forest of rooted trees over the numbers 0 .. n-1 that finds a node's root, hangs a root
// under another node and cuts a node from its parent, each in amortised logarithmic time
// however deep the trees grow (a link-cut tree: splay trees over the paths).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RootedForest {
public:
    /// n trees of one node each.
    void Reset(size_t n);
    size_t Root(size_t v);
    /// child must be a root, and parent must not lie below it.
    void Link(size_t child, size_t parent);
    /// child must have a parent.
    void Cut(size_t child);

private:
    // Node numbers are shifted by one so that 0 means none.
    struct Node {
        uint32_t left = 0, right = 0;
        uint32_t up = 0;  // the parent in the splay tree, or the path's parent from its top
    };

    bool IsTop(uint32_t x) const;
    void Rotate(uint32_t x);
    void Splay(uint32_t x);
    void Access(uint32_t x);

    std::vector<Node> nodes_;
};
