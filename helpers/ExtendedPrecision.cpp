#include "helpers/ExtendedPrecision.h"

// Out of line on purpose: a call is a point the compiler does not move arithmetic across.
#if defined(__i386__) || defined(__x86_64__)

uint16_t X87ControlWord() noexcept {
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(uint16_t word) noexcept {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

#else

uint16_t X87ControlWord() noexcept {
    return kExtendedControlWord;
}

void SetX87ControlWord(uint16_t) noexcept {}

#endif
