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
#include "platform/TextCodec.h"

namespace {

// What identifies an entity in these files: its kind, first coordinate and polyline block.
struct Seen {
    // Copied from EntNo[i].yn; Describe switches on it to pick the store that holds the
    // coordinate.
    int yn;
    double x;
    // The line's CrvNo, and 0 for every other kind, so a nonzero value marks a line inside a
    // polyline block.
    int block;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of Seen member by member, with
    // x compared exactly as a double.
    friend bool operator==(const Seen &, const Seen &) = default;
};

// Uses the kind in EntNo[i] to choose the store and EntNo[i].no as the index into it. Kinds other
// than 1, 2 and 5 come back with zeros, so two of them would match on kind alone; the file below
// holds only those three kinds.
Seen Describe(const TJGdata &jg, int i) {
    const TJwwEntNo &en = jg.EntNo[i];
    switch (en.yn) {
        case 1:
            // Lines outside a polyline block carry CrvNo 0, so only the three lines between "pl"
            // and "#" get a nonzero block.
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

// The reference is one whole read of twelve lines: a header, then 1 + 1 + 1 + 3 + 1 + 1 + 1 = 9
// entities.
TEST_F(ExchangeFileTest, PiecesHandOnEveryEntityOnceAndKeepBlocksWhole) {
    const std::vector<std::u16string> lines = {u"hs 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                                               u"0 0 1 1",
                                               u"ci 2 0 1",
                                               u"pt 3 0",
                                               u"pl",
                                               u"4 0 5 0",
                                               u"5 0 6 0",
                                               u"6 0 7 0",
                                               u"#",
                                               u"8 0 9 9",
                                               u"pt 10 0",
                                               u"ci 11 0 1"};
    ASSERT_TRUE(Open(lines));
    std::vector<Seen> whole;
    for (int i = 0; i < jg.EntN; ++i) whole.push_back(Describe(jg, i));
    // Nine entities: line, circle, point, the three block lines, line, point, circle.
    ASSERT_EQ(whole.size(), 9u);

    // A size of 100 is larger than the file's nine entities, so that pass expects the whole file
    // in a single piece.
    for (int pieceSize : {1, 2, 4, 100}) {
        SCOPED_TRACE(pieceSize);
        TJGdata pieces;
        // A selection held before: it stays, and each piece follows it.
        pieces.ReadTempLine(u"pt -1 0");
        // The entities gathered from every piece, in the order the pieces arrive; the whole read
        // compared with them must match.
        std::vector<Seen> seen;
        std::vector<int> blockPieces;
        int pieceCount = 0;
        // Each call hands on the index of the first entity of the new piece; the entities from
        // there up to EntN are that piece.
        const bool read =
            pieces.ReadTempFileInPieces(dir.File16("JWC_TEMP.TXT"), pieceSize, [&](int first) {
                // The held point stays at index 0. Entities from earlier pieces are not kept below
                // the new ones, so every piece starts at 1.
                EXPECT_EQ(first, 1);
                ++pieceCount;
                for (int i = first; i < pieces.EntN; ++i) {
                    seen.push_back(Describe(pieces, i));
                    // Remembers which piece each block line arrived in; piece numbers only grow,
                    // so the first and last of these bound them all.
                    if (seen.back().block) blockPieces.push_back(pieceCount);
                }
            });
        ASSERT_TRUE(read);
        // Equal vectors mean each entity was handed on exactly once, none skipped, and in file
        // order.
        EXPECT_EQ(seen, whole);
        // The polyline block of three lines comes in one piece.
        ASSERT_EQ(blockPieces.size(), 3u);
        // With three entries in nondecreasing order, an equal first and last piece number puts all
        // three lines in the same piece.
        EXPECT_EQ(blockPieces.front(), blockPieces.back());
        // One entity a piece, but the block waits for the entity after it: 6 pieces.
        if (pieceSize == 1) {
            // The pieces are: line; circle; point; the three block lines together with the line
            // after "#"; point; circle.
            EXPECT_EQ(pieceCount, 6);
        }
        // After the last piece the store is back to the selection held before the read: the single
        // point, and no lines.
        EXPECT_EQ(pieces.EntN, 1);
        EXPECT_EQ(pieces.EntPntN, 1);
        EXPECT_EQ(pieces.EntLineN, 0);
        // "hs 50 ..." set this in the file, so the header read during the pieces is kept while
        // their entities are not.
        EXPECT_EQ(pieces.LGrpScale[0], 50);  // the header read from the file stays
    }
}

// A path that cannot be opened returns false before any piece, so the callback never runs.
TEST_F(ExchangeFileTest, PiecesOfAMissingFileReadNothing) {
    bool called = false;
    EXPECT_FALSE(jg.ReadTempFileInPieces(dir.File16("none.txt"), 10, [&](int) { called = true; }));
    EXPECT_FALSE(called);
}

namespace {

// Picks one printf shape and fills it with two random integers and an exponent from 0 to 29.
// Shapes with fewer conversions ignore the extra arguments. For example, "%d.%dE-%d" with 12, 345
// and 7 gives "12.345E-7", and "+.%d" with 12 gives "+.12".
std::string RandomNumberText(std::mt19937 &rng) {
    static const char *const kShapes[] = {"%d",  "%d.%d", "-%d.%d",    "+.%d",
                                          "%d.", "%de%d", "%d.%dE-%d", "0%d.%d"};
    char text[64];
    const char *shape = kShapes[rng() % std::size(kShapes)];
    // Half the draws are below 10^8 and half below 1000, so both long and short digit runs occur.
    const auto big = [&rng] { return static_cast<int>(rng() % (rng() % 2 ? 100000000u : 1000u)); };
    // At most two 8-digit numbers, an exponent and a few signs and points are written, which fits
    // well inside 64 bytes.
    std::snprintf(text, sizeof text, shape, big(), big(), static_cast<int>(rng() % 30));
    return text;
}

// Each record's coordinates and attributes, bit for bit.
template <class Rec, class... Member>
void ExpectSameRecords(const std::vector<Rec> &got, const std::vector<Rec> &want, int count,
                       Member... member) {
    // The member pointers are gathered into arrays of doubles and compared with memcmp rather than
    // ==, so 0 and -0 (as in the "-0 -0.0 +0" line) or two NaNs with different bits count as
    // different.
    for (int i = 0; i < count; ++i) {
        const Rec &a = got[static_cast<size_t>(i)], &b = want[static_cast<size_t>(i)];
        const double x[] = {a.*member...}, y[] = {b.*member...};
        EXPECT_EQ(std::memcmp(x, y, sizeof x), 0) << "record " << i;
        EXPECT_EQ(std::memcmp(&a.att, &b.att, sizeof a.att), 0) << "record " << i;
    }
}

// Texts (and the texts of dimensions): every field, bit for bit.
void ExpectSameTexts(const TJwwEntText &a, const TJwwEntText &b, int i) {
    const double x[] = {a.mw, a.mh, a.md, a.x1, a.y1, a.x2, a.y2};
    const double y[] = {b.mw, b.mh, b.md, b.x1, b.y1, b.x2, b.y2};
    EXPECT_EQ(std::memcmp(x, y, sizeof x), 0) << "text " << i;
    EXPECT_EQ(std::memcmp(&a.att, &b.att, sizeof a.att), 0) << "text " << i;
    EXPECT_EQ(a.no, b.no) << "text " << i;
    EXPECT_EQ(a.cc, b.cc) << "text " << i;
    EXPECT_EQ(a.cn, b.cn) << "text " << i;
    EXPECT_TRUE(a.fo == b.fo) << "text " << i;
    EXPECT_TRUE(a.st == b.st) << "text " << i;
}

// A text after a quote: printable ASCII, blanks, quotes and "=" among it.
std::string RandomText(std::mt19937 &rng) {
    // Backslash, quote, "=", "~" and tab are included to test how the text after the quote is
    // split; the size minus one excludes the terminating zero.
    static const char kChars[] = "0123456789.,-+ abcXYZ\\\"=~\t";
    std::string text;
    // Builds 0 to 11 characters, so the text can also be empty.
    for (unsigned k = rng() % 12; k > 0; --k) text += kChars[rng() % (sizeof kChars - 1)];
    return text;
}

}  // namespace

// Both readings take the commonest lines (four numbers alone, circles, arcs, points, texts,
// attribute lines) from their bytes: every line must give what reading it from its units
// gives (the same records and attributes, bit for bit, and the same lines passed over).
TEST_F(ExchangeFileTest, TheCommonestLinesReadFromBytesAsFromUnits) {
    // Lines from 16 bytes on are read from their bytes: most of these are that long.
    std::vector<std::string> lines = {
        "lg2",
        "ly6",
        "lc9",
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
        "-0 -0.0 +0 0.000000000",
        "99999999.99999999 -1 -2 -3",
        "123456789012345678901234 1 2 3",
        "1.00000000000000000000000000000000 2.0000000000000000000000000000 3 4",
        "1.123456789 12345678.9 -87654321.25 0.00001",
        "1 2 3 4444444444444444444444444444444444444444444444444444444444444444444",
        "ci 1000 2000 3000",
        "ci 1000 2000 3000 ",
        "ci\t1000.5\t-2000.25\t3e2",
        "ci 1000 2000 3000 4000",
        "ci 1000 2000 3000 4000 5000 6000",
        "ci 870916 120145.468 911 90 180 1 0",
        "ci 870916 120145.468 911 90 180 1 0 5 6",
        "ci 1 2 3 4 5 6 x",
        "pt 1000 2000 30000",
        "pt 441835 99418.742",
        "pt 441835 99418.742 ",
        "pt 441835 99418.742 7",
        "pt 441835 99418.742 1 45 3",
        "pt 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24",
        "ci 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24",
        "pt 441835 \xE3\x81\x82 99418.742",
        "cii 1000 2000 3000",
        "ptt 1000 2000 3000",
        "lg1",
        "ci 1000 2000 3000000",
        "z1",
        "z5",
        "1000 2000 3000 4000",
        "z0",
        "z6",
        "z",
        "Z3",
        "z33",
        "z3 ",
        " z3",
        "z3\t",
        "zz",
        "1000 2000 3000 4000",
        "z2 1 2 3",
        "z4 1000 2000 3000 4000",
        "ci 1000 2000 3000",
        "cs 12.5 -110 1.61923086181904E-14 10 \"9.875",
        "cs 12.5 -110 1 0 \"",
        "cs 12.5 -110 1 0 \"\"quoted\" = 5",
        "cs 12.5 -110 1 0 x\"9.875",
        "cs 12.5 -110 1 0\"9.875",
        "cs 12.5 -110 1 \"0 9.875",
        "cs 12.5 -110 1 0 9.875 \"six",
        "cs 12.5 -110 1 0 9.875 x y",
        "cs 12.5 -110 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95",
        "ch 1000 2000 1 0 \"text \t ",
        "c2 1000 2000 1 0 \"2",
        "cz 1000 2000 1 0 \"z",
        "cx 1000 2000 1 0 \"x",
        "c 1000 2000 1 0 0 \"x",
        "\"cs 1000 2000 1 0 0 x",
        "cs=1000 2000 1 0 \"x",
        "msg",
        "0 -110 25 -110",
        "cs 12.5 -110 1 0 \"25",
        "cs 12.5 -110 1 0 \"no dimension now",
    };
    // A fixed seed makes the generated lines, and so any failure, the same on every run.
    std::mt19937 rng(5);
    // The empty key appears twice, so about two keys in seven give bare four-number lines.
    static const char *const kKeys[] = {"", "", "ci ", "pt ", "cs ", "ch ", "c2 "};
    // Attribute lines before an entity, and lines that only look like them.
    static const char *const kAttributes[] = {"z1", "z2", "z3", "z4", "z5", "z0", "z3 ", "z"};
    for (int i = 0; i < 3000; ++i) {
        // The loop runs while z < 2: a draw of 0 adds two attribute lines, 1 adds one, and 2 or 3
        // add none.
        for (unsigned z = rng() % 4; z < 2; ++z)
            lines.push_back(kAttributes[rng() % std::size(kAttributes)]);
        const std::string key = kKeys[rng() % std::size(kKeys)];
        // A text is "cs", "ch" or "c2". For the empty key, key[0] is the string's terminating
        // zero, so it is not a text.
        const bool text = key[0] == 'c' && key[1] != 'i';
        // Four numbers for bare lines and texts, two for points, and for circles 3 or 7 at random,
        // giving circles and arcs.
        const int count = key.empty() ? 4 : key == "pt " ? 2 : text ? 4 : rng() % 2 ? 3 : 7;
        std::string line = key;
        for (int k = 0; k < count; ++k)
            line += (k ? (rng() % 5 ? " " : "\t") : "") + RandomNumberText(rng);
        if (text) line += " \"" + RandomText(rng);
        // "msg" goes directly before the text, with no four-number line between, so the dimension
        // takes its line from the initial values.
        if (text && rng() % 8 == 0) lines.push_back("msg");  // a dimension's text
        lines.push_back(line);
    }
    std::string bytes;
    // No byte-order mark is written, so both readings must detect the encoding from the bytes
    // themselves.
    for (const std::string &line : lines) bytes += line + "\r\n";
    // The reference reads each line from its units.
    std::vector<std::u16string> units;
    TextEncoding detected;
    // The reference decodes the same bytes to UTF-16 lines and feeds them one at a time to
    // ReadTempLine.
    DecodeTextLines(bytes, units, detected);
    for (const std::u16string &line : units) jg.ReadTempLine(line);
    // Lower bounds so the comparison covers each kind many times; about 2/7 of the 3000 generated
    // lines alone are four-number lines.
    ASSERT_GT(jg.EntLineN, 600);
    ASSERT_GT(jg.EntCircN, 150);
    ASSERT_GT(jg.EntArcN, 150);
    ASSERT_GT(jg.EntPntN, 300);
    ASSERT_GT(jg.EntTextN, 600);
    ASSERT_GT(jg.EntDimN, 20);

    // An ASSERT failing inside the lambda returns only from the lambda; the SCOPED_TRACE at the
    // call site tells which reading failed.
    const auto expectSame = [this](const TJGdata &got) {
        ASSERT_EQ(got.EntN, jg.EntN);
        ASSERT_EQ(got.EntLineN, jg.EntLineN);
        ASSERT_EQ(got.EntCircN, jg.EntCircN);
        ASSERT_EQ(got.EntArcN, jg.EntArcN);
        ASSERT_EQ(got.EntPntN, jg.EntPntN);
        ASSERT_EQ(got.EntMarkN, jg.EntMarkN);
        ASSERT_EQ(got.EntTextN, jg.EntTextN);
        ASSERT_EQ(got.EntDimN, jg.EntDimN);
        // The same kind and store index at every position means both readings stored the same
        // entities in the same order.
        for (int i = 0; i < jg.EntN; ++i) {
            ASSERT_EQ(got.EntNo[i].yn, jg.EntNo[i].yn) << i;
            ASSERT_EQ(got.EntNo[i].no, jg.EntNo[i].no) << i;
        }
        ExpectSameRecords(got.EntLine, jg.EntLine, jg.EntLineN, &TJwwEntLine::x1, &TJwwEntLine::y1,
                          &TJwwEntLine::x2, &TJwwEntLine::y2);
        ExpectSameRecords(got.EntCirc, jg.EntCirc, jg.EntCircN, &TJwwEntCircle::cx,
                          &TJwwEntCircle::cy, &TJwwEntCircle::cr);
        ExpectSameRecords(got.EntArc, jg.EntArc, jg.EntArcN, &TJwwEntArc::cx, &TJwwEntArc::cy,
                          &TJwwEntArc::cr, &TJwwEntArc::sa, &TJwwEntArc::ea, &TJwwEntArc::he,
                          &TJwwEntArc::ka);
        ExpectSameRecords(got.EntPnt, jg.EntPnt, jg.EntPntN, &TJwwEntPnt::px, &TJwwEntPnt::py);
        for (int i = 0; i < jg.EntTextN; ++i) ExpectSameTexts(got.EntText[i], jg.EntText[i], i);
        for (int i = 0; i < jg.EntDimN; ++i) {
            ExpectSameTexts(got.EntDim[i].txt, jg.EntDim[i].txt, i);
            // The dimension's own attributes are compared apart from its text.
            EXPECT_EQ(std::memcmp(&got.EntDim[i].att, &jg.EntDim[i].att, sizeof(TJwwEntAttr)), 0);
        }
    };
    // The whole read and the read in pieces both take this one file.
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), bytes));
    {
        SCOPED_TRACE("whole");
        TJGdata whole;
        ASSERT_TRUE(whole.OpenTempFile(dir.File16("JWC_TEMP.TXT")));
        expectSame(whole);
    }
    SCOPED_TRACE("pieces");
    TJGdata pieces;
    int handed = 0;
    // A piece size of 1 << 20 exceeds the number of entities and nothing is held before, so a
    // single piece starting at 0 must equal the whole read.
    ASSERT_TRUE(pieces.ReadTempFileInPieces(dir.File16("JWC_TEMP.TXT"), 1 << 20, [&](int first) {
        ++handed;
        ASSERT_EQ(first, 0);
        expectSame(pieces);
    }));
    EXPECT_EQ(handed, 1);
}
