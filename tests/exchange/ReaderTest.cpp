// Reading header, attribute and state records, and the order of the dispatch rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/NextEntity.h"
#include "exchange/ReaderFixture.h"

// Arrays are checked at their first and last filled slots and one beyond: sixteen hs values fill
// LGrpScale[0..15], the ten hcw, hch, hcd and hcc values fill Mojisyu[1..10], and eight hrgb
// values leave RGB[8] at 0.
TEST_F(ExchangeFileTest, HeaderRecordsSetTheDrawingState) {
    // The file= line keeps its blanks because the tokenizer makes everything from the first "="
    // one token; ZumenFile receives it without the key.
    ASSERT_TRUE(Open({
        u"file=C:\\My Drawings\\plan.jww",
        u"hk 30",
        u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 100",
        u"hzs 420 297",
        u"hcw 1 2 3 4 5 6 7 8 9 10",
        u"hch 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5",
        u"hcd 0 0 0 0 0 0 0 0 0 0.25",
        u"hcc 1 2 3 4 5 6 7 8 9 $A",
        u"bz",
        u"hn -10 -20 30.5 40",
        u"hrgb 1 2 3 4 5 6 7 8",
    }));
    EXPECT_TRUE(jg.MojiCode);
    EXPECT_EQ(U8(jg.ZumenFile), "C:\\My Drawings\\plan.jww");
    EXPECT_EQ(jg.Jikukaku, 30);
    EXPECT_EQ(jg.LGrpScale[0], 1);
    EXPECT_EQ(jg.LGrpScale[14], 15);
    EXPECT_EQ(jg.LGrpScale[15], 100);
    EXPECT_EQ(jg.ZumenXsize, 420);
    EXPECT_EQ(jg.ZumenYsize, 297);
    // Mojisyu is filled from index 1, so the tenth value of each of these records lands in
    // Mojisyu[10].
    EXPECT_EQ(jg.Mojisyu[1].mw, 1);
    EXPECT_EQ(jg.Mojisyu[10].mw, 10);
    EXPECT_EQ(jg.Mojisyu[10].mh, 10.5);
    EXPECT_EQ(jg.Mojisyu[9].md, 0);
    EXPECT_EQ(jg.Mojisyu[10].md, 0.25);
    EXPECT_EQ(jg.Mojisyu[9].mc, 9);
    EXPECT_EQ(jg.Mojisyu[10].mc, 10);  // integers read "$" as a hexadecimal prefix
    EXPECT_TRUE(jg.Zusun);
    EXPECT_EQ(jg.AreaX1, -10);
    EXPECT_EQ(jg.AreaY1, -20);
    EXPECT_EQ(jg.AreaX2, 30.5);
    EXPECT_EQ(jg.AreaY2, 40);
    EXPECT_EQ(jg.RGB[0], 1);
    EXPECT_EQ(jg.RGB[7], 8);
    EXPECT_EQ(jg.RGB[8], 0);
    EXPECT_EQ(jg.EntN, 0);
}

// A key that matches with the wrong count lets the later rows try; the last row takes any
// four tokens as a line whose first coordinate is the key read as a number, 0.
TEST_F(ExchangeFileTest, CountConditionsLetLaterRowsTry) {
    // Each case is read alone into a fresh object; kinds lists EntNo[i].yn of what was stored, in
    // stored order.
    struct Case {
        std::u16string line;
        std::vector<int> kinds;  // order-list kinds stored
        double angle;            // Jikukaku afterwards
    };
    // Counts include the key and any trailing empty token: "ci 0 0 5" is four tokens and stores a
    // circle (kind 2), "ci 0 0 5 " is five and no row takes it, and a four-token line its own row
    // rejects, such as "pt 1 2 3", becomes a line (kind 1).
    const Case cases[] = {
        {u"hk", {}, 0},
        {u"hk 30 ", {}, 30},   // n = 3 still sets the angle
        {u"hk 1e400", {}, 0},  // too large for a Double: 0
        {u"hk 30mm", {}, 0},
        {u"HK 30", {}, 0},  // keys are case-sensitive
        {u"hkx 30", {}, 0},
        {u"hs 1 2 3", {1}, 0},
        {u"hzs 5", {}, 0},
        {u"hcw 1 2 3", {1}, 0},
        {u"hrgb 1 2 3", {1}, 0},
        {u"hn 1 2 3", {1}, 0},
        {u"ci 0 0 5", {2}, 0},
        {u"ci 0 0 5 ", {}, 0},
        {u"ci 0 0 5 0 90", {}, 0},
        {u"ci 0 0 5 0 90 1 0", {3}, 0},
        {u"pt 1 2", {5}, 0},
        {u"pt 1 2 3", {1}, 0},
        {u"pt 1 2 3 4", {}, 0},
        {u"pt 1 2 3 4 5", {6}, 0},
        {u"ch 1 2 3", {1}, 0},
        {u"ch 1 2 3 4", {}, 0},
        {u"BL 1 2", {}, 0},
        {u"BL 1 2 3", {8}, 0},
        {u"bl 1 2 3", {1}, 0},
        {u"sl 1 2 3", {1}, 0},
        {u"sl 1 2 3 4 5", {}, 0},
        {u"sl 1 2 3 4 5 6 7", {}, 0},
        {u"sc 1 2 3 4 5 6 7", {}, 0},
        {u"hp1 1", {}, 0},
        {u"1 2 3", {}, 0},
        {u"1 2 3 4 5", {}, 0},
        {u"unknown record", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.line));
        TJGdata fresh;
        fresh.ReadTempLine(c.line);
        std::vector<int> kinds;
        for (int i = 0; i < fresh.EntN; ++i) kinds.push_back(fresh.EntNo[i].yn);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(fresh.Jikukaku, c.angle);
    }
    // Read again to see where the four tokens went: "hs" read as a number is x1, 0, and 1, 2, 3
    // are y1, x2 and y2.
    Open({u"hs 1 2 3"});
    ASSERT_EQ(jg.EntLineN, 1);
    EXPECT_EQ(jg.EntLine[0].x1, 0);
    EXPECT_EQ(jg.EntLine[0].y1, 1);
    EXPECT_EQ(jg.EntLine[0].x2, 2);
    EXPECT_EQ(jg.EntLine[0].y2, 3);
    EXPECT_EQ(jg.LGrpScale[0], 1);
}

TEST_F(ExchangeFileTest, LayerRecordsSetGroupLayerStatusAndNames) {
    Open({u"lgA 2", u"lyF 1", u"lyn 壁 外周", u"lgn設備  配管", u"lg3", u"ly2 4", u"lyn"});
    // Digits are hexadecimal, so "lgA" is group 10 and "lyF" layer 15; CurLGrp and CurLay keep
    // these first values while the next entity takes the last ones, 3 and 2.
    EXPECT_EQ(jg.CurLGrp, 10);
    EXPECT_EQ(jg.CurLay, 15);
    EXPECT_EQ(jg.LGrpStat[10], 2);
    // A layer's status sits at group * 16 + layer, here 10 * 16 + 15 = 175.
    EXPECT_EQ(jg.LayStat[175], 1);
    // A name is the key token after its three letters, then each later token after one blank: "lyn
    // 壁 外周" gives " 壁 外周", and "lgn設備  配管" gives "設備 配管".
    EXPECT_EQ(U8(jg.LayName[175]), " 壁 外周");
    EXPECT_EQ(U8(jg.LGrpName[10]), "設備 配管");
    EXPECT_EQ(jg.LGrpStat[3], 0);  // no status value: unchanged
    EXPECT_EQ(jg.LayStat[3 * 16 + 2], 4);
    EXPECT_EQ(jg.LayName[3 * 16 + 2], u"");
    const TJwwEntAttr next = NextEntityAttr(jg);
    EXPECT_EQ(next.LGrp, 3);
    EXPECT_EQ(next.Lay, 2);

    struct Case {
        std::u16string line;
        int group;
    };
    // Only the character after "lg" counts: a hexadecimal digit in either case gives its value,
    // anything else or nothing gives 0.
    const Case digits[] = {{u"lgZ", 0}, {u"lga", 10}, {u"lg", 0}, {u"lg-", 0}, {u"lgF9", 15}};
    for (const Case &c : digits) {
        SCOPED_TRACE(U8(c.line));
        TJGdata first;
        first.ReadTempLine(c.line);
        EXPECT_EQ(first.CurLGrp, c.group);
        TJGdata later;  // after another group: the digit replaces it, 0 included
        later.ReadTempLine(u"lg7");
        later.ReadTempLine(c.line);
        EXPECT_EQ(NextEntityAttr(later).LGrp, c.group);
    }
}

TEST_F(ExchangeFileTest, FirstAttributeLineOfAKindGivesTheCurrentValue) {
    Open({u"lc5", u"lc3", u"lt2", u"lt12", u"lw3", u"lw1", u"pn4", u"pn6"});
    // The Cur values hold the first lc, lt and lw lines, 5, 2 and 3; the next entity takes the
    // last ones, 3, 12 and 1.
    EXPECT_EQ(jg.CurCol, 5);
    EXPECT_EQ(jg.CurLtp, 2);
    EXPECT_EQ(jg.CurWid, 3);
    EXPECT_TRUE(jg.WidF);
    const TJwwEntAttr next = NextEntityAttr(jg);  // entities take the last line of each kind
    EXPECT_EQ(next.Col, 3);
    EXPECT_EQ(next.Ltp, 12);
    EXPECT_EQ(next.Wid, 1);
    EXPECT_EQ(NextPointColour(jg), 6);
    EXPECT_EQ(NextSolidColour(jg), 0);  // only colour 10 carries a solid colour
    jg.ReadTempLine(u"lg4");            // lines of other kinds left the group's first line
    EXPECT_EQ(jg.CurLGrp, 4);

    TJGdata solid;
    // Colour 10 followed by a value sets the solid colour as well.
    solid.ReadTempLine(u"lc10 255");
    EXPECT_EQ(NextEntityAttr(solid).Col, 10);
    EXPECT_EQ(NextSolidColour(solid), 255);
    solid.ReadTempLine(u"lc10");  // no value: the solid colour stays
    // The value after colour 2 is ignored, so 77 does not replace 255.
    solid.ReadTempLine(u"lc2 77");
    EXPECT_EQ(NextSolidColour(solid), 255);
}

TEST_F(ExchangeFileTest, TextStyleAndFont) {
    // Once its quote is dropped the font line is one token, "cn$" and the name; the first such
    // line gives CurFont, the last the next text's font.
    Open({u"cn0 4.5 4.5 0.5 3", u"cn3", u"cn0 7", u"cn\"$ＭＳ 明朝", u"cn\"$ＭＳ ゴシック"});
    EXPECT_EQ(jg.CurMjs, 0);
    EXPECT_EQ(jg.CurMjsW, 4.5);
    EXPECT_EQ(jg.CurMjsH, 4.5);
    EXPECT_EQ(jg.CurMjsD, 0.5);
    EXPECT_EQ(jg.CurMjsC, 3);
    EXPECT_EQ(U8(jg.CurFont), "ＭＳ 明朝");
    const TJwwEntText next = NextText(jg);
    // Style 0 comes from "cn0 7", the last style line, even though its size was not taken.
    EXPECT_EQ(next.cn, 0);
    EXPECT_EQ(next.mw, 4.5);  // "cn0 7" has too few values to change the size
    EXPECT_EQ(next.mh, 4.5);
    EXPECT_EQ(next.md, 0.5);
    EXPECT_EQ(next.att.Col, 3);
    EXPECT_EQ(U8(next.fo), "ＭＳ ゴシック");

    TJGdata shortStyle;
    shortStyle.ReadTempLine(u"cn0 4.5");
    EXPECT_EQ(shortStyle.CurMjs, 0);
    // Two values are too few for a size, so the width keeps 2, the value of a fresh object.
    EXPECT_EQ(shortStyle.CurMjsW, 2);
    EXPECT_EQ(NextText(shortStyle).mw, 2);
}

// Only the character after "cc" is read: 0 to 8 give themselves, 9 or a non-digit gives 0, so
// "cc12" gives 1.
TEST_F(ExchangeFileTest, TextCodeTakesOneDigitUpToEight) {
    struct Case {
        std::u16string line;
        int code;
    };
    const Case cases[] = {{u"cc12", 1}, {u"cc9", 0}, {u"cc8", 8},  {u"cc", 0},
                          {u"cc-1", 0}, {u"ccx", 0}, {u"cc3 5", 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.line));
        TJGdata fresh;
        fresh.ReadTempLine(u"cc5");  // every line replaces the code, with 0 included
        fresh.ReadTempLine(c.line);
        EXPECT_EQ(NextText(fresh).cc, c.code);
    }
}

// Each zN line adds bit N - 1 once: z1 and z3 give 1 + 4 = 5, z2, z4 and z5 give 2 + 8 + 16 = 26,
// and z3 twice stays 4.
TEST_F(ExchangeFileTest, AttributeBitsAddUp) {
    struct Case {
        std::vector<std::u16string> lines;
        int bits;
    };
    const Case cases[] = {{{u"z3", u"z3"}, 4},
                          {{u"z1", u"z3"}, 5},
                          {{u"z2", u"z4", u"z5"}, 26},
                          {{u"z6", u"z"}, 0},
                          {{u"z1 x"}, 1}};
    for (const Case &c : cases) {
        TJGdata fresh;
        for (const std::u16string &line : c.lines) fresh.ReadTempLine(line);
        EXPECT_EQ(NextEntityAttr(fresh).Attr, c.bits) << U8(c.lines[0]);
    }
}

TEST_F(ExchangeFileTest, IndicatedPoints) {
    // A suffix after the number sets sta ("-" 1, "ci" 3, "ch" 4, none 0); the numbers 0 and 100
    // and a non-digit are not stored, and the later hp2 overwrites the first one.
    Open({u"hp2ln 10 20", u"hp1- 5 5", u"hp3ci 1 2", u"hp4ch 3 4", u"hp5 -1.5 2.5", u"hp100 1 1",
          u"hp0 1 1", u"hpx 1 1", u"hp99 7 8", u"hp2 11 21"});
    struct Case {
        int m;
        double x, y;
        int sta;
    };
    const Case cases[] = {{1, 5, 5, 1}, {2, 11, 21, 0},    {3, 1, 2, 3},
                          {4, 3, 4, 4}, {5, -1.5, 2.5, 0}, {99, 7, 8, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.m);
        EXPECT_TRUE(jg.IPoints[c.m].flg);
        EXPECT_EQ(jg.IPoints[c.m].x, c.x);
        EXPECT_EQ(jg.IPoints[c.m].y, c.y);
        EXPECT_EQ(jg.IPoints[c.m].sta, c.sta);
    }
    EXPECT_FALSE(jg.IPoints[0].flg);
    EXPECT_FALSE(jg.IPoints[6].flg);
    EXPECT_EQ(jg.IPointN, 7);  // the repeated number 2 counts twice
    EXPECT_EQ(jg.EntN, 0);
}

// The digits after "hhp" give the point number, any suffix is ignored, and no digits give 0.
TEST_F(ExchangeFileTest, NextPointNumberAppliesToOneEntity) {
    struct Case {
        std::u16string line;
        int number;
    };
    const Case cases[] = {{u"hhp3ci", 3}, {u"hhp12", 12}, {u"hhp7ln", 7},
                          {u"hhp8ch", 8}, {u"hhpx", 0},   {u"hhp", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.line));
        TJGdata fresh;
        fresh.ReadTempLine(c.line);
        EXPECT_EQ(NextEntityAttr(fresh).IPNo, c.number);
    }
    // The hhp number and the z bits apply to the next entity only: the first line gets IPNo 4 and
    // Attr 1 + 4 = 5, the second neither.
    Open({u"hhp4", u"z1", u"z3", u"0 0 1 1", u"2 2 3 3"});
    ASSERT_EQ(jg.EntLineN, 2);
    EXPECT_EQ(jg.EntLine[0].att.IPNo, 4);
    EXPECT_EQ(jg.EntLine[0].att.Attr, 5);
    EXPECT_EQ(jg.EntLine[1].att.IPNo, 0);
    EXPECT_EQ(jg.EntLine[1].att.Attr, 0);
}

TEST_F(ExchangeFileTest, EncodingDecidesMojiCode) {
    // Without a byte-order mark the file is code page 932; "壁" is 0x95 0xC7 there.
    ASSERT_TRUE(OpenBytes("lgn\x95\xC7\r\n"));
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(U8(jg.LGrpName[0]), "壁");

    TJGdata utf16;
    const std::string path = dir.File("utf16.txt");
    // The length 10 is passed because the text holds zero bytes, which would end a C string early;
    // "\0003" is a zero byte followed by "3".
    WriteBytes(path, std::string("\xFF\xFEh\0k\0 \0003\0", 10));
    ASSERT_TRUE(utf16.OpenTempFile(U16(path)));
    EXPECT_FALSE(utf16.MojiCode);
    EXPECT_EQ(utf16.Jikukaku, 3);
}

// A failed open clears MojiCode and nothing else: Jikukaku keeps the 30 read before.
TEST_F(ExchangeFileTest, MissingFileKeepsTheInitialValues) {
    jg.ReadTempLine(u"hk 30");
    jg.MojiCode = true;
    EXPECT_FALSE(jg.OpenTempFile(dir.File16("absent.txt")));
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(jg.Jikukaku, 30);  // nothing read, nothing reset beyond MojiCode

    TJGdata folder;
    // A folder and an empty path fail the same way, and ZumenXsize keeps 1189, the value of a
    // fresh object.
    EXPECT_FALSE(folder.OpenTempFile(U16(dir.Path())));
    EXPECT_FALSE(folder.OpenTempFile(u""));
    EXPECT_EQ(folder.ZumenXsize, 1189);
    EXPECT_FALSE(folder.MojiCode);
}
