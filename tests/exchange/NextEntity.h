// The reader's running state seen through what it does: each helper reads one entity line
// into the object and returns what the new record received. Reading it spends what applies
// to one entity only (attribute bits, point number) like any entity line.
#pragma once

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

/// Attributes of a circle read next; a circle also ends an open block or dimension.
inline TJwwEntAttr NextEntityAttr(TJGdata &jg) {
    jg.ReadTempLine(u"ci 0 0 1");
    EXPECT_GE(jg.EntCircN, 1);
    return jg.EntCircN >= 1 ? jg.EntCirc[jg.EntCircN - 1].att : TJwwEntAttr{};
}

/// A text ("ch") read next: text code, style, sizes, colour and font.
inline TJwwEntText NextText(TJGdata &jg) {
    jg.ReadTempLine(u"ch 0 0 1 0 \"t");
    EXPECT_GE(jg.EntTextN, 1);
    return jg.EntTextN >= 1 ? jg.EntText[jg.EntTextN - 1] : TJwwEntText{};
}

/// Colour of a point read next.
inline int NextPointColour(TJGdata &jg) {
    jg.ReadTempLine(u"pt 1 2");
    EXPECT_GE(jg.EntPntN, 1);
    return jg.EntPntN >= 1 ? jg.EntPnt[jg.EntPntN - 1].att.Col : -1;
}

/// Solid colour of a two-corner solid read next.
inline int NextSolidColour(TJGdata &jg) {
    jg.ReadTempLine(u"sl 0 0 1 1");
    EXPECT_GE(jg.EntSld2N, 1);
    return jg.EntSld2N >= 1 ? jg.EntSld2[jg.EntSld2N - 1].Color : -1;
}

/// Polyline block number of a plain line read next (0 outside any block); -1 when the
/// line was not stored as a line (it became the line of an open dimension). A plain line
/// leaves blocks and dimensions open.
inline int NextLineBlock(TJGdata &jg) {
    const int before = jg.EntLineN;
    jg.ReadTempLine(u"0 0 1 1");
    return jg.EntLineN > before ? jg.EntLine[jg.EntLineN - 1].CrvNo : -1;
}

/// Whether a "cs" text read next completes an open dimension (else it is a plain text).
inline bool NextCsTextCompletesADimension(TJGdata &jg) {
    const int before = jg.EntDimN;
    jg.ReadTempLine(u"cs 0 0 1 0 \"d");
    return jg.EntDimN > before;
}
