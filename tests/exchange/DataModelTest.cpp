// The data model: initial values, their restoration, and the lookups on colours and line
// types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "exchange/JwwGaibu.h"
#include "exchange/NextEntity.h"
#include "support/TestUtil.h"

using testing::ElementsAre;

namespace {

// Checks every field that DataInit is expected to restore. It also fills a record of nines through
// SetEntAttr, to show that all seven fields are overwritten with the running attributes.
void ExpectInitialValues(const TJGdata &jg) {
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(jg.Jikukaku, 0);
    EXPECT_EQ(jg.ZumenFile, u"");
    for (double s : jg.LGrpScale) EXPECT_EQ(s, 1);
    EXPECT_EQ(jg.ZumenXsize, 1189);
    EXPECT_EQ(jg.ZumenYsize, 841);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(jg.Mojisyu[k].mw, 3);
        EXPECT_EQ(jg.Mojisyu[k].mh, 3);
        EXPECT_EQ(jg.Mojisyu[k].md, 0);
        EXPECT_EQ(jg.Mojisyu[k].mc, 2);
    }
    EXPECT_FALSE(jg.Zusun);
    EXPECT_EQ(jg.AreaX2, 0);
    EXPECT_EQ(jg.CurLGrp, 0);
    EXPECT_EQ(jg.CurLay, 0);
    EXPECT_EQ(jg.CurCol, 1);
    EXPECT_EQ(jg.CurLtp, 1);
    EXPECT_EQ(jg.CurWid, 0);
    EXPECT_EQ(jg.CurMjs, 1);
    EXPECT_EQ(jg.CurMjsW, 2);
    EXPECT_EQ(jg.CurMjsH, 2);
    EXPECT_EQ(jg.CurMjsD, 0);
    EXPECT_EQ(jg.CurMjsC, 1);
    EXPECT_EQ(jg.CurFont, u"");
    // The tables have fixed sizes (100 points, 16 groups, 256 layers), so ASSERT stops the test
    // before the loops below run over the wrong count.
    ASSERT_EQ(jg.IPoints.size(), 100u);
    for (const TJwwIndPoint &p : jg.IPoints) EXPECT_FALSE(p.flg || p.x || p.y || p.sta);
    EXPECT_EQ(jg.IPointN, 0);
    EXPECT_FALSE(jg.WidF);
    ASSERT_EQ(jg.LGrpStat.size(), 16u);
    ASSERT_EQ(jg.LGrpName.size(), 16u);
    ASSERT_EQ(jg.LayStat.size(), 256u);
    ASSERT_EQ(jg.LayName.size(), 256u);
    for (int s : jg.LayStat) EXPECT_EQ(s, 0);
    for (const auto &name : jg.LayName) EXPECT_EQ(name, u"");

    const TJwwEntLine &sun = jg.EntSunLine;
    EXPECT_EQ(sun.att.IPNo + sun.att.LGrp + sun.att.Lay + sun.att.Wid + sun.att.Attr, 0);
    EXPECT_EQ(sun.att.Col, 1);
    EXPECT_EQ(sun.att.Ltp, 1);
    EXPECT_EQ(sun.CrvNo, 0);
    EXPECT_EQ(sun.x1, 0);
    EXPECT_EQ(sun.y1, 0);
    EXPECT_EQ(sun.x2, 1);
    EXPECT_EQ(sun.y2, 0);

    // The store counts, the command-buffer and line counts, and the two current colours all start
    // at 0.
    const int counts[] = {jg.EntN,     jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN,
                          jg.EntPntN,  jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N,
                          jg.EntSld3N, jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON,
                          jg.EntSldGN, jg.t_MemN,   jg.t_PLineN, jg.aCol,     jg.aSCol};
    for (int c : counts) EXPECT_EQ(c, 0);

    TJwwEntAttr at{9, 9, 9, 9, 9, 9, 9};
    jg.SetEntAttr(at);
    EXPECT_EQ(at.IPNo, 0);
    EXPECT_EQ(at.LGrp, 0);
    EXPECT_EQ(at.Lay, 0);
    EXPECT_EQ(at.Col, 1);
    EXPECT_EQ(at.Ltp, 1);
    EXPECT_EQ(at.Wid, 0);
    EXPECT_EQ(at.Attr, 0);
}

// The running state, seen through what it does: the entities read next, the first attribute
// lines (each gives the host's current value) and the commands the writer forces. The checks
// use up an object's state, so `prepare` brings a fresh object into the state under test for
// each half.
void ExpectInitialRunningState(const std::function<void(TJGdata &)> &prepare) {
    TJGdata reader;
    prepare(reader);
    // A text read from the fresh state takes style 1, cc 0 and the bracketed gothic font as the
    // initial running values.
    const TJwwEntText styled = NextText(reader);
    EXPECT_EQ(styled.cn, 1);
    EXPECT_EQ(styled.cc, 0);
    EXPECT_EQ(U8(styled.fo), "<ＭＳ ゴシック>");
    EXPECT_EQ(NextPointColour(reader), 1);
    EXPECT_EQ(NextSolidColour(reader), 0);
    EXPECT_EQ(NextLineBlock(reader), 0);                  // in no block
    EXPECT_FALSE(NextCsTextCompletesADimension(reader));  // in no dimension
    // The "pl" line starts a block, and the next line entity is read as belonging to block 1.
    reader.ReadTempLine(u"pl");
    EXPECT_EQ(NextLineBlock(reader), 1);  // block numbers start again
    // Each attribute line sets the host's current value, which the Cur fields then show. "cn0"
    // switches to the free size.
    for (const char16_t *line : {u"lg5", u"ly6", u"lc7", u"lt8", u"lw9", u"cn0"}) {
        reader.ReadTempLine(line);
    }
    EXPECT_EQ(reader.CurLGrp, 5);
    EXPECT_EQ(reader.CurLay, 6);
    EXPECT_EQ(reader.CurCol, 7);
    EXPECT_EQ(reader.CurLtp, 8);
    EXPECT_EQ(reader.CurWid, 9);
    EXPECT_EQ(reader.CurMjs, 0);
    // With no sizes on "cn0", the text takes the initial free size of 2, 2, 0 and colour 1.
    const TJwwEntText free = NextText(reader);  // "cn0" without values: the free size in force
    EXPECT_EQ(free.mw, 2);
    EXPECT_EQ(free.mh, 2);
    EXPECT_EQ(free.md, 0);
    EXPECT_EQ(free.att.Col, 1);

    TJGdata writer;
    prepare(writer);
    // WidF is set before the setters run, and "lw0" is among the expected lines.
    writer.WidF = true;
    writer.S_LGrp(0);
    writer.S_Lay(0);
    writer.S_Col(1, 0);
    writer.S_Ltp(1, 0);
    writer.S_Wid(0);
    writer.S_Mjs(1, 0, 0, 0, 0, 0);
    writer.S_Mbs(0);
    writer.S_Font(u"<ＭＳ ゴシック>");
    writer.S_PCol(1, 0);
    // Each setter is fed the initial value, and the expected lines require every one to write its
    // command, in the order called.
    EXPECT_THAT(BufferLines(writer), ElementsAre("lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0",
                                                 "cn\"$<ＭＳ ゴシック>", "pn1"));
}

}  // namespace

TEST(DataModel, FreshObjectHoldsTheInitialValues) {
    TJGdata jg;
    ExpectInitialValues(jg);
    // RGB is checked only on a fresh object, because DataInit leaves it as read (see the next
    // test).
    for (int v : jg.RGB) EXPECT_EQ(v, 0);
    ExpectInitialRunningState([](TJGdata &) {});
}

TEST(DataModel, DataInitRestoresEverythingButRgb) {
    const auto readAndWrite = [](TJGdata &jg) {
        // These lines change nearly every part of the state: header values, the line and layer
        // groups, attributes, text style, font, points, a block and an entity. SendMem then leaves
        // a line in the command buffer, so DataInit has everything to undo.
        for (const char16_t *line : {u"hk 30",
                                     u"hzs 1 2",
                                     u"hcw 9 9 9 9 9 9 9 9 9 9",
                                     u"hrgb 1 2 3 4 5 6 7 8",
                                     u"lgA 1",
                                     u"lyn x",
                                     u"lc10 5",
                                     u"lt3",
                                     u"lw2",
                                     u"pn4",
                                     u"cn0 4 4 4 4",
                                     u"cn\"$f",
                                     u"cc3",
                                     u"hp2 1 1",
                                     u"pl",
                                     u"0 0 1 1",
                                     u"msg",
                                     u"0 0 2 2",
                                     u"ci 0 0 1",
                                     u"z1",
                                     u"hhp3"}) {
            jg.ReadTempLine(line);
        }
        jg.SendMem(u"x");
    };
    TJGdata jg;
    readAndWrite(jg);
    jg.DataInit();
    ExpectInitialValues(jg);
    EXPECT_EQ(jg.RGB[0], 1);
    EXPECT_EQ(jg.RGB[7], 8);
    // The same dirty-then-reset preparation runs for both the reader half and the writer half,
    // since each half uses up its object.
    ExpectInitialRunningState([&readAndWrite](TJGdata &fresh) {
        readAndWrite(fresh);
        fresh.DataInit();
    });
}

TEST(DataModel, ColourAndLineTypeItems) {
    TJGdata jg;
    jg.CurCol = 7;
    jg.CurLtp = 5;
    struct Case {
        int item, colour, ltype;
    };
    // Items 0 or below give the current colour and line type. Items 1 to 9 give themselves. Items
    // 10 to 18 give colour item + 91 and line type item + 1 (11 gives 102 and 12). Item 19 breaks
    // this pattern for line types, giving 31 and then 32 for 20.
    const Case cases[] = {{-3, 7, 5},    {0, 7, 5},     {1, 1, 1},     {9, 9, 9},    {10, 101, 11},
                          {11, 102, 12}, {18, 109, 19}, {19, 110, 31}, {20, 111, 32}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(jg.GetColorItems(c.item), c.colour);
        EXPECT_EQ(jg.GetLtypeItems(c.item), c.ltype);
    }
}

TEST(DataModel, ColourDisplayValues) {
    struct Case {
        int col, r, g, b;
    };
    // Each display value is packed as r + g*256 + b*65536; colour 1, for example, is 192*256 +
    // 192*65536. Numbers outside the known colours (0, 10, 100, 117, -1) give 0, the same as
    // black.
    const Case cases[] = {{1, 0, 192, 192},     {2, 0, 0, 0},        {8, 255, 0, 128},
                          {9, 255, 128, 255},   {101, 0, 0, 0},      {102, 255, 0, 0},
                          {108, 0, 0, 0},       {110, 192, 128, 64}, {114, 128, 64, 255},
                          {116, 128, 128, 128}, {0, 0, 0, 0},        {10, 0, 0, 0},
                          {100, 0, 0, 0},       {117, 0, 0, 0},      {-1, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(TJGdata::GetColorDisp(c.col), c.r + c.g * 256 + c.b * 65536);
    }
}
