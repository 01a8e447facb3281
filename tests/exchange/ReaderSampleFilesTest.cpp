// A host-like exchange file in both encodings the host writes: code page 932 without a mark
// and UTF-8 with a mark. Both must give the same data, Japanese texts included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuDump.h"
#include "support/TestUtil.h"

namespace {

// CUMDIM_TEST_DATA is a directory given at build time; the sample files are read from it.
std::u16string Sample(const char *name) {
    return U16(std::string(CUMDIM_TEST_DATA "/") + name);
}

// Holds the expectations shared by both encodings, so a decoding difference shows up as a failed
// field.
void ExpectSampleContent(const TJGdata &jg) {
    EXPECT_EQ(U8(jg.ZumenFile), "C:\\JWW\\図面\\2F 平面図.jww");
    EXPECT_EQ(jg.LGrpScale[0], 100);
    EXPECT_EQ(jg.LGrpScale[2], 50);
    EXPECT_EQ(jg.LGrpScale[15], 20);
    EXPECT_EQ(jg.ZumenXsize, 594);
    EXPECT_EQ(jg.Mojisyu[10].mw, 10);
    EXPECT_EQ(jg.Mojisyu[6].md, 0.5);
    EXPECT_EQ(jg.Mojisyu[10].mc, 5);
    EXPECT_EQ(jg.AreaY2, 14500.25);
    EXPECT_EQ(jg.RGB[5], 192);
    EXPECT_EQ(jg.RGB[10], 255);
    EXPECT_TRUE(jg.Zusun);
    EXPECT_EQ(jg.CurLGrp, 1);
    EXPECT_EQ(jg.CurLay, 3);
    EXPECT_EQ(jg.LGrpStat[1], 2);
    EXPECT_EQ(U8(jg.LGrpName[1]), " 1階 平面");
    EXPECT_EQ(jg.LayStat[19], 1);
    EXPECT_EQ(U8(jg.LayName[19]), " 壁芯");
    EXPECT_EQ(jg.CurCol, 2);
    EXPECT_EQ(jg.CurLtp, 1);
    EXPECT_TRUE(jg.WidF);
    EXPECT_EQ(jg.CurMjs, 3);
    EXPECT_EQ(U8(jg.CurFont), "ＭＳ ゴシック");
    EXPECT_EQ(jg.IPointN, 4);
    EXPECT_EQ(jg.IPoints[1].y, 1000);
    EXPECT_EQ(jg.IPoints[2].sta, 2);
    EXPECT_EQ(jg.IPoints[3].x, 2500);
    EXPECT_EQ(jg.IPoints[4].sta, 1);

    std::vector<int> kinds;
    for (int i = 0; i < jg.EntN; ++i) kinds.push_back(jg.EntNo[i].yn);
    // Kinds in file order, one per entity, so a record stored out of order or merged into another
    // fails here.
    const std::vector<int> expected = {1, 1, 1,  1,  1, 1,  2,  3, 3, 5, 6,
                                       4, 4, 11, 10, 9, 12, 14, 7, 8, 1};
    EXPECT_EQ(kinds, expected);

    ASSERT_EQ(jg.EntLineN, 7);
    EXPECT_EQ(jg.EntLine[0].att.IPNo, 2);
    EXPECT_EQ(jg.EntLine[1].att.IPNo, 0);
    EXPECT_EQ(jg.EntLine[2].x1, 4000);
    EXPECT_EQ(jg.EntLine[3].CrvNo, 1);
    EXPECT_EQ(jg.EntLine[5].CrvNo, 1);
    EXPECT_EQ(jg.EntLine[5].att.Col, 5);
    EXPECT_EQ(jg.EntLine[5].att.Ltp, 2);
    EXPECT_EQ(jg.EntLine[6].CrvNo, 0);
    EXPECT_EQ(jg.EntLine[6].att.Attr, 5);
    EXPECT_EQ(jg.EntLine[6].att.LGrp, 1);
    EXPECT_EQ(jg.EntLine[6].att.Lay, 3);
    ASSERT_EQ(jg.EntArcN, 2);
    EXPECT_EQ(jg.EntArc[1].he, 0.5);
    EXPECT_EQ(jg.EntArc[1].ka, 15);
    ASSERT_EQ(jg.EntMarkN, 1);
    EXPECT_EQ(jg.EntMark[0].att.Col, 6);

    ASSERT_EQ(jg.EntTextN, 2);
    // Characters that differ between the two encodings' tables, such as circled digits, tildes and
    // half-width kana, show whether both readings decode the same text.
    EXPECT_EQ(U8(jg.EntText[0].st), "通り芯 ① ～ 表示 ソ 髙 －");
    EXPECT_EQ(jg.EntText[0].att.Col, 2);
    EXPECT_EQ(U8(jg.EntText[0].fo), "ＭＳ ゴシック");
    EXPECT_EQ(jg.EntText[1].no, 1);
    EXPECT_EQ(jg.EntText[1].mw, 3.5);
    EXPECT_EQ(jg.EntText[1].att.Col, 7);
    EXPECT_EQ(U8(jg.EntText[1].st), "縦書き、半角ｶﾅ");

    ASSERT_EQ(jg.EntSld4N, 1);
    EXPECT_EQ(jg.EntSld4[0].Color, 16711680);
    EXPECT_EQ(jg.EntSld4[0].att.Col, 10);
    ASSERT_EQ(jg.EntSld2N, 1);
    EXPECT_EQ(jg.EntSld2[0].x2, 50);
    ASSERT_EQ(jg.EntSldON, 1);
    EXPECT_EQ(jg.EntSldO[0].ri, 50);

    ASSERT_EQ(jg.EntDimN, 1);
    const TJwwEntDim &d = jg.EntDim[0];
    EXPECT_EQ(d.lin.y1, 1500);
    EXPECT_EQ(d.lin.x2, 2500);
    EXPECT_EQ(d.lin.att.Col, 10);
    EXPECT_EQ(d.txt.st, u"2,500");
    EXPECT_EQ(d.txt.mw, 2.5);
    EXPECT_EQ(d.txt.att.Col, 1);
    EXPECT_EQ(U8(d.txt.fo), "ＭＳ 明朝");
    ASSERT_EQ(jg.EntBlkN, 1);
    EXPECT_EQ(U8(jg.EntBlk[0].nam), "扉");
}

}  // namespace

TEST(SampleFiles, CodePage932) {
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(Sample("exchange_sample_932.txt")));
    // MojiCode records the encoding the reader found: false for code page 932 without a mark, true
    // for UTF-8 with a mark.
    EXPECT_FALSE(jg.MojiCode);
    ExpectSampleContent(jg);
}

TEST(SampleFiles, Utf8WithMark) {
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(Sample("exchange_sample_utf8.txt")));
    EXPECT_TRUE(jg.MojiCode);
    ExpectSampleContent(jg);
}

TEST(SampleFiles, BothEncodingsGiveTheSameData) {
    TJGdata ansi, utf8;
    ASSERT_TRUE(ansi.OpenTempFile(Sample("exchange_sample_932.txt")));
    ASSERT_TRUE(utf8.OpenTempFile(Sample("exchange_sample_utf8.txt")));
    // Two empty stores would compare equal too: the sample holds entities of every kind.
    ASSERT_GT(ansi.EntN, 0);
    // MojiCode differs by design, so it is made equal before the dumps are compared; any other
    // difference fails the comparison.
    utf8.MojiCode = false;
    // DumpJson covers the whole store, so fields that ExpectSampleContent does not check are
    // compared too.
    EXPECT_EQ(DumpJson(ansi), DumpJson(utf8));
}
