// The x87 unit's setting for the extended type. Linux starts every thread computing with the
// full 64-bit significand; Windows starts processes and raw threads at 53 bits (control word
// 0x27F), and a library or callback may change it at any time. Extended results, and so the
// printed digits, depend on it: the engine's entries set it.
#pragma once

#include <cstdint>

/// All exceptions masked, 64-bit precision, round to nearest.
inline constexpr uint16_t kExtendedControlWord = 0x037F;

/// The current x87 control word (kExtendedControlWord where there is no x87 unit).
uint16_t X87ControlWord() noexcept;
/// Replaces the x87 control word (nothing where there is no x87 unit).
void SetX87ControlWord(uint16_t word) noexcept;

/// While it lives, extended arithmetic has the full 64-bit significand and rounds to
/// nearest, with exceptions masked; the caller's setting returns at its end.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() noexcept : saved_(X87ControlWord()) {
        if (saved_ != kExtendedControlWord) SetX87ControlWord(kExtendedControlWord);
    }
    ~ExtendedPrecisionScope() {
        if (saved_ != kExtendedControlWord) SetX87ControlWord(saved_);
    }
    ExtendedPrecisionScope(const ExtendedPrecisionScope &) = delete;
    ExtendedPrecisionScope &operator=(const ExtendedPrecisionScope &) = delete;

private:
    uint16_t saved_;
};
