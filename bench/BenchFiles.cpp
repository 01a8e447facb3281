// Synthetic host exchange files for the benchmarks.
#include "bench/BenchFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

namespace {

// Shortest round-trip text of a number, as a host would print a short decimal.
void PutNumber(std::string &out, double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void PutLine(std::string &out, double x1, double y1, double x2, double y2) {
    PutNumber(out, x1);
    out += ' ';
    PutNumber(out, y1);
    out += ' ';
    PutNumber(out, x2);
    out += ' ';
    PutNumber(out, y2);
    out += "\r\n";
}

// The header most cases start with: the axis at 0°, every layer group's scale 1, the given
// lines (the text styles, or none), layer 0 with colour, line type and text style set, and
// the height point "X Y".
void PutOneScaleHeader(std::string &out, std::string_view between, std::string_view heightPoint) {
    out += "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
    out += between;
    out += "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\nhp1 ";
    out += heightPoint;
    out += "\r\n";
}

// Ten text styles: widths, heights, spacings and colours.
constexpr std::string_view kTextStyles =
    "hcw 2 2.5 3 3.5 4 5 6 7 8 10\r\nhch 2 2.5 3 3.5 4 5 6 7 8 10\r\n"
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\r\nhcc 1 1 1 2 2 2 3 3 3 4\r\n";

// The header of a plan drawn in three layer groups of scales 100, 50 and 200 on an A1 sheet,
// with the text styles, layer 0 in group 0 and a Gothic face, and the height point below.
void PutThreeScaleHeader(std::string &out) {
    out += "hk 0\r\nhs 100 50 200 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhzs 841 594\r\n";
    out += kTextStyles;
    out += "lg0 2\r\nly0 2\r\nlc1\r\nlt1\r\nlw1\r\ncn\"$ＭＳ ゴシック\r\ncn3\r\nhp1 0 -3000\r\n";
}

// Settings lines in the file's order: position, the five lists, the nine edit boxes, the
// radio groups and check boxes.
std::vector<std::string> Settings(int textStyle, int valuePosition, bool nearEnds, bool points,
                                  bool centres, bool arcEnds, bool farEnds = false) {
    const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return {"50",
            "50",
            "0",
            "0",
            std::to_string(textStyle),
            "3",
            "2",
            "1",
            "",
            "",
            "0.5",
            "2",
            "2",
            "3",
            "15",
            "3",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            std::to_string(valuePosition),
            flag(nearEnds),
            flag(farEnds),
            flag(points),
            flag(centres),
            flag(arcEnds)};
}

// Zero-pads a count to a fixed width, so texts have a realistic, steady length.
std::string Label(int n) {
    std::string s = std::to_string(n % 1000);
    return std::string(3 - s.size(), '0') + s;
}

}  // namespace

BenchCase MakeBigSelection(int entities, int columns) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/0, /*valuePosition=*/0, true, true, true, true);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(entities) * 34 + 4096);
    out += "\xEF\xBB\xBF";
    out += "file=C:\\JWW\\総合病院 新築工事\\平面図 1F.jww\r\n";
    PutThreeScaleHeader(out);

    // Columns and levels in the current group's units (scale 100). Groups 1 and 2 (scales
    // 50 and 200) write the same places in their own units, so every column lines up
    // exactly after the entity factor.
    constexpr double kColumnStep = 455.5;
    constexpr double kLevelStep = 125.25;
    constexpr int kLevels = 200;
    const double factor[3] = {1, 2, 0.5};  // current scale / the group's scale
    std::mt19937_64 rng(20240607);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };

    int group = 0;
    int stored = 0;
    int blocks = 0;
    while (stored < entities) {
        if (stored % 400 == 0) {
            // A run of entities on another layer now and then, as a host sorts them.
            group = pick(10) < 6 ? 0 : (pick(2) == 0 ? 1 : 2);
            out += "lg" + std::to_string(group) + "\r\nly" +
                   std::to_string(pick(16) < 8 ? 0 : 1 + pick(15));
            out += "\r\nlc" + std::to_string(1 + pick(9)) + "\r\nlt" + std::to_string(1 + pick(4)) +
                   "\r\n";
        }
        const double f = factor[group];
        const auto X = [&](int k) { return k * kColumnStep / f; };
        const auto Y = [&](int m) { return m * kLevelStep / f; };
        const int k = pick(columns);
        const int m = pick(kLevels);
        const int p = pick(100);
        if (p < 1) out += "z3\r\n";  // an element of an earlier figure: never measured
        if (p < 70) {
            if (pick(3) != 0) {
                // A wall line across the levels at one column.
                int m2 = pick(kLevels);
                if (m2 == m) m2 = (m + 1) % kLevels;
                PutLine(out, X(k), Y(m), X(k), Y(m2));
            } else {
                // A line along the axis between columns.
                const int k2 = std::min(columns - 1, k + 1 + pick(4));
                PutLine(out, X(k), Y(m), X(k2), Y(m));
            }
            ++stored;
        } else if (p < 75) {
            out += "pl\r\n";
            const int k2 = std::min(columns - 1, k + 1);
            const int m2 = std::min(kLevels - 1, m + 1);
            PutLine(out, X(k), Y(m), X(k2), Y(m));
            PutLine(out, X(k2), Y(m), X(k2), Y(m2));
            PutLine(out, X(k2), Y(m2), X(k), Y(m2));
            out += "#\r\n";
            stored += 3;
            ++blocks;
        } else if (p < 82) {
            out += "ci ";
            PutNumber(out, X(k));
            out += ' ';
            PutNumber(out, Y(m));
            out += ' ';
            PutNumber(out, 150 / f);
            out += "\r\n";
            ++stored;
        } else if (p < 87) {
            // A quarter arc from one column to the next: its ends land within rounding of
            // the columns, the tolerance at work.
            out += "ci ";
            PutNumber(out, X(k));
            out += ' ';
            PutNumber(out, Y(m));
            out += ' ';
            PutNumber(out, kColumnStep / f);
            out += " 0 90 1 0\r\n";
            ++stored;
        } else if (p < 93) {
            out += "cn3\r\nch ";
            PutNumber(out, X(k) + 100 / f);
            out += ' ';
            PutNumber(out, Y(m) + 50 / f);
            out += " 10 0 \"通り芯 X" + Label(k) + " 室名 診察室" + Label(stored) + "\r\n";
            ++stored;
        } else {
            out += "pt ";
            PutNumber(out, X(k));
            out += ' ';
            PutNumber(out, Y(m));
            out += "\r\n";
            ++stored;
        }
    }
    c.entities = stored;
    return c;
}

BenchCase MakeManyColumns(int points) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/3, /*valuePosition=*/1, false, true, false, false);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(points) * 24 + 1024);
    out += "\xEF\xBB\xBF";
    out += "file=C:\\JWW\\配筋 詳細.jww\r\n";
    PutOneScaleHeader(out, kTextStyles, "0 -100");
    std::vector<int> order(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) order[static_cast<size_t>(i)] = i;
    std::mt19937_64 rng(7001);
    std::shuffle(order.begin(), order.end(), rng);
    for (const int i : order) {
        out += "pt ";
        PutNumber(out, i);  // one unit apart: every value text is longer than its interval
        out += ' ';
        PutNumber(out, (i * 7919 % 1000) * 0.5);
        out += "\r\n";
    }
    c.entities = points;
    return c;
}

BenchCase MakeAllPoints(int points) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/3, /*valuePosition=*/0, false, true, false, false);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(points) * 20 + 1024);
    out += "\xEF\xBB\xBF";
    PutOneScaleHeader(out, "", "0 -100");
    for (int i = 0; i < points; ++i) {
        out += "pt ";
        PutNumber(out, i * 1000.0);
        out += ' ';
        PutNumber(out, (i * 7919 % 1000) * 0.5);
        out += "\r\n";
    }
    c.entities = points;
    return c;
}

BenchCase MakeToleranceChain(int points, ChainOrder order) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/3, /*valuePosition=*/1, false, true, false, false);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(points) * 28 + 1024);
    out += "\xEF\xBB\xBF";
    out += "file=C:\\JWW\\詳細 公差.jww\r\n";
    PutOneScaleHeader(out, kTextStyles, "300000 -100");
    // Between 262144 and 524288 neighbouring Doubles are 2^-34 (5.8e-11) apart, so one step
    // up is the densest chain the coordinates allow, and the text reads back to the same value.
    std::vector<double> xs(static_cast<size_t>(points));
    double x = 300000;
    for (double &v : xs) {
        v = x;
        x = std::nextafter(x, 1e300);
    }
    std::mt19937_64 rng(9001);
    if (order == ChainOrder::Descending) std::reverse(xs.begin(), xs.end());
    if (order == ChainOrder::Shuffled) std::shuffle(xs.begin(), xs.end(), rng);
    for (const double v : xs) {
        out += "pt ";
        PutNumber(out, v);
        out += ' ';
        PutNumber(out, static_cast<double>(rng() % 4000) * 0.25);
        out += "\r\n";
    }
    c.entities = points;
    return c;
}

namespace {

// x and y of point i of n in each chain shape.
struct ChainShape {
    const char *name;
    double (*x)(int i, int n);
    double (*y)(int i, int n);
};

double Up(int i, int) {
    return i * 5e-11;
}
double Down(int i, int n) {
    return (n - 1 - i) * 5e-11;
}
double Falling(int i, int) {
    return -i;
}

// Q: rising points alternating 0.95e-10 and 1.05e-10 left of 0, then as many at x = 0 with
// rising y (half a unit above, else the gathering drops half of them as the same points),
// then one more on the left.
double QX(int i, int n) {
    const int m = (n - 1) / 2;
    if (i < m) return i % 2 ? -1.05e-10 : -0.95e-10;
    return i < 2 * m ? 0 : -1.05e-10;
}
double QY(int i, int n) {
    const int m = (n - 1) / 2;
    return i < m ? i : i < 2 * m ? i - m + 0.5 : 1.5;
}

const ChainShape kChainShapes[] = {
    {"chain-falling", Up, Falling},
    {"chain-rising", Up, [](int i, int) { return static_cast<double>(i); }},
    {"chain-zigzag", Up, [](int i, int) { return i % 2 ? -i : i + 0.5; }},
    {"chain-xdesc", Down, Falling},
    {"chain-diagonal", Up, [](int i, int) { return i * 2e-10; }},
    {"chain-falling-1e5", [](int i, int) { return 1e5 + i * 5e-11; }, Falling},
    {"chain-q", QX, QY},
};

}  // namespace

bool MakeChainShape(const std::string &name, int points, BenchCase &c) {
    const ChainShape *shape = nullptr;
    for (const ChainShape &row : kChainShapes)
        if (name == row.name) shape = &row;
    if (!shape) return false;
    c.settings = Settings(/*textStyle=*/3, /*valuePosition=*/0, false, true, false, false);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(points) * 32 + 1024);
    PutOneScaleHeader(out, "", "0 100");
    for (int i = 0; i < points; ++i) {
        out += "pt ";
        PutNumber(out, shape->x(i, points));
        out += ' ';
        PutNumber(out, shape->y(i, points));
        out += "\r\n";
    }
    c.entities = points;
    return true;
}

BenchCase MakeDistinctPoints(int entities, bool farEnds) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/0, /*valuePosition=*/0, true, true, true, true, farEnds);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(entities) * 44 + 1024);
    out += "hk 0\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n";
    out += "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\nhp1 0 -3000\r\n";
    // A thousand columns, and heights with four decimals over 100 m: nearly every line end,
    // point and centre is a point of its own, while the figure has one value per column.
    std::mt19937_64 rng(4242);
    const auto column = [&rng] { return static_cast<double>(rng() % 1000) * 455.1234; };
    const auto height = [&rng] { return static_cast<double>(rng() % 1000000000) / 10000; };
    for (int i = 0; i < entities; ++i) {
        const double x = column(), y = height();
        if (i % 10 < 8) {
            PutLine(out, x, y, i % 10 < 6 ? x : column(), height());
        } else if (i % 10 == 8) {
            out += "pt ";
            PutNumber(out, x);
            out += ' ';
            PutNumber(out, y);
            out += "\r\n";
        } else {
            out += "ci ";
            PutNumber(out, x);
            out += ' ';
            PutNumber(out, y);
            out += " 25\r\n";
        }
    }
    c.entities = entities;
    return c;
}

BenchCase MakeWholeDrawing(int entities) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/0, /*valuePosition=*/0, true, true, true, true,
                          /*farEnds=*/true);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(entities) * 44 + 4096);
    out += "\xEF\xBB\xBF";
    out += "file=C:\\JWW\\総合病院 新築工事\\全体図.jww\r\n";
    PutThreeScaleHeader(out);
    // Each group draws at its own scale: the same thousand columns in its own units, heights
    // with three decimals, so nearly every end, point and centre is a point of its own.
    const double factor[3] = {1, 2, 0.5};  // current scale / the group's scale
    std::mt19937_64 rng(31337);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    int group = 0;
    for (int i = 0; i < entities; ++i) {
        if (i % 500 == 0) {
            group = pick(10) < 6 ? 0 : (pick(2) == 0 ? 1 : 2);
            out += "lg" + std::to_string(group) + "\r\nly" + std::to_string(pick(16)) + "\r\nlc" +
                   std::to_string(1 + pick(9)) + "\r\nlt" + std::to_string(1 + pick(4)) + "\r\n";
        }
        const double f = factor[group];
        const auto column = [&] { return pick(1000) * 455.5 / f; };
        const auto height = [&] { return pick(100000000) / 1000.0 / f; };
        const double x = column(), y = height();
        const int p = pick(100);
        if (p < 60) {  // walls across the columns, some lines along the axis
            PutLine(out, x, y, p < 45 ? x : column(), height());
        } else if (p < 68) {
            out += "ci ";
            PutNumber(out, x);
            out += ' ';
            PutNumber(out, y);
            out += ' ';
            PutNumber(out, 150 / f);
            out += "\r\n";
        } else if (p < 78) {  // door swings: quarter arcs whose ends lie on columns
            out += "ci ";
            PutNumber(out, x);
            out += ' ';
            PutNumber(out, y);
            out += ' ';
            PutNumber(out, 455.5 / f);
            out += pick(2) ? " 0 90 1 0\r\n" : " 90 180 1 0\r\n";
        } else if (p < 88) {
            out += "pt ";
            PutNumber(out, x);
            out += ' ';
            PutNumber(out, y);
            out += "\r\n";
        } else {
            out += "ch ";
            PutNumber(out, x + 100 / f);
            out += ' ';
            PutNumber(out, y + 50 / f);
            out += " 10 0 \"室名 診察室" + Label(i) + "\r\n";
        }
    }
    c.entities = entities;
    return c;
}

BenchCase MakeManyArcs(int arcs) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/0, /*valuePosition=*/0, false, false, true, true);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(arcs) * 24 + 1024);
    PutOneScaleHeader(out, "", "0 -100");
    // Short whole numbers as a host writes them; centres on 1000 columns, radii a whole
    // number of columns and quarter angles, so the ends fall on columns too.
    std::mt19937_64 rng(2718);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
    static const char *const kQuarters[] = {" 0 90 1 0\r\n", " 90 180 1 0\r\n", " 180 270 1 0\r\n",
                                            " 270 0 1 0\r\n"};
    for (int i = 0; i < arcs; ++i) {
        out += "ci " + std::to_string(pick(1000)) + ' ' + std::to_string(pick(10000)) + ' ' +
               std::to_string(1 + pick(9));
        out += kQuarters[pick(4)];
    }
    c.entities = arcs;
    return c;
}

BenchCase MakeManyPoints(int points) {
    BenchCase c;
    c.settings = Settings(/*textStyle=*/0, /*valuePosition=*/0, false, true, false, false);
    std::string &out = c.exchange;
    out.reserve(static_cast<size_t>(points) * 20 + 1024);
    PutOneScaleHeader(out, "", "0 -100");
    // A survey: a thousand columns, heights with two decimals.
    std::mt19937_64 rng(1618);
    for (int i = 0; i < points; ++i) {
        out += "pt ";
        PutNumber(out, static_cast<double>(rng() % 1000) * 10);
        out += ' ';
        PutNumber(out, static_cast<double>(rng() % 10000000) / 100);
        out += "\r\n";
    }
    c.entities = points;
    return c;
}
