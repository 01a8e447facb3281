// The run without a window gathers its points while it reads the exchange file a piece at a
// time and drops the entities: it must save the same file, byte for byte, as the run over the
// file read whole, also when a header line after the entities changes what the points are.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/DialogFlow.h"
#include "engine/DimSteps.h"
#include "engine/PieceGathering.h"
#include "support/TestUtil.h"

namespace {

class QuietSink : public RunSink {
public:
    void Progress(std::u16string_view) override {}
};

// The product's gathering under another name: the run then holds the whole file.
void GatherFromWholeFile(const TJGdata &jg, const RunParams &p, PointList &points) {
    CollectSortedPoints(jg, p, points);
}

// Settings with every kind of point ticked: the example's, lines 24 to 28 set.
std::string AllPointsSettings() {
    std::string s = "\xEF\xBB\xBF";
    const char *const lines[] = {"50",  "50", "0", "0", "0",  "3", "2", "1", "",  "",
                                 "0.5", "2",  "2", "3", "15", "3", "0", "0", "0", "0",
                                 "0",   "0",  "0", "1", "1",  "1", "1", "1"};
    for (const char *line : lines) s += std::string(line) + "\r\n";
    return s;
}

// `entities` lines, points, circles and arcs over several pieces, in groups 0 and 1, with
// `late` inserted before entity `at` (at the end when at is past the last).
std::string Selection(int entities, const std::string &late, int at, const std::string &head) {
    std::string out = head + "hk 0\r\nhs 100 50 200 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
    out += "hp1 0 -3000\r\n";
    std::mt19937 rng(99);
    const auto number = [&rng](int range) { return std::to_string(rng() % range) + ".25"; };
    for (int i = 0; i < entities; ++i) {
        if (i == at) out += late;
        if (i % 5000 == 0) out += i % 10000 ? "lg1\r\n" : "lg0\r\n";
        const std::string x = number(300) + "0", y = number(100000);
        switch (i % 4) {
            case 0:
                out += x + " " + y + " " + x + " " + number(100000) + "\r\n";
                break;
            case 1:
                out += "pt " + x + " " + y + "\r\n";
                break;
            case 2:
                out += "ci " + x + " " + y + " 5\r\n";
                break;
            default:
                out += "ci " + x + " " + y + " 7 30 120 1 0\r\n";
        }
    }
    if (at >= entities) out += late;
    return out;
}

std::string RunOn(const std::string &exchange, std::u16string_view arg, const RunSteps &steps) {
    TempDir dir;
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), AllPointsSettings());
    QuietSink sink;
    const Outcome outcome =
        RunWithoutWindow(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, arg, sink,
                         SaveFilePieces, steps);
    EXPECT_EQ(outcome.kind, OutcomeKind::Done);
    return ReadBytes(dir.File("JWC_TEMP.TXT"));
}

}  // namespace

TEST(PieceGathering, SavesWhatTheRunOverTheWholeFileSaves) {
    constexpr int kEntities = 70000;  // two pieces
    const std::string utf8 = "\xEF\xBB\xBF";
    struct Case {
        const char *what;
        std::string late;
        int at;
        std::string head;
        const char16_t *arg;
    };
    const Case cases[] = {
        {"no late line", "", 0, utf8, u""},
        {"code page 932", "", 0, "", u""},
        {"axis angle at the end", "hk 30\r\n", kEntities, utf8, u""},
        {"axis angle in the first piece", "hk 30\r\n", 1000, utf8, u""},
        {"axis angle in the last piece", "hk 30\r\n", 68000, utf8, u""},
        {"scales at the end", "hs 100 100 100 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n", kEntities, utf8, u""},
        {"height point at the end", "hp1 0 90000\r\n", kEntities, utf8, u""},
        {"current group first named at the end", "lg2\r\n", kEntities, utf8, u""},
        {"indicated points at the end", "hp2 5 5\r\nhp3 700 5\r\n", kEntities, utf8, u"1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string exchange = Selection(kEntities, c.late, c.at, c.head);
        const std::string whole = RunOn(exchange, c.arg, {GatherFromWholeFile, AssignTextRows});
        ASSERT_NE(whole, exchange);
        EXPECT_EQ(RunOn(exchange, c.arg, FastRunSteps()), whole);
    }
}

// Held candidates whose index is dropped are listed at once, sorted by their columns, where
// blocks and list fit the file's budget; given back block by block otherwise. Either way the
// list is the whole file's gathering, point for point.
TEST(PieceGathering, ListsHeldCandidatesAsTheWholeFileGathers) {
    struct Case {
        const char *what;
        int columns;       // distinct x values of the lines
        int repeating;     // lines first whose ends take only 20 heights
        int heights;       // heights the other lines' ends take
        bool chain;        // a few lines 0.9e-10 apart in x at the end
        bool signedZeros;  // lines at x = 0 and x = -0
    };
    const Case cases[] = {
        {"distinct points on columns", 300, 0, 1000000, false, false},
        {"duplicates first, then distinct", 300, 30000, 1000000, false, false},
        {"duplicates throughout: the index stays", 300, 0, 20, false, false},
        {"a chain", 300, 0, 1000000, true, false},
        {"both zeros", 300, 0, 1000000, false, true},
        {"too many x values to list by column", 100000, 0, 1000000, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 rng(5);
        std::string text = "hs 100 50 200 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
        for (int i = 0; i < 60000; ++i) {
            const int heights = i < c.repeating ? 20 : c.heights;
            std::string x = std::to_string(rng() % static_cast<unsigned>(c.columns)) + ".5";
            if (c.signedZeros && i % 7 == 0) x = i % 14 ? "-0" : "0";
            text += x + " " + std::to_string(rng() % static_cast<unsigned>(heights)) + ".25 " + x +
                    " " + std::to_string(rng() % static_cast<unsigned>(heights) + 2000000) +
                    ".75\r\n";
        }
        if (c.chain) {
            for (const char *x : {"600", "599.99999999991", "599.99999999982", "599.99999999973"})
                text += std::string(x) + " -3 " + x + " 9000\r\n";
        }
        DialogState state;
        state.CheckBox5 = true;
        state.CheckBox6 = true;
        PointList expected;
        TJGdata whole;
        whole.ReadTempBytesInPieces(text, 1 << 30, [&](int) {
            const RunParams p = ReadRunParams(whole, state, u"");
            CollectPoints(whole, p, expected);
            SortPointsAlongAxis(expected);
        });
        for (const uint64_t fileBytes : {uint64_t{1} << 40, uint64_t{0}}) {
            SCOPED_TRACE(fileBytes);
            TJGdata jg;
            PieceGathering gathered;
            jg.ReadTempBytesInPieces(text, 7000, [&](int) { gathered.Gather(jg, state, u""); });
            gathered.SetFileBytes(fileBytes);
            const RunParams p = ReadRunParams(jg, state, u"");
            ASSERT_TRUE(gathered.Holds(jg, p));
            PointList points;
            CollectSortedPoints(jg, p, gathered, points);
            ASSERT_EQ(points.Count(), expected.Count());
            for (int i = 0; i < expected.Count(); ++i) {
                const T1pField &a = points[static_cast<size_t>(i)];
                const T1pField &e = expected[static_cast<size_t>(i)];
                ASSERT_TRUE(std::memcmp(&a, &e, 2 * sizeof(double)) == 0 && a.mode == e.mode)
                    << "entry " << i << ": (" << a.x << ", " << a.y << ") instead of (" << e.x
                    << ", " << e.y << ")";
            }
            EXPECT_EQ(gathered.Count(), 0u);  // every block given back
        }
    }
}
