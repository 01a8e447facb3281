// Vectors for the big stores and buffers. Their blocks from 1 MB on are aligned to and sized
// in whole large pages (2 MB) that the system is asked to back them with: filling such a
// block then takes a page fault per 2 MB instead of one per 4 KB, and no part of it is left
// to small pages at either end. Smaller blocks come from the usual allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "platform/Platform.h"

template <class T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() noexcept = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U> &) noexcept {}

    T *allocate(size_t n) {
        if (n > kMaxCount) throw std::bad_array_new_length();
        const size_t bytes = n * sizeof(T);
        if (bytes < kLargeFrom) return std::allocator<T>().allocate(n);
        void *block = ::operator new (Rounded(bytes), std::align_val_t{kLargePage});
        PreferLargePages(block, Rounded(bytes));
        return static_cast<T *>(block);
    }
    void deallocate(T *p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < kLargeFrom) {
            std::allocator<T>().deallocate(p, n);
            return;
        }
        ::operator delete (p, std::align_val_t{kLargePage});
    }

    friend bool operator==(const LargePageAllocator &, const LargePageAllocator &) noexcept {
        return true;
    }

private:
    static constexpr size_t kLargePage = size_t{2} << 20;
    static constexpr size_t kLargeFrom = size_t{1} << 20;
    static constexpr size_t kMaxCount = (~size_t{0} - kLargePage) / sizeof(T);
    static size_t Rounded(size_t bytes) { return (bytes + kLargePage - 1) & ~(kLargePage - 1); }
};

/// A std::vector whose large blocks are backed by large pages.
template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;
