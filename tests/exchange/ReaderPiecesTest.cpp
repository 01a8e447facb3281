// Reading a file a piece at a time: every entity is handed on once, in file order, with the
// records a whole read gives; polyline blocks stay whole; the header read before stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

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

namespace {

std::string RandomNumberText(std::mt19937 &rng) {
    static const char *const kShapes[] = {"%d",  "%d.%d", "-%d.%d",    "+.%d",
                                          "%d.", "%de%d", "%d.%dE-%d", "0%d.%d"};
    char text[64];
    const char *shape = kShapes[rng() % std::size(kShapes)];
    const auto big = [&rng] { return static_cast<int>(rng() % (rng() % 2 ? 100000000u : 1000u)); };
    std::snprintf(text, sizeof text, shape, big(), big(), static_cast<int>(rng() % 30));
    return text;
}

}  // namespace

// The run without a window reads a line of four numbers alone from its bytes: every line must
// give what the whole read, from the line's units, gives (the same records, bit for bit).
TEST_F(ExchangeFileTest, PiecesReadLinesOfFourNumbersAsTheWholeReadDoes) {
    // Lines from 16 bytes on are read from their bytes: most of these are that long.
    std::vector<std::string> lines = {
        "1000 2000 3000 4000",
        "1000 2000 3000 4000 ",
        " 1000 2000 3000 4000",
        "1000\t2000\t3000\t4000",
        "1000  2000   3000 4000",
        "-1.5 +2.25 .5 7.000000",
        "1e3 2E-2 3000 40000",
        "1000 2000 3000000000",
        "1000 2000 3000 4000 5000",
        "1000 2000 3000 4000=5",
        "1000 \"2000 3000 4000",
        "1000 2000 3000 \xEF\xBC\x94",
        "x 2000 3000 4000000",
        "- - - -------------",
        ". . . .............",
        "1,5 2000 3000 40000",
        "0x10 2000 3000 4000",
        "1.5 2.5 3.5 4.5",
        "1234567 1 2 3 45",
        "12345678.12345678 1 2 3",
        "ci 1000 2000 3000",
        "pt 1000 2000 30000",
        "-0 -0.0 +0 0.000000000",
        "99999999.99999999 -1 -2 -3",
        "123456789012345678901234 1 2 3",
        "1.00000000000000000000000000000000 2.0000000000000000000000000000 3 4",
        "1.123456789 12345678.9 -87654321.25 0.00001",
        "1 2 3 4444444444444444444444444444444444444444444444444444444444444444444",
    };
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        for (int k = 0; k < 4; ++k)
            line += (k ? (rng() % 5 ? " " : "\t") : "") + RandomNumberText(rng);
        lines.push_back(line);
    }
    std::string bytes;
    for (const std::string &line : lines) bytes += line + "\r\n";
    ASSERT_TRUE(OpenBytes(bytes));
    ASSERT_GT(jg.EntLineN, 3000);

    TJGdata pieces;
    int handed = 0;
    ASSERT_TRUE(pieces.ReadTempFileInPieces(dir.File16("JWC_TEMP.TXT"), 1 << 20, [&](int first) {
        ++handed;
        ASSERT_EQ(first, 0);
        ASSERT_EQ(pieces.EntN, jg.EntN);
        ASSERT_EQ(pieces.EntLineN, jg.EntLineN);
        for (int i = 0; i < jg.EntN; ++i) ASSERT_EQ(pieces.EntNo[i].yn, jg.EntNo[i].yn) << i;
        for (int i = 0; i < jg.EntLineN; ++i) {
            const TJwwEntLine &a = pieces.EntLine[i], &b = jg.EntLine[i];
            const double got[] = {a.x1, a.y1, a.x2, a.y2}, want[] = {b.x1, b.y1, b.x2, b.y2};
            EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << "line record " << i;
        }
    }));
    EXPECT_EQ(handed, 1);
}
