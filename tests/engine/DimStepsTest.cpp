// The run's steps one by one: gathering, duplicate test, ordering, column reduction,
// text rows, text angle, end-mark extent and value style.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "support/TestUtil.h"
#include "reference/PlainSteps.h"

namespace {

// Writes the lines as UTF-8 with a byte order mark and CR LF endings into a fresh temporary
// directory, then has jg read that file while dir is still in scope.
void Load(TJGdata &jg, const std::vector<std::string> &lines) {
    TempDir dir;
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    WriteBytes(dir.File("JWC_TEMP.TXT"), bytes);
    jg.OpenTempFile(dir.File16("JWC_TEMP.TXT"));
}

// Built through AddPoint, so a point within the tolerance of an earlier one is dropped; the sort
// cases keep {1, 5} and {1 + 5e-11, 2} only because their y values differ.
PointList MakeList(const std::vector<DimPoint> &pts) {
    PointList list;
    for (const DimPoint &p : pts) AddPoint(list, p.x, p.y);
    return list;
}

// Copies x and y only, so the comparisons below ignore each point's mode.
std::vector<DimPoint> Points(const PointList &list) {
    std::vector<DimPoint> pts;
    for (int i = 0; i < list.Count(); ++i) pts.push_back({list[i].x, list[i].y});
    return pts;
}

// The size is asserted first, so the loop never indexes past either vector; each coordinate must
// match within an absolute 1e-9.
void ExpectPoints(const std::vector<DimPoint> &actual, const std::vector<DimPoint> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
    }
}

}  // namespace

TEST(CollectPoints, TakesWhatTheCheckBoxesChoose) {
    struct Case {
        const char *name;
        std::vector<std::string> file;
        bool near, far, points, centres, arcEnds;
        std::vector<DimPoint> expected;
    };
    const Case cases[] = {
        // Ends equally far from the level: the second end is the near one.
        {"tie, near", {"hp1 0 10", "0 0 10 20"}, true, false, false, false, false, {{10, 20}}},
        {"tie, far", {"hp1 0 10", "0 0 10 20"}, false, true, false, false, false, {{0, 0}}},
        {"along the axis",
         {"hp1 0 10", "0 5 10 5"},
         false,
         true,
         false,
         false,
         false,
         {{0, 5}, {10, 5}}},
        {"shared end once, first stays",
         {"hp1 0 10", "0 0 0 5", "0 5 4 9"},
         true,
         true,
         false,
         false,
         false,
         {{0, 5}, {0, 0}, {4, 9}}},
        {"own figure skipped",
         {"hp1 0 10", "z3", "0 0 0 5", "3 0 3 5"},
         true,
         false,
         false,
         false,
         false,
         {{3, 5}}},
        {"points then markers",
         {"pt 3 4 1 0 3", "pt 1 2"},
         false,
         false,
         true,
         false,
         false,
         {{1, 2}, {3, 4}}},
        {"circle has no ends", {"ci 1 1 5"}, false, false, false, false, true, {}},
        {"circle centre", {"ci 1 1 5"}, false, false, false, true, false, {{1, 1}}},
        {"closed arc: centre only",
         {"ci 0 0 5 0 360 1 0"},
         false,
         false,
         false,
         true,
         true,
         {{0, 0}}},
        {"open arc",
         {"ci 0 0 5 0 90 1 0"},
         false,
         false,
         false,
         true,
         true,
         {{0, 0}, {5, 0}, {0, 5}}},
        {"scale 50 under 100 doubles",
         {"hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lg0", "lg1", "pt 1 1"},
         false,
         false,
         true,
         false,
         false,
         {{2, 2}}},
        {"axis frame", {"hk 90", "pt 0 5"}, false, false, true, false, false, {{5, 0}}},
        {"nothing ticked",
         {"0 0 0 5", "pt 1 1", "ci 1 1 5"},
         false,
         false,
         false,
         false,
         false,
         {}},
    };
    // A new TJGdata per case, so no figure or setting carries over from the previous file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata jg;
        Load(jg, c.file);
        DialogState state;
        state.CheckBox5 = c.near;
        state.CheckBox6 = c.far;
        state.CheckBox7 = c.points;
        state.CheckBox8 = c.centres;
        state.CheckBox9 = c.arcEnds;
        // The argument is empty, so only the file and the check boxes shape the parameters.
        RunParams p = ReadRunParams(jg, state, u"");
        // The level must be set before CollectPoints, because near and far ends are judged by
        // their distance from HX, HY. Indicated point 1 is turned into the axis frame first, as
        // the collected points are; with hk 90 the point (0, 5) comes back as (5, 0).
        const DimPoint h = ToAxisFrame(p, jg.IPoints[1].x, jg.IPoints[1].y);
        p.HX = h.x;
        p.HY = h.y;
        PointList list;
        CollectPoints(jg, p, list);
        ExpectPoints(Points(list), c.expected);
    }
}

// The tolerance lies between 0.9e-10 and 1.5e-10 per coordinate. The first point of a duplicate
// pair stays, with mode 1. FindSamePoint returns the index of the match or -1.
TEST(AddPoint, KeepsTheFirstOfTwoSamePoints) {
    PointList list;
    AddPoint(list, 1, 2);
    AddPoint(list, 1 + 0.9e-10, 2 - 0.9e-10);  // the same within the tolerance
    AddPoint(list, 1 + 1.5e-10, 2);            // not the same
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].x, 1);
    EXPECT_EQ(list[0].mode, 1);
    EXPECT_EQ(FindSamePoint(list, 1, 2 + 5e-11), 0);
    EXPECT_EQ(FindSamePoint(list, 3, 2), -1);

    // Past a hundred points the list keeps growing and keeps every point it had.
    PointList many;
    // 250 points exceed a hundred, so the list must grow and keep every earlier point.
    for (int i = 0; i < 250; ++i) AddPoint(many, i, 0);
    ASSERT_EQ(many.Count(), 250);
    for (int i = 0; i < 250; ++i) EXPECT_EQ(many[static_cast<size_t>(i)].x, i);
}

// Two x values within the tolerance count as equal, so y decides between them. 1 + 5e-11 with y 2
// comes before 1 with y 5, and each point keeps its own stored x.
TEST(SortPointsAlongAxis, OrdersByXThenByYWithinTheTolerance) {
    PointList list = MakeList({{3, 0}, {1, 5}, {2, 0}, {1 + 5e-11, 2}, {-1, 7}});
    SortPointsAlongAxis(list);
    ExpectPoints(Points(list), {{-1, 7}, {1 + 5e-11, 2}, {1, 5}, {2, 0}, {3, 0}});
    EXPECT_EQ(list[0].x, -1);
    EXPECT_EQ(list[1].x, 1 + 5e-11);  // moved with its own y
}

// Within a column, only the point whose y lies nearest hy keeps mode 1; the rest get 0. A point
// joins a column only if its x is within the tolerance of the column's first point. So 1.2e-10
// starts a column of its own and is kept, even though it is within the tolerance of 0.6e-10.
TEST(ReduceColumns, KeepsThePointNearestTheLevelMeasuredFromTheColumnStart) {
    struct Case {
        const char *name;
        std::vector<DimPoint> sorted;
        double hy;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"tie keeps the earlier", {{5, 0}, {5, 20}}, 10, {1, 0}},
        {"nearest wins", {{5, 0}, {5, 8}, {5, 30}}, 10, {0, 1, 0}},
        // 1.2e-10 is beyond the tolerance from 0, though within it from 0.6e-10.
        {"membership from the first", {{0, 0}, {0.6e-10, 8}, {1.2e-10, 9}}, 10, {0, 1, 1}},
        {"separate columns", {{0, 0}, {1, 0}}, 10, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PointList list = MakeList(c.sorted);
        ReduceColumns(list, c.hy);
        std::vector<int> modes;
        for (int i = 0; i < list.Count(); ++i) modes.push_back(list[i].mode);
        EXPECT_EQ(modes, c.modes);
        // The expected kept count is summed from the expected modes, so CountKeptPoints must agree
        // with the modes ReduceColumns wrote.
        int kept = 0;
        for (int m : c.modes) kept += m;
        EXPECT_EQ(CountKeptPoints(list), kept);
    }
}

// A row is free when its end lies strictly before the given start. The first free row is returned,
// or -1 if there is none. With 4, row 0 (end 5) is not free, but row 1 (end 3) is, giving 1. With
// -2, no end is smaller, giving -1.
TEST(TextRows, FirstRowThatEndsBeforeTheText) {
    const std::vector<double> ends = {5, 3, -1};
    EXPECT_EQ(FindFreeTextRow(ends, 6), 0);
    EXPECT_EQ(FindFreeTextRow(ends, 4), 1);
    EXPECT_EQ(FindFreeTextRow(ends, 3), 2);  // a row ending exactly there is not free
    EXPECT_EQ(FindFreeTextRow(ends, -2), -1);
}

// Both row ends sit at 1e9, so no row is free for either text. Each text is then placed in row 1,
// and E must stay unchanged.
TEST(TextRows, NoFreeRowRaisesIntoRowOneWithoutMovingAnyEnd) {
    RunParams p;
    p.S = 1;
    PointList list = MakeList({{0, 0}, {2, 0}, {4, 0}});
    Figure fig;
    fig.K = {0, 1, 2};
    fig.Ln = {2, 2};
    fig.R = {0, 0};
    fig.E = {1e9, 1e9};
    fig.style = {1, 3, 3, 0, 2};
    fig.W = 1;
    AssignTextRows(p, list, fig);
    EXPECT_EQ(fig.R, (std::vector<int>{1, 1}));
    EXPECT_EQ(fig.E, (std::vector<double>{1e9, 1e9}));
}

// The expected angles all lie in [0, 360). With position 1, axes of 100, 135, 200 and 270 degrees
// come back turned by a half turn: 280, 315, 20 and 90. An axis of -30 comes back as 330.
TEST(TextAngle, TextsNeverRunUpsideDown) {
    struct Case {
        double axis;
        int position;
        double phi;
    };
    const Case cases[] = {{0, 0, 90},    {0, 1, 0},     {90, 0, 0},   {90, 1, 90},
                          {135, 1, 315}, {135, 0, 45},  {270, 1, 90}, {200, 1, 20},
                          {100, 1, 280}, {-30, 1, 330}, {30, 0, 300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.axis) + " / " + std::to_string(c.position));
        RunParams p;
        p.axis = c.axis;
        p.valuePosition = c.position;
        EXPECT_NEAR(TextAngle(p), c.phi, 1e-9);
    }
}

TEST(EndMarkExtent, ArrowsAndMarkersReachBackByTheirOwnSize) {
    struct Case {
        int style;
        double scale;
        double expected;
    };
    // The size for styles 8 and 10 at scale 1. Rows 0 and 7 show the extent growing in proportion
    // to S: 100 times, and 10 times 2.5.
    const double diag = 1.25 * std::sqrt(2.0) * 2;
    const Case cases[] = {{0, 1, 2.89777747886720},
                          {0, 100, 289.777747886720},
                          {1, 1, 15},
                          {2, 1, 2.5},
                          {3, 1, 2.5},
                          {4, 1, 2.5},
                          {5, 1, 2.5},
                          {6, 1, 15},
                          {7, 10, 25},
                          {8, 1, diag},
                          {9, 1, 15},
                          {10, 1, diag},
                          {11, 1, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        RunParams p;
        p.endStyle = c.style;
        p.Ms = 2;  // the arrow ignores it
        p.La = 3;
        p.Aa = 15;
        p.S = c.scale;
        EXPECT_NEAR(EndMarkExtent(p), c.expected, 1e-9);
    }
}

// A nonzero item picks that style directly. Item 0 follows CurMjs: an existing style number is
// used as it stands. CurMjs 0 takes the host's current width, height, spacing and colour, with St
// 0. An unknown number (12) falls back to style 1.
TEST(ValueStyle, ItemZeroFollowsTheHostsCurrentStyle) {
    TJGdata jg;
    jg.Mojisyu[1] = {3, 3, 0, 2};
    jg.Mojisyu[4] = {4, 5, 0.5, 6};
    jg.CurMjsW = 2.5;
    jg.CurMjsH = 3.5;
    jg.CurMjsD = 0.25;
    jg.CurMjsC = 7;
    struct Case {
        int item, curMjs;
        ValueStyle expected;
    };
    const Case cases[] = {
        {4, 0, {4, 4, 5, 0.5, 6}},       // a chosen style wins
        {0, 4, {4, 4, 5, 0.5, 6}},       // the host's style 4
        {0, 0, {0, 2.5, 3.5, 0.25, 7}},  // the host's free size
        {0, 12, {1, 3, 3, 0, 2}},        // no such style: style 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " / " + std::to_string(c.curMjs));
        // jg is shared by all cases; only CurMjs changes, so each row sees the same style table.
        jg.CurMjs = c.curMjs;
        const ValueStyle v = ChooseValueStyle(jg, c.item);
        EXPECT_EQ(v.St, c.expected.St);
        EXPECT_EQ(v.mw, c.expected.mw);
        EXPECT_EQ(v.mh, c.expected.mh);
        EXPECT_EQ(v.md, c.expected.md);
        EXPECT_EQ(v.mc, c.expected.mc);
    }
}
