// The command buffer and the tracked attribute commands: which lines go out, and when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/NextEntity.h"
#include "support/TestUtil.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// One table row: a name for the failure trace, the calls to make on the object, and the lines the
// buffer must then hold, in order.
struct Case {
    const char *name;
    std::function<void(TJGdata &)> run;
    std::vector<std::string> expected;
};

// Each case starts from a fresh object right after S_Init, as the tool does.
void RunCases(const std::vector<Case> &cases) {
    // Each case gets its own object, so a value recorded as sent in one case never suppresses a
    // line in the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        // S_Init forces every tracked attribute, so the first send of any value goes out even when
        // it equals the initial one.
        jg.S_Init();
        c.run(jg);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.expected));
    }
}

}  // namespace

TEST(SendMem, KeepsEveryLineAcrossGrowthAndStopDiscardsAll) {
    TJGdata jg;
    // 999 lines plus the next one make 1000, and two more go past that point. Indexes 998 to 1001
    // check lines on both sides of the boundary after the buffer has grown.
    for (int k = 0; k < 999; ++k) jg.SendMem(u"x");
    jg.SendMem(u"last of the first block");
    jg.SendMem(u"first of the second");
    jg.SendMem(u"y");
    // 999 + 3 = 1002 lines counted in t_MemN.
    EXPECT_EQ(jg.t_MemN, 1002);
    const std::vector<std::string> lines = BufferLines(jg);
    EXPECT_EQ(lines[998], "x");
    EXPECT_EQ(lines[999], "last of the first block");
    EXPECT_EQ(lines[1000], "first of the second");
    EXPECT_EQ(lines[1001], "y");

    // StopJwwGaibu empties the buffer, and the object can still be used: the next line becomes the
    // only one.
    jg.StopJwwGaibu();
    EXPECT_EQ(jg.t_MemN, 0);
    jg.SendMem(u"again");
    EXPECT_THAT(BufferLines(jg), ElementsAre("again"));
}

TEST(SendMem, LineTakenFromTheBufferItselfSurvivesGrowth) {
    TJGdata jg;
    for (int k = 0; k < 1000; ++k) jg.SendMem(u"line " + std::u16string(1, u'0' + k % 10));
    jg.SendMem(jg.t_Mem[3]);  // the 1001st line makes the buffer move
    EXPECT_EQ(U8(jg.t_Mem[1000]), "line 3");
}

TEST(SendMem, ControlCharactersInsideALineBecomeSpaces) {
    // A break would let the rest of a text be read by the host as a command of its own; a
    // NUL or the end-of-file mark 0x1A could end the host's reading of the file.
    TJGdata jg;
    // CR and LF each become one space, so the comment turns into "a  0 0 100 100" with two spaces,
    // on a single line.
    jg.S_Comment(u"a\r\n0 0 100 100");
    jg.S_Text(0, 0, 0, 10, 0, u"x\ry\nz");
    // The ten characters are NUL, 0x01, tab, 0x1A, 0x1F, DEL, "|", space, U+0080 and "~". The
    // first six become spaces. "|", the space, "~" and U+0080 (two UTF-8 bytes in the expected
    // line) stay.
    jg.S_Text(0, 0, 0, 10, 0, std::u16string(u"\0\x01\t\x1A\x1F\x7F|\x20\x80~", 10));
    EXPECT_THAT(BufferLines(jg), ElementsAre("h#a  0 0 100 100", "ch 0 0 10 0 \"x y z",
                                             "ch 0 0 10 0 \"      |\x20\xC2\x80~"));
}

TEST(SInit, ResetsTheLastStateSentAndForcesEveryAttribute) {
    TJGdata jg;
    jg.S_Init();
    // WidF true lets S_Wid send, so every tracked attribute has a value other than its initial one
    // recorded before the reset.
    jg.WidF = true;
    jg.S_LGrp(5);
    jg.S_Lay(6);
    jg.S_Col(7, 0);
    jg.S_Ltp(8, 0);
    jg.S_Wid(9);
    jg.S_Mjs(0, 4, 5, 6, 7, 0);
    jg.S_Mbs(3);
    jg.S_Font(u"A");
    jg.S_PCol(4, 0);
    jg.S_SCol(99);
    // sent marks where the lines sent after the reset begin in the buffer.
    const int sent = jg.t_MemN;

    jg.S_Init();
    EXPECT_EQ(jg.t_MemN, sent);  // the buffer is not touched

    // The state is shared with the reader: an entity read now takes the initial values.
    const TJwwEntAttr next = NextEntityAttr(jg);
    EXPECT_EQ(next.LGrp, 0);
    EXPECT_EQ(next.Lay, 0);
    EXPECT_EQ(next.Col, 1);
    EXPECT_EQ(next.Ltp, 1);
    EXPECT_EQ(next.Wid, 0);
    const TJwwEntText text = NextText(jg);
    EXPECT_EQ(text.cn, 1);
    EXPECT_EQ(text.cc, 0);
    EXPECT_EQ(U8(text.fo), "<ＭＳ ゴシック>");
    EXPECT_EQ(NextPointColour(jg), 1);
    EXPECT_EQ(NextSolidColour(jg), 0);

    // Forced: the initial values themselves go out once, then no more.
    const auto sendInitialValues = [](TJGdata &w) {
        w.S_LGrp(0);
        w.S_Lay(0);
        w.S_Col(1, 0);
        w.S_Ltp(1, 0);
        w.S_Wid(0);
        w.S_Mjs(1, 9, 9, 9, 9, 0);
        w.S_Mbs(0);
        w.S_Font(u"<ＭＳ ゴシック>");
        w.S_PCol(1, 0);
    };
    // The first round goes out in full because S_Init forced each value. The second round adds
    // nothing, since each value now equals what was last sent.
    sendInitialValues(jg);
    sendInitialValues(jg);
    const std::vector<std::string> all = BufferLines(jg);
    // The nine lines are the first round only. S_Mjs(1, ...) is a numbered style, so it prints
    // just "cn1" without the sizes.
    EXPECT_THAT(std::vector<std::string>(all.begin() + sent, all.end()),
                ElementsAre("lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0", "cn\"$<ＭＳ ゴシック>",
                            "pn1"));

    // The sizes of the free text style were reset too (a short "cn0" line keeps them).
    jg.ReadTempLine(u"cn0");
    // A "cn0" line with no sizes, read back, shows the free-style sizes held now: 2, 2 and 0, with
    // colour 1.
    const TJwwEntText free = NextText(jg);
    EXPECT_EQ(free.mw, 2);
    EXPECT_EQ(free.mh, 2);
    EXPECT_EQ(free.md, 0);
    EXPECT_EQ(free.att.Col, 1);

    // The solid colour: reset to 0, which after colour 10 is not sent again ...
    jg.S_Col(10, 0);
    // S_SCol(0) right after line colour 10 adds no line: 0 is the reset solid colour and line
    // colour 10 is already current.
    jg.S_SCol(0);
    // ... and forced again by S_Init, even when the host's colour 10 was read since.
    jg.S_SCol(99);
    jg.S_Init();
    jg.ReadTempLine(u"lc10");
    // The second S_Init forced the solid colour again, so S_SCol(0) still sends "lc10 0", although
    // the reader took colour 10 from "lc10" in between.
    jg.S_SCol(0);
    const std::vector<std::string> solid = BufferLines(jg);
    // sent + 9 skips the nine initial-value lines. What follows is "lc10" from S_Col(10, 0), "lc10
    // 99" from S_SCol(99), and "lc10 0" after the second reset.
    EXPECT_THAT(std::vector<std::string>(solid.begin() + sent + 9, solid.end()),
                ElementsAre("lc10", "lc10 99", "lc10 0"));
}

TEST(TrackedCommands, LayerGroupLayerColourLineTypeAndPointColour) {
    // Group and layer numbers print as one hexadecimal digit (10 gives "lgA", 15 gives "lyF"). For
    // S_Mbs, 9 and -1 fall outside the accepted codes and become 0, so the sequence 9, 0, -1, 8, 3
    // sends only cc0, cc8 and cc3.
    RunCases({
        {"group and layer sent once each",
         [](TJGdata &jg) {
             // Repeating a value already sent adds no line: of these four calls only the first two
             // go out.
             jg.S_LGrp(3), jg.S_Lay(5), jg.S_LGrp(3), jg.S_Lay(5);
             jg.S_LGrp(4), jg.S_Lay(5);  // a group line forces the next layer line
         },
         {"lg3", "ly5", "lg4", "ly5"}},
        {"hexadecimal digits",
         [](TJGdata &jg) { jg.S_LGrp(10), jg.S_Lay(15), jg.S_Lay(11); },
         {"lgA", "lyF", "lyB"}},
        {"colour items",
         [](TJGdata &jg) {
             // CurCol is what colour 0 with item 1 takes, giving "lc5".
             jg.CurCol = 5;
             // Colour 9 with item 1 gives the same "lc9" as item 0, so the last call is a repeat
             // and is dropped.
             jg.S_Col(11, 1), jg.S_Col(11, 0), jg.S_Col(0, 1), jg.S_Col(9, 1), jg.S_Col(9, 0);
         },
         {"lc102", "lc11", "lc5", "lc9"}},
        {"line-type items",
         [](TJGdata &jg) {
             jg.S_Ltp(10, 1), jg.S_Ltp(11, 0), jg.S_Ltp(19, 1), jg.S_Ltp(18, 1), jg.S_Ltp(2, 2);
         },
         {"lt11", "lt31", "lt19", "lt2"}},
        {"point colour is tracked apart from the line colour",
         [](TJGdata &jg) {
             // S_PCol and S_Col keep separate last-sent values, so "pn102" does not stop "lc102".
             // S_PCol(11, 1) gives the same "pn102" as S_PCol(102, 0), so the second call is
             // dropped.
             jg.S_PCol(11, 1), jg.S_PCol(102, 0), jg.S_Col(102, 0), jg.S_PCol(4, 0);
         },
         {"pn102", "lc102", "pn4"}},
        {"cc code out of range is 0",
         [](TJGdata &jg) { jg.S_Mbs(9), jg.S_Mbs(0), jg.S_Mbs(-1), jg.S_Mbs(8), jg.S_Mbs(3); },
         {"cc0", "cc8", "cc3"}},
    });
}

TEST(TrackedCommands, LineWidthOnlyWhenTheHostGaveOne) {
    TJGdata jg;
    jg.S_Init();
    jg.CurWid = 7;
    jg.S_Wid(5);
    jg.S_Wid(-1);
    // WidF is false, meaning the host gave no width, so S_Wid sends nothing, either for 5 or for
    // -1 with CurWid 7.
    EXPECT_THAT(BufferLines(jg), IsEmpty());

    jg.WidF = true;
    jg.S_Wid(5);  // nothing was recorded while the host gave no width: still forced
    jg.S_Wid(5);
    jg.S_Wid(30001);  // out of range: 0
    jg.S_Wid(0);      // already sent
    jg.S_Wid(-1);     // the host's current width
    jg.S_Wid(-2);
    // Trace: 5 is sent, 5 is dropped, 30001 becomes 0 and is sent, 0 is dropped, -1 takes CurWid
    // 7, -2 becomes 0, and 30000 is the top of the range.
    jg.S_Wid(30000);
    EXPECT_THAT(BufferLines(jg), ElementsAre("lw5", "lw0", "lw7", "lw0", "lw30000"));
}

TEST(TrackedCommands, Font) {
    // Names compare case-sensitively ("A" then "a" both go out). Without a host font, "" and "<>"
    // both mean an empty name, sent once.
    RunCases({
        {"empty and <> take the host's font",
         [](TJGdata &jg) {
             jg.CurFont = u"ＭＳ 明朝";
             // With CurFont set, "" and "<>" stand for it, so all three calls name the same font
             // and only the first line goes out.
             jg.S_Font(u""), jg.S_Font(u"<>"), jg.S_Font(u"ＭＳ 明朝");
         },
         {"cn\"$ＭＳ 明朝"}},
        {"case matters",
         [](TJGdata &jg) { jg.S_Font(u"A"), jg.S_Font(u"a"), jg.S_Font(u"a"); },
         {"cn\"$A", "cn\"$a"}},
        {"no host font: an empty name goes out once",
         [](TJGdata &jg) { jg.S_Font(u""), jg.S_Font(u"<>"); },
         {"cn\"$"}},
        {"the initial font itself is forced once",
         [](TJGdata &jg) { jg.S_Font(u"<ＭＳ ゴシック>"), jg.S_Font(u"<ＭＳ ゴシック>"); },
         {"cn\"$<ＭＳ ゴシック>"}},
    });
}

TEST(TrackedCommands, TextStyleAndFreeSize) {
    RunCases({
        {"free size sent once, again when a size changes",
         [](TJGdata &jg) {
             // The free size (style 0) is compared on all four numbers. The exact repeat is
             // dropped, and each later call that changes one number sends a full line again.
             jg.S_Mjs(0, 2, 2, 0, 1, 0), jg.S_Mjs(0, 2, 2, 0, 1, 0), jg.S_Mjs(0, 2, 2.5, 0, 1, 0);
             jg.S_Mjs(0, 2, 2.5, 0.5, 1, 0), jg.S_Mjs(0, 2, 2.5, 0.5, 3, 0);
             jg.S_Mjs(0, 3, 2.5, 0.5, 3, 0);
         },
         {"cn0 2 2 0 1", "cn0 2 2.5 0 1", "cn0 2 2.5 0.5 1", "cn0 2 2.5 0.5 3", "cn0 3 2.5 0.5 3"}},
        {"a numbered style ignores sizes and records none",
         [](TJGdata &jg) {
             // A numbered style prints only its number and leaves the recorded sizes alone, so
             // S_Mjs(3, 1, 1, 1, 1, 0) is a plain repeat of style 3.
             jg.S_Mjs(0, 4, 4, 0, 2, 0), jg.S_Mjs(3, 9, 9, 9, 9, 0), jg.S_Mjs(3, 1, 1, 1, 1, 0);
             jg.S_Mjs(0, 4, 4, 0, 2, 0);  // back to free size: the style number changed
         },
         {"cn0 4 4 0 2", "cn3", "cn0 4 4 0 2"}},
        {"style 1 is forced after S_Init",
         [](TJGdata &jg) { jg.S_Mjs(1, 0, 0, 0, 0, 0); },
         {"cn1"}},
        {"colour item", [](TJGdata &jg) { jg.S_Mjs(0, 2, 2, 0, 10, 1); }, {"cn0 2 2 0 101"}},
        {"style out of range takes the host's style",
         [](TJGdata &jg) {
             jg.CurMjs = 3;
             // 11 and -1 are both out of range and both become CurMjs 3, so only one line goes
             // out.
             jg.S_Mjs(11, 5, 5, 5, 5, 0), jg.S_Mjs(-1, 5, 5, 5, 5, 0);
         },
         {"cn3"}},
        {"out of range with a free-size host style takes the host's sizes",
         [](TJGdata &jg) {
             jg.CurMjs = 0;
             jg.CurMjsW = 4.5, jg.CurMjsH = 3.5, jg.CurMjsD = 0.25, jg.CurMjsC = 6;
             // The host's style is the free size 0, so the out-of-range style sends CurMjsW,
             // CurMjsH, CurMjsD and CurMjsC in place of the sizes given.
             jg.S_Mjs(11, 1, 1, 1, 1, 0);
         },
         {"cn0 4.5 3.5 0.25 6"}},
    });
}

TEST(TrackedCommands, FreeSizeWithoutFiniteSizesSendsAndRecordsNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TJGdata jg;
    jg.S_Init();
    // Each call has one non-finite size (NaN, +inf or -inf). None sends a line, and none changes
    // the recorded sizes.
    jg.S_Mjs(0, nan, 2, 0, 1, 0);
    jg.S_Mjs(0, 2, inf, 0, 1, 0);
    jg.S_Mjs(0, 2, 2, -inf, 1, 0);
    EXPECT_THAT(BufferLines(jg), IsEmpty());
    jg.S_Mjs(1, nan, nan, nan, 1, 0);  // still forced; a numbered style does not use them
    jg.ReadTempLine(u"cn0");           // a text in the free size shows the sizes recorded
    const TJwwEntText free = NextText(jg);
    // The sizes read back are still the ones S_Init set, as in the reset test.
    EXPECT_EQ(free.mw, 2);
    EXPECT_EQ(free.mh, 2);
    EXPECT_EQ(free.md, 0);
    // 1e300 is finite, so it is sent and printed as "1E300".
    jg.S_Mjs(0, 1e300, 2, 0, 1, 0);
    EXPECT_THAT(BufferLines(jg), ElementsAre("cn1", "cn0 1E300 2 0 1"));
}

TEST(TrackedCommands, SolidColourRidesOnLineColourTen) {
    RunCases({
        {"out of range is 0", [](TJGdata &jg) { jg.S_SCol(-5), jg.S_SCol(16777216); }, {"lc10 0"}},
        {"forced after S_Init even for 0",
         [](TJGdata &jg) { jg.S_SCol(0), jg.S_SCol(0); },
         {"lc10 0"}},
        {"another line colour in between makes it go out again",
         [](TJGdata &jg) {
             // S_Col(3, 0) moves the line colour away from 10, so solid colour 5 must be sent
             // again. 16777215 is the largest value kept.
             jg.S_SCol(5), jg.S_SCol(5), jg.S_Col(3, 0), jg.S_SCol(5), jg.S_SCol(16777215);
         },
         {"lc10 5", "lc3", "lc10 5", "lc10 16777215"}},
        {"line colour 10 clears the solid flag",
         [](TJGdata &jg) { jg.S_Col(10, 0), jg.S_SCol(0), jg.S_SCol(7); },
         {"lc10", "lc10 7"}},
        {"a solid colour sets line colour 10",
         [](TJGdata &jg) { jg.S_SCol(5), jg.S_Col(10, 0), jg.S_Col(2, 0); },
         {"lc10 5", "lc2"}},
        {"channels",
         [](TJGdata &jg) {
             // S_SColRGB(255, 0, 0) and S_SCol(255) give the same value, so the second is dropped.
             // A blue of 256 is out of range, and the whole colour becomes 0.
             jg.S_SColRGB(255, 0, 0), jg.S_SCol(255), jg.S_SColRGB(0, 0, 256);
             // Trace: 1 + 2*256 + 3*65536 = 197121. For the last call, -1 and 300 become 0,
             // leaving 255*65536 = 16711680.
             jg.S_SColRGB(1, 2, 3), jg.S_SColRGB(-1, 300, 255);
         },
         {"lc10 255", "lc10 0", "lc10 197121", "lc10 16711680"}},
    });
}

TEST(UntrackedCommands, AttributeBitsCommentAndArea) {
    // Lines go out on every call. When the bits for z4 and z5 are both set, as in 24 (8 + 16) and
    // 31, only z5 is sent. 8 alone gives z4, and 0 gives nothing.
    RunCases({
        {"bit set",
         [](TJGdata &jg) { jg.S_Attr(24), jg.S_Attr(31), jg.S_Attr(0), jg.S_Attr(8); },
         {"z5", "z1", "z2", "z3", "z5", "z4"}},
        {"higher bits ignored, sent every time",
         [](TJGdata &jg) { jg.S_Attr(64 | 1), jg.S_Attr(1), jg.S_Attr(-1); },
         {"z1", "z1", "z1", "z2", "z3", "z5"}},
        {"flag forms",
         [](TJGdata &jg) {
             // In the five-flag form any nonzero int counts as set (2 and -7 in the last call).
             // The fourth and fifth flags together again give only z5.
             jg.S_Attr(true, false, false, true, true), jg.S_Attr(false, true, true, true, false);
             jg.S_Attr(0, 2, 0, -7, 0), jg.S_Attr(0, 0, 0, 1, 1);
         },
         {"z1", "z5", "z2", "z3", "z4", "z2", "z4", "z5"}},
        {"comment",
         [](TJGdata &jg) { jg.S_Comment(u"x"), jg.S_Comment(u" 寸法"); },
         {"h#x", "h# 寸法"}},
        {"area",
         [](TJGdata &jg) {
             // The area prints in the same number format as the sizes: 2.5 as it is, 1e20 as
             // "1E20".
             jg.AreaX1 = 1, jg.AreaY1 = 2.5, jg.AreaX2 = -3, jg.AreaY2 = 1e20;
             jg.S_Area();
             // With one corner infinite, S_Area sends nothing at all, so the case expects a single
             // line.
             jg.AreaX2 = std::numeric_limits<double>::infinity();
             jg.S_Area();  // no "inf" ever reaches the host
         },
         {"hn 1 2.5 -3 1E20"}},
    });
}
