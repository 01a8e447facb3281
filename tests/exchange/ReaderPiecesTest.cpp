// Reading a file a piece at a time: every entity is handed on once, in file order, with the
// records a whole read gives; polyline blocks stay whole; the header read before stays.
#include <gtest/gtest.h>

#include "exchange/ReaderFixture.h"

namespace {

// What identifies an entity in these files: its kind, first coordinate and polyline block.
struct Seen {
    int yn;
    double x;
    int block;
    friend bool operator==(const Seen &, const Seen &) = default;
};

Seen Describe(const TJGdata &jg, int i) {
    const TJwwEntNo &en = jg.EntNo[i];
    switch (en.yn) {
        case 1:
            return {1, jg.EntLine[en.no].x1, jg.EntLine[en.no].CrvNo};
        case 2:
            return {2, jg.EntCirc[en.no].cx, 0};
        case 5:
            return {5, jg.EntPnt[en.no].px, 0};
        default:
            return {en.yn, 0, 0};
    }
}

}  // namespace

TEST_F(ExchangeFileTest, PiecesHandOnEveryEntityOnceAndKeepBlocksWhole) {
    const std::vector<std::u16string> lines = {
        u"hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", u"0 0 1 1", u"ci 2 0 1", u"pt 3 0",
        u"pl", u"4 0 5 0", u"5 0 6 0", u"6 0 7 0", u"#", u"8 0 9 9", u"pt 10 0", u"ci 11 0 1"};
    ASSERT_TRUE(Open(lines));
    std::vector<Seen> whole;
    for (int i = 0; i < jg.EntN; ++i) whole.push_back(Describe(jg, i));
    ASSERT_EQ(whole.size(), 9u);

    for (int pieceSize : {1, 2, 4, 100}) {
        SCOPED_TRACE(pieceSize);
        TJGdata pieces;
        // A selection held before: it stays, and each piece follows it.
        pieces.ReadTempLine(u"pt -1 0");
        std::vector<Seen> seen;
        std::vector<int> blockPieces;
        int pieceCount = 0;
        const bool read = pieces.ReadTempFileInPieces(dir.File16("JWC_TEMP.TXT"), pieceSize,
                                                      [&](int first) {
                                                          EXPECT_EQ(first, 1);
                                                          ++pieceCount;
                                                          for (int i = first; i < pieces.EntN; ++i) {
                                                              seen.push_back(Describe(pieces, i));
                                                              if (seen.back().block)
                                                                  blockPieces.push_back(pieceCount);
                                                          }
                                                      });
        ASSERT_TRUE(read);
        EXPECT_EQ(seen, whole);
        // The polyline block of three lines comes in one piece.
        ASSERT_EQ(blockPieces.size(), 3u);
        EXPECT_EQ(blockPieces.front(), blockPieces.back());
        // One entity a piece, but the block waits for the entity after it: 6 pieces.
        if (pieceSize == 1) {
            EXPECT_EQ(pieceCount, 6);
        }
        EXPECT_EQ(pieces.EntN, 1);
        EXPECT_EQ(pieces.EntPntN, 1);
        EXPECT_EQ(pieces.EntLineN, 0);
        EXPECT_EQ(pieces.LGrpScale[0], 50);  // the header read from the file stays
    }
}

TEST_F(ExchangeFileTest, PiecesOfAMissingFileReadNothing) {
    bool called = false;
    EXPECT_FALSE(jg.ReadTempFileInPieces(dir.File16("none.txt"), 10, [&](int) { called = true; }));
    EXPECT_FALSE(called);
}
