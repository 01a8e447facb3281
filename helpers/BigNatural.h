// A small unsigned big integer for exact decimal-to-binary conversion: just the few
// operations that reading a long number text needs, on 32-bit limbs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A non-negative integer of any size. Operations that would go below zero are the
/// caller's fault (guarded by assert); memory grows with the value.
class BigNatural {
public:
    /// `value`, with room for `capacityLimbs` limbs before the storage has to grow.
    explicit BigNatural(uint32_t value = 0, size_t capacityLimbs = 0);

    /// *this = *this * factor + addend.
    void MulAdd(uint32_t factor, uint32_t addend);
    /// *this = *this * 5^k, k >= 0.
    void MulPow5(int64_t k);
    /// *this = *this * 2^bits, bits >= 0.
    void ShiftLeft(int64_t bits);
    /// One digit (base 2^32) of a long division: subtracts divisor x 2^(32 shiftLimbs) from
    /// *this as often as it fits and returns how often. The divisor's top limb must be at
    /// least 2^31 and *this below divisor x 2^(32 (shiftLimbs + 1)).
    uint32_t DivideDigit(const BigNatural &divisor, size_t shiftLimbs) noexcept;

    /// The number of bits up to the highest one set; 0 for zero.
    int64_t BitLength() const noexcept;
    bool IsZero() const noexcept { return limbs_.empty(); }

    /// Negative, zero or positive as a is less than, equal to or greater than b.
    friend int Compare(const BigNatural &a, const BigNatural &b) noexcept;

private:
    /// *this -= b x factor x 2^(32 shiftLimbs), which must not go below zero.
    void SubtractMultiple(const BigNatural &b, uint32_t factor, size_t shiftLimbs) noexcept;
    /// Compare(*this, b x 2^(32 shiftLimbs)).
    int CompareShifted(const BigNatural &b, size_t shiftLimbs) const noexcept;

    std::vector<uint32_t> limbs_;  // least significant first, no zero limb on top
};
