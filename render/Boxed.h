// A member that most owners leave empty, kept on the heap: an empty one costs a pointer.
// It copies and compares as its value; an empty box reads as the value's default.
#pragma once

#include <memory>
#include <utility>

template <class T>
class Boxed {
public:
    Boxed() = default;
    Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed &other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Boxed(Boxed &&) noexcept = default;
    Boxed &operator=(const Boxed &other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Boxed &operator=(Boxed &&) noexcept = default;

    /// Whether a value is held.
    explicit operator bool() const { return value_ != nullptr; }
    const T &operator*() const { return value_ ? *value_ : Default(); }
    const T *operator->() const { return &**this; }
    /// The value to change, made (as the default) when there is none.
    T &Set() {
        if (!value_) value_ = std::make_unique<T>();
        return *value_;
    }
    friend bool operator==(const Boxed &a, const Boxed &b) { return *a == *b; }
    friend void swap(Boxed &a, Boxed &b) noexcept { a.value_.swap(b.value_); }

private:
    std::unique_ptr<T> value_;

    static const T &Default() {
        static const T none{};
        return none;
    }
};
