// Decimal arithmetic in base 10^9 (not the product's base 2^32), so that a fault in the
// product's big integers cannot hide in the tests' expected texts.
#include "ExactDecimal.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Each element holds nine decimal digits, least significant first, so every limb but the top one
// prints as exactly nine digits.
constexpr uint32_t kBase = 1000000000;

// Little-endian base 10^9 digits times a factor below 2^32.
void Multiply(std::vector<uint32_t> &v, uint64_t factor) {
    uint64_t carry = 0;
    for (uint32_t &d : v) {
        // Each limb is below 10^9 and each factor is at most 5^13 (about 1.22e9), so the product
        // plus the carry stays well below 2^64.
        const uint64_t x = d * factor + carry;
        d = static_cast<uint32_t>(x % kBase);
        carry = x / kBase;
    }
    while (carry != 0) {
        v.push_back(static_cast<uint32_t>(carry % kBase));
        carry /= kBase;
    }
}

}  // namespace

DecimalNumber ExactDecimal(Uint128 m, int64_t q) {
    std::vector<uint32_t> v;
    // m must be nonzero, because the printing below starts from v.back().
    for (; m != 0; m /= kBase) v.push_back(static_cast<uint32_t>(m % kBase));
    // m 2^q = m 5^-q 10^q for negative q; 13 factors at a time (5^13 < 2^31).
    const int64_t steps = q < 0 ? -q : q;
    // A positive q doubles the number q times and keeps scale 0. A negative q multiplies by 5^-q
    // and sets scale q; for example, m 1 and q -3 give "125" with scale -3, which is 0.125.
    for (int64_t done = 0; done < steps; done += 13) {
        uint64_t factor = 1;
        for (int64_t i = done; i < steps && i < done + 13; ++i) factor *= q < 0 ? 5 : 2;
        Multiply(v, factor);
    }
    DecimalNumber d;
    char chunk[16];
    // The top limb is printed without padding, so the digits never start with a zero.
    std::snprintf(chunk, sizeof chunk, "%u", v.back());
    d.digits = chunk;
    for (size_t i = v.size() - 1; i-- > 0;) {
        std::snprintf(chunk, sizeof chunk, "%09u", v[i]);
        d.digits += chunk;
    }
    d.scale = q < 0 ? q : 0;
    return d;
}

DecimalNumber WithTrailingZeros(DecimalNumber d, int64_t k) {
    // The value is unchanged: "125" with scale -3 and k 2 becomes "12500" with scale -5.
    d.digits.append(static_cast<size_t>(k), '0');
    d.scale -= k;
    return d;
}

DecimalNumber NudgedUp(DecimalNumber d, int64_t k) {
    d = WithTrailingZeros(d, k);
    // "125" with scale -3 and k 1 becomes "125001" with scale -6, which is 0.125001.
    d.digits += '1';
    d.scale -= 1;
    return d;
}

DecimalNumber NudgedDown(DecimalNumber d, int64_t k) {
    // One unit less in the last place, borrowing through zeros.
    size_t i = d.digits.size() - 1;
    // Trailing zeros borrow, so "1200" becomes "1199".
    for (; d.digits[i] == '0'; --i) d.digits[i] = '9';
    --d.digits[i];
    // "10" becomes "09" here and then "9", which keeps the rule of no leading zero.
    if (d.digits[0] == '0' && d.digits.size() > 1) d.digits.erase(0, 1);
    d.digits.append(static_cast<size_t>(k), '9');
    d.scale -= k;
    return d;
}

std::string NumberPieces::Text() const {
    std::string text = intDigits;
    if (!fracDigits.empty()) text += "." + fracDigits;
    if (!exponent.empty()) text += "e" + exponent;
    return text;
}

NumberPieces Spell(const DecimalNumber &d, int64_t shown, int leadingZeros) {
    NumberPieces p;
    // "125" with scale -3 and shown 0 gives s -3, so all the digits go behind the point as ".125".
    const int64_t s = d.scale - shown;  // the mantissa is digits x 10^s
    const auto length = static_cast<int64_t>(d.digits.size());
    if (s >= 0) {
        p.intDigits = d.digits + std::string(static_cast<size_t>(s), '0');
    } else if (length + s > 0) {
        p.intDigits = d.digits.substr(0, static_cast<size_t>(length + s));
        p.fracDigits = d.digits.substr(static_cast<size_t>(length + s));
    } else {
        p.fracDigits = std::string(static_cast<size_t>(-(length + s)), '0') + d.digits;
    }
    p.intDigits.insert(0, static_cast<size_t>(leadingZeros), '0');
    // Only odd positive exponents get a "+", so both the "e+N" and "eN" forms are exercised.
    if (shown != 0) p.exponent = (shown > 0 && shown % 2 ? "+" : "") + std::to_string(shown);
    return p;
}

Extended ExtendedOf(uint64_t m, int64_t q) {
    // The significand's top bit is 2^63, so the exponent is q + 63 plus the bias 16383, and the
    // sign bit is 0.
    const auto signExponent = static_cast<uint16_t>(q + 63 + 16383);
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &m, sizeof m);
    std::memcpy(bytes + 8, &signExponent, sizeof signExponent);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

Extended ExtendedOfRounded(Uint128 m, int64_t q) {
    // 2^64 × 2^q is written as 2^63 × 2^(q+1).
    if (m >> 64 != 0) return ExtendedOf(uint64_t{1} << 63, q + 1);
    return ExtendedOf(static_cast<uint64_t>(m), q);
}

std::string Bits(Extended x) {
    uint64_t m;
    uint16_t signExponent;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::memcpy(&m, bytes, sizeof m);
    std::memcpy(&signExponent, bytes + 8, sizeof signExponent);
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", signExponent,
                  static_cast<unsigned long long>(m));
    return text;
}

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;  // the 80 bits; the rest is padding
}
