// The big integer behind the exact reading of long number texts: schoolbook arithmetic on
// 32-bit limbs with 64-bit intermediates.
#include "helpers/BigNatural.h"

#include <cassert>
#include <cstddef>

// Zero is held as no limbs at all, keeping the rule that the top limb is never zero.
BigNatural::BigNatural(uint32_t value, size_t capacityLimbs) {
    limbs_.reserve(capacityLimbs);
    if (value != 0) limbs_.push_back(value);
}

void BigNatural::MulAdd(uint32_t factor, uint32_t addend) {
    // Starting the carry at `addend` adds it on the first limb's product; each product fits in 64
    // bits, since (2^32-1)^2 + (2^32-1) < 2^64. On zero the loop is skipped and a non-zero addend
    // becomes the only limb.
    uint64_t carry = addend;
    for (uint32_t &limb : limbs_) {
        const uint64_t product = uint64_t{limb} * factor + carry;
        limb = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    // A zero factor and addend give zero, put back in its empty form.
    if (factor == 0 && addend == 0) limbs_.clear();
}

void BigNatural::MulPow5(int64_t k) {
    constexpr uint32_t kPow5[] = {1,       5,        25,        125,       625,
                                  3125,    15625,    78125,     390625,    1953125,
                                  9765625, 48828125, 244140625, 1220703125};  // 5^13 < 2^32
    constexpr int64_t kStep = 13;
    // Example: k = 30 multiplies by 5^13 twice, then by 5^4.
    for (; k >= kStep; k -= kStep) MulAdd(kPow5[kStep], 0);
    if (k > 0) MulAdd(kPow5[k], 0);
}

void BigNatural::ShiftLeft(int64_t bits) {
    if (limbs_.empty() || bits <= 0) return;
    const size_t whole = static_cast<size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    // A part of 0 is skipped because shifting a 32-bit limb by 32 - 0 bits is undefined.
    if (part != 0) {
        uint32_t carry = 0;
        for (uint32_t &limb : limbs_) {
            const uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    // Whole limbs enter as zeros at the bottom: bits = 40 shifts each limb by 8 bits, then inserts
    // one zero limb.
    limbs_.insert(limbs_.begin(), whole, 0u);
}

uint32_t BigNatural::DivideDigit(const BigNatural &divisor, size_t shiftLimbs) noexcept {
    const size_t n = divisor.limbs_.size();
    assert(n > 0 && divisor.limbs_.back() >> 31 == 1);
    const auto limbAt = [&](size_t i) { return i < limbs_.size() ? limbs_[i] : 0u; };
    // Dividing the top two limbs by the divisor's top limb plus one gives the digit or a
    // little less (at most three less, as the top limb is at least 2^31); the loop adds the
    // rest.
    const uint64_t top = uint64_t{limbAt(n + shiftLimbs)} << 32 | limbAt(n + shiftLimbs - 1);
    auto digit = static_cast<uint32_t>(top / (uint64_t{divisor.limbs_.back()} + 1));
    SubtractMultiple(divisor, digit, shiftLimbs);
    // Each pass removes one more divisor and counts it, correcting the estimate from below.
    while (CompareShifted(divisor, shiftLimbs) >= 0) {
        SubtractMultiple(divisor, 1, shiftLimbs);
        ++digit;
    }
    return digit;
}

void BigNatural::SubtractMultiple(const BigNatural &b, uint32_t factor,
                                  size_t shiftLimbs) noexcept {
    if (factor == 0) return;
    uint64_t carry = 0;  // what the product's high part and the borrows still take away
    size_t i = shiftLimbs;
    for (uint32_t limb : b.limbs_) {
        const uint64_t product = uint64_t{limb} * factor + carry;
        const auto low = static_cast<uint32_t>(product);
        // The borrow from this limb joins the product's high part in what the next limb must give
        // up.
        carry = (product >> 32) + (limbs_[i] < low ? 1u : 0u);
        limbs_[i++] -= low;
    }
    // What remains is borrowed from the higher limbs until it is used up.
    for (; carry != 0; ++i) {
        assert(i < limbs_.size());
        const uint64_t before = limbs_[i];
        limbs_[i] = static_cast<uint32_t>(before - carry);
        carry = before < carry ? 1u : 0u;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int BigNatural::CompareShifted(const BigNatural &b, size_t shiftLimbs) const noexcept {
    const size_t bSize = b.limbs_.size() + shiftLimbs;
    // With no zero limb on top, a longer value is the larger one.
    if (limbs_.size() != bSize) return limbs_.size() < bSize ? -1 : 1;
    for (size_t i = b.limbs_.size(); i-- > 0;)
        if (limbs_[i + shiftLimbs] != b.limbs_[i])
            return limbs_[i + shiftLimbs] < b.limbs_[i] ? -1 : 1;
    // Equal top limbs: any non-zero limb below the shift makes *this the larger.
    for (size_t i = 0; i < shiftLimbs; ++i)
        if (limbs_[i] != 0) return 1;
    return 0;
}

int64_t BigNatural::BitLength() const noexcept {
    if (limbs_.empty()) return 0;
    int64_t bits = static_cast<int64_t>(limbs_.size() - 1) * 32;
    // Example: two limbs with 5 on top give 32 + 3 = 35 bits.
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
}

int Compare(const BigNatural &a, const BigNatural &b) noexcept {
    return a.CompareShifted(b, 0);
}
