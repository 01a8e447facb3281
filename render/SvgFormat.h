// The small printing routines of the picture: numbers at a fixed number of decimals,
// colours, and text as XML character data.
#pragma once

#include <string>
#include <string_view>

/// x with at most `decimals` decimals (0..9), trailing zeros and a lone "-" of a rounded
/// zero dropped; a value that is not finite prints as 0.
void AppendNumber(std::string &out, double x, int decimals);

/// Appends "#rrggbb" of a packed red + green * 256 + blue * 65536.
void AppendColour(std::string &out, int rgb);

/// UTF-8 with &, <, > and " escaped; characters XML cannot carry (control characters
/// other than tab, lone surrogates, U+FFFE, U+FFFF) become U+FFFD.
void AppendXmlText(std::string &out, std::u16string_view s);
