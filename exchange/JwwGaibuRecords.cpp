// Entity records of the exchange file with rules of their own: texts and dimensions, solids
// whose corners merge, plain lines and dimension lines. The other kinds are read by
// ReadRecord from their fields.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "helpers/Extended.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuTokens.h"
#include "exchange/RecordReading.h"

namespace {

struct Point {
    double x, y;
};

// Solid corners from the file coincide within kSolidCornerEps in both coordinates.
bool Coincide(const Point &a, const Point &b) {
    return std::fabs(a.x - b.x) <= kSolidCornerEps && std::fabs(a.y - b.y) <= kSolidCornerEps;
}

}  // namespace

void TJGdata::EndEntity(bool keepBlock) {
    w_Attr = 0;
    w_IPNo = 0;
    if (!keepBlock) {
        w_CrvFl = false;
        w_DimFl = false;
    }
}

// The size and colour of a text come from its text style (1..10) or, for any other style
// number, from the free size; never from the line colour.
template <class Tokens>
void TJGdata::FillText(TJwwEntText &t, int no, const Tokens &tok) const {
    t.no = no;
    t.cc = w_Mbs;
    t.cn = w_Mjs;
    if (t.cn >= 1 && t.cn <= 10) {
        const TJwwMojisyu &style = Mojisyu[t.cn];
        t.mw = style.mw;
        t.mh = style.mh;
        t.md = style.md;
        t.att.Col = style.mc;
    } else {
        t.mw = w_MjsW;
        t.mh = w_MjsH;
        t.md = w_MjsD;
        t.att.Col = w_MjsC;
    }
    t.x1 = tok.Real(1);
    t.y1 = tok.Real(2);
    t.x2 = tok.Real(3);
    t.y2 = tok.Real(4);
    t.fo = w_Font;
    t.st = tok.Token(5);
}

template <class Tokens>
void TJGdata::ReadText(const Tokens &tok) {
    const int no = std::min(TextKindOf(tok.Key()), 9);
    if (w_DimFl && no == 2) {
        // A "cs" text after "msg" completes the dimension whose line EntSunLine holds.
        TJwwEntDim &d = NewEntity<kEntDim>();
        d.lin.att = EntSunLine.att;
        d.lin.CrvNo = 0;
        d.lin.x1 = EntSunLine.x1;
        d.lin.y1 = EntSunLine.y1;
        d.lin.x2 = EntSunLine.x2;
        d.lin.y2 = EntSunLine.y2;
        SetEntAttr(d.txt.att);
        FillText(d.txt, 2, tok);
    } else {
        TJwwEntText &t = NewEntity<kEntText>();
        FillText(t, no, tok);
    }
    EndEntity(false);
}

template void TJGdata::ReadText(const LineTokens &);
template void TJGdata::ReadText(const AsciiTokens &);

// Corners that coincide are merged: the first rule that applies decides how many distinct
// corners the solid keeps and which.
void TJGdata::ReadSolid(const LineTokens &tok) {
    const int n = tok.Count();
    const Point p1{tok.Real(1), tok.Real(2)}, p2{tok.Real(3), tok.Real(4)};
    const Point p3{tok.Real(5), tok.Real(6)}, p4{tok.Real(7), tok.Real(8)};
    Point kept[4] = {p1, p2, p3, p4};
    int corners = 4;
    if (n == 5) {
        corners = 2;
    } else if (n == 7) {
        if (Coincide(p1, p2)) {
            corners = 2, kept[1] = p3;
        } else if (Coincide(p2, p3)) {
            corners = 2;
        } else {
            corners = 3;
        }
    } else if (Coincide(p1, p2) && Coincide(p1, p3)) {
        corners = 2, kept[1] = p4;
    } else if (Coincide(p2, p3) && Coincide(p2, p4)) {
        corners = 2;
    } else if (Coincide(p1, p2) && Coincide(p3, p4)) {
        corners = 2, kept[1] = p3;
    } else if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3)) {
        corners = 3;
    } else if (Coincide(p3, p1) || Coincide(p3, p2)) {
        corners = 3, kept[2] = p4;
    } else if (Coincide(p2, p1)) {
        corners = 3, kept[1] = p3, kept[2] = p4;
    }

    if (corners == 2) {
        TJwwEntSld2 &s = NewEntity<kEntSld2>();
        TakeRunningColour<kEntSld2>(s);
        SetArgs(s, kept[0].x, kept[0].y, kept[1].x, kept[1].y);
    } else if (corners == 3) {
        TJwwEntSld3 &s = NewEntity<kEntSld3>();
        TakeRunningColour<kEntSld3>(s);
        SetArgs(s, kept[0].x, kept[0].y, kept[1].x, kept[1].y, kept[2].x, kept[2].y);
    } else {
        TJwwEntSld4 &s = NewEntity<kEntSld4>();
        TakeRunningColour<kEntSld4>(s);
        SetArgs(s, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
    }
    EndEntity(false);
}

// Four numbers: a line, or after "msg" the dimension line, held until the "cs" text.
// A plain line keeps the polyline block and the dimension open.
void TJGdata::ReadPlainLine(const LineTokens &tok) {
    AddPlainLine(tok.Real(0), tok.Real(1), tok.Real(2), tok.Real(3));
}

void TJGdata::AddPlainLine(double x1, double y1, double x2, double y2) {
    if (w_DimFl) {
        SetEntAttr(EntSunLine.att);
        EntSunLine.CrvNo = 0;
        EntSunLine.x1 = x1;
        EntSunLine.y1 = y1;
        EntSunLine.x2 = x2;
        EntSunLine.y2 = y2;
    } else {
        TJwwEntLine &l = NewEntity<kEntLine>();
        l.CrvNo = w_CrvFl ? w_CrvNo : 0;
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
    }
    EndEntity(true);
}
