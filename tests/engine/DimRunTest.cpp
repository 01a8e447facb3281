// The cumulative dimension run through its entry point: the typical run line for line,
// and the cases that change the figure's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/DimTestUtil.h"

namespace {

// The host's file of the typical run: axis 0, every layer group at scale 100, text
// style 3 current (width 3, spacing 0.5), indicated point 1 at (0, 1000), three
// vertical lines from y = 0 to 500.
std::vector<std::string> TypicalFile() {
    return {
        "hk 0",
        "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100",
        "hzs 420 297",
        "hcw 2 2.5 3 4 5 6 7 8 9 10",
        "hch 2 2.5 3 4 5 6 7 8 9 10",
        "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1",
        "hcc 1 1 2 2 3 3 4 4 5 5",
        "lg0",
        "ly0",
        "lc1",
        "lt1",
        "lw1",
        "cn3",
        "cn\"$ＭＳ ゴシック",
        "hp1 0 1000",
        "lc2",
        "0 0 0 500",
        "2500 0 2500 500",
        "4000 0 4000 500",
    };
}

DialogState TypicalState() {
    DialogState state = DefaultState();
    state.CheckBox5 = true;
    return state;
}

bool HasNonFinite(const std::vector<std::string> &lines) {
    for (std::string line : lines) {
        std::transform(line.begin(), line.end(), line.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (line.find("nan") != std::string::npos || line.find("inf") != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(CumulativeRun, TypicalRunLineForLine) {
    const RunResult r = RunOver(TypicalFile(), TypicalState());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lines, TypicalRunOutput()) << JoinLines(r.lines);
    EXPECT_TRUE(r.messages.empty());
    const std::vector<std::string> phases = {
        "点データの取得中です", "取得した点データの並替え処理中です",
        "取得した点の数のチェック中です", "処理中です", "ファイル生成中です"};
    EXPECT_EQ(r.progress, phases);
    // Read as UTF-8, so written back as UTF-8 with its mark.
    std::string saved = "\xEF\xBB\xBF";
    for (const std::string &line : TypicalRunOutput()) saved += line + "\r\n";
    EXPECT_EQ(r.fileAfter, saved);
}

TEST(CumulativeRun, DimensionEntitiesCarryLineAndValueTogether) {
    DialogState state = TypicalState();
    state.CheckBox4 = true;
    const RunResult r = RunOver(TypicalFile(), state);
    ASSERT_TRUE(r.ok);
    std::vector<std::string> expected(TypicalRunOutput().begin(), TypicalRunOutput().begin() + 13);
    // No attribute line and no "cc" before a dimension entity.
    expected = Concat(
        expected, {"cn3", "msg", "0 1000 2500 1000", "cs 2650 1250 1.61923086181904E-14 10 \"2500",
                   "msg", "0 1000 4000 1000", "cs 4150 1250 1.61923086181904E-14 10 \"4000"});
    expected.insert(expected.end(), TypicalRunOutput().begin() + 23, TypicalRunOutput().end());
    EXPECT_EQ(r.lines, expected) << JoinLines(r.lines);
}

TEST(CumulativeRun, FewerThanTwoPointsSendsNothingAndKeepsTheFile) {
    struct Case {
        const char *name;
        std::vector<std::string> file;
        std::u16string_view arg;
        bool nearEnds;
    };
    const Case cases[] = {
        {"empty selection", {"hp1 0 10"}, u"", true},
        {"one column", {"hp1 0 10", "5 0 5 3", "5 -4 5 -2"}, u"", true},
        {"no check box", {"hp1 0 10", "0 0 0 5", "9 0 9 5"}, u"", false},
        {"no indicated point 2", {"hp1 0 10", "hp3 5 0", "hp4 9 0"}, u"1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogState state = DefaultState();
        state.CheckBox5 = c.nearEnds;
        const RunResult r = RunOver(c.file, state, c.arg);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.lines.empty()) << JoinLines(r.lines);
        EXPECT_EQ(r.messages,
                  std::vector<std::string>{"寸法線を作図するには計測点が２つ以上必要です。"});
        EXPECT_EQ(r.fileAfter, r.fileBefore);
        EXPECT_EQ(r.progress.size(), 3u);
    }
}

TEST(CumulativeRun, IndicatedPointModeStopsAtTheFirstMissingPoint) {
    // Points 2 and 3 are used; 5 comes after the missing 4. The selected line is ignored.
    const RunResult r = RunOver({"hp1 0 10", "hp2 0 0", "hp3 20 0", "hp5 50 0", "100 0 100 5"},
                                DefaultState(), u"1");
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> lines(r.lines.begin(), r.lines.begin() + 10);
    ExpectLinesNear(lines, Concat(DefaultHeader(), {"z3", "0 2 0 12", "z3", "20 2 20 12"}));
}

TEST(CumulativeRun, PointsAboveTheLevelGetLinesDownwardAndTextsBelow) {
    // S = 1: point gap 2, overshoot 2, value gap 0.5; "20" is 3 long, 3 high.
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    const RunResult r = RunOver({"hp1 0 0", "pt 0 10", "pt 20 10"}, state);
    ASSERT_TRUE(r.ok);
    // The text reads upward and ends at -2.5, the value gap before the line end at -2.
    ExpectLinesNear(r.lines, Concat(DefaultHeader(),
                                    {"z3", "0 8 0 -2", "z3", "20 8 20 -2", "z3", "0 0 20 0", "cn1",
                                     "cc0", "z3", "cs 21.5 -5.5 0 10 \"20", "z3", "ci 0 0 1.5",
                                     "z3", "20 0 17.1022225211328 -0.776457135307562", "z3",
                                     "20 0 17.1022225211328 0.776457135307562"}));
}

TEST(CumulativeRun, PointsNearTheLevelStartTheirLineOnIt) {
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    // 1.5 below the level lies within the point gap 2; 10 on the level itself.
    const RunResult r = RunOver({"hp1 0 0", "pt 0 -1.5", "pt 10 0"}, state);
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> lines(r.lines.begin() + 6, r.lines.begin() + 10);
    ExpectLinesNear(lines, {"z3", "0 0 0 2", "z3", "10 0 10 2"});
}

TEST(CumulativeRun, AxisAt90TurnsTheFigure) {
    // In the axis frame the points are (0, 5) and (20, 5) with the level at 0; texts at
    // 180 degrees are turned to 0 so that they read from left to right.
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    const RunResult r = RunOver({"hk 90", "hp1 0 0", "pt -5 0", "pt -5 20"}, state);
    ASSERT_TRUE(r.ok);
    ExpectLinesNear(r.lines, Concat(DefaultHeader(),
                                    {"z3", "-3 0 2 0", "z3", "-3 20 2 20", "z3", "0 0 0 20", "cn1",
                                     "cc0", "z3", "cs 2.5 18.5 10 0 \"20", "z3", "ci 0 0 1.5", "z3",
                                     "0 20 0.776457135307562 17.1022225211328", "z3",
                                     "0 20 -0.776457135307562 17.1022225211328"}));
}

TEST(CumulativeRun, RaisedValuesTakeTheLowestFreeRowWithLeaderLines) {
    // Value position 1, S = 1, style 1 (3 wide, no spacing), W = 3 cos 15 = 2.8978.
    // Intervals 10, 2, 2, 2, 14, 2: the three short ones in a row climb to rows 1, 2, 3;
    // the last short one finds row 1 clear again.
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    state.RadioGroup3 = 1;
    const RunResult r = RunOver(
        {"hp1 0 10", "pt 0 0", "pt 10 0", "pt 12 0", "pt 14 0", "pt 16 0", "pt 30 0", "pt 32 0"},
        state);
    ASSERT_TRUE(r.ok);
    std::vector<std::string> expected = DefaultHeader();
    for (const char *x : {"0", "10", "12", "14", "16", "30", "32"}) {
        expected.push_back("z3");
        expected.push_back(std::string(x) + " 2 " + x + " 12");
    }
    expected =
        Concat(expected, {
                             "z3",
                             "0 10 10 10",
                             "cn1",
                             "cc0",
                             "z3",
                             "cs 3.60222252113279 10.5 10 0 \"10",  // fits: ends W + Gv before 10
                             "z3",
                             "0 10 12 10",
                             "z3",
                             "cs 9.5 14 10 0 \"12",
                             "z3",
                             "11 10 11 13.5",  // row 1
                             "z3",
                             "0 10 14 10",
                             "z3",
                             "cs 11.5 17.5 10 0 \"14",
                             "z3",
                             "13 10 13 17",  // row 2
                             "z3",
                             "0 10 16 10",
                             "z3",
                             "cs 13.5 21 10 0 \"16",
                             "z3",
                             "15 10 15 20.5",  // row 3
                             "z3",
                             "0 10 30 10",
                             "z3",
                             "cs 23.6022225211328 10.5 10 0 \"30",  // fits
                             "z3",
                             "0 10 32 10",
                             "z3",
                             "cs 29.5 14 10 0 \"32",
                             "z3",
                             "31 10 31 13.5",  // row 1 again
                             "z3",
                             "ci 0 10 1.5",
                         });
    // Strokes: 3 long on the long intervals; on the intervals of 2 they shrink to
    // 1 / cos 15 and reach back exactly to the middle.
    const char *strokes[][2] = {
        {"10 10 7.1022225211328 9.22354286469244", "10 10 7.1022225211328 10.7764571353076"},
        {"12 10 11 9.73205080756888", "12 10 11 10.2679491924311"},
        {"14 10 13 9.73205080756888", "14 10 13 10.2679491924311"},
        {"16 10 15 9.73205080756888", "16 10 15 10.2679491924311"},
        {"30 10 27.1022225211328 9.22354286469244", "30 10 27.1022225211328 10.7764571353076"},
        {"32 10 31 9.73205080756888", "32 10 31 10.2679491924311"},
    };
    for (const auto &pair : strokes) expected = Concat(expected, {"z3", pair[0], "z3", pair[1]});
    ExpectLinesNear(r.lines, expected);
}

TEST(CumulativeRun, RaisedValuesGoAwayFromTheirPointsWhenTheseLieAbove) {
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    state.RadioGroup3 = 1;
    state.CheckBox4 = true;  // a raised value keeps its separate leader line
    const RunResult r = RunOver({"hp1 0 -10", "pt 0 0", "pt 2 0"}, state);
    ASSERT_TRUE(r.ok);
    // "2" is 1.5 long. Row 1 below the line: the text's top edge 4 below it, the leader
    // 3.5 long.
    const std::vector<std::string> lines(r.lines.begin() + 10, r.lines.begin() + 16);
    ExpectLinesNear(lines,
                    {"cn1", "msg", "0 -10 2 -10", "cs 0.25 -17 10 0 \"2", "z3", "1 -10 1 -13.5"});
}

TEST(CumulativeRun, ValueThatRoundsToZeroSendsItsLineAlone) {
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    const RunResult r = RunOver({"hp1 0 10", "pt 0 0", "pt 0.0004 0", "pt 10 0"}, state);
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> lines(r.lines.begin() + 12, r.lines.begin() + 21);
    ExpectLinesNear(lines, {"z3", "0 10 0.0004 10", "z3", "0 10 10 10", "cn1", "cc0", "z3",
                            "cs 11.5 12.5 0 10 \"10", "z3"});
}

TEST(CumulativeRun, MarkersShrinkOnShortIntervals) {
    // "●" (code 7): extent 1.25 at scale 1; half of the interval of 2 is 1, so 0.8.
    struct Case {
        int startMark;
        const char *startLine;
    };
    const Case cases[] = {
        {0, "ci 0 10 1.5"},
        {1, "pt 0 10 1.2 0 4"},  // diameter 3 / 2.5
        {2, "pt 0 10"},
        {3, "pt 0 10 1.2 0 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.startLine);
        DialogState state = DefaultState();
        state.CheckBox7 = true;
        state.ComboBox1 = c.startMark;
        state.ComboBox2 = 7;
        const RunResult r = RunOver({"hp1 0 10", "pt 0 0", "pt 2 0", "pt 20 0"}, state);
        ASSERT_TRUE(r.ok);
        ASSERT_GE(r.lines.size(), 6u);
        const std::vector<std::string> tail(r.lines.end() - 6, r.lines.end());
        ExpectLinesNear(tail, {"z3", c.startLine, "z3", "pt 2 10 0.8 0 7", "z3", "pt 20 10 1 0 7"});
    }
}

TEST(CumulativeRun, MarkersFollowTheAxis) {
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    state.ComboBox2 = 2;
    // Axis 30: the drawing points lie on the axis through the origin, 10 apart.
    const RunResult r = RunOver({"hk 30", "hp1 0 0", "pt 0 0", "pt 8.66025403784439 5"}, state);
    ASSERT_TRUE(r.ok);
    ExpectLinesNear({r.lines.back()}, {"pt 8.66025403784439 5 1 30 2"});
}

TEST(CumulativeRun, LayerGroupScalesRescaleAndScaleZeroIsSkipped) {
    // Current group 0 at 100; group 1 at 0 cannot divide; group 2 at 50 doubles.
    DialogState state = DefaultState();
    state.CheckBox7 = true;
    const RunResult r = RunOver({"hs 100 0 50 1 1 1 1 1 1 1 1 1 1 1 1 1", "lg0", "hp1 0 1000",
                                 "pt 0 0", "pt 10 0", "lg1", "pt 5 0", "lg2", "pt 30 0"},
                                state);
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(HasNonFinite(r.lines)) << JoinLines(r.lines);
    const std::vector<std::string> lines(r.lines.begin() + 6, r.lines.begin() + 12);
    ExpectLinesNear(lines, {"z3", "0 200 0 1200", "z3", "10 200 10 1200", "z3", "60 200 60 1200"});
}

TEST(CumulativeRun, HugeCoordinatesNeitherHangNorPrintNonFiniteNumbers) {
    // Every case has at least two columns of finite points, so each run draws its figure.
    struct Case {
        const char *name;
        std::vector<std::string> file;
        std::vector<std::string>
            extensionXs;  // the extension lines' x, in order; not checked when empty
    };
    const Case cases[] = {
        // Along the axis at 0 degrees: four columns, ordered by x, each drawn where it is.
        {"far apart",
         {"hp1 0 10", "pt -1e308 0", "pt 0 0", "pt 1e308 0", "pt 5 1e308"},
         {"-1E308", "0", "5", "1E308"}},
        {"rotated",
         {"hk 45", "hp1 1e308 1e308", "pt 1.7e308 1.7e308", "pt 1e308 -1e308", "pt 0 0"},
         {}},
        {"huge axis", {"hk 1e300", "hp1 0 0", "pt 0 0", "pt 1e300 0", "pt -1e300 5"}, {}},
        {"tiny scale",
         {"hs 1e-320 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hp1 0 0", "lg1", "pt 0 0", "pt 4 0", "lg0",
          "pt 9 0"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogState state = DefaultState();
        state.CheckBox7 = true;
        state.RadioGroup3 = 1;
        const RunResult r = RunOver(c.file, state);
        ASSERT_TRUE(r.ok) << JoinLines(r.lines);
        EXPECT_FALSE(HasNonFinite(r.lines)) << JoinLines(r.lines);
        // After the six attribute lines, each extension line follows its "z3".
        for (size_t k = 0; k < c.extensionXs.size(); ++k) {
            const size_t at = 7 + 2 * k;
            ASSERT_LT(at, r.lines.size());
            EXPECT_EQ(r.lines[at - 1], "z3");
            EXPECT_EQ(r.lines[at].substr(0, r.lines[at].find(' ')), c.extensionXs[k])
                << r.lines[at];
        }
    }
}
