// A small unsigned big integer for exact decimal-to-binary conversion: just the few
// operations that reading a long number text needs, on 32-bit limbs.
#pragma once

#include <cstdint>
#include <vector>

/// A non-negative integer of any size. Operations that would go below zero are the
/// caller's fault (guarded by assert); memory grows with the value.
class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(uint32_t value);

    /// *this = *this * factor + addend.
    void MulAdd(uint32_t factor, uint32_t addend);
    /// *this = *this * 5^k, k >= 0.
    void MulPow5(long k);
    /// *this = *this * 2^bits, bits >= 0.
    void ShiftLeft(long bits);
    /// *this = floor(*this / 2).
    void HalveDown() noexcept;
    /// *this = *this - other; other must not be larger.
    void Subtract(const BigNatural &other) noexcept;

    /// The number of bits up to the highest one set; 0 for zero.
    long BitLength() const noexcept;
    bool IsZero() const noexcept { return limbs_.empty(); }
    /// Bit 0 of the value.
    bool IsOdd() const noexcept { return !limbs_.empty() && (limbs_[0] & 1u) != 0; }
    /// The low 64 bits of the value.
    uint64_t Low64() const noexcept;

    /// Negative, zero or positive as a is less than, equal to or greater than b.
    friend int Compare(const BigNatural &a, const BigNatural &b) noexcept;

private:
    std::vector<uint32_t> limbs_;  // least significant first, no zero limb on top
};
