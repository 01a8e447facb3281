// The names a save gives its temporary file and the path forms it hands to the system: one
// rule for both halves of the platform, in each one's own characters (bytes on POSIX, wide
// characters on Windows). Internal to platform/ and its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace savenames {

/// Characters of the file name that a temporary name keeps: the name stays within the
/// file-name limit whatever the target's length.
inline constexpr size_t kKeptNameLength = 64;

/// The temporary file's name beside the file named `fileName`: "." + the name (its first 64
/// characters) + "." + number + ".tmp". The leading dot hides it on POSIX systems.
template <class Char>
std::basic_string<Char> TemporaryName(std::basic_string_view<Char> fileName, uint64_t number) {
    std::basic_string<Char> name(1, Char('.'));
    name += fileName.substr(0, kKeptNameLength);
    name += Char('.');
    const size_t digitsAt = name.size();
    do {
        name.insert(name.begin() + static_cast<std::ptrdiff_t>(digitsAt),
                    static_cast<Char>('0' + number % 10));
        number /= 10;
    } while (number != 0);
    for (const char c : std::string_view(".tmp")) name += static_cast<Char>(c);
    return name;
}

/// Whether `entry` is a name TemporaryName gives for `fileName` (with any number).
template <class Char>
bool IsTemporaryNameOf(std::basic_string_view<Char> entry, std::basic_string_view<Char> fileName) {
    const std::basic_string<Char> none = TemporaryName(fileName, 0);  // ".<name>.0.tmp"
    const size_t head = none.size() - 5;                              // through the dot
    constexpr size_t kTail = 4;                                       // ".tmp"
    if (entry.size() < head + 1 + kTail || entry.size() > head + 20 + kTail) return false;
    if (entry.substr(0, head) != std::basic_string_view<Char>(none).substr(0, head)) return false;
    if (entry.substr(entry.size() - kTail) != std::basic_string_view<Char>(none).substr(head + 1))
        return false;
    for (size_t i = head; i < entry.size() - kTail; ++i)
        if (entry[i] < Char('0') || entry[i] > Char('9')) return false;
    return true;
}

/// Room a path needs beyond its target's for the temporary file beside it: the dot, the
/// number of up to 20 digits and ".tmp" (the name itself is at most as long as the target's).
inline constexpr size_t kTemporaryRoom = 1 + 1 + 20 + 4;

/// Windows: the longest path the plain (not extended-length) calls take, without its NUL.
inline constexpr size_t kPlainPathLimit = 259;

/// Windows: the form of a full path (as the system's full-path call gives it) that the file
/// calls take at any length. A path that fits the plain calls together with its temporary
/// file comes back as it is; a longer drive path "C:\…" becomes "\\?\C:\…" and a longer
/// network path "\\server\share\…" becomes "\\?\UNC\server\share\…". A path already in an
/// extended or device form ("\\?\", "\\.\"), or one that is not full, comes back as it is.
template <class Char>
std::basic_string<Char> ExtendedLengthPath(std::basic_string_view<Char> full) {
    std::basic_string<Char> out(full);
    if (full.size() + kTemporaryRoom <= kPlainPathLimit) return out;
    const auto isSeparator = [](Char c) { return c == Char('\\') || c == Char('/'); };
    const auto isLetter = [](Char c) {
        return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
    };
    std::basic_string<Char> prefix;
    for (const char c : std::string_view("\\\\?\\")) prefix += static_cast<Char>(c);
    if (full.size() >= 3 && isLetter(full[0]) && full[1] == Char(':') && isSeparator(full[2])) {
        out = prefix + out;
    } else if (full.size() >= 3 && isSeparator(full[0]) && isSeparator(full[1]) &&
               !isSeparator(full[2]) && full[2] != Char('?') && full[2] != Char('.')) {
        for (const char c : std::string_view("UNC")) prefix += static_cast<Char>(c);
        out = prefix + out.substr(1);  // keeps one of the two leading separators
    } else {
        return out;
    }
    // The extended form is taken literally: separators must be the system's own.
    for (Char &c : out)
        if (c == Char('/')) c = Char('\\');
    return out;
}

}  // namespace savenames
