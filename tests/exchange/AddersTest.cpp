// The in-memory adders: what is stored (or not), with which attributes, and the running
// attributes set by the A_ setters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "support/TestUtil.h"

namespace {

// Packs the seven attribute fields into one tuple, so a single EXPECT_EQ compares a whole record
// and its failure message prints every field side by side.
auto Fields(const TJwwEntAttr &a) {
    return std::make_tuple(a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr);
}

// Reads the order list as (yn, no) pairs for its first EntN entries. In these tests yn is the
// kind's number (1 for lines, 2 for circles, up to 15 for the last solid kind) and no is the index
// inside that kind's own store.
std::vector<std::pair<int, int>> Order(const TJGdata &jg) {
    std::vector<std::pair<int, int>> out;
    for (int k = 0; k < jg.EntN; ++k) out.emplace_back(jg.EntNo[k].yn, jg.EntNo[k].no);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

// A record that differs from the running state in every field.
TJwwEntAttr Given() {
    // Every value here differs from the initial running state (0, 0, 0, 1, 1, 0, 0, as
    // DataModelTest checks). A field the adder took from the running state instead of from this
    // record would therefore show as a mismatch.
    TJwwEntAttr at;
    at.IPNo = 7;
    at.LGrp = 3;
    at.Lay = 12;
    at.Col = 6;
    at.Ltp = 4;
    at.Wid = 25;
    at.Attr = 16;
    return at;
}

}  // namespace

TEST(Adders, DegenerateInputStoresNothing) {
    TJGdata jg;
    jg.A_Line(0, 0, 0, 5e-11);
    jg.A_Circle(0, 0, 1e-10);
    jg.A_Circle(0, 0, -1);
    jg.A_Arc(0, 0, 0, 0, 90, 1, 0);
    jg.A_Text(0, 0, 0, 10, 0, u"　 \t");
    jg.A_Text(0, 0, 0, 1e-10, 0, u"abc");
    jg.A_Dim(0, 0, 5e-11, 0, 0, 0, 10, 0, u"x");
    jg.A_Dim(0, 0, 3, 4, 0, 0, 0, -1e-10, u"x");
    jg.A_Solid2(1, 1, 1, 1 + 5e-11);
    jg.A_Solid3(0, 0, 1, 0, 1, 5e-11);
    jg.A_Solid4(0, 0, 10, 0, 0, 0, 0, 10);    // P3 on P1
    jg.A_Solid4(0, 0, 10, 0, 10, 10, 10, 0);  // P4 on P2
    jg.A_Solid4(0, 0, 0, 0, 0, 0, 5, 5);      // reduces to a triangle with two corners together
    for (int cod : {3, 1, -2, 99}) jg.A_SolidC(0, 0, 5, 1, 0, 0, 90, cod);
    for (int cod : {5, -1, 1}) jg.A_SolidD(0, 0, 5, 1, 0, 0, 90, cod);
    jg.A_SolidC(0, 0, 5, 1e-10, 0, 0, 90, 0);
    jg.A_SolidO(0, 0, 5, 1, 0, 0, 90, 5);
    jg.A_SolidO(0, 0, 5, 1, 0, 0, 90, 1e-10);
    jg.A_SolidG(0, 0, 5, 1, 0, 0, 90, 5 - 1e-10);
    jg.A_SolidG(0, 0, 5, 0, 0, 0, 90, 1);
    // Refused input must leave no trace at all: no record in any store and no entry in the order
    // list.
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_TRUE(jg.EntNo.empty());
}

TEST(Adders, StoreEachKindWithItsOrderListEntry) {
    TJGdata jg;
    // A length of 1e-10 is kept where 5e-11 is refused in the test above, so the cut-off lies
    // between the two.
    jg.A_Line(0, 0, 0, 1e-10);
    jg.A_Circle(1, 2, 3);
    jg.A_Arc(1, 2, 3, 10, 20, 0, 30);
    jg.A_Text(10, 1, 2, 10, 0, u" a ");
    jg.A_Ten(5, 6);
    jg.A_Mark(5, 6, 0, 45, 12);
    jg.A_Dim(0, 0, 3, 4, 1, 1, 10, 0, u"");
    jg.A_Solid2(0, 0, 1, 1);
    jg.A_Solid3(0, 0, 1, 0, 1, 1);
    jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    jg.A_SolidC(0, 0, 5, 1, 0, 0, 90, 5);
    jg.A_SolidD(0, 0, 5, -1, 0, 0, 90, 100);
    jg.A_SolidO(0, 0, 5, 1, 0, 0, 90, 4);
    jg.A_SolidG(0, 0, 5, 1, 0, 0, 90, 1.1e-10);
    jg.A_Line(0, 0, 1, 0);
    // The order list follows the order of the calls, not the kinds. The second line is entered as
    // (1, 1) after all the other kinds. Kind 8 is absent because nothing of that kind is added
    // here.
    EXPECT_EQ(Order(jg), (Pairs{{1, 0},
                                {2, 0},
                                {3, 0},
                                {4, 0},
                                {5, 0},
                                {6, 0},
                                {7, 0},
                                {9, 0},
                                {10, 0},
                                {11, 0},
                                {12, 0},
                                {13, 0},
                                {14, 0},
                                {15, 0},
                                {1, 1}}));

    EXPECT_EQ(jg.EntLine[0].y2, 1e-10);
    EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
    // The arc was added with 0 in the sixth argument, and the stored flattening is 1.
    EXPECT_EQ(jg.EntArc[0].he, 1);  // no flattening given: a circular arc
    EXPECT_EQ(jg.EntArc[0].ka, 30);
    EXPECT_EQ(jg.EntText[0].no, 0);
    // The blanks around the text are stored unchanged; only a text made wholly of blanks is
    // refused.
    EXPECT_EQ(U8(jg.EntText[0].st), " a ");
    EXPECT_EQ(jg.EntMark[0].bai, 1);
    EXPECT_EQ(jg.EntMark[0].cod, -3);
    // With an empty text, the dimension's text becomes its measured length: from (0,0) to (3,4) is
    // 5.
    EXPECT_EQ(U8(jg.EntDim[0].txt.st), "5");
    EXPECT_EQ(jg.EntDim[0].txt.no, 2);
    EXPECT_EQ(jg.EntDim[0].lin.x2, 3);
    EXPECT_EQ(jg.EntDim[0].lin.y2, 4);
    EXPECT_EQ(jg.EntDim[0].txt.x2, 10);
    EXPECT_EQ(jg.EntSldE[0].he, -1);
    EXPECT_EQ(jg.EntSldE[0].fl, 100);
    EXPECT_EQ(jg.EntSldG[0].ri, 1.1e-10);
}

// A quadrilateral with two neighbouring corners on one point is stored as a triangle of its three
// distinct corners, kept in their given order. For example, P2 on P1 leaves (0,0), (10,10),
// (0,10). All four go to the triangle store, so each order entry has kind 10 rather than 11.
TEST(Adders, QuadrilateralReducesLikeTheDrawingCommand) {
    TJGdata jg;
    jg.A_Solid4(0, 0, 10, 0, 10, 10, 10, 10);  // P4 on P3
    jg.A_Solid4(0, 0, 0, 0, 10, 10, 0, 10);    // P2 on P1
    jg.A_Solid4(0, 0, 10, 0, 10, 0, 0, 10);    // P3 on P2
    jg.A_Solid4(0, 0, 10, 0, 10, 10, 0, 0);    // P4 on P1
    ASSERT_EQ(jg.EntSld3N, 4);
    EXPECT_EQ(jg.EntSld4N, 0);
    const auto corners = [](const TJwwEntSld3 &s) {
        return std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    };
    EXPECT_EQ(corners(jg.EntSld3[0]), (std::vector<double>{0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(corners(jg.EntSld3[1]), (std::vector<double>{0, 0, 10, 10, 0, 10}));
    EXPECT_EQ(corners(jg.EntSld3[2]), (std::vector<double>{0, 0, 10, 0, 0, 10}));
    EXPECT_EQ(corners(jg.EntSld3[3]), (std::vector<double>{0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(Order(jg), (Pairs{{10, 0}, {10, 1}, {10, 2}, {10, 3}}));
}

TEST(Adders, KeepEveryEntityPastTheFirstBlockOfThousand) {
    TJGdata jg;
    for (int k = 0; k <= 1000; ++k) jg.A_Line(0, 0, 1, k);
    jg.A_Circle(0, 0, 1);
    EXPECT_EQ(jg.EntLineN, 1001);
    EXPECT_EQ(jg.EntN, 1002);
    EXPECT_EQ(jg.EntLine[999].y2, 999);
    EXPECT_EQ(jg.EntLine[1000].y2, 1000);
    EXPECT_EQ(jg.EntNo[1000].yn, 1);
    EXPECT_EQ(jg.EntNo[1000].no, 1000);
    EXPECT_EQ(jg.EntNo[1001].yn, 2);
    EXPECT_EQ(jg.EntNo[1001].no, 0);
}

TEST(Adders, EntitiesTakeTheRunningAttributesAndNeverSpendThem) {
    TJGdata jg;
    // Width -1 stands for the host's width, which is why the stored Wid is this 9 and not -1.
    jg.CurWid = 9;
    jg.A_LGrp(2);
    jg.A_Lay(14);
    jg.A_Col(11, 1);  // item 11: colour 102
    jg.A_Ltp(19, 1);  // item 19: line type 31
    jg.A_Wid(-1);     // the host's width
    jg.A_Attr(4);
    jg.A_Line(0, 0, 1, 0);
    jg.A_Line(0, 0, 2, 0);
    // Both lines carry the same attributes, so adding an entity does not reset or use up any
    // running attribute.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Fields(jg.EntLine[k].att), std::make_tuple(0, 2, 14, 102, 31, 9, 4));
    }
    // Setting the colour by item also updates aCol to the display value of the colour it resolved
    // to.
    EXPECT_EQ(jg.aCol, TJGdata::GetColorDisp(102));

    struct WidthCase {
        int given, stored;
    };
    // Widths up to 30000 are kept, while 30001 and -2 are stored as 0. -1 is the only negative
    // value that the earlier A_Wid call turned into something else.
    for (const WidthCase &c : {WidthCase{30001, 0}, WidthCase{30000, 30000}, WidthCase{-2, 0}}) {
        SCOPED_TRACE(c.given);
        jg.A_Wid(c.given);
        jg.A_Line(0, 0, 1, 0);
        EXPECT_EQ(jg.EntLine[jg.EntLineN - 1].att.Wid, c.stored);
    }

    struct AttrCase {
        int given, stored;
    };
    // In these cases, 8 survives on its own or with 1, but it is cleared when 16 is also set (24
    // becomes 16, 31 becomes 23). 64 is cleared as well (66 becomes 2).
    for (const AttrCase &c : {AttrCase{24, 16}, AttrCase{9, 9}, AttrCase{31, 23}, AttrCase{8, 8},
                              AttrCase{64 | 2, 2}}) {
        SCOPED_TRACE(c.given);
        jg.A_Attr(c.given);
        jg.A_Circle(0, 0, 1);
        EXPECT_EQ(jg.EntCirc[jg.EntCircN - 1].att.Attr, c.stored);
    }
}

TEST(Adders, PointsTakeThePointColourAndSolidsTheSolidColour) {
    TJGdata jg;
    // With a second argument of 0 the number is taken as the colour itself, and with 1 it is an
    // item resolved as GetColorItems does (11 gives 102).
    jg.A_Col(3, 0);
    jg.A_PCol(11, 1);
    EXPECT_EQ(jg.aCol, TJGdata::GetColorDisp(102));
    jg.A_Ten(1, 1);
    jg.A_Mark(1, 1, 2, 0, 1);
    EXPECT_EQ(jg.EntPnt[0].att.Col, 102);
    EXPECT_EQ(jg.EntMark[0].att.Col, 102);

    struct SolidCase {
        std::function<void(TJGdata &)> set;
        int color;
    };
    // Solid colours are kept as 24-bit values. 16777216 and -1 fall outside that range and become
    // 0. In A_SColRGB an out-of-range component becomes 0 (300 here), and the rest are packed as r
    // + g*256 + b*65536, so (1,2,3) gives 1 + 512 + 196608 = 197121.
    const SolidCase cases[] = {
        {[](TJGdata &g) { g.A_SCol(255); }, 255},
        {[](TJGdata &g) { g.A_SCol(16777216); }, 0},
        {[](TJGdata &g) { g.A_SCol(-1); }, 0},
        {[](TJGdata &g) { g.A_SColRGB(300, 128, 255); }, 128 * 256 + 255 * 65536},
        {[](TJGdata &g) { g.A_SColRGB(1, 2, 3); }, 197121},
    };
    for (const SolidCase &c : cases) {
        SCOPED_TRACE(c.color);
        c.set(jg);
        jg.A_Solid2(0, 0, 1, 1);
        const TJwwEntSld2 &s = jg.EntSld2[jg.EntSld2N - 1];
        EXPECT_EQ(s.Color, c.color);
        EXPECT_EQ(s.att.Col, 3);  // the line colour stays in att
    }
    // aSCol holds the last solid colour set, not the first.
    EXPECT_EQ(jg.aSCol, 197121);
}

TEST(Adders, TextsTakeTheirStyleFontAndCcCode) {
    TJGdata jg;
    jg.Mojisyu[3] = TJwwMojisyu{4.5, 5.5, 0.5, 7};
    jg.CurFont = u"ＭＳ 明朝";
    jg.A_Col(5, 0);
    // Style 3 is within range, so the four sizes and colour given here are ignored and style 3's
    // own values (4.5, 5.5, 0.5, 7) are stored. That is why the text's colour is 7 and not the
    // line colour 5.
    jg.A_Mjs(3, 9, 9, 9, 9, 0);
    jg.A_Mbs(9);  // out of range: 0
    // A font of "<>" is not kept, and the text takes the host's CurFont instead. The empty font
    // further on does the same.
    jg.A_Font(u"<>");
    jg.A_Text(4, 1, 2, 10, 0, u"壁");
    const TJwwEntText &t = jg.EntText[0];
    EXPECT_EQ(t.no, 4);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.cc, 0);
    EXPECT_EQ(std::make_tuple(t.mw, t.mh, t.md, t.att.Col), std::make_tuple(4.5, 5.5, 0.5, 7));
    EXPECT_EQ(U8(t.fo), "ＭＳ 明朝");

    // Style 0 is the free size, so the given sizes are kept and the colour item 10 resolves to
    // 101. The next A_Mbs(8) is kept, which puts 8 inside the range that 9 fell outside.
    jg.A_Mjs(0, 2.5, 3.5, 0.25, 10, 1);  // free size, colour item 10: 101
    jg.A_Mbs(8);
    jg.A_Font(u"Arial");
    jg.A_Text(9, 1, 2, 10, 0, u"x");
    const TJwwEntText &f = jg.EntText[1];
    EXPECT_EQ(std::make_tuple(f.no, f.cn, f.cc), std::make_tuple(9, 0, 8));
    EXPECT_EQ(std::make_tuple(f.mw, f.mh, f.md, f.att.Col), std::make_tuple(2.5, 3.5, 0.25, 101));
    EXPECT_EQ(U8(f.fo), "Arial");
    EXPECT_EQ(jg.aCol, TJGdata::GetColorDisp(101));

    // A style number out of range falls back on the host's style, with its sizes when free.
    jg.CurMjs = 0;
    // The host's style is 0, so the fallback from style 11 takes these host sizes and colour (6,
    // 7, 1, 4), not the 1s given to A_Mjs.
    jg.CurMjsW = 6, jg.CurMjsH = 7, jg.CurMjsD = 1, jg.CurMjsC = 4;
    jg.A_Mjs(11, 1, 1, 1, 1, 0);
    jg.A_Font(u"");
    jg.A_Text(0, 0, 0, 1, 0, u"y");
    const TJwwEntText &h = jg.EntText[2];
    EXPECT_EQ(std::make_tuple(h.cn, h.mw, h.mh, h.md, h.att.Col),
              std::make_tuple(0, 6.0, 7.0, 1.0, 4));
    EXPECT_EQ(U8(h.fo), "ＭＳ 明朝");
}

// A dimension stores three attribute records: its own, its line's and its text's.
TEST(Adders, DimensionCarriesThreeAttributeRecords) {
    TJGdata jg;
    jg.Mojisyu[2] = TJwwMojisyu{3, 3, 0, 8};
    jg.A_Col(4, 0);
    jg.A_Attr(2);
    jg.A_Mjs(2, 0, 0, 0, 0, 0);
    // Style 2 is chosen so that the text's colour (8) differs from the line colour 4 and the
    // record shows which one it took.
    jg.A_Dim(0, 0, 100, 0, 50, 2, 10, 0, u"百");
    const TJwwEntDim &d = jg.EntDim[0];
    EXPECT_EQ(d.att.Col, 4);
    EXPECT_EQ(d.lin.att.Col, 4);
    EXPECT_EQ(d.txt.att.Col, 8);  // the text's colour is its style's
    EXPECT_EQ(d.att.Attr, 2);
    EXPECT_EQ(d.lin.att.Attr, 2);
    EXPECT_EQ(d.txt.att.Attr, 2);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(U8(d.txt.st), "百");
    EXPECT_EQ(d.txt.cn, 2);
}

// The adders that take a record use all seven of its fields. This holds even where the running
// state would give another colour: the point colour set by A_PCol, or style 3's colour 9 for the
// text case.
TEST(AddersWithAttributes, ReplaceAllSevenFieldsKindColoursIncluded) {
    struct Case {
        const char *name;
        std::function<void(TJGdata &, const TJwwEntAttr &)> add;
        std::function<const TJwwEntAttr *(const TJGdata &)> stored;
    };
    const Case cases[] = {
        {"line", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Line(a, 0, 0, 1, 0); },
         [](const TJGdata &g) { return &g.EntLine[g.EntLineN - 1].att; }},
        {"point", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Ten(a, 0, 0); },
         [](const TJGdata &g) { return &g.EntPnt[g.EntPntN - 1].att; }},
        {"mark", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Mark(a, 0, 0, 1, 0, 1); },
         [](const TJGdata &g) { return &g.EntMark[g.EntMarkN - 1].att; }},
        {"circle", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Circle(a, 0, 0, 1); },
         [](const TJGdata &g) { return &g.EntCirc[g.EntCircN - 1].att; }},
        {"arc", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Arc(a, 0, 0, 1, 0, 90, 1, 0); },
         [](const TJGdata &g) { return &g.EntArc[g.EntArcN - 1].att; }},
        {"text in style 3",
         [](TJGdata &g, const TJwwEntAttr &a) { g.A_Text(a, 0, 0, 0, 1, 0, u"t"); },
         [](const TJGdata &g) { return &g.EntText[g.EntTextN - 1].att; }},
        {"solid2", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Solid2(a, 0, 0, 1, 1); },
         [](const TJGdata &g) { return &g.EntSld2[g.EntSld2N - 1].att; }},
        {"solid3", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Solid3(a, 0, 0, 1, 0, 1, 1); },
         [](const TJGdata &g) { return &g.EntSld3[g.EntSld3N - 1].att; }},
        {"solid4", [](TJGdata &g, const TJwwEntAttr &a) { g.A_Solid4(a, 0, 0, 1, 0, 1, 1, 0, 1); },
         [](const TJGdata &g) { return &g.EntSld4[g.EntSld4N - 1].att; }},
        {"solid4 reduced to three corners",
         [](TJGdata &g, const TJwwEntAttr &a) { g.A_Solid4(a, 0, 0, 0, 0, 1, 0, 1, 1); },
         [](const TJGdata &g) { return &g.EntSld3[g.EntSld3N - 1].att; }},
        {"sc", [](TJGdata &g, const TJwwEntAttr &a) { g.A_SolidC(a, 0, 0, 5, 1, 0, 0, 90, 0); },
         [](const TJGdata &g) { return &g.EntSldC[g.EntSldCN - 1].att; }},
        {"se", [](TJGdata &g, const TJwwEntAttr &a) { g.A_SolidD(a, 0, 0, 5, 1, 0, 0, 90, 0); },
         [](const TJGdata &g) { return &g.EntSldE[g.EntSldEN - 1].att; }},
        {"so", [](TJGdata &g, const TJwwEntAttr &a) { g.A_SolidO(a, 0, 0, 5, 1, 0, 0, 90, 4); },
         [](const TJGdata &g) { return &g.EntSldO[g.EntSldON - 1].att; }},
        {"sg", [](TJGdata &g, const TJwwEntAttr &a) { g.A_SolidG(a, 0, 0, 5, 1, 0, 0, 90, 4); },
         [](const TJGdata &g) { return &g.EntSldG[g.EntSldGN - 1].att; }},
    };
    const TJwwEntAttr at = Given();
    // A fresh object for each kind, so EntN of 1 proves that exactly this call stored something.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        jg.Mojisyu[3].mc = 9;
        jg.A_Mjs(3, 0, 0, 0, 0, 0);
        jg.A_PCol(2, 0);
        jg.A_Attr(1);
        c.add(jg, at);
        ASSERT_EQ(jg.EntN, 1);
        EXPECT_EQ(Fields(*c.stored(jg)), Fields(at));

        // Nothing stored: the newest record of the store keeps its own attributes.
        TJwwEntAttr other = at;
        // The four calls below are each refused (zero length, collapsing corners, blank text, zero
        // radius). Their different LGrp would show if any of them overwrote the newest record
        // instead of storing nothing.
        other.LGrp = 9;
        jg.A_Line(other, 5, 5, 5, 5);
        jg.A_Solid4(other, 0, 0, 1, 0, 0, 0, 5, 5);
        jg.A_Text(other, 0, 0, 0, 1, 0, u" ");
        jg.A_Circle(other, 0, 0, 0);
        EXPECT_EQ(jg.EntN, 1);
        EXPECT_EQ(c.stored(jg)->LGrp, 3);
    }
}

// Even with a record given, a dimension's text takes its style's colour (8 in style 5) when the
// style is not the free size.
TEST(AddersWithAttributes, DimensionTextKeepsItsStyleColour) {
    const TJwwEntAttr at = Given();
    TJGdata jg;
    jg.Mojisyu[5].mc = 8;
    jg.A_Mjs(5, 0, 0, 0, 0, 0);
    jg.A_Dim(at, 0, 0, 3, 4, 1, 1, 10, 0, u"");
    jg.A_Mjs(0, 2, 2, 0, 3, 0);  // free size: the text takes at.Col
    jg.A_Dim(at, 0, 0, 3, 4, 1, 1, 10, 0, u"x");
    ASSERT_EQ(jg.EntDimN, 2);
    for (int k = 0; k < jg.EntDimN; ++k) {
        const TJwwEntDim &d = jg.EntDim[k];
        EXPECT_EQ(Fields(d.att), Fields(at));
        EXPECT_EQ(Fields(d.lin.att), Fields(at));
    }
    TJwwEntAttr styled = at;
    styled.Col = 8;
    // Only Col differs from the given record; the other six fields of the text's record are the
    // record's own.
    EXPECT_EQ(Fields(jg.EntDim[0].txt.att), Fields(styled));
    EXPECT_EQ(Fields(jg.EntDim[1].txt.att), Fields(at));
}

// The 1001st line and the 1001st text are each the first past a block of 1000. Each argument
// points into the very store that the call extends, and the checks require its value to survive
// that growth.
TEST(AddersWithAttributes, RecordFromTheGrowingStoreItself) {
    // The attributes may be those of a stored entity; the store moves when it grows.
    TJGdata jg;
    for (int k = 0; k < 1000; ++k) jg.A_Line(Given(), 0, 0, 1, k);
    jg.A_Line(jg.EntLine[999].att, 0, 0, 2, 0);
    jg.A_Text(Given(), 0, 0, 0, 1, 0, u"first");
    for (int k = 1; k < 1000; ++k) jg.A_Text(0, 0, 0, 1, 0, u"t");
    jg.A_Text(0, 0, 0, 1, 0, jg.EntText[0].st);
    EXPECT_EQ(Fields(jg.EntLine[1000].att), Fields(Given()));
    EXPECT_EQ(U8(jg.EntText[1000].st), "first");
}
