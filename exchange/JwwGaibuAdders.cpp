// The A_ operations of TJGdata: entities added in memory to the same stores and order list
// that the reader fills, and the running attributes that such entities receive.
#include <cmath>

#include "helpers/Extended.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "exchange/RecordReading.h"

namespace {

// Points nearer than this in both coordinates count as one point, and a radius, size or factor at
// or below it counts as zero.
constexpr double kEps = kSameEps;

// A square test rather than a distance: (0,0) and (0.9·kEps, 0.9·kEps) coincide even though they
// lie about 1.27·kEps apart.
bool Coincide(double xa, double ya, double xb, double yb) {
    return std::fabs(xa - xb) < kEps && std::fabs(ya - yb) < kEps;
}

}  // namespace

// SetEntNo runs before the increment, so the order-list entry gets the record's index. For
// example, with count 5 the entry names index 5, which becomes store[5].
template <typename Rec>
Rec &TJGdata::AddEnt(int yn, int &count, std::vector<Rec> &store) {
    SetEntNo(yn, count);
    ++count;
    // Grows the store in blocks of blocks_.records until it holds count records. A reference taken
    // into the store before this call may not survive it.
    RoomForRecord(store, count, blocks_.records);
    Rec &rec = store[count - 1];
    // Resets the slot to a zeroed record, so no field from whatever the slot held before remains.
    // SetEntAttr then fills att from the running attributes.
    rec = Rec{};
    SetEntAttr(rec.att);
    return rec;
}

template <const auto &Kind, class... Values>
auto &TJGdata::AddRecord(const Values &...values) {
    // Kind supplies the kind code and member pointers to this kind's counter and store. this->*
    // picks out this object's counter and store.
    auto &rec = AddEnt(Kind.yn, this->*Kind.count, this->*Kind.store);
    // Runs after AddEnt's SetEntAttr, so the point or solid colour in force overrides the colour
    // that SetEntAttr wrote.
    TakeRunningColour<Kind>(rec);
    SetArgs(rec, values...);
    return rec;
}

template <const auto &Kind, class Add>
void TJGdata::AddWithAttr(const TJwwEntAttr &at, Add add) {
    const TJwwEntAttr keep = at;
    // When the adder rejects its input (a zero radius, say), the count stays at before and
    // ReplaceNewAttr leaves every record untouched.
    const int before = this->*Kind.count;
    add();
    ReplaceNewAttr(keep, before, this->*Kind.count, this->*Kind.store);
}

template <typename Rec>
void TJGdata::ReplaceNewAttr(const TJwwEntAttr &at, int before, int count,
                             std::vector<Rec> &store) {
    // Acts only when the store grew and the new index is in range. For example, before 3 and count
    // 4 give store[3] the attributes.
    if (count > before && count >= 1 && count <= static_cast<int>(store.size())) {
        CopyEntAttr(store[count - 1].att, at);
    }
}

void TJGdata::FillNewText(TJwwEntText &t, int no, double x1, double y1, double x2, double y2,
                          const std::u16string &st) const {
    // A text number outside 0..9 is stored as 0.
    t.no = (no >= 0 && no <= 9) ? no : 0;
    t.cc = w_Mbs;
    // The style is the running style number w_Mjs; cc takes the running w_Mbs.
    t.cn = w_Mjs;
    // A text takes the colour of its style, never the line colour.
    if (t.cn >= 1 && t.cn <= 10) {
        t.mw = Mojisyu[t.cn].mw;
        t.mh = Mojisyu[t.cn].mh;
        t.md = Mojisyu[t.cn].md;
        t.att.Col = Mojisyu[t.cn].mc;
    } else {
        t.mw = w_MjsW;
        t.mh = w_MjsH;
        t.md = w_MjsD;
        t.att.Col = w_MjsC;
    }
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    // The font is the running font; A_Font has already replaced an empty name or "<>" with
    // CurFont.
    t.fo = w_Font;
    t.st = st;
}

// --- Attribute setters ------------------------------------------------------------------

void TJGdata::A_LGrp(int lgrp) {
    w_LGrp = lgrp;
}

void TJGdata::A_Lay(int lay) {
    w_Lay = lay;
}

void TJGdata::A_Col(int col, int mode) {
    // In mode 1 the caller's colour is first mapped through GetColorItems. aCol keeps the display
    // value of the stored result.
    if (mode == 1) col = GetColorItems(col);
    w_Col = col;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int ltp, int mode) {
    if (mode == 1) ltp = GetLtypeItems(ltp);
    w_Ltp = ltp;
}

void TJGdata::A_Wid(int wid) {
    // -1 asks for the current width CurWid. The range test comes after, so an out-of-range CurWid
    // also ends as 0.
    if (wid == -1) wid = CurWid;
    if (wid < 0 || wid > 30000) wid = 0;
    w_Wid = wid;
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    if (mode == 1) col = GetColorItems(col);
    // A style outside 0..10 falls back to CurMjs. The sizes and colour are replaced with the Cur
    // values only when that current style is free (0). Those replacements are not passed through
    // GetColorItems.
    if (mjs < 0 || mjs > 10) {
        mjs = CurMjs;
        if (CurMjs == 0) {
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
            col = CurMjsC;
        }
    }
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) {
    // A spacing code outside 0..8 becomes 0.
    w_Mbs = (mbs < 0 || mbs > 8) ? 0 : mbs;
}

void TJGdata::A_Font(const std::u16string &fnt) {
    w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::A_PCol(int col, int mode) {
    if (mode == 1) col = GetColorItems(col);
    w_PtCol = col;
    aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int col) {
    // A colour outside 0..0xFFFFFF is stored as 0.
    if (col < 0 || col > 0xFFFFFF) col = 0;
    w_SlCol = col;
    aSCol = GetColorDisp(col);
}

void TJGdata::A_SColRGB(int r, int g, int b) {
    // Each component outside 0..255 becomes 0 on its own, so (300, 10, 20) is stored as (0, 10,
    // 20).
    if (r < 0 || r > 255) r = 0;
    if (g < 0 || g > 255) g = 0;
    if (b < 0 || b > 255) b = 0;
    w_SlCol = MakeRGB(r, g, b);
    // aSCol takes the packed RGB value itself, not a GetColorDisp result as in A_SCol.
    aSCol = w_SlCol;
}

void TJGdata::A_Attr(int att) {
    // Bits 1, 2, 4 and 16 pass; bit 8 is added only without 16. For example, att 9 gives 9, att 24
    // gives 16, and att 32 gives 0.
    w_Attr = att & (1 | 2 | 4 | 16);
    if ((att & 8) != 0 && (att & 16) == 0) w_Attr += 8;  // z4 and z5 exclude each other
}

// --- Adders with the running attributes -------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
    // A line whose ends coincide is not stored.
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    AddRecord<kEntLine>(ax1, ay1, ax2, ay2);
}

void TJGdata::A_Ten(double ax, double ay) {
    AddRecord<kEntPnt>(ax, ay);
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
    // A magnification near zero becomes 1, and a code outside -7..11 becomes -3.
    AddRecord<kEntMark>(ax, ay, std::fabs(abai) <= kEps ? 1 : abai, aang,
                        (acod < -7 || acod > 11) ? -3 : acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
    // A circle of zero radius is not stored.
    if (ar <= kEps) return;
    AddRecord<kEntCirc>(ax, ay, ar);
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
    if (ar <= kEps) return;
    // A zero flattening is stored as 1.
    AddRecord<kEntArc>(ax, ay, ar, asa, aea, std::fabs(ah) <= kEps ? 1 : ah, aka);
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string &am) {
    // Nothing is stored when the second point is near the origin in both coordinates, or when the
    // text holds only spaces.
    if ((std::fabs(ax2) <= kEps && std::fabs(ay2) <= kEps) || StripSpaces(am).empty()) return;
    const std::u16string text = am;  // am may live in the store that is about to grow
    // Uses AddEnt directly rather than AddRecord, since a text's fields come from FillNewText and
    // the running text style.
    TJwwEntText &e = AddEnt(kEntText.yn, EntTextN, EntText);
    FillNewText(e, ano, ax1, ay1, ax2, ay2, text);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string &m) {
    if (Coincide(lx1, ly1, lx2, ly2) || (std::fabs(tx2) <= kEps && std::fabs(ty2) <= kEps)) {
        return;
    }
    // A blank value text is replaced by the line's length. For example, a line from (0,0) to (3,4)
    // gets the text of length 5.
    const std::u16string text = StripSpaces(m).empty() ? DimLengthText(lx1, ly1, lx2, ly2) : m;
    if (text.empty()) return;  // a length beyond every Double has no text
    // The dimension record, its line and its text each take the running attributes. FillNewText
    // then gives the text its style's colour, with text number 2.
    TJwwEntDim &e = AddEnt(kEntDim.yn, EntDimN, EntDim);
    SetEntAttr(e.lin.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    SetEntAttr(e.txt.att);
    FillNewText(e.txt, 2, tx1, ty1, tx2, ty2, text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
    // A two-point solid with coinciding points is not stored.
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    AddRecord<kEntSld2>(ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    // Any two coinciding corners leave no triangle, so nothing is stored.
    if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax1, ay1, ax3, ay3) ||
        Coincide(ax2, ay2, ax3, ay3)) {
        return;
    }
    AddRecord<kEntSld3>(ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    // The same reduction as the drawing command: the first matching test decides, and a
    // triangle applies its own test.
    if (Coincide(ax1, ay1, ax2, ay2)) {
        A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
    } else if (Coincide(ax3, ay3, ax1, ay1)) {
        return;
    } else if (Coincide(ax4, ay4, ax1, ay1)) {
        A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    } else if (Coincide(ax3, ay3, ax2, ay2)) {
        A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
    } else if (Coincide(ax4, ay4, ax2, ay2)) {
        return;
    } else if (Coincide(ax4, ay4, ax3, ay3)) {
        A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    } else {
        AddRecord<kEntSld4>(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    }
}

namespace {

// Arc-shaped solids: a radius, a flattening that is not zero.
bool ArcSolidSkipped(double ar, double ah) {
    // Shared test for the four arc-shaped solids: a zero radius or a zero flattening stores
    // nothing.
    return ar <= kEps || std::fabs(ah) <= kEps;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    // The only codes stored are -1, 0, 5 and 100.
    if (ArcSolidSkipped(ar, ah) || (acod != -1 && acod != 0 && acod != 5 && acod != 100)) return;
    AddRecord<kEntSldC>(ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    // This kind goes to the EntSldE store and takes only the codes 0 and 100.
    if (ArcSolidSkipped(ar, ah) || (acod != 0 && acod != 100)) return;
    AddRecord<kEntSldE>(ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    // The inner radius must lie strictly inside: with ar 10 it must exceed kEps and stay below 10
    // − kEps.
    if (ArcSolidSkipped(ar, ah) || ari <= kEps || ari >= ar - kEps) return;
    AddRecord<kEntSldO>(ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (ArcSolidSkipped(ar, ah) || ari <= kEps || ari >= ar - kEps) return;
    AddRecord<kEntSldG>(ax, ay, ar, ah, aka, asa, ada, ari);
}

// --- Adders with given attributes -------------------------------------------------------
// Each runs the plain adder and, when it stored something, gives the new record the seven
// attribute fields of `at`, the colours each kind sets included. `at` is copied first: it may be
// the attribute record of an entity in the store that the adder lets grow.

void TJGdata::A_Line(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2) {
    // The lambda runs at once inside AddWithAttr, so capturing the arguments by reference is
    // enough.
    AddWithAttr<kEntLine>(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(const TJwwEntAttr &at, double ax, double ay) {
    AddWithAttr<kEntPnt>(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr &at, double ax, double ay, double abai, double aang,
                     int acod) {
    AddWithAttr<kEntMark>(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJwwEntAttr &at, double ax, double ay, double ar) {
    AddWithAttr<kEntCirc>(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr &at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
    AddWithAttr<kEntArc>(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJwwEntAttr &at, int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string &am) {
    AddWithAttr<kEntText>(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(const TJwwEntAttr &at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string &m) {
    // AddWithAttr cannot serve here because a dimension has three attribute records, the record's
    // own, its line's and its text's, and each receives `at`.
    const TJwwEntAttr keep = at;
    const int before = EntDimN;
    A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
    // Returns when the dimension was rejected, for example for coinciding line ends or a length
    // with no text.
    if (EntDimN <= before || EntDimN > static_cast<int>(EntDim.size())) return;
    TJwwEntDim &e = EntDim[EntDimN - 1];
    CopyEntAttr(e.att, keep);
    CopyEntAttr(e.lin.att, keep);
    CopyEntAttr(e.txt.att, keep);
    // A value text in a numbered style keeps that style's colour.
    if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].mc;
}

void TJGdata::A_Solid2(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2) {
    AddWithAttr<kEntSld2>(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
    AddWithAttr<kEntSld3>(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(const TJwwEntAttr &at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
    const TJwwEntAttr keep = at;
    // A_Solid4 may store in either store, or in neither. A store that did not grow keeps its
    // count, so its ReplaceNewAttr does nothing.
    const int before4 = EntSld4N;
    const int before3 = EntSld3N;
    A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    // A quadrilateral that reduced to a triangle is still the caller's entity: it gets `at`.
    ReplaceNewAttr(keep, before4, EntSld4N, EntSld4);
    ReplaceNewAttr(keep, before3, EntSld3N, EntSld3);
}

void TJGdata::A_SolidC(const TJwwEntAttr &at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    AddWithAttr<kEntSldC>(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr &at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int acod) {
    AddWithAttr<kEntSldE>(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr &at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    AddWithAttr<kEntSldO>(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr &at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
    AddWithAttr<kEntSldG>(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
