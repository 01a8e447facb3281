// The run's fast steps against the plain algorithms on random and adversarial inputs: the
// same point lists, the same order, the same text rows and the same command lines, bit for
// bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/DimAlgorithms.h"
#include "engine/DimCollect.h"
#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "reference/PlainSteps.h"

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Lists equal in count and every field, bit for bit.
void ExpectSameList(const PointList &actual, const PointList &expected) {
    ASSERT_EQ(actual.Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) {
        const T1pField &a = actual[static_cast<size_t>(i)];
        const T1pField &e = expected[static_cast<size_t>(i)];
        if (!SameBits(a.x, e.x) || !SameBits(a.y, e.y) || a.mode != e.mode) {
            FAIL() << "entry " << i << ": (" << a.x << ", " << a.y << ", " << a.mode
                   << ") instead of (" << e.x << ", " << e.y << ", " << e.mode << ")";
        }
    }
}

// Coordinates that probe the tolerance: clusters a few 1e-10 wide (steps of a quarter of the
// tolerance, so that distances of exactly 1e-10 and just beyond occur), cell borders of the
// index, the point where the index keys switch to values, huge and tiny magnitudes, signed
// zeros and values that are not finite.
class CoordinateMaker {
public:
    explicit CoordinateMaker(uint64_t seed) : rng_(seed) {}

    double Next() {
        switch (Pick(10)) {
            case 8:  // a few 1e-10 on either side of a cell border
                return (Pick(4) + 0.5) / 268435456.0 + (Pick(9) - 4) * 0.25e-10;
            case 0:
                return centres_[static_cast<size_t>(Pick(4))] + (Pick(17) - 8) * 0.25e-10;
            case 1:
                return Pick(40) * 0.5;  // exact duplicates
            case 2:                     // at and around the middle and the border of a cell
                return std::nextafter((Pick(1000) + Pick(2) * 0.5) / 268435456.0,
                                      Pick(2) ? 1e300 : -1e300);
            case 3:  // around the magnitude where keys become values
                return (Pick(2) ? 1 : -1) *
                       std::nextafter(Pick(2) ? 16777216.0 : 4294967296.0, Pick(2) ? 0.0 : 1e300) *
                       (1 + Pick(3) * std::numeric_limits<double>::epsilon());
            case 4:
                return Pick(2) ? 0.0 : -0.0;
            case 5:
                return (Pick(2000) - 1000) * 1e12 + Pick(3) * 0.1220703125e-3;
            case 6: {
                const double special[] = {std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::denorm_min()};
                return Pick(20) == 0 ? special[Pick(5)] : Pick(10) * 1e-11;
            }
            default:
                return std::uniform_real_distribution<double>(-1000, 1000)(rng_);
        }
    }

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }

private:
    std::mt19937_64 rng_;
    const double centres_[4] = {1.0, -3.5, 1234.5678, 0.0};
};

// A list as AddPoint builds it from random candidates.
PointList RandomList(CoordinateMaker &make, int candidates) {
    PointList list;
    for (int i = 0; i < candidates; ++i) AddPoint(list, make.Next(), make.Next());
    return list;
}

}  // namespace

TEST(DimDifferential, PointIndexKeepsTheSamePointsAsAddPoint) {
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        CoordinateMaker make(1000 + static_cast<uint64_t>(round));
        const int candidates = 50 + make.Pick(2000);
        PointList plain, indexed;
        PointIndex index;
        for (int i = 0; i < candidates; ++i) {
            const double x = make.Next(), y = make.Next();
            EXPECT_EQ(index.Contains(indexed, x, y), FindSamePoint(indexed, x, y) >= 0);
            AddPoint(plain, x, y);
            index.Add(indexed, x, y);
        }
        ExpectSameList(indexed, plain);
    }
}

TEST(DimDifferential, SortGivesTheSelectionSortsOrder) {
    int fast = 0, fallback = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        CoordinateMaker make(5000 + static_cast<uint64_t>(round));
        PointList list = RandomList(make, 1 + make.Pick(400));
        if (round % 2 == 0) {
            // Columns as drawings make them: x a little off the grid (clean clusters).
            list = PointList();
            const int n = 1 + make.Pick(400);
            for (int i = 0; i < n; ++i)
                AddPoint(list, make.Pick(50) * 0.5 + make.Pick(3) * 0.2e-10,
                         make.Pick(1000) * 0.125 - 60);
        }
        // Now and then a list AddPoint would not build: equal points, equal y in a column.
        if (round % 5 == 0 && list.Count() > 2) {
            list[1] = list[0];
            list[2].y = list[0].y;
        }
        // A mode other than 1 stays at its place, as the selection sort moves no mode.
        if (round % 7 == 3 && list.Count() > 1)
            list[static_cast<size_t>(list.Count() / 2)].mode = 0;
        PointList plain = list;
        LiteralSortPointsAlongAxis(plain);
        PointList probe = list;
        const bool clean = SortPointsByColumns(probe);
        if (!clean) ExpectSameList(probe, list);
        (clean ? fast : fallback) += 1;
        SortPointsAlongAxis(list);
        ExpectSameList(list, plain);
    }
    // Both ways were taken.
    EXPECT_GT(fast, 50);
    EXPECT_GT(fallback, 50);
}

TEST(DimDifferential, ChainsOfNearEqualXFallBackToTheSelectionSort) {
    struct Case {
        const char *name;
        std::vector<DimPoint> points;
        bool clean;
    };
    const Case cases[] = {
        // 0, 0.6e-10, 1.2e-10: neighbours within 1e-10, the ends not: not an order.
        {"chain", {{1.2e-10, 0}, {0, 2}, {0.6e-10, 1}, {5, 0}}, false},
        {"clean column", {{1e-10, 3}, {0, 2}, {0.5e-10, 1}, {5, 0}}, true},
        {"exactly 1e-10 apart counts as one column", {{1, 1}, {1 + 1e-10, 0}}, true},
        {"equal y in one column", {{0, 1}, {0.5e-10, 1}, {3, 3}}, false},
        {"not finite", {{std::numeric_limits<double>::infinity(), 0}, {1, 1}}, false},
        {"chain after clean columns",
         {{9, 0}, {3, 1}, {7, 2}, {2e-10, 5}, {1, 4}, {1e-10, 3}, {0, 6}, {5, 7}},
         false},
        {"equal y after clean columns", {{4, 0}, {2, 1}, {6, 1}, {3, 9}, {3, 9}, {1, 2}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PointList list;
        for (const DimPoint &p : c.points) AppendPoint(list, p.x, p.y);
        PointList probe = list;
        EXPECT_EQ(SortPointsByColumns(probe), c.clean);
        // The fallback orders the list as it was gathered: a refusal leaves it as it was.
        if (!c.clean) ExpectSameList(probe, list);
        PointList plain = list;
        LiteralSortPointsAlongAxis(plain);
        SortPointsAlongAxis(list);
        ExpectSameList(list, plain);
    }
}

TEST(DimDifferential, LargeListsSortOnTwoProcessorsAsOnOne) {
    // Large enough for the two-processor sorts: 2,000 columns of distinct y in shuffled
    // order, a third of them spread over 6e-11. The order is by column, then by y, which a
    // sort of copies by (column, y) gives too. A tie in y (a copy of the last point) or a
    // chain in the half the other processor sorts must still refuse the list, untouched.
    struct Point {
        int column;
        double x, y;
    };
    std::mt19937_64 rng(91);
    std::vector<Point> points;
    for (int k = 0; k < 240000; ++k) {
        const int column = static_cast<int>(rng() % 2000);
        const double x = column * 0.5 + 1000 + (column % 3 == 0 ? (k % 4) * 2e-11 : 0);
        points.push_back({column, x, static_cast<double>(k) * 0.25 - 1000});
    }
    std::shuffle(points.begin(), points.end(), rng);
    const auto listOf = [](const std::vector<Point> &from) {
        PointList list;
        for (const Point &p : from) AppendPoint(list, p.x, p.y);
        return list;
    };
    std::vector<Point> expected = points;
    std::sort(expected.begin(), expected.end(), [](const Point &a, const Point &b) {
        return a.column < b.column || (a.column == b.column && a.y < b.y);
    });
    PointList list = listOf(points);
    ASSERT_TRUE(SortPointsByColumns(list));
    ExpectSameList(list, listOf(expected));

    // Column 1998 is spread over 0 to 6e-11: a point 0.9e-10 left of it makes a chain.
    const Point spread{1998, 1998 * 0.5 + 1000, 1e9};
    const Point refusals[] = {expected.back(), {1998, spread.x - 0.9e-10, spread.y}};
    for (const Point &extra : refusals) {
        SCOPED_TRACE(extra.column);
        std::vector<Point> changed = points;
        changed.push_back(extra);
        PointList refused = listOf(changed);
        EXPECT_FALSE(SortPointsByColumns(refused));
        ExpectSameList(refused, listOf(changed));
    }
}

TEST(DimDifferential, TextRowTreeFindsTheFirstFreeRow) {
    std::mt19937_64 rng(77);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int n = 1 + static_cast<int>(rng() % 300);
        std::vector<double> ends(static_cast<size_t>(n));
        // Few distinct values, so ties with the position are common.
        for (double &e : ends) e = static_cast<double>(rng() % 20) - 10;
        if (round % 7 == 0) ends[rng() % ends.size()] = std::numeric_limits<double>::quiet_NaN();
        TextRowIndex tree(ends);
        for (int step = 0; step < 400; ++step) {
            const double pos = static_cast<double>(rng() % 24) - 12;
            const int r = tree.FirstFreeRow(pos);
            ASSERT_EQ(r, FindFreeTextRow(ends, pos));
            if (r >= 0) {
                ends[static_cast<size_t>(r)] = pos + static_cast<double>(rng() % 9);
                tree.SetEnd(r, ends[static_cast<size_t>(r)]);
            }
        }
    }
}

TEST(DimDifferential, TextRowsAndValueLinesMatchThePlainSearch) {
    std::mt19937_64 rng(4242);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        RunParams p;
        p.S = round % 3 == 0 ? 100 : 1;
        p.valuePosition = 1;
        p.decimals = static_cast<int>(rng() % 4);
        p.Gv = 0.5 * p.S;
        p.HY = -10;
        // Many equal short intervals, with runs of longer ones that free the rows again.
        PointList list;
        double x = 0;
        const int n = 20 + static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) {
            AppendPoint(list, x, static_cast<double>(rng() % 5));
            x += rng() % 10 == 0 ? 40 * p.S : (rng() % 4 == 0 ? 0.5 : 1.0) * p.S;
        }
        TJGdata jg;
        // The host's current style, its characters spaced in most rounds: the spacing widens
        // each text and the stretch of row it holds.
        jg.Mojisyu[jg.CurMjs].md = 0.5 * (round % 4);
        const Figure prepared = PrepareFigure(jg, p, list);  // the fast text rows
        Figure plain = prepared;
        plain.R.assign(plain.R.size(), 0);
        plain.E.assign(plain.E.size(), list[0].x - 1000000 * p.S);
        LiteralAssignTextRows(p, list, plain);
        ASSERT_EQ(prepared.R, plain.R);
        ASSERT_EQ(prepared.E.size(), plain.E.size());
        for (size_t r = 0; r < plain.E.size(); ++r)
            ASSERT_TRUE(SameBits(prepared.E[r], plain.E[r]));
    }
}

TEST(DimDifferential, CollectionSortAndColumnsMatchThePlainSteps) {
    // A selection in three layer groups with shared ends, near-equal ends from arcs and
    // rotations, and an axis angle, through the whole first phase both ways.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::mt19937_64 rng(900 + static_cast<uint64_t>(round));
        const auto pick = [&rng](int n) {
            return static_cast<int>(rng() % static_cast<uint64_t>(n));
        };
        TJGdata jg;
        jg.LGrpScale[0] = 100;
        jg.LGrpScale[1] = 50;
        jg.LGrpScale[2] = 200;
        jg.Jikukaku = round % 3 == 0 ? 0 : (round % 3 == 1 ? 90 : 30);
        const double factor[3] = {1, 2, 0.5};
        for (int i = 0; i < 600; ++i) {
            const int g = pick(3);
            jg.A_LGrp(g);
            jg.A_Attr(pick(30) == 0 ? 4 : 0);
            const double x1 = pick(40) * 12.5 / factor[g], y1 = pick(30) * 7.25 / factor[g];
            const double x2 = pick(40) * 12.5 / factor[g], y2 = pick(30) * 7.25 / factor[g];
            switch (pick(5)) {
                case 0:
                    jg.A_Ten(x1, y1 + pick(3) * 0.4e-10);
                    break;
                case 1:
                    jg.A_Circle(x1, y1, 10);
                    break;
                case 2:
                    jg.A_Arc(x1, y1, 12.5 / factor[g], pick(4) * 90, pick(4) * 90 + 90, 1, 0);
                    break;
                default:
                    jg.A_Line(x1, y1, x2, y2);
                    break;
            }
        }
        DialogState state;
        state.CheckBox5 = pick(2) == 0;
        state.CheckBox6 = pick(2) == 0;
        state.CheckBox7 = true;
        state.CheckBox8 = pick(2) == 0;
        state.CheckBox9 = true;
        RunParams p = ReadRunParams(jg, state, u"");
        p.HY = 3.5;
        PointList fast, plain;
        CollectPoints(jg, p, fast);
        LiteralCollectPoints(jg, p, plain);
        ExpectSameList(fast, plain);
        SortPointsAlongAxis(fast);
        LiteralSortPointsAlongAxis(plain);
        ExpectSameList(fast, plain);
        ReduceColumns(fast, p.HY);
        LiteralReduceColumns(plain, p.HY);
        ExpectSameList(fast, plain);
    }
}

TEST(DimDifferential, SortAndDropDuplicatesGivesTheGatheringsListSorted) {
    // Candidates that probe the tolerance, in the order of a gathering; the expected list is
    // the plain duplicate test in that order, then the selection sort. Rounds add exact
    // repeats, drawing columns, and crowds of more than 64 candidates within a few 1e-10
    // (clean, or chains in x and y), which the test takes through its index.
    int cleanRounds = 0;
    for (int round = 0; round < 240; ++round) {
        SCOPED_TRACE(round);
        CoordinateMaker make(7000 + static_cast<uint64_t>(round));
        std::vector<DimPoint> candidates;
        const int n = 1 + make.Pick(round % 4 == 0 ? 1500 : 300);
        for (int i = 0; i < n; ++i) {
            DimPoint q;
            switch (round % 4) {
                case 0:  // columns as drawings make them, every point often met again
                    q = {make.Pick(30) * 0.5 + make.Pick(2) * 0.3e-10, make.Pick(60) * 0.125};
                    break;
                case 1:  // a crowd within a few 1e-10
                    q = {make.Pick(9) * 0.3e-10, make.Pick(9) * 0.3e-10 + 5};
                    break;
                case 2:  // a clean crowd: all the same within 1e-10
                    q = {1 + make.Pick(3) * 0.2e-10, 2 + make.Pick(3) * 0.2e-10};
                    break;
                default:
                    q = {make.Next(), make.Next()};
                    break;
            }
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            candidates.push_back(q);
            if (make.Pick(4) == 0)
                candidates.push_back(candidates[static_cast<size_t>(
                    make.Pick(static_cast<int>(candidates.size())))]);
        }
        PointList plain, list;
        for (const DimPoint &q : candidates) {
            AddPoint(plain, q.x, q.y);
            PointStorage::Entries(list).push_back({q.x, q.y, 7});  // neither mode nor count counts
        }
        PointStorage::Count(list) = -3;
        LiteralSortPointsAlongAxis(plain);
        PointList probe = plain;
        if (SortPointsByColumns(probe)) ++cleanRounds;
        SortAndDropDuplicates(list);
        ExpectSameList(list, plain);
    }
    // Both outcomes of the sort were met: in final order at once, and back to the gathering.
    EXPECT_GT(cleanRounds, 40);
    EXPECT_LT(cleanRounds, 200);
}

TEST(DimDifferential, LargeCandidateListsOnTwoProcessors) {
    // Beyond the size for two threads: columns whose points recur, shuffled, and the same
    // with one chain in the half the second thread takes; few long columns, their heights
    // spread evenly or crowded at one end beside a few far ones. The expected list comes from
    // the index and the sort of the run, which the tests above hold to the plain steps.
    struct Case {
        const char *name;
        int columns;
        bool chain, crowded;
    };
    const Case cases[] = {{"clean columns", 3000, false, false},
                          {"with a chain", 3000, true, false},
                          {"long columns", 150, false, false},
                          {"long crowded columns", 150, false, true}};
    for (const Case &c : cases) {
        const bool chain = c.chain;
        SCOPED_TRACE(c.name);
        std::mt19937_64 rng(chain ? 13 : 12);
        std::vector<DimPoint> candidates;
        for (int k = 0; k < 150000; ++k) {
            const int column = static_cast<int>(rng() % static_cast<unsigned>(c.columns));
            double y = static_cast<double>(rng() % 400) * 0.25;
            if (c.crowded) y = k % 500 == 0 ? 1e6 * static_cast<double>(k) : y * 1e-6;
            candidates.push_back({column * 0.5 + 100 + (rng() % 2) * 0.4e-10, y});
        }
        if (chain) {
            for (int k = 0; k < 5; ++k)
                candidates.push_back({2900 * 0.5 + 100 - k * 0.9e-10, static_cast<double>(-k)});
        }
        PointList indexed, list;
        PointIndex index;
        for (const DimPoint &q : candidates) {
            index.Add(indexed, q.x, q.y);
            PointStorage::Entries(list).push_back({q.x, q.y, 1});
        }
        SortPointsAlongAxis(indexed);
        SortAndDropDuplicates(list);
        ExpectSameList(list, indexed);
    }
}

TEST(DimDifferential, CollectSortedPointsGivesWhatCollectingThenSortingGives) {
    // Selections large enough to try listing every candidate: mostly distinct points (the
    // index is dropped), mostly duplicates (it stays), duplicates first and distinct points
    // after them (it is dropped later), distinct points with a chain, and the indicated
    // points.
    struct Case {
        const char *name;
        int heights;         // distinct heights a column's line ends take
        int repeatingLines;  // lines first whose ends take only 20 heights
        bool chain;          // a few lines 0.9e-10 apart in x
        bool indicated;
    };
    const Case cases[] = {{"distinct", 1000000, 0, false, false},
                          {"duplicates", 20, 0, false, false},
                          {"duplicates first", 1000000, 15000, false, false},
                          {"chain", 1000000, 0, true, false},
                          {"indicated points", 1000000, 0, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937_64 rng(4);
        TJGdata jg;
        jg.LGrpScale[0] = 100;
        for (int i = 0; i < 40000; ++i) {
            const double x = static_cast<double>(rng() % 500) * 25;
            const auto heights = static_cast<uint64_t>(i < c.repeatingLines ? 20 : c.heights);
            jg.A_Line(x, static_cast<double>(rng() % heights) * 0.01, x,
                      static_cast<double>(rng() % heights) * 0.01 + 5000);
        }
        if (c.chain) {
            for (int k = 0; k < 4; ++k) jg.A_Line(600 - k * 0.9e-10, -k, 600 - k * 0.9e-10, 9000);
        }
        jg.IPoints.resize(100);
        for (size_t k = 2; k < 20; ++k) jg.IPoints[k] = {true, k % 5 * 100.0, k * 10.0, 0};
        DialogState state;
        state.CheckBox5 = true;
        state.CheckBox6 = true;
        RunParams p = ReadRunParams(jg, state, c.indicated ? u"1" : u"");
        PointList expected, points;
        CollectPoints(jg, p, expected);
        SortPointsAlongAxis(expected);
        CollectSortedPoints(jg, p, points);
        ExpectSameList(points, expected);
    }
}

// The run turns its points with rotations worked out once; they must give RotatePointDeg's
// bits about the origin, by minus the axis into the axis frame and by plus it back.
TEST(DimDifferential, TheRunsRotationsRotateAsRotatePointDeg) {
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> coord(-1e6, 1e6), angle(-720, 720);
    for (int round = 0; round < 200; ++round) {
        RunParams p;
        p.axis = round < 8 ? round * 45.0 : angle(rng);
        DeriveAngles(p);
        for (int i = 0; i < 50; ++i) {
            const double x = i == 0 ? -0.0 : coord(rng), y = i == 1 ? -0.0 : coord(rng);
            DimPoint e;
            RotatePointDeg(e.x, e.y, x, y, 0, 0, -p.axis);
            const DimPoint a = ToAxisFrame(p, x, y);
            ASSERT_TRUE(SameBits(a.x, e.x) && SameBits(a.y, e.y))
                << "to the axis frame, axis " << p.axis << ", (" << x << ", " << y << ")";
            RotatePointDeg(e.x, e.y, x, y, 0, 0, p.axis);
            const DimPoint d = Rot(p, x, y);
            ASSERT_TRUE(SameBits(d.x, e.x) && SameBits(d.y, e.y))
                << "to the drawing, axis " << p.axis << ", (" << x << ", " << y << ")";
        }
    }
}

TEST(DimDifferential, GatheringWithoutATurnGivesTheRotatedBits) {
    // Axes of 0, -0 and whole turns rotate by cosine 1 and sine 0 (of either sign); the
    // gathering then passes the coordinates through without the extended sums.
    std::mt19937_64 rng(97);
    std::uniform_real_distribution<double> coord(-1e6, 1e6);
    const double special[] = {0.0,    -0.0, 1e-310, -1e-310,        5e-324, 1e300,
                              -1e300, 0.1,  -7.25,  16777216.0 + 2, 1e-12,  -3e-11};
    for (const double axis : {0.0, -0.0, 360.0, -720.0, 1e-30}) {
        const Rotation toAxis = Rotation::Deg(-axis);
        for (int i = 0; i < 2000; ++i) {
            const double x = i < 144 ? special[i % 12] : coord(rng);
            const double y = i < 144 ? special[i / 12] : coord(rng);
            DimPoint e;
            RotatePointDeg(e.x, e.y, x, y, 0, 0, -axis);
            const DimPoint a = dimsteps::ToAxis(toAxis, x, y);
            ASSERT_TRUE(SameBits(a.x, e.x) && SameBits(a.y, e.y))
                << "axis " << axis << ", (" << x << ", " << y << ") gave (" << a.x << ", " << a.y
                << ") instead of (" << e.x << ", " << e.y << ")";
        }
    }
}
