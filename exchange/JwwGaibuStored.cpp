// Stored-entity output of TJGdata: entities of the stores sent back to the host with their
// own attributes or the caller's overrides, polylines regrouped, Esc aborting a long output.
#include <algorithm>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"

namespace {

// An index the store does not hold sends nothing.
template <typename Rec>
const Rec *StoredAt(const std::vector<Rec> &store, int count, int i) {
    if (i < 0 || i >= count || i >= static_cast<int>(store.size())) return nullptr;
    return &store[i];
}

bool InLayerRange(int v) {
    return v >= 0 && v <= 15;
}

}  // namespace

void TJGdata::SendGroupLayer(const TJwwEntAttr &att, int a1, int a2) {
    S_LGrp(InLayerRange(a1) ? a1 : att.LGrp);
    S_Lay(InLayerRange(a2) ? a2 : att.Lay);
}

void TJGdata::SendLineAttr(const TJwwEntAttr &att, int a3, int a4, int a5) {
    S_Col(a3 == -1 ? att.Col : a3, 0);
    S_Ltp(a4 == -1 ? att.Ltp : a4, 0);
    S_Wid(a5 == -1 ? att.Wid : a5);
}

void TJGdata::SendTextStyle(const TJwwEntText &t, int col) {
    if (col == -1) {
        S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    } else {
        S_Mjs(0, t.mw, t.mh, t.md, col, 0);  // another colour makes the text free-size
    }
}

void TJGdata::SendSolidColor(const TJwwEntAttr &att, int color, int a3, int rgb) {
    if (a3 == -1) {
        if (att.Col == 10) {
            S_SCol(color);
        } else {
            S_Col(att.Col, 0);
        }
    } else if (a3 == 10) {
        S_SCol(rgb);
    } else {
        S_Col(a3, 0);
    }
}

void TJGdata::S_EntLine(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine *e = StoredAt(EntLine, EntLineN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntLine(int i, int j, int &cn, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine *e = StoredAt(EntLine, EntLineN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->att, a3, a4, a5);
    if (e->CrvNo > 0 && e->CrvNo != cn) {
        S_PLineStart();
        cn = e->CrvNo;
    }
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
    // The block stays open when the order list goes on with a line of the same block.
    const int next = j + 1;
    if (next >= 0 && next <= EntN - 1 && next < static_cast<int>(EntNo.size()) &&
        EntNo[next].yn == 1 && cn > 0) {
        const TJwwEntLine *following = StoredAt(EntLine, EntLineN, EntNo[next].no);
        if (following != nullptr && following->CrvNo == cn) return;
    }
    if (cn > 0) S_PLineEnd();
    cn = 0;
}

void TJGdata::S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntCircle *e = StoredAt(EntCirc, EntCircN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntArc *e = StoredAt(EntArc, EntArcN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->att, a3, a4, a5);
    S_Attr(e->att.Attr);
    S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntPnt *e = StoredAt(EntPnt, EntPntN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    S_PCol(a3 == -1 ? e->att.Col : a3, 0);
    S_Wid(a5 == -1 ? e->att.Wid : a5);
    S_Attr(e->att.Attr);
    S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int i, int a1, int a2, int a3, int a5) {
    const TJwwEntMark *e = StoredAt(EntMark, EntMarkN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    S_PCol(a3 == -1 ? e->att.Col : a3, 0);
    S_Wid(a5 == -1 ? e->att.Wid : a5);
    S_Attr(e->att.Attr);
    S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJGdata::S_EntText(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntText *e = StoredAt(EntText, EntTextN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendTextStyle(*e, a3);
    S_Mbs(a4 == -1 ? e->cc : a4);
    S_Font(e->fo);
    S_Attr(e->att.Attr);
    S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

void TJGdata::S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    const TJwwEntDim *e = StoredAt(EntDim, EntDimN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->lin.att, a3, a4, a5);
    SendTextStyle(e->txt, a6);
    S_Mbs(a7 == -1 ? e->txt.cc : a7);
    S_Font(e->txt.fo);
    S_Attr(e->att.Attr);
    S_Dim(e->lin.x1, e->lin.y1, e->lin.x2, e->lin.y2, e->txt.x1, e->txt.y1, e->txt.x2, e->txt.y2,
          e->txt.st);
}

void TJGdata::S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntSld2 *e = StoredAt(EntSld2, EntSld2N, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Wid(a5 == -1 ? e->att.Wid : a5);
    S_Attr(e->att.Attr);
    S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSolid3(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSld3 *e = StoredAt(EntSld3, EntSld3N, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Attr(e->att.Attr);
    S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSolid4(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSld4 *e = StoredAt(EntSld4, EntSld4N, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Attr(e->att.Attr);
    S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSolidC(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldC *e = StoredAt(EntSldC, EntSldCN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Attr(e->att.Attr);
    S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntSldC *e = StoredAt(EntSldE, EntSldEN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Wid(a5 == -1 ? e->att.Wid : a5);
    S_Attr(e->att.Attr);
    S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidO(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldD *e = StoredAt(EntSldO, EntSldON, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Attr(e->att.Attr);
    S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSolidG(int i, int a1, int a2, int a3, int a4) {
    const TJwwEntSldD *e = StoredAt(EntSldG, EntSldGN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendSolidColor(e->att, e->Color, a3, a4);
    S_Attr(e->att.Attr);
    S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::ForceAllAttributes() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

void TJGdata::SendStoredEntity(const TJwwEntNo &en, int a1, int a2, int a3, int a4, int a5, int a6,
                               int a7, int a8) {
    switch (en.yn) {
        case 1:
            S_EntLine(en.no, a1, a2, a3, a4, a5);
            break;
        case 2:
            S_EntCircle(en.no, a1, a2, a3, a4, a5);
            break;
        case 3:
            S_EntArc(en.no, a1, a2, a3, a4, a5);
            break;
        case 4:
            S_EntText(en.no, a1, a2, a6, a7);
            break;
        case 5:
            S_EntTen(en.no, a1, a2, a3, a5);
            break;
        case 6:
            S_EntMark(en.no, a1, a2, a3, a5);
            break;
        case 7:
            S_EntDim(en.no, a1, a2, a3, a4, a5, a6, a7);
            break;
        case 9:
            S_EntSolid2(en.no, a1, a2, a3, a8, a5);
            break;
        case 10:
            S_EntSolid3(en.no, a1, a2, a3, a8);
            break;
        case 11:
            S_EntSolid4(en.no, a1, a2, a3, a8);
            break;
        case 12:
            S_EntSolidC(en.no, a1, a2, a3, a8);
            break;
        case 13:
            S_EntSolidD(en.no, a1, a2, a3, a8, a5);
            break;
        case 14:
            S_EntSolidO(en.no, a1, a2, a3, a8);
            break;
        case 15:
            S_EntSolidG(en.no, a1, a2, a3, a8);
            break;
        default:
            break;  // blocks (8) and unknown kinds are not sent
    }
}

bool TJGdata::EscapeRequested() const noexcept {
    if (!escapeProbe_) return false;
    try {
        return escapeProbe_();
    } catch (...) {
        return false;  // a keyboard that cannot be asked is not pressed
    }
}

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    if (Zusun) SendMem(u"bz");
    const int n = std::min(EntN, static_cast<int>(EntNo.size()));
    for (int p = 0; p < n; ++p) {
        // The keyboard is asked only every 100 entities; an abort drops everything sent.
        if (p % 100 == 0 && EscapeRequested()) {
            StopJwwGaibu();
            ForceAllAttributes();
            break;
        }
        SendStoredEntity(EntNo[p], a1, a2, a3, a4, a5, a6, a7, a8);
    }
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    if (Zusun) SendMem(u"bz");
    const int n = std::min(EntN, static_cast<int>(EntNo.size()));
    bool aborted = false;
    // Lines of polyline blocks are held back as (block number, order-list position) and
    // sent block by block after everything else.
    std::vector<std::pair<int, int>> held;
    int cn = 0;
    for (int p = 0; p < n; ++p) {
        if (p % 100 == 0 && EscapeRequested()) {
            aborted = true;
            break;
        }
        const TJwwEntNo &en = EntNo[p];
        if (en.yn != 1) {
            SendStoredEntity(en, a1, a2, a3, a4, a5, a6, a7, a8);
            continue;
        }
        const TJwwEntLine *e = StoredAt(EntLine, EntLineN, en.no);
        if (e == nullptr) continue;
        if (e->CrvNo > 0) {
            held.emplace_back(e->CrvNo, p);
        } else {
            S_EntLine(en.no, p, cn, a1, a2, a3, a4, a5);
        }
    }
    // Blocks in ascending number, each block's lines in stored order. Only numbers that
    // hold lines are visited, so the work stays proportional to the lines held back.
    std::stable_sort(held.begin(), held.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t k = 0; !aborted && k < held.size();) {
        if (EscapeRequested()) {
            aborted = true;
            break;
        }
        const int block = held[k].first;
        cn = 0;
        for (; k < held.size() && held[k].first == block; ++k) {
            const int p = held[k].second;
            const bool more = k + 1 < held.size() && held[k + 1].first == block;
            // The position handed on makes the line keep the block open when another line
            // of it follows, and close it after the last one.
            const int j = more ? held[k + 1].second - 1 : EntN + 1;
            S_EntLine(EntNo[p].no, j, cn, a1, a2, a3, a4, a5);
        }
    }
    if (aborted) {
        StopJwwGaibu();
        ForceAllAttributes();
    }
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}
