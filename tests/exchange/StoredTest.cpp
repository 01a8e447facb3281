// Stored-entity output: each kind with its stored attributes or the caller's overrides,
// polylines regrouped into blocks, and the Esc abort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// One entity of every kind that is sent, each with attributes of its own.
void StoreOneOfEach(TJGdata &jg) {
    // Style 3 gets its own size and colour so that overrides which turn style-3 text into free
    // size show these values.
    jg.Mojisyu[3] = TJwwMojisyu{4.5, 5.5, 0.5, 8};
    // Group 1, layer 2, colour 3, line type 2, width 5 and attribute bit 1 apply from here until a
    // later call changes them.
    jg.A_LGrp(1), jg.A_Lay(2), jg.A_Col(3, 0), jg.A_Ltp(2, 0), jg.A_Wid(5), jg.A_Attr(1);
    jg.A_Line(0, 0, 10, 0);
    // Clearing the bits keeps z1 off the circle and everything after it.
    jg.A_Attr(0);
    jg.A_Circle(1, 2, 3);
    jg.A_Ltp(1, 0);
    jg.A_Arc(0, 0, 5, 0, 90, 1, 0);
    // Point colour 4 is used by both the point and the mark; the line colour does not reach them.
    jg.A_PCol(4, 0);
    jg.A_Ten(1, 1);
    jg.A_Mark(2, 2, 2, 45, 3);
    // Layer 4, style 3, text code 2 and font F for the text that follows.
    jg.A_Lay(4), jg.A_Mjs(3, 0, 0, 0, 0, 0), jg.A_Mbs(2), jg.A_Font(u"F");
    jg.A_Text(1, 0, 0, 10, 0, u"t");
    jg.A_Mjs(0, 2, 2, 0, 6, 0), jg.A_Col(7, 0);
    // The empty text goes out as "5", the length from (0, 0) to (3, 4).
    jg.A_Dim(0, 0, 3, 4, 1, 1, 10, 0, u"");
    // Colour 10 with solid colour 255 applies to the first solid only; the colour 2 set next
    // carries no RGB.
    jg.A_Col(10, 0), jg.A_SCol(255);
    jg.A_Solid2(0, 0, 1, 1);
    jg.A_Col(2, 0);
    jg.A_Solid3(0, 0, 1, 0, 1, 1);
    jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    jg.A_SolidC(0, 0, 5, 1, 0, 0, 90, 5);
    jg.A_SolidD(0, 0, 5, 1, 0, 0, 90, 0);
    jg.A_SolidO(0, 0, 5, 1, 0, 0, 90, 4);
    jg.A_SolidG(0, 0, 5, 1, 0, 0, 90, 4);
}

// Ready to write with the attributes of a fresh drawing already sent: only geometry and
// changes show.
void SentDefaults(TJGdata &jg) {
    // StopJwwGaibu empties the buffer that BufferLines reads while the values just sent still
    // count as sent, so later output lists only changes.
    jg.S_Init();
    jg.S_LGrp(0), jg.S_Lay(0), jg.S_Col(1, 0), jg.S_Ltp(1, 0), jg.S_PCol(1, 0);
    jg.StopJwwGaibu();
}

// A line of polyline block `block` (0: none) from (k, 0) to (k, 1).
void StoreBlockLine(TJGdata &jg, int block, int k) {
    // The line just stored is the last one, index EntLineN - 1; setting its CrvNo places it in the
    // block.
    jg.A_Line(k, 0, k, 1);
    jg.EntLine[jg.EntLineN - 1].CrvNo = block;
}

std::string BlockLine(int k) {
    return std::to_string(k) + " 0 " + std::to_string(k) + " 1";
}

}  // namespace

TEST(StoredOutput, EveryKindWithItsStoredAttributes) {
    TJGdata jg;
    StoreOneOfEach(jg);
    jg.S_Init();
    jg.WidF = true;
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    // Each attribute line goes out only when it differs from the entity before, and the object's
    // own group and layer, 0 and 0, close the output.
    EXPECT_THAT(BufferLines(jg),
                ElementsAre("lg1", "ly2", "lc3", "lt2", "lw5", "z1", "0 0 10 0",  //
                            "ci 1 2 3",                                           //
                            "lt1", "ci 0 0 5 0 90 1 0",                           //
                            "pn4", "pt 1 1",                                      //
                            "pt 2 2 2 45 3",                                      //
                            "ly4", "cn3", "cc2", "cn\"$F", "cv 0 0 10 0 \"t",     //
                            "lc7", "cn0 2 2 0 6", "msg", "0 0 3 4", "cs 1 1 10 0 \"5", "lc10 255",
                            "sl 0 0 1 1",                                   //
                            "lc2", "sl 0 0 1 0 1 1", "sl 0 0 1 0 1 1 0 1",  //
                            "sc 0 0 5 1 0 0 90 5", "se 0 0 5 1 0 0 90 0", "so 0 0 5 1 0 0 90 4",
                            "sg 0 0 5 1 0 0 90 4",  //
                            "lg0", "ly0"));
}

TEST(StoredOutput, OverridesReplaceWhatTheyNameAndNothingElse) {
    TJGdata jg;
    StoreOneOfEach(jg);
    jg.CurLGrp = 3;
    jg.CurLay = 2;
    jg.S_Init();
    jg.WidF = true;
    // Colour 6 replaces every line and point colour, line type 5 and width 7 every stored one, and
    // text colour 4 turns style-3 text into a free-size cn0 line built from Mojisyu[3]; RGB 65280
    // goes unused because 6 is not 10, and the closing lines send only ly2 since group 3 is
    // already current.
    jg.S_EntAll(3, 16, 6, 5, 7, 4, 2, 65280);
    EXPECT_THAT(
        BufferLines(jg),
        ElementsAre("lg3", "ly2", "lc6", "lt5", "lw7", "z1", "0 0 10 0",  //
                    "ci 1 2 3", "ci 0 0 5 0 90 1 0",                      //
                    "pn6", "pt 1 1", "pt 2 2 2 45 3",                     //
                    "ly4", "cn0 4.5 5.5 0.5 4", "cc2", "cn\"$F", "cv 0 0 10 0 \"t", "cn0 2 2 0 4",
                    "msg", "0 0 3 4", "cs 1 1 10 0 \"5",  //
                    "sl 0 0 1 1", "sl 0 0 1 0 1 1", "sl 0 0 1 0 1 1 0 1", "sc 0 0 5 1 0 0 90 5",
                    "se 0 0 5 1 0 0 90 0", "so 0 0 5 1 0 0 90 4", "sg 0 0 5 1 0 0 90 4",  //
                    "ly2"));
}

TEST(StoredOutput, ColourSources) {
    struct Case {
        const char *name;
        std::function<void(TJGdata &)> store;
        std::function<void(TJGdata &)> send;
        std::vector<std::string> expected;
    };
    // Stores one two-point solid in colour col with solid colour rgb.
    const auto solid = [](int col, int rgb) {
        return [col, rgb](TJGdata &g) {
            g.A_Col(col, 0), g.A_SCol(rgb);
            g.A_Solid2(0, 0, 1, 1);
        };
    };
    // Stores one text in the given style, with style 3 sized through Mojisyu[3], text code 4 and
    // font F.
    const auto text = [](int style) {
        return [style](TJGdata &g) {
            g.Mojisyu[3] = TJwwMojisyu{4.5, 5.5, 0.5, 8};
            g.A_Mjs(style, 2.5, 3, 0.25, 6, 0), g.A_Mbs(4), g.A_Font(u"F");
            g.A_Text(0, 0, 0, 10, 0, u"t");
        };
    };
    // The fourth and fifth overrides of S_EntSolid2 are colour and RGB; the RGB counts only with
    // colour 10, and a stored colour other than 10 drops the stored RGB.
    const Case cases[] = {
        {"solid colour 10 keeps its RGB",
         solid(10, 255),
         [](TJGdata &g) { g.S_EntSolid2(0, -1, -1, -1, -1, -1); },
         {"lc10 255", "sl 0 0 1 1"}},
        {"solid with a plain colour",
         solid(4, 255),
         [](TJGdata &g) { g.S_EntSolid2(0, -1, -1, -1, -1, -1); },
         {"lc4", "sl 0 0 1 1"}},
        {"override 10 takes the RGB override",
         solid(10, 255),
         [](TJGdata &g) { g.S_EntSolid2(0, -1, -1, 10, 65280, -1); },
         {"lc10 65280", "sl 0 0 1 1"}},
        {"override with a plain colour",
         solid(10, 255),
         [](TJGdata &g) { g.S_EntSolid2(0, -1, -1, 2, 65280, -1); },
         {"lc2", "sl 0 0 1 1"}},
        {"override 10 in S_EntAll through a8",
         solid(4, 0),
         [](TJGdata &g) { g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 65280); },
         {"lc10 65280", "sl 0 0 1 1"}},
        {"point colour, never line colour",
         [](TJGdata &g) {
             g.A_PCol(3, 0);
             g.A_Ten(1, 2);
         },
         [](TJGdata &g) { g.S_EntTen(0, -1, -1, 4, -1), g.S_EntTen(0, -1, -1, -1, -1); },
         {"pn4", "pt 1 2", "pn3", "pt 1 2"}},
        {"text in a style",
         text(3),
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, -1); },
         {"cn3", "cc4", "ch 0 0 10 0 \"t"}},
        {"text in a style made free-size by a colour",
         text(3),
         [](TJGdata &g) { g.S_EntText(0, -1, -1, 5, 9); },
         {"cn0 4.5 5.5 0.5 5", "ch 0 0 10 0 \"t"}},
        {"free-size text",
         text(0),
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, 1); },
         {"cn0 2.5 3 0.25 6", "cc1", "ch 0 0 10 0 \"t"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        c.store(jg);
        SentDefaults(jg);
        jg.S_Font(u"F");  // the stored texts' font is in force
        // Code 0 is sent here so that the stored code 4 shows up as a change.
        jg.S_Mbs(0);
        // Drops the lines written during setup, so that only the output of c.send is compared.
        jg.StopJwwGaibu();
        c.send(jg);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.expected));
    }
}

TEST(StoredOutput, SharedAttributesGoOutOnceAndGroupOverridesKeepTheLayer) {
    TJGdata jg;
    // Two lines share group 5 and layer 7 and the third moves to layer 8; the shared values go out
    // once.
    jg.A_LGrp(5), jg.A_Lay(7);
    jg.A_Line(0, 0, 1, 0);
    jg.A_Line(0, 0, 2, 0);
    jg.A_Lay(8);
    jg.A_Line(0, 0, 3, 0);
    SentDefaults(jg);
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_THAT(BufferLines(jg),
                ElementsAre("lg5", "ly7", "0 0 1 0", "0 0 2 0", "ly8", "0 0 3 0", "lg0", "ly0"));

    jg.StopJwwGaibu();
    jg.S_EntAll(3, 16, -1, -1, -1, -1, -1, -1);  // group 3, stored layers
    EXPECT_THAT(BufferLines(jg),
                ElementsAre("lg3", "ly7", "0 0 1 0", "0 0 2 0", "ly8", "0 0 3 0", "lg0", "ly0"));
}

// Zusun puts bz before the first entity in both S_EntAll and S_EntAllp; order entries for a block,
// an unknown kind or an index past the store, and direct calls with indices -1, 1 or 1000, write
// nothing.
TEST(StoredOutput, ZusunFirstAndNothingForBlocksUnknownKindsOrBadIndices) {
    TJGdata jg;
    jg.A_Line(0, 0, 1, 0);
    jg.SetEntNo(8, 0);   // a block entity: not sent
    jg.SetEntNo(99, 0);  // no such kind
    jg.SetEntNo(2, 5);   // a circle the store does not hold
    jg.Zusun = true;
    SentDefaults(jg);
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    for (int i : {-1, 1, 1000}) {
        jg.S_EntLine(i, -1, -1, -1, -1, -1);
        jg.S_EntText(i, -1, -1, -1, -1);
        jg.S_EntSolidG(i, -1, -1, -1, -1);
    }
    EXPECT_THAT(BufferLines(jg), ElementsAre("bz", "0 0 1 0", "bz", "0 0 1 0"));

    TJGdata empty;
    // With nothing stored, the output is only the closing lines, with the object's group 2 and
    // layer 0.
    empty.CurLGrp = 2;
    empty.S_Init();
    empty.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_THAT(BufferLines(empty), ElementsAre("lg2", "ly0"));
}

TEST(StoredOutput, PolylinesRegroupedIntoBlocks) {
    struct Case {
        const char *name;
        std::function<void(TJGdata &)> store;
        std::vector<std::string> all;   // S_EntAll: plain lines in stored order
        std::vector<std::string> allp;  // S_EntAllp: blocks after everything else
    };
    // S_EntAllp sends entities outside blocks in stored order, then each block in number order
    // between "pl" and "#"; S_EntAll sends block lines in place with no markers.
    const Case cases[] = {
        {"one block split by a circle",
         [](TJGdata &g) {
             StoreBlockLine(g, 1, 0);
             g.A_Circle(0, 0, 1);
             StoreBlockLine(g, 1, 2);
         },
         {BlockLine(0), "ci 0 0 1", BlockLine(2)},
         {"ci 0 0 1", "pl", BlockLine(0), BlockLine(2), "#"}},
        {"blocks 1 and 3, block lines stored apart",
         [](TJGdata &g) {
             StoreBlockLine(g, 3, 0);
             StoreBlockLine(g, 1, 1);
             StoreBlockLine(g, 0, 2);
             StoreBlockLine(g, 3, 3);
             StoreBlockLine(g, 1, 4);
         },
         {BlockLine(0), BlockLine(1), BlockLine(2), BlockLine(3), BlockLine(4)},
         {BlockLine(2), "pl", BlockLine(1), BlockLine(4), "#", "pl", BlockLine(0), BlockLine(3),
          "#"}},
        {"block of one line",
         [](TJGdata &g) { StoreBlockLine(g, 2, 0); },
         {BlockLine(0)},
         {"pl", BlockLine(0), "#"}},
        {"attribute changes fall inside the block, the first ones before it",
         [](TJGdata &g) {
             // Colour changes made before the block's first line go before "pl", while z1 and
             // later changes fall inside the block.
             g.A_Col(3, 0), g.A_Attr(1);
             StoreBlockLine(g, 1, 0);
             g.A_Col(4, 0), g.A_Attr(0);
             StoreBlockLine(g, 1, 1);
         },
         {"lc3", "z1", BlockLine(0), "lc4", BlockLine(1)},
         {"lc3", "pl", "z1", BlockLine(0), "lc4", BlockLine(1), "#"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        c.store(jg);
        SentDefaults(jg);
        jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.all));
        // Reset again so the second pass is compared on its own and starts from the defaults.
        SentDefaults(jg);
        jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.allp));
    }
}

TEST(StoredOutput, PolylineAwareLineKeepsABlockOpenOnlyForTheSameBlockNext) {
    TJGdata jg;
    StoreBlockLine(jg, 1, 0);
    StoreBlockLine(jg, 1, 1);
    StoreBlockLine(jg, 2, 2);
    SentDefaults(jg);
    int cn = 0;
    // cn carries the open block number between calls: 0 when no block is open, the block's number
    // after a line that leaves it open.
    jg.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
    EXPECT_EQ(cn, 1);
    jg.S_EntLine(1, 1, cn, -1, -1, -1, -1, -1);  // the next entry is block 2: closes
    EXPECT_EQ(cn, 0);
    jg.S_EntLine(2, 2, cn, -1, -1, -1, -1, -1);  // the last entry: opens and closes
    EXPECT_EQ(cn, 0);
    EXPECT_THAT(BufferLines(jg),
                ElementsAre("pl", BlockLine(0), BlockLine(1), "#", "pl", BlockLine(2), "#"));
}

TEST(StoredOutput, EscIsPolledEveryHundredEntitiesAndOncePerBlock) {
    TJGdata jg;
    // 250 points and two block lines make 252 order entries, so Esc is polled at entries 0, 100
    // and 200.
    for (int k = 0; k < 250; ++k) jg.A_Ten(k, 0);
    StoreBlockLine(jg, 1, 0);
    StoreBlockLine(jg, 3, 1);
    SentDefaults(jg);
    int polls = 0;
    jg.SetEscapeProbe([&polls] {
        ++polls;
        return false;
    });
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(polls, 3);  // positions 0, 100 and 200 of 252
    EXPECT_EQ(jg.t_MemN, 252);

    polls = 0;
    jg.StopJwwGaibu();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(polls, 5);  // three in the first pass, one for each of the two blocks
    // Each block adds "pl" and "#" around its line: 250 + 2 × 3 = 256 buffered lines.
    EXPECT_EQ(jg.t_MemN, 256);
}

TEST(StoredOutput, EscDiscardsTheWholeBufferAndForcesTheAttributesAgain) {
    struct Case {
        const char *name;
        int pressedAtPoll;  // 1-based
        bool regrouped;
    };
    // 150 points and one block line: S_EntAll polls at entries 0 and 100, and S_EntAllp polls once
    // more for the block, so poll 3 falls in its second pass.
    const Case cases[] = {
        {"at the start", 1, false},
        {"at position 100", 2, false},
        {"regrouped, first pass", 2, true},
        {"regrouped, second pass", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        for (int k = 0; k < 150; ++k) jg.A_Ten(k, 0);
        StoreBlockLine(jg, 1, 0);
        jg.S_Init();
        jg.S_Comment(u"sent by the caller before");
        jg.S_Col(5, 0);
        int polls = 0;
        jg.SetEscapeProbe([&] { return ++polls == c.pressedAtPoll; });
        if (c.regrouped) {
            jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
        } else {
            jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        }
        // No poll follows the one that reported the press.
        EXPECT_EQ(polls, c.pressedAtPoll);
        // None of the discarded lines reached the host: the closing lines go out, and so
        // does the caller's colour when it is named again.
        jg.S_Col(5, 0);
        // The comment and the lc5 sent before the call are dropped with the rest, and lg0 and ly0
        // are the object's own group and layer.
        EXPECT_THAT(BufferLines(jg), ElementsAre("lg0", "ly0", "lc5"));
    }
}

// With no probe, or with one that throws, the output runs to the end: 150 points give t_MemN 150.
TEST(StoredOutput, WithoutAnAnsweringProbeNothingIsBrokenOff) {
    struct Case {
        const char *name;
        std::function<bool()> probe;
    };
    const Case cases[] = {
        {"no probe handed in", {}},
        {"a probe that fails", []() -> bool { throw std::runtime_error("no keyboard"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        for (int k = 0; k < 150; ++k) jg.A_Ten(k, 0);
        SentDefaults(jg);
        jg.SetEscapeProbe(c.probe);
        jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(jg.t_MemN, 150);
    }
}
