// A growing block of bytes that, unlike std::string, does not clear the room it adds
// before it is written: the command buffer writes every byte of it once. A large block is
// backed by large pages: its first touch then faults once per 2 MB instead of per 4 KB.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/LargeVector.h"

class ByteBlock {
public:
    ByteBlock() = default;
    ByteBlock(const ByteBlock &) = delete;
    ByteBlock &operator=(const ByteBlock &) = delete;
    ~ByteBlock() { Release(); }

    /// Room for at least `bytes` more bytes after the used ones; returns where they start.
    char *Reserve(size_t bytes) {
        if (capacity_ - used_ < bytes) {
            size_t capacity = capacity_ < 4096 ? 4096 : 2 * capacity_;
            if (capacity < used_ + bytes) capacity = used_ + bytes;
            Resize(capacity);
        }
        return data_ + used_;
    }
    /// Makes sure the block holds `capacity` bytes in all without moving again.
    void ReserveTotal(size_t capacity) {
        if (capacity > capacity_) Resize(capacity);
    }
    /// Counts the bytes written after Reserve up to `end` as used.
    void Commit(const char *end) noexcept { used_ = static_cast<size_t>(end - data_); }
    void Clear() noexcept { used_ = 0; }
    void Release() noexcept {
        if (data_) LargePageAllocator<char>().deallocate(data_, capacity_);
        data_ = nullptr;
        used_ = capacity_ = 0;
    }
    size_t size() const noexcept { return used_; }
    size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return used_ == 0; }
    std::string_view View() const noexcept { return {data_, used_}; }

private:
    void Resize(size_t capacity) {
        char *bigger = LargePageAllocator<char>().allocate(capacity);  // left uninitialised
        if (used_ > 0) std::memcpy(bigger, data_, used_);
        const size_t used = used_;
        Release();
        data_ = bigger;
        capacity_ = capacity;
        used_ = used;
    }

    char *data_ = nullptr;
    size_t used_ = 0;
    size_t capacity_ = 0;
};
