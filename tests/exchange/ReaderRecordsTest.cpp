// Entity records: their fields, the attributes they take from the running state, polyline
// blocks, dimensions assembled from three lines, and the reduction of solids.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/NextEntity.h"
#include "exchange/ReaderFixture.h"

namespace {

// Each entity as a pair of its kind and its index within that kind's store.
std::vector<std::pair<int, int>> OrderList(const TJGdata &jg) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < jg.EntN; ++i) out.emplace_back(jg.EntNo[i].yn, jg.EntNo[i].no);
    return out;
}

}  // namespace

// Sixteen inputs give sixteen entities: "msg", the four-number line and the "cs" after it form one
// dimension, and "sl" with 4, 6 and 8 numbers goes to three different stores.
TEST_F(ExchangeFileTest, EveryKindGoesToItsStoreInFileOrder) {
    Open({u"0 0 1 1", u"ci 0 0 5", u"ci 0 0 5 0 90 1 0", u"ch 0 0 1 0 \"a", u"pt 1 2",
          u"pt 1 2 3 4 5", u"msg", u"0 0 1 0", u"cs 0 0 1 0 \"1", u"BL 1 2 blk", u"sl 0 0 1 1",
          u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1 0 1", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 8",
          u"so 1 2 3 4 5 6 7 8", u"sg 1 2 3 4 5 6 7 8", u"2 2 3 3"});
    const std::vector<std::pair<int, int>> expected = {
        {1, 0}, {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},
        {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {1, 1}};
    EXPECT_EQ(OrderList(jg), expected);
    const int counts[] = {jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN, jg.EntPntN,
                          jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N, jg.EntSld3N,
                          jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON, jg.EntSldGN};
    int sum = 0;
    for (int c : counts) sum += c;
    // The counts adding up to EntN means no entity is stored without an EntNo entry and none is
    // counted twice.
    EXPECT_EQ(sum, jg.EntN);
    EXPECT_EQ(jg.EntLineN, 2);
}

TEST_F(ExchangeFileTest, EntityFields) {
    // "ci" with three numbers is a circle and with seven an arc; "pt" with two is a point and with
    // five a mark; "pn3" sets the colour of points and marks.
    Open({u"ci 1 2 5", u"ci 1 2 5 0 90 0.5 30", u"pn3", u"pt 5 6", u"pt 5 6 2 45 3",
          u"BL 7 8 部品 A", u"lc4", u"9 8 7 6"});
    ASSERT_EQ(jg.EntCircN, 1);
    EXPECT_EQ(jg.EntCirc[0].cx, 1);
    EXPECT_EQ(jg.EntCirc[0].cy, 2);
    EXPECT_EQ(jg.EntCirc[0].cr, 5);
    ASSERT_EQ(jg.EntArcN, 1);
    const TJwwEntArc &a = jg.EntArc[0];
    EXPECT_EQ(a.sa, 0);
    EXPECT_EQ(a.ea, 90);
    EXPECT_EQ(a.he, 0.5);
    EXPECT_EQ(a.ka, 30);
    ASSERT_EQ(jg.EntPntN, 1);
    EXPECT_EQ(jg.EntPnt[0].px, 5);
    EXPECT_EQ(jg.EntPnt[0].py, 6);
    EXPECT_EQ(jg.EntPnt[0].att.Col, 3);  // points take the point colour
    ASSERT_EQ(jg.EntMarkN, 1);
    const TJwwEntMark &m = jg.EntMark[0];
    EXPECT_EQ(m.bai, 2);
    EXPECT_EQ(m.ang, 45);
    EXPECT_EQ(m.cod, 3);
    EXPECT_EQ(m.att.Col, 3);
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(jg.EntBlk[0].px, 7);
    EXPECT_EQ(U8(jg.EntBlk[0].nam), "部品");  // the name is one token
    // The block comes before "lc4", so it takes the initial line colour 1.
    EXPECT_EQ(jg.EntBlk[0].att.Col, 1);
    ASSERT_EQ(jg.EntLineN, 1);
    EXPECT_EQ(jg.EntLine[0].att.Col, 4);
    EXPECT_EQ(jg.EntLine[0].x1, 9);
    EXPECT_EQ(jg.EntLine[0].y2, 6);
}

TEST_F(ExchangeFileTest, EntitiesCarryTheRunningAttributes) {
    // The "z" value fills Attr and the "hhp" value fills IPNo; both apply only to the next entity,
    // while the "l" values persist.
    Open({u"lg2", u"ly3", u"lc4", u"lt5", u"lw6", u"z2", u"hhp9", u"ci 0 0 1", u"ci 0 0 2"});
    ASSERT_EQ(jg.EntCircN, 2);
    const TJwwEntAttr &first = jg.EntCirc[0].att;
    EXPECT_EQ(first.LGrp, 2);
    EXPECT_EQ(first.Lay, 3);
    EXPECT_EQ(first.Col, 4);
    EXPECT_EQ(first.Ltp, 5);
    EXPECT_EQ(first.Wid, 6);
    EXPECT_EQ(first.Attr, 2);
    EXPECT_EQ(first.IPNo, 9);
    const TJwwEntAttr &second = jg.EntCirc[1].att;  // bits and point number are spent
    EXPECT_EQ(second.Col, 4);
    EXPECT_EQ(second.Attr, 0);
    EXPECT_EQ(second.IPNo, 0);
}

TEST_F(ExchangeFileTest, TextsTakeSizeAndColourFromTheirStyle) {
    // Each of the four "hc" lines gives one value per text style 1 to 10: width, height, spacing
    // and colour. "cn3" selects the third value of each: 3, 13, 0.3 and 23.
    Open({u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
          u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", u"hcc 21 22 23 24 25 26 27 28 29 30",
          u"lc5", u"cn3", u"cc4", u"ch 10 20 10 0 \"寸法 100", u"cn0 4.5 5.5 0.5 7",
          u"cn\"$ＭＳ 明朝", u"cv 1 2 3 4 two words", u"cn11", u"ck 1 2 3 4 \"x"});
    ASSERT_EQ(jg.EntTextN, 3);
    const TJwwEntText &t = jg.EntText[0];
    // "ch" is first in the key list checked below, so its number is 0.
    EXPECT_EQ(t.no, 0);
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 3);
    EXPECT_EQ(t.mh, 13);
    EXPECT_EQ(t.md, 0.3);
    EXPECT_EQ(t.att.Col, 23);  // never the line colour 5
    EXPECT_EQ(t.x1, 10);
    EXPECT_EQ(t.y1, 20);
    EXPECT_EQ(t.x2, 10);
    EXPECT_EQ(t.y2, 0);
    EXPECT_EQ(U8(t.fo), "<ＭＳ ゴシック>");
    EXPECT_EQ(U8(t.st), "寸法 100");

    // "cn0" with four numbers gives a text its own width, height, spacing and colour instead of a
    // style's.
    const TJwwEntText &free = jg.EntText[1];
    EXPECT_EQ(free.no, 1);
    EXPECT_EQ(free.cn, 0);
    EXPECT_EQ(free.mw, 4.5);
    EXPECT_EQ(free.mh, 5.5);
    EXPECT_EQ(free.md, 0.5);
    EXPECT_EQ(free.att.Col, 7);
    // The font line's text after the quote and "$" becomes the font of the texts that follow.
    EXPECT_EQ(U8(free.fo), "ＭＳ 明朝");
    EXPECT_EQ(U8(free.st), "two");  // without a quote only the first word is the text

    // "cn11" is out of the 1 to 10 range, so the text keeps the free size and colour that "cn0"
    // set earlier.
    EXPECT_EQ(jg.EntText[2].cn, 11);  // outside 1..10: the free size
    EXPECT_EQ(jg.EntText[2].mw, 4.5);
    EXPECT_EQ(jg.EntText[2].att.Col, 7);

    const std::u16string keys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                   u"cp", u"ct", u"ck", u"cz", u"c2"};
    TJGdata kinds;
    // Each key gets the same numbers and text, so only the key decides the text's number.
    for (const std::u16string &key : keys) kinds.ReadTempLine(key + u" 0 0 1 0 \"t");
    ASSERT_EQ(kinds.EntTextN, 10);
    for (int no = 0; no < 10; ++no) EXPECT_EQ(kinds.EntText[no].no, no) << U8(keys[no]);
}

TEST_F(ExchangeFileTest, PolylineBlocksNumberTheirLines) {
    Open({u"0 0 1 0", u"pl",       u"0 0 1 0", u"1 0 1 1", u"z1",
          u"1 1 0 1", u"ci 0 0 1", u"0 0 2 2", u"pl",      u"0 0 3 3",
          u"lc2",     u"0 0 4 4",  u"pl",      u"0 0 5 5", u"#",
          u"0 0 6 6", u"pl",       u"msg",     u"0 0 7 7", u"cs 0 0 1 0 \"7",
          u"0 0 8 8"});
    // "z1" keeps block 1 open, "ci" ends it, "lc2" ends block 2, and "#" ends block 3. Block 4
    // holds no line, because its line went into the dimension started by "msg".
    const std::vector<int> expected = {0, 1, 1, 1, 0, 2, 0, 3, 0, 0};
    std::vector<int> blocks;
    for (int i = 0; i < jg.EntLineN; ++i) blocks.push_back(jg.EntLine[i].CrvNo);
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(jg.EntLine[3].att.Attr, 1);
    jg.ReadTempLine(u"pl");  // the numbers count blocks, the fourth without lines included
    // The expected value is 5 because four blocks were opened before this one, including the empty
    // fourth.
    EXPECT_EQ(NextLineBlock(jg), 5);
}

TEST_F(ExchangeFileTest, DimensionIsAssembledFromThreeLines) {
    Open({u"lc2", u"msg", u"0 0 90 0", u"lc3", u"0 0 100 0", u"cn0 2 2.5 0 6", u"z1",
          u"cs 50 2 10 0 \"100", u"0 5 5 5"});
    ASSERT_EQ(jg.EntDimN, 1);
    EXPECT_EQ(jg.EntLineN, 1);  // only the line after the dimension
    EXPECT_EQ(OrderList(jg), (std::vector<std::pair<int, int>>{{7, 0}, {1, 0}}));
    const TJwwEntDim &d = jg.EntDim[0];
    // The dimension's colour is the one current when "cs" is read, 3, not the 2 current at "msg".
    EXPECT_EQ(d.att.Col, 3);
    EXPECT_EQ(d.att.Attr, 1);
    EXPECT_EQ(d.lin.x1, 0);
    EXPECT_EQ(d.lin.x2, 100);  // a later four-number line replaces the earlier one
    EXPECT_EQ(d.lin.att.Col, 3);
    EXPECT_EQ(d.lin.att.Attr, 0);
    EXPECT_EQ(d.lin.CrvNo, 0);
    // "cs" is third in the key order, so its text number is 2.
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.x1, 50);
    EXPECT_EQ(d.txt.mh, 2.5);
    EXPECT_EQ(d.txt.att.Col, 6);
    EXPECT_EQ(d.txt.att.Attr, 1);
    EXPECT_EQ(d.txt.st, u"100");
    ASSERT_EQ(jg.EntLineN, 1);             // the dimension ended: the next line is stored as a line
    EXPECT_EQ(jg.EntLine[0].att.Attr, 0);  // and the bits were spent on it
}

TEST_F(ExchangeFileTest, DimensionEndsAtOtherRecords) {
    struct Case {
        std::vector<std::u16string> lines;
        std::vector<int> kinds;
    };
    // Each case lists its lines and the kinds stored. A plain text, "#" or "pl" ends a pending
    // dimension, and the line held for it is then not stored; attribute lines do not end it.
    const Case cases[] = {
        {{u"msg", u"0 0 1 0", u"ch 0 0 1 0 \"a", u"0 0 2 0"}, {4, 1}},
        {{u"msg", u"0 0 1 0", u"#", u"cs 0 0 1 0 \"a"}, {4}},
        {{u"msg", u"pl", u"0 0 1 0", u"cs 0 0 1 0 \"a"}, {1, 4}},
        {{u"cs 0 0 10 0 \"A"}, {4}},
        {{u"msg", u"lc3", u"0 0 1 0", u"cs 0 0 1 0 \"a"}, {7}},  // attributes keep it open
        {{u"msg", u"cs 0 0 1 0 \"a"}, {7}},                      // the line from the initial values
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case &c = cases[i];
        TJGdata fresh;
        for (const std::u16string &line : c.lines) fresh.ReadTempLine(line);
        std::vector<int> kinds;
        for (int i = 0; i < fresh.EntN; ++i) kinds.push_back(fresh.EntNo[i].yn);
        EXPECT_EQ(kinds, c.kinds);
    }
    TJGdata initial;
    initial.ReadTempLine(u"msg");
    initial.ReadTempLine(u"cs 0 0 1 0 \"a");
    ASSERT_EQ(initial.EntDimN, 1);
    // With no four-number line after "msg", the dimension's line comes from the initial values: x2
    // is 1 and the colour is 1.
    EXPECT_EQ(initial.EntDim[0].lin.x2, 1);
    EXPECT_EQ(initial.EntDim[0].lin.att.Col, 1);
}

TEST_F(ExchangeFileTest, SolidsDropCoincidentCorners) {
    struct Case {
        std::u16string line;
        int kind;                    // 9, 10 or 11
        std::vector<double> coords;  // the kept corners, x and y in turn
    };
    // A corner equal to any earlier corner, adjacent or not, is dropped, and the rest keep their
    // order. Two corners left give kind 9, three give 10, and four give 11. A difference of
    // exactly 1e-12 still counts as the same corner, while 1e-11 does not; numbers after the
    // eighth are ignored.
    const Case cases[] = {
        {u"sl 1 2 3 4", 9, {1, 2, 3, 4}},
        {u"sl 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 5 5 6 6", 10, {0, 0, 5, 5, 6, 6}},
        {u"sl 0 0 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 5 5 5 5 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 10 0 10 10 10 10", 10, {0, 0, 10, 0, 10, 10}},
        {u"sl 0 0 10 0 10 10 0 0", 10, {0, 0, 10, 0, 10, 10}},
        {u"sl 0 0 10 0 0 0 10 10", 10, {0, 0, 10, 0, 10, 10}},
        {u"sl 0 0 0 0 10 0 10 10", 10, {0, 0, 10, 0, 10, 10}},
        {u"sl 0 0 10 0 10 10 0 10", 11, {0, 0, 10, 0, 10, 10, 0, 10}},
        {u"sl 0 0 1e-13 -1e-13 5 5", 9, {0, 0, 5, 5}},  // within 1e-12: the same corner
        {u"sl 0 0 1e-12 0 5 5", 9, {0, 0, 5, 5}},
        {u"sl 0 0 1e-11 0 5 5", 10, {0, 0, 1e-11, 0, 5, 5}},
        {u"sl 0 0 10 0 10 10 0 10 99", 11, {0, 0, 10, 0, 10, 10, 0, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.line));
        TJGdata fresh;
        // "lc10" with a value sets the solid's own Color, while "lc6" sets the line colour that
        // goes into att.
        fresh.ReadTempLine(u"lc10 4210752");
        fresh.ReadTempLine(u"lc6");
        fresh.ReadTempLine(c.line);
        ASSERT_EQ(fresh.EntN, 1);
        ASSERT_EQ(fresh.EntNo[0].yn, c.kind);
        std::vector<double> coords;
        int color = 0, col = 0;
        if (c.kind == 9) {
            const TJwwEntSld2 &s = fresh.EntSld2[0];
            coords = {s.x1, s.y1, s.x2, s.y2};
            color = s.Color, col = s.att.Col;
        } else if (c.kind == 10) {
            const TJwwEntSld3 &s = fresh.EntSld3[0];
            coords = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
            color = s.Color, col = s.att.Col;
        } else {
            const TJwwEntSld4 &s = fresh.EntSld4[0];
            coords = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
            color = s.Color, col = s.att.Col;
        }
        EXPECT_EQ(coords, c.coords);
        EXPECT_EQ(color, 4210752);  // the last "lc10" value
        EXPECT_EQ(col, 6);          // the line colour stays in att
    }
}

TEST_F(ExchangeFileTest, ArcSolidsGoToTheirStores) {
    // The eighth number is fl for "sc" and "se" and ri for "so" and "sg"; with no "lc10" line,
    // Color stays 0.
    Open({u"sc 1 2 3 4 5 6 7 100", u"se 1 2 3 4 5 6 7 -1", u"so 1 2 3 4 5 6 7 0.5",
          u"sg 8 9 10 11 12 13 14 1.5"});
    ASSERT_EQ(jg.EntSldCN, 1);
    ASSERT_EQ(jg.EntSldEN, 1);
    ASSERT_EQ(jg.EntSldON, 1);
    ASSERT_EQ(jg.EntSldGN, 1);
    const TJwwEntSldC &c = jg.EntSldC[0];
    EXPECT_EQ(c.cx, 1);
    EXPECT_EQ(c.cy, 2);
    EXPECT_EQ(c.cr, 3);
    EXPECT_EQ(c.he, 4);
    EXPECT_EQ(c.ka, 5);
    EXPECT_EQ(c.sa, 6);
    EXPECT_EQ(c.da, 7);
    EXPECT_EQ(c.fl, 100);
    EXPECT_EQ(c.Color, 0);
    EXPECT_EQ(jg.EntSldE[0].fl, -1);
    EXPECT_EQ(jg.EntSldO[0].ri, 0.5);
    const TJwwEntSldD &g = jg.EntSldG[0];
    EXPECT_EQ(g.cx, 8);
    EXPECT_EQ(g.da, 14);
    EXPECT_EQ(g.ri, 1.5);
}
