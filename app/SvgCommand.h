// --svg OUT FILE: an exchange file drawn into a picture, its failures told on the console.
#pragma once

#include <string>

#include "app/MessageOut.h"

/// Draws the exchange file `in` into the SVG picture `out`. Returns 0; 1 after a line on err
/// when `in` cannot be read, holds nothing to draw, or `out` cannot be written (no picture
/// is written then).
int DrawExchangeFile(const std::u16string &in, const std::u16string &out, const MessageOut &err);
