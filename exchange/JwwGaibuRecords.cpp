// Entity records of the exchange file: lines, circles, arcs, texts, dimensions, points,
// marked points, blocks and solids, and what each does to the running state.
#include <cmath>
#include <string_view>

#include "helpers/Extended.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuTokens.h"

namespace {

struct Point {
    double x, y;
};

// Solid corners from the file coincide within kSolidCornerEps in both coordinates.
bool Coincide(const Point &a, const Point &b) {
    return std::fabs(a.x - b.x) <= kSolidCornerEps && std::fabs(a.y - b.y) <= kSolidCornerEps;
}

}  // namespace

template <class Rec>
Rec &TJGdata::NewEntity(int yn, std::vector<Rec> &store, int &count) {
    SetEntNo(yn, count);
    ++count;
    // Blocks of 1000; the size test also covers a store released by DataFree.
    if (count % 1000 == 1 || store.size() < static_cast<size_t>(count)) store.resize(count + 999);
    // The record is a clean one from the resize: counts only grow, and whatever sets a count
    // back to 0 empties or releases its store too.
    Rec &rec = store[count - 1];
    SetEntAttr(rec.att);
    return rec;
}

void TJGdata::EndEntity(bool keepBlock) {
    w_Attr = 0;
    w_IPNo = 0;
    if (!keepBlock) {
        w_CrvFl = false;
        w_DimFl = false;
    }
}

void TJGdata::ReadCircle(const LineTokens &tok) {
    TJwwEntCircle &c = NewEntity(2, EntCirc, EntCircN);
    c.cx = tok.Real(1);
    c.cy = tok.Real(2);
    c.cr = tok.Real(3);
    EndEntity(false);
}

void TJGdata::ReadArc(const LineTokens &tok) {
    TJwwEntArc &a = NewEntity(3, EntArc, EntArcN);
    a.cx = tok.Real(1);
    a.cy = tok.Real(2);
    a.cr = tok.Real(3);
    a.sa = tok.Real(4);
    a.ea = tok.Real(5);
    a.he = tok.Real(6);
    a.ka = tok.Real(7);
    EndEntity(false);
}

// The size and colour of a text come from its text style (1..10) or, for any other style
// number, from the free size; never from the line colour.
void TJGdata::FillText(TJwwEntText &t, int no, const LineTokens &tok) const {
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

void TJGdata::ReadText(const LineTokens &tok) {
    static constexpr std::u16string_view kKinds[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                       u"cp", u"ct", u"ck", u"cz", u"c2"};
    const std::u16string_view key = tok.Key();
    int no = 0;
    while (no < 9 && kKinds[no] != key) ++no;
    if (w_DimFl && no == 2) {
        // A "cs" text after "msg" completes the dimension whose line EntSunLine holds.
        TJwwEntDim &d = NewEntity(7, EntDim, EntDimN);
        d.lin.att = EntSunLine.att;
        d.lin.CrvNo = 0;
        d.lin.x1 = EntSunLine.x1;
        d.lin.y1 = EntSunLine.y1;
        d.lin.x2 = EntSunLine.x2;
        d.lin.y2 = EntSunLine.y2;
        SetEntAttr(d.txt.att);
        FillText(d.txt, 2, tok);
    } else {
        TJwwEntText &t = NewEntity(4, EntText, EntTextN);
        FillText(t, no, tok);
    }
    EndEntity(false);
}

void TJGdata::ReadPoint(const LineTokens &tok) {
    TJwwEntPnt &p = NewEntity(5, EntPnt, EntPntN);
    p.att.Col = w_PtCol;
    p.px = tok.Real(1);
    p.py = tok.Real(2);
    EndEntity(false);
}

void TJGdata::ReadMarkedPoint(const LineTokens &tok) {
    TJwwEntMark &m = NewEntity(6, EntMark, EntMarkN);
    m.att.Col = w_PtCol;
    m.px = tok.Real(1);
    m.py = tok.Real(2);
    m.bai = tok.Real(3);
    m.ang = tok.Real(4);
    m.cod = tok.Int(5);
    EndEntity(false);
}

void TJGdata::ReadBlock(const LineTokens &tok) {
    TJwwEntBlk &b = NewEntity(8, EntBlk, EntBlkN);
    b.px = tok.Real(1);
    b.py = tok.Real(2);
    b.nam = tok.Token(3);
    EndEntity(false);
}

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
        TJwwEntSld2 &s = NewEntity(9, EntSld2, EntSld2N);
        s.Color = w_SlCol;
        s.x1 = kept[0].x, s.y1 = kept[0].y, s.x2 = kept[1].x, s.y2 = kept[1].y;
    } else if (corners == 3) {
        TJwwEntSld3 &s = NewEntity(10, EntSld3, EntSld3N);
        s.Color = w_SlCol;
        s.x1 = kept[0].x, s.y1 = kept[0].y, s.x2 = kept[1].x, s.y2 = kept[1].y;
        s.x3 = kept[2].x, s.y3 = kept[2].y;
    } else {
        TJwwEntSld4 &s = NewEntity(11, EntSld4, EntSld4N);
        s.Color = w_SlCol;
        s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
        s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
    }
    EndEntity(false);
}

void TJGdata::ReadArcSolid(const LineTokens &tok) {
    const char16_t kind = tok.Key()[1];  // sc, se, so, sg
    if (kind == u'c' || kind == u'e') {
        TJwwEntSldC &s =
            kind == u'c' ? NewEntity(12, EntSldC, EntSldCN) : NewEntity(13, EntSldE, EntSldEN);
        s.Color = w_SlCol;
        s.cx = tok.Real(1), s.cy = tok.Real(2), s.cr = tok.Real(3);
        s.he = tok.Real(4), s.ka = tok.Real(5), s.sa = tok.Real(6), s.da = tok.Real(7);
        s.fl = tok.Int(8);
    } else {
        TJwwEntSldD &s =
            kind == u'o' ? NewEntity(14, EntSldO, EntSldON) : NewEntity(15, EntSldG, EntSldGN);
        s.Color = w_SlCol;
        s.cx = tok.Real(1), s.cy = tok.Real(2), s.cr = tok.Real(3);
        s.he = tok.Real(4), s.ka = tok.Real(5), s.sa = tok.Real(6), s.da = tok.Real(7);
        s.ri = tok.Real(8);
    }
    EndEntity(false);
}

// Four numbers: a line, or after "msg" the dimension line, held until the "cs" text.
// A plain line keeps the polyline block and the dimension open.
void TJGdata::ReadPlainLine(const LineTokens &tok) {
    if (w_DimFl) {
        SetEntAttr(EntSunLine.att);
        EntSunLine.CrvNo = 0;
        EntSunLine.x1 = tok.Real(0);
        EntSunLine.y1 = tok.Real(1);
        EntSunLine.x2 = tok.Real(2);
        EntSunLine.y2 = tok.Real(3);
    } else {
        TJwwEntLine &l = NewEntity(1, EntLine, EntLineN);
        l.CrvNo = w_CrvFl ? w_CrvNo : 0;
        l.x1 = tok.Real(0);
        l.y1 = tok.Real(1);
        l.x2 = tok.Real(2);
        l.y2 = tok.Real(3);
    }
    EndEntity(true);
}
