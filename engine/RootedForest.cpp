/*
 * Keeps each tree as preferred paths, each path a splay tree ordered from shallow to deep, with
 * the path's top node's up pointing to the parent of the path's shallowest node. Root, Link and
 * Cut each start with Access, which makes the path from the root to the node a single splay tree.
 */
#include "engine/RootedForest.h"

void RootedForest::Reset(size_t n) {
    // Slot 0 is the "none" sentinel, so n nodes take n + 1 slots.
    nodes_.assign(n + 1, Node{});
}

bool RootedForest::IsTop(uint32_t x) const {
    const uint32_t up = nodes_[x].up;
    return up == 0 || (nodes_[up].left != x && nodes_[up].right != x);
}

void RootedForest::Rotate(uint32_t x) {
    const uint32_t y = nodes_[x].up, z = nodes_[y].up;
    const bool yWasTop = IsTop(y);
    if (nodes_[y].left == x) {
        nodes_[y].left = nodes_[x].right;
        if (nodes_[x].right) nodes_[nodes_[x].right].up = y;
        nodes_[x].right = y;
    } else {
        nodes_[y].right = nodes_[x].left;
        if (nodes_[x].left) nodes_[nodes_[x].left].up = y;
        nodes_[x].left = y;
    }
    // Only a real splay parent has its child redirected; a path-parent link passes to x unchanged
    // through up.
    if (!yWasTop) (nodes_[z].left == y ? nodes_[z].left : nodes_[z].right) = x;
    nodes_[x].up = z;
    nodes_[y].up = x;
}

void RootedForest::Splay(uint32_t x) {
    while (!IsTop(x)) {
        const uint32_t y = nodes_[x].up;
        if (!IsTop(y)) {
            const uint32_t z = nodes_[y].up;
            // Same side twice rotates y first, otherwise x.
            Rotate((nodes_[z].left == y) == (nodes_[y].left == x) ? y : x);
        }
        Rotate(x);
    }
}

// Makes the path from the root to x one splay tree with x at its top and nothing below x.
void RootedForest::Access(uint32_t x) {
    uint32_t below = 0;
    for (uint32_t u = x; u != 0; below = u, u = nodes_[u].up) {
        Splay(u);
        // Drops the deeper part of u's path and joins the path just climbed.
        nodes_[u].right = below;
    }
    Splay(x);
}

size_t RootedForest::Root(size_t v) {
    const uint32_t x = static_cast<uint32_t>(v + 1);
    Access(x);
    uint32_t r = x;
    while (nodes_[r].left) r = nodes_[r].left;
    Splay(r);
    return r - 1;
}

void RootedForest::Link(size_t child, size_t parent) {
    const uint32_t c = static_cast<uint32_t>(child + 1);
    Access(c);
    nodes_[c].up = static_cast<uint32_t>(parent + 1);
}

void RootedForest::Cut(size_t child) {
    const uint32_t c = static_cast<uint32_t>(child + 1);
    Access(c);
    // After Access, the left subtree holds exactly the ancestors.
    nodes_[nodes_[c].left].up = 0;
    nodes_[c].left = 0;
}
