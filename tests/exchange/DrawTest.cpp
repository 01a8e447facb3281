// Drawing commands: line formats, what is skipped as degenerate, adjusted values, the
// reduction of solids and the polyline buffer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "support/TestUtil.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// A named scenario for RunCases: run issues drawing commands on the object it is given, and
// expected lists every buffer line those commands must leave, in order; an empty list means
// nothing may be written.
struct Case {
    const char *name;
    std::function<void(TJGdata &)> run;
    std::vector<std::string> expected;
};

// Each case gets its own TJGdata, so no output carries over between cases; ElementsAreArray
// demands the same count and order, and SCOPED_TRACE names the case in any failure.
void RunCases(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        c.run(jg);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.expected));
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// These cases expect a line to be dropped only while both coordinate differences stay under 1e-10
// (5e-11 and 9.9e-11 vanish, a gap of exactly 1e-10 is kept), and numbers to print with the
// shortest text and an upper-case E exponent.
TEST(DrawingCommands, LinesPointsMarksCirclesArcs) {
    RunCases({
        {"line", [](TJGdata &jg) { jg.S_Line(1, 2, 3, 4.5); }, {"1 2 3 4.5"}},
        {"line shorter than the tolerance",
         [](TJGdata &jg) { jg.S_Line(0, 0, 5e-11, 0), jg.S_Line(7, 7, 7, 7 - 9.9e-11); },
         {}},
        {"line just long enough", [](TJGdata &jg) { jg.S_Line(0, 0, 1e-9, 0); }, {"0 0 1E-9 0"}},
        {"one coordinate apart by exactly the tolerance",
         [](TJGdata &jg) { jg.S_Line(0, 0, 0, 1e-10); },
         {"0 0 0 1E-10"}},
        {"point",
         [](TJGdata &jg) { jg.S_Ten(1, 2), jg.S_Ten(-0.5, 1e15); },
         {"pt 1 2", "pt -0.5 1E15"}},
        {"mark with code out of range and no size",
         [](TJGdata &jg) {
             // Expected: a size within 1e-10 of zero (0, 1e-10) becomes 1 while -2 and 1.1e-10
             // stay; codes 12 and -8 become -3 while -7 and 11 pass unchanged.
             jg.S_Mark(1, 2, 0, 45, 12), jg.S_Mark(1, 2, 1e-10, 0, -8), jg.S_Mark(1, 2, -2, 0, -7);
             jg.S_Mark(1, 2, 1.1e-10, 0, 11);
         },
         {"pt 1 2 1 45 -3", "pt 1 2 1 0 -3", "pt 1 2 -2 0 -7", "pt 1 2 1.1E-10 0 11"}},
        {"circle",
         [](TJGdata &jg) {
             // Radii 0, -1 and 1e-10 are all dropped, so only the 2.5 circle reaches the buffer.
             jg.S_Circle(0, 0, 0), jg.S_Circle(0, 0, -1), jg.S_Circle(0, 0, 1e-10);
             jg.S_Circle(0, 0, 2.5);
         },
         {"ci 0 0 2.5"}},
        {"arc",
         [](TJGdata &jg) {
             // The arc is dropped when its sixth argument is 0 or -1e-10 or its radius is 1e-10; a
             // negative sixth argument of -0.5 is kept, as is a start angle above the end angle.
             jg.S_Arc(0, 0, 5, 0, 90, 1, 0), jg.S_Arc(0, 0, 5, 0, 90, 0, 0);
             jg.S_Arc(0, 0, 5, 0, 90, -1e-10, 0), jg.S_Arc(0, 0, 1e-10, 0, 90, 1, 0);
             jg.S_Arc(1, 2, 3, 350, 10, -0.5, 30);
         },
         {"ci 0 0 5 0 90 1 0", "ci 1 2 3 350 10 -0.5 30"}},
    });
}

TEST(DrawingCommands, TextsAndDimensions) {
    RunCases({
        {"text kinds",
         [](TJGdata &jg) {
             // Kinds 0 to 9 each get their own two-letter prefix; 10 and -1 fall back to the
             // prefix of kind 0.
             for (int no : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1})
                 jg.S_Text(no, 1, 2, 10, 0, u"abc");
         },
         {"ch 1 2 10 0 \"abc", "cv 1 2 10 0 \"abc", "cs 1 2 10 0 \"abc", "cr 1 2 10 0 \"abc",
          "co 1 2 10 0 \"abc", "cp 1 2 10 0 \"abc", "ct 1 2 10 0 \"abc", "ck 1 2 10 0 \"abc",
          "cz 1 2 10 0 \"abc", "c2 1 2 10 0 \"abc", "ch 1 2 10 0 \"abc", "ch 1 2 10 0 \"abc"}},
        {"blank texts and no direction",
         [](TJGdata &jg) {
             // A full-width space plus a space, a tab and the empty string count as blank; a
             // direction of (0,0) or with both parts within 1e-10 is also dropped.
             jg.S_Text(0, 0, 0, 10, 0, u"　 "), jg.S_Text(0, 0, 0, 10, 0, u"\t");
             jg.S_Text(0, 0, 0, 10, 0, u""), jg.S_Text(0, 0, 0, 0, 0, u"abc");
             jg.S_Text(0, 0, 0, 1e-10, -1e-10, u"abc");
         },
         {}},
        {"spaces and quotes kept as they are",
         [](TJGdata &jg) {
             // A single direction part of 1.1e-10 is enough to keep the text, and leading or
             // trailing spaces and embedded quotes are written without escaping.
             jg.S_Text(0, 0, 0, 0, 1.1e-10, u" a　"), jg.S_Text(0, 0, 0, 10, 0, u"say \"hi\"");
         },
         {"ch 0 0 0 1.1E-10 \" a　", "ch 0 0 10 0 \"say \"hi\""}},
        {"dimension with its length as value",
         [](TJGdata &jg) { jg.S_Dim(0, 0, 3, 4, 1, 1, 10, 0, u""); },
         {"msg", "0 0 3 4", "cs 1 1 10 0 \"5"}},
        {"dimension with its own value, spaces kept",
         [](TJGdata &jg) { jg.S_Dim(0, 0, 100, 0, 50, 2, 10, 0, u" 1,000 "); },
         {"msg", "0 0 100 0", "cs 50 2 10 0 \" 1,000 "}},
        {"dimension skipped",
         [](TJGdata &jg) {
             // Endpoints 5e-11 apart, or a text direction of (1e-10, 0), drop the whole dimension:
             // neither its "msg" line nor its line or text appears.
             jg.S_Dim(1, 1, 1, 1 + 5e-11, 0, 0, 10, 0, u"x");
             jg.S_Dim(0, 0, 3, 4, 0, 0, 1e-10, 0, u"x");
         },
         {}},
    });
}

TEST(DrawingCommands, DimensionLengthIsRoundedToATenthOfANanometre) {
    // Each case measures from (0,0) to (x2,y2); with a value of one space the written text is the
    // computed length, as the expected texts show.
    struct LengthCase {
        double x2, y2;
        const char *text;
    };
    const LengthCase cases[] = {
        {1.23456789012345, 0, "1.2345678901"},  // down to the nearest step of 1e-10
        {2.00000000006, 0, "2.0000000001"},     // and up
        {2500, 0, "2500"},
        {1, 1, "1.4142135624"},
        {1e17, 0, "1E17"},
        {1e300, 0, "1E300"},  // beyond the rounding range: the length as it is
    };
    for (const LengthCase &c : cases) {
        SCOPED_TRACE(c.text);
        TJGdata jg;
        jg.S_Dim(0, 0, c.x2, c.y2, 0, 0, 10, 0, u" ");
        // A dimension writes three lines: "msg", its line, then its text, so the text is t_Mem[2].
        ASSERT_EQ(jg.t_MemN, 3);
        EXPECT_EQ(U8(jg.t_Mem[2]), std::string("cs 0 0 10 0 \"") + c.text);
    }
}

// Expected: a two-point solid with coincident points is dropped, and a three-point solid with any
// coincident pair is dropped.
TEST(DrawingCommands, Solids) {
    RunCases({
        {"two points",
         [](TJGdata &jg) { jg.S_Solid2(0, 0, 5, 5), jg.S_Solid2(1, 1, 1, 1); },
         {"sl 0 0 5 5"}},
        {"three points, any two coinciding",
         [](TJGdata &jg) {
             jg.S_Solid3(0, 0, 1, 0, 0, 0), jg.S_Solid3(0, 0, 0, 0, 1, 1);
             jg.S_Solid3(0, 0, 1, 1, 1, 1), jg.S_Solid3(0, 0, 1, 0, 1, 1);
         },
         {"sl 0 0 1 0 1 1"}},
        {"arc-shaped solids",
         [](TJGdata &jg) {
             // SolidC keeps codes -1, 0, 5 and 100 but drops 1 and -2; SolidD keeps 0 and 100 but
             // drops 5 and -1.
             for (int cod : {-1, 0, 5, 100, 1, -2}) jg.S_SolidC(1, 2, 3, 1, 0, 0, 90, cod);
             for (int cod : {0, 100, 5, -1}) jg.S_SolidD(1, 2, 3, 0.5, 10, 0, 90, cod);
             // A radius of 1e-10 drops the SolidC, and a fourth argument of 0 drops the SolidD.
             jg.S_SolidC(1, 2, 1e-10, 1, 0, 0, 90, 0), jg.S_SolidD(1, 2, 3, 0, 0, 0, 90, 0);
         },
         {"sc 1 2 3 1 0 0 90 -1", "sc 1 2 3 1 0 0 90 0", "sc 1 2 3 1 0 0 90 5",
          "sc 1 2 3 1 0 0 90 100", "se 1 2 3 0.5 10 0 90 0", "se 1 2 3 0.5 10 0 90 100"}},
        {"ring solids",
         [](TJGdata &jg) {
             // For a radius of 5, a last argument of 5, 0 or 5 - 1e-10 drops the ring while 4 is
             // kept; a SolidG with fourth argument 0 is dropped, but -1 with 1.1e-10 is kept.
             jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5), jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 0);
             jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-10), jg.S_SolidG(0, 0, 5, 0, 0, 0, 360, 4);
             jg.S_SolidO(0, 0, 5, 1, 0, 0, 360, 4), jg.S_SolidG(0, 0, 5, -1, 0, 0, 360, 1.1e-10);
         },
         {"so 0 0 5 1 0 0 360 4", "sg 0 0 5 -1 0 0 360 1.1E-10"}},
    });
}

// Coincident corners are tested in a fixed order and the first match decides: P2 on P1 gives
// triangle P1 P3 P4, P4 on P1 or on P3 gives P1 P2 P3, P3 on P2 gives P1 P2 P4, and P3 on P1 or P4
// on P2 drops the solid.
TEST(DrawingCommands, QuadrilateralReducesAsTheFirstMatchingRuleSays) {
    // Corners by name: A (0,0), B (10,0), C (10,10), D (0,10).
    struct QuadCase {
        const char *name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        std::vector<std::string> expected;
    };
    const QuadCase cases[] = {
        {"four distinct", 0, 0, 10, 0, 10, 10, 0, 10, {"sl 0 0 10 0 10 10 0 10"}},
        {"P2 on P1", 0, 0, 0, 0, 10, 10, 0, 10, {"sl 0 0 10 10 0 10"}},
        {"P3 on P1", 0, 0, 10, 0, 0, 0, 0, 10, {}},
        {"P4 on P1", 0, 0, 10, 0, 10, 10, 0, 0, {"sl 0 0 10 0 10 10"}},
        {"P3 on P2", 0, 0, 10, 0, 10, 0, 0, 10, {"sl 0 0 10 0 0 10"}},
        {"P4 on P2", 0, 0, 10, 0, 10, 10, 10, 0, {}},
        {"P4 on P3", 0, 0, 10, 0, 10, 10, 10, 10, {"sl 0 0 10 0 10 10"}},
        {"P2 on P1 and P4 on P3: the triangle test drops it", 0, 0, 0, 0, 10, 10, 10, 10, {}},
        {"three corners together", 0, 0, 0, 0, 0, 0, 5, 5, {}},
        {"within the tolerance", 0, 0, 9e-11, -9e-11, 10, 10, 0, 10, {"sl 0 0 10 10 0 10"}},
    };
    for (const QuadCase &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        jg.S_Solid4(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_THAT(BufferLines(jg), ElementsAreArray(c.expected));
    }
}

// One NaN or infinite value in any argument suppresses the command; the object is shared, so a
// single stray line from any call fails the empty check.
TEST(DrawingCommands, NonFiniteValuesSendNothing) {
    TJGdata jg;
    for (double bad : {kNaN, kInf, -kInf}) {
        jg.S_Line(bad, 0, 1, 1);
        jg.S_Line(0, 0, 1, bad);
        jg.S_Ten(0, bad);
        jg.S_Mark(0, 0, bad, 0, 1);
        jg.S_Mark(0, 0, 1, bad, 1);
        jg.S_Circle(0, 0, bad);
        jg.S_Arc(0, 0, 1, 0, 90, bad, 0);
        jg.S_Arc(0, 0, 1, bad, 90, 1, 0);
        jg.S_Text(0, bad, 0, 10, 0, u"a");
        jg.S_Text(0, 0, 0, bad, 0, u"a");
        jg.S_Dim(0, 0, 1, 0, 0, 0, 10, bad, u"a");
        jg.S_Dim(0, 0, bad, 0, 0, 0, 10, 0, u"");
        jg.S_Solid2(0, 0, bad, 1);
        jg.S_Solid3(0, 0, 1, 0, 1, bad);
        jg.S_Solid4(0, 0, 0, 0, 1, 0, bad, 1);  // would reduce to a triangle of P1, P3, P4
        jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, bad);
        jg.S_SolidC(0, 0, 1, 1, 0, 0, bad, 0);
        jg.S_SolidD(0, 0, 1, 1, bad, 0, 90, 0);
        jg.S_SolidO(0, 0, 2, 1, 0, 0, 90, bad);
        jg.S_SolidG(0, 0, bad, 1, 0, 0, 90, 1);
    }
    // Finite coordinates whose distance is beyond every Double: the value has no text.
    jg.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 10, 0, u"");
    EXPECT_THAT(BufferLines(jg), IsEmpty());

    jg.S_Line(-1e300, 0, 1e300, 0);  // huge but finite: sent
    EXPECT_THAT(BufferLines(jg), ElementsAre("-1E300 0 1E300 0"));
}

// An empty buffer writes nothing, one segment goes out as a plain line, and two or more go out as
// "pl", the segments, then "#".
TEST(PolylineBuffer, SendsOneSegmentAsALineAndTwoAsAPolyline) {
    TJGdata jg;
    jg.S_PLine();
    EXPECT_THAT(BufferLines(jg), IsEmpty());

    jg.S_PLineSet(0, 0, 10, 0);
    EXPECT_EQ(jg.t_PLineN, 1);
    jg.S_PLine();
    EXPECT_THAT(BufferLines(jg), ElementsAre("0 0 10 0"));

    // The expectations show that stopping clears the written lines but not the segments: the next
    // segment makes the count 2.
    jg.StopJwwGaibu();
    jg.S_PLineSet(10, 0, 10, 10);
    EXPECT_EQ(jg.t_PLineN, 2);
    jg.S_PLine();
    jg.S_PLine();  // the buffer is not emptied by sending
    EXPECT_THAT(BufferLines(jg), ElementsAre("pl", "0 0 10 0", "10 0 10 10", "#", "pl", "0 0 10 0",
                                             "10 0 10 10", "#"));

    // Resetting empties the segment buffer, so the block below holds only segments added
    // afterwards.
    jg.S_PLineReset();
    EXPECT_EQ(jg.t_PLineN, 0);  // the segments before are gone: only the new ones go out
    jg.StopJwwGaibu();
    jg.S_PLineSet(1, 1, 1, 1);  // segments without length are dropped inside the block
    jg.S_PLineSet(2, 2, 2, 2 + 5e-11);
    jg.S_PLine();
    // The explicit start and end pair writes its own "pl" and "#", giving a second empty block.
    jg.S_PLineStart();
    jg.S_PLineEnd();
    EXPECT_THAT(BufferLines(jg), ElementsAre("pl", "#", "pl", "#"));
}
