// A growing block of bytes that, unlike std::string, does not clear the room it adds
// before it is written: the command buffer writes every byte of it once.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

class ByteBlock {
public:
    /// Room for at least `bytes` more bytes after the used ones; returns where they start.
    char *Reserve(size_t bytes) {
        if (capacity_ - used_ < bytes) {
            size_t capacity = capacity_ < 4096 ? 4096 : 2 * capacity_;
            if (capacity < used_ + bytes) capacity = used_ + bytes;
            Resize(capacity);
        }
        return data_.get() + used_;
    }
    /// Makes sure the block holds `capacity` bytes in all without moving again.
    void ReserveTotal(size_t capacity) {
        if (capacity > capacity_) Resize(capacity);
    }
    /// Counts the bytes written after Reserve up to `end` as used.
    void Commit(const char *end) noexcept { used_ = static_cast<size_t>(end - data_.get()); }
    void Clear() noexcept { used_ = 0; }
    void Release() noexcept {
        data_.reset();
        used_ = capacity_ = 0;
    }
    size_t size() const noexcept { return used_; }
    size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return used_ == 0; }
    std::string_view View() const noexcept { return {data_.get(), used_}; }

private:
    void Resize(size_t capacity) {
        std::unique_ptr<char[]> bigger(new char[capacity]);  // left uninitialised on purpose
        if (used_ > 0) std::memcpy(bigger.get(), data_.get(), used_);
        data_ = std::move(bigger);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};
