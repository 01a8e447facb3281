// The end marks' line arrows: every stroke end is the point plus the stroke length along
// alpha + 180 +- Aa, the angle sum, its radians, sine, cosine, product and sum all in
// extended precision and rounded to Double once. The expected ends are worked out with
// MPFR at the 64-bit significand of the extended type, one rounding per operation, so they
// do not share the product's cosine and sine.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>
#include <vector>

#include "engine/DimSteps.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"
#include "reference/PlainSteps.h"
#include "support/MpfrNumber.h"

namespace {

struct Point {
    double x, y;
};

// b + len * (cos, sin)(alpha + 180 + turn degrees), each operation rounded to 64 bits and the
// results to Double.
Point ExpectedStrokeEnd(Point b, double len, double alpha, double turn) {
    Mp angle, degToRad, rad, c, s, t;
    mpfr_set_d(angle.get(), alpha, MPFR_RNDN);
    mpfr_add_si(angle.get(), angle.get(), 180, MPFR_RNDN);
    mpfr_add_d(angle.get(), angle.get(), turn, MPFR_RNDN);
    // Degrees to radians with the 15-digit pi: the literal and the division each rounded.
    mpfr_set_str(degToRad.get(), "3.14159265358979", 10, MPFR_RNDN);
    mpfr_div_si(degToRad.get(), degToRad.get(), 180, MPFR_RNDN);
    mpfr_mul(rad.get(), angle.get(), degToRad.get(), MPFR_RNDN);
    mpfr_sin_cos(s.get(), c.get(), rad.get(), MPFR_RNDN);
    Point end{};
    mpfr_mul_d(t.get(), c.get(), len, MPFR_RNDN);
    mpfr_add_d(t.get(), t.get(), b.x, MPFR_RNDN);
    end.x = mpfr_get_d(t.get(), MPFR_RNDN);
    mpfr_mul_d(t.get(), s.get(), len, MPFR_RNDN);
    mpfr_add_d(t.get(), t.get(), b.y, MPFR_RNDN);
    end.y = mpfr_get_d(t.get(), MPFR_RNDN);
    return end;
}

std::string LineText(Point a, Point b) {
    return Utf16ToUtf8(FloatStr(a.x) + u" " + FloatStr(a.y) + u" " + FloatStr(b.x) + u" " +
                       FloatStr(b.y));
}

}  // namespace

TEST(ArrowStrokes, EndsAreRoundedOnceFromTheExtendedAngleSum) {
    struct Case {
        double axis, Aa;
    };
    // The first four print a different 15th digit when alpha + 180 +- Aa is rounded to
    // Double before the cosine and sine; the others differ in the last bit or not at all.
    const Case cases[] = {{0, 179.9}, {45, 30},      {-30, 179.9},   {-30, 0.1},
                          {30, 45.7}, {200, 12.345}, {123.45, 89.9}, {0, 15}};
    // The run works the strokes out once for its axis; turns made for another arrow angle
    // (the settings changed after) must not be used.
    for (const bool staleTurns : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE("axis " + std::to_string(c.axis) + ", Aa " + std::to_string(c.Aa) +
                         (staleTurns ? ", turns made for Aa 0" : ""));
            RunParams p;
            p.axis = c.axis;
            p.S = 100;
            p.La = 3;
            p.HY = 1000;
            p.startMark = 2;  // a point: one line, not under test here
            p.endStyle = 0;
            if (staleTurns) DeriveAngles(p);
            p.Aa = c.Aa;
            if (!staleTurns) DeriveAngles(p);

            PointList points;
            AddPoint(points, 0, 1000);
            AddPoint(points, 2500, 1000);
            Figure fig;
            fig.K = {0, 1};
            fig.Ln = {2500};
            fig.W = EndMarkExtent(p);  // far below half the interval: strokes keep La * S

            TJGdata jg;
            jg.S_Init();
            SendMarks(jg, p, points, fig, 0);
            ASSERT_GE(jg.t_MemN, 4);
            const CommandBuffer &mem = jg.t_Mem;
            const size_t n = static_cast<size_t>(jg.t_MemN);

            const DimPoint a = Rot(p, 0, 1000);
            const DimPoint bd = Rot(p, 2500, 1000);
            const Point b{bd.x, bd.y};
            const double alpha = VectorAngleDeg(b.x - a.x, b.y - a.y);
            const double len = 300;
            EXPECT_EQ(Utf16ToUtf8(mem[n - 3]), LineText(b, ExpectedStrokeEnd(b, len, alpha, c.Aa)));
            EXPECT_EQ(Utf16ToUtf8(mem[n - 1]),
                      LineText(b, ExpectedStrokeEnd(b, len, alpha, -c.Aa)));
        }
}
