// The big integer behind the exact reading of long number texts: schoolbook arithmetic on
// 32-bit limbs with 64-bit intermediates.
#include "helpers/BigNatural.h"

#include <cassert>
#include <cstddef>

BigNatural::BigNatural(uint32_t value) {
    if (value != 0) limbs_.push_back(value);
}

void BigNatural::MulAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t &limb : limbs_) {
        const uint64_t product = uint64_t{limb} * factor + carry;
        limb = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    if (factor == 0 && addend == 0) limbs_.clear();
}

void BigNatural::MulPow5(long k) {
    constexpr uint32_t kPow5[] = {1,       5,        25,        125,       625,
                                  3125,    15625,    78125,     390625,    1953125,
                                  9765625, 48828125, 244140625, 1220703125};  // 5^13 < 2^32
    constexpr long kStep = 13;
    for (; k >= kStep; k -= kStep) MulAdd(kPow5[kStep], 0);
    if (k > 0) MulAdd(kPow5[k], 0);
}

void BigNatural::ShiftLeft(long bits) {
    if (limbs_.empty() || bits <= 0) return;
    const size_t whole = static_cast<size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    if (part != 0) {
        uint32_t carry = 0;
        for (uint32_t &limb : limbs_) {
            const uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
}

void BigNatural::HalveDown() noexcept {
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0u;
        limbs_[i] = (limbs_[i] >> 1) | (high << 31);
    }
    if (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void BigNatural::Subtract(const BigNatural &other) noexcept {
    assert(Compare(*this, other) >= 0);
    uint32_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const uint64_t take = uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0u} + borrow;
        borrow = limbs_[i] < take ? 1u : 0u;
        limbs_[i] = static_cast<uint32_t>(limbs_[i] - take);
        if (borrow == 0 && i >= other.limbs_.size()) break;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

long BigNatural::BitLength() const noexcept {
    if (limbs_.empty()) return 0;
    long bits = static_cast<long>(limbs_.size() - 1) * 32;
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
}

uint64_t BigNatural::Low64() const noexcept {
    uint64_t low = limbs_.empty() ? 0u : limbs_[0];
    if (limbs_.size() > 1) low |= uint64_t{limbs_[1]} << 32;
    return low;
}

int Compare(const BigNatural &a, const BigNatural &b) noexcept {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}
