// Drawing commands of TJGdata: one host command line (or a few) per entity. Degenerate
// geometry and values without a finite number send nothing.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "helpers/Extended.h"
#include "exchange/AsciiLine.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"

namespace {

constexpr double kEps = kSameEps;

// No "nan" or "inf" may reach the host: such a value makes its command send nothing.
bool AllFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A keyword (or none) and reals separated by single spaces, as one command line.
AsciiLine Reals(std::string_view key, std::initializer_list<double> values) {
    AsciiLine line;
    line.Text(key).Reals(values);
    return line;
}

// Whether StripSpaces(m) would leave anything, without building it.
bool HasVisible(std::u16string_view m) {
    for (const char16_t c : m)
        if (c != u'\u3000' && c > u' ') return true;
    return false;
}

bool Coincide(double xa, double ya, double xb, double yb) {
    return std::fabs(xa - xb) < kEps && std::fabs(ya - yb) < kEps;
}

bool ZeroVector(double x, double y) {
    return std::fabs(x) <= kEps && std::fabs(y) <= kEps;
}

std::string_view TextKey(int no) {
    static constexpr std::string_view kKeys[] = {"ch", "cv", "cs", "cr", "co",
                                                 "cp", "ct", "ck", "cz", "c2"};
    return (no >= 1 && no <= 9) ? kKeys[no] : kKeys[0];
}

}  // namespace

std::u16string TJGdata::DimLengthText(double lx1, double ly1, double lx2, double ly2) {
    const double d = PointDistance(lx1, ly1, lx2, ly2);
    if (!std::isfinite(d)) return {};
    // Rounded to a multiple of 1e-10 in Double, as the host's own dimensions are. Above
    // about 1.8e298 the quotient overflows; the length itself then has fewer decimals than
    // the rounding step and is printed as it is.
    const double rounded = std::trunc(d / 1e-10 + 0.5) * 1e-10;
    return FloatStr(std::isfinite(rounded) ? rounded : d);
}

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (!AllFinite({x1, y1, x2, y2}) || Coincide(x1, y1, x2, y2)) return;
    SendAscii(Reals("", {x1, y1, x2, y2}).View());
}

void TJGdata::S_PLineStart() {
    SendAscii("pl");
}

void TJGdata::S_PLineEnd() {
    SendAscii("#");
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
    ++t_PLineN;
    t_PLine.resize(static_cast<std::size_t>(t_PLineN));
    t_PLine[t_PLineN - 1] = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLineReset() {
    t_PLineN = 0;
    std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_PLine() {
    const int n = std::min(t_PLineN, static_cast<int>(t_PLine.size()));
    if (n <= 0) return;
    if (n == 1) {
        S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
        return;
    }
    S_PLineStart();
    for (int k = 0; k < n; ++k) S_Line(t_PLine[k].x1, t_PLine[k].y1, t_PLine[k].x2, t_PLine[k].y2);
    S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
    if (!AllFinite({x, y})) return;
    SendAscii(Reals("pt ", {x, y}).View());
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    if (!AllFinite({x, y, bai, ang})) return;
    if (cod < -7 || cod > 11) cod = -3;
    if (std::fabs(bai) <= kEps) bai = 1;
    SendAscii(Reals("pt ", {x, y, bai, ang}).Text(" ").Int(cod).View());
}

void TJGdata::S_Circle(double x, double y, double r) {
    if (!AllFinite({x, y, r}) || r <= kEps) return;
    SendAscii(Reals("ci ", {x, y, r}).View());
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (!AllFinite({x, y, r, sa, ea, h, ka}) || r <= kEps || std::fabs(h) <= kEps) return;
    SendAscii(Reals("ci ", {x, y, r, sa, ea, h, ka}).View());
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string &m) {
    if (!AllFinite({x1, y1, x2, y2}) || ZeroVector(x2, y2) || !HasVisible(m)) return;
    AsciiLine head;
    head.Text(TextKey(no)).Text(" ").Reals({x1, y1, x2, y2}).Text(" \"");
    SendAscii(head.View(), m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string &m) {
    if (!AllFinite({lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2}) || Coincide(lx1, ly1, lx2, ly2) ||
        ZeroVector(tx2, ty2)) {
        return;
    }
    const std::u16string value = HasVisible(m) ? m : DimLengthText(lx1, ly1, lx2, ly2);
    if (value.empty()) return;  // a length beyond every Double has no text
    SendAscii("msg");
    SendAscii(Reals("", {lx1, ly1, lx2, ly2}).View());
    SendAscii(Reals("cs ", {tx1, ty1, tx2, ty2}).Text(" \"").View(), value);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (!AllFinite({x1, y1, x2, y2}) || Coincide(x1, y1, x2, y2)) return;
    SendAscii(Reals("sl ", {x1, y1, x2, y2}).View());
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (!AllFinite({x1, y1, x2, y2, x3, y3}) || Coincide(x1, y1, x2, y2) ||
        Coincide(x1, y1, x3, y3) || Coincide(x2, y2, x3, y3)) {
        return;
    }
    SendAscii(Reals("sl ", {x1, y1, x2, y2, x3, y3}).View());
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
    if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    // A quadrilateral with two coinciding corners is a triangle or nothing; the first
    // matching test decides, and the triangle applies its own test.
    if (Coincide(x1, y1, x2, y2)) {
        S_Solid3(x1, y1, x3, y3, x4, y4);
    } else if (Coincide(x3, y3, x1, y1)) {
        return;
    } else if (Coincide(x4, y4, x1, y1)) {
        S_Solid3(x1, y1, x2, y2, x3, y3);
    } else if (Coincide(x3, y3, x2, y2)) {
        S_Solid3(x1, y1, x2, y2, x4, y4);
    } else if (Coincide(x4, y4, x2, y2)) {
        return;
    } else if (Coincide(x4, y4, x3, y3)) {
        S_Solid3(x1, y1, x2, y2, x3, y3);
    } else {
        SendAscii(Reals("sl ", {x1, y1, x2, y2, x3, y3, x4, y4}).View());
    }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!AllFinite({x, y, r, h, ka, sa, da}) || r <= kEps || std::fabs(h) <= kEps) return;
    if (cod != -1 && cod != 0 && cod != 5 && cod != 100) return;
    SendAscii(Reals("sc ", {x, y, r, h, ka, sa, da}).Text(" ").Int(cod).View());
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!AllFinite({x, y, r, h, ka, sa, da}) || r <= kEps || std::fabs(h) <= kEps) return;
    if (cod != 0 && cod != 100) return;
    SendAscii(Reals("se ", {x, y, r, h, ka, sa, da}).Text(" ").Int(cod).View());
}

namespace {

// "so" and "sg" solids: a ring between two radii, the inner one strictly inside.
bool RingSolidOk(double x, double y, double r, double h, double ka, double sa, double da,
                 double ri) {
    return AllFinite({x, y, r, h, ka, sa, da, ri}) && r > kEps && ri > kEps && ri < r - kEps &&
           std::fabs(h) > kEps;
}

}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!RingSolidOk(x, y, r, h, ka, sa, da, ri)) return;
    SendAscii(Reals("so ", {x, y, r, h, ka, sa, da, ri}).View());
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!RingSolidOk(x, y, r, h, ka, sa, da, ri)) return;
    SendAscii(Reals("sg ", {x, y, r, h, ka, sa, da, ri}).View());
}
