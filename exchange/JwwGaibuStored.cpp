// Stored-entity output of TJGdata: entities of the stores sent back to the host with their
// own attributes or the caller's overrides, polylines regrouped, Esc aborting a long output.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordKinds.h"
#include "helpers/MyFunc.h"

namespace {

// An index the store does not hold sends nothing.
template <typename Rec>
const Rec *StoredAt(const std::vector<Rec> &store, int count, int i) {
    // Gives nullptr when i is negative, at or past count, or past the vector's real size, so a
    // count larger than the store (count 5, size 3, i 4) still sends nothing.
    if (i < 0 || i >= count || i >= static_cast<int>(store.size())) return nullptr;
    return &store[i];
}

// Layer groups and layers run 0..15; any other value, such as -1, means no override.
bool InLayerRange(int v) {
    return v >= 0 && v <= 15;
}

}  // namespace

// An override outside 0..15 falls back to the entity's own group or layer, so 16 behaves like -1.
void TJGdata::SendGroupLayer(const TJwwEntAttr &att, int a1, int a2) {
    S_LGrp(InLayerRange(a1) ? a1 : att.LGrp);
    S_Lay(InLayerRange(a2) ? a2 : att.Lay);
}

// Only -1 keeps the stored value; any other number, even out of range, is sent as given.
void TJGdata::SendLineAttr(const TJwwEntAttr &att, int a3, int a4, int a5) {
    S_Col(a3 == -1 ? att.Col : a3, 0);
    S_Ltp(a4 == -1 ? att.Ltp : a4, 0);
    S_Wid(a5 == -1 ? att.Wid : a5);
}

// With -1 the text keeps its style number and stored colour; any other colour is sent with style
// 0.
void TJGdata::SendTextStyle(const TJwwEntText &t, int col) {
    if (col == -1) {
        S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    } else {
        S_Mjs(0, t.mw, t.mh, t.md, col, 0);  // another colour makes the text free-size
    }
}

// Colour 10 marks an RGB solid: with no override (-1) a stored 10 sends the entity's own RGB value
// through S_SCol, an override of 10 sends the caller's rgb, and any other value goes out as a
// palette colour.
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

// Kind supplies the store, its count, the attribute class and the draw member; the attribute class
// picks at compile time which overrides are used. The order is group and layer, then that class's
// attributes, then Attr, then the geometry.
template <const auto &Kind>
void TJGdata::SendStored(int i, const StoredOverrides &o) {
    if constexpr (Kind.attrs == RecordAttrs::None) {
        return;  // blocks are not sent
    } else {
        const auto *e = StoredAt(this->*Kind.store, this->*Kind.count, i);
        // A missing entity sends nothing at all, not even its group and layer.
        if (e == nullptr) return;
        SendGroupLayer(e->att, o.group, o.layer);
        if constexpr (Kind.attrs == RecordAttrs::Line) {
            SendLineAttr(e->att, o.colour, o.lineType, o.width);
        } else if constexpr (Kind.attrs == RecordAttrs::Point) {
            S_PCol(o.colour == -1 ? e->att.Col : o.colour, 0);
            S_Wid(o.width == -1 ? e->att.Wid : o.width);
        } else if constexpr (Kind.attrs == RecordAttrs::Solid ||
                             Kind.attrs == RecordAttrs::SolidWidth) {
            SendSolidColor(e->att, e->Color, o.colour, o.solidRgb);
            if constexpr (Kind.attrs == RecordAttrs::SolidWidth)
                S_Wid(o.width == -1 ? e->att.Wid : o.width);
        } else if constexpr (Kind.attrs == RecordAttrs::Text) {
            SendTextStyle(*e, o.textColour);
            S_Mbs(o.textCode == -1 ? e->cc : o.textCode);
            S_Font(e->fo);
        } else if constexpr (Kind.attrs == RecordAttrs::Dimension) {
            SendLineAttr(e->lin.att, o.colour, o.lineType, o.width);
            SendTextStyle(e->txt, o.textColour);
            S_Mbs(o.textCode == -1 ? e->txt.cc : o.textCode);
            S_Font(e->txt.fo);
        }
        S_Attr(e->att.Attr);
        if constexpr (Kind.attrs == RecordAttrs::Text) {
            // A text is drawn with its kind number first, followed by what ApplyArgs takes from
            // the record.
            ApplyArgs(*e, [&](const auto &...arg) { S_Text(e->no, arg...); });
        } else if constexpr (Kind.attrs == RecordAttrs::Dimension) {
            // Line and text coordinates go out together with the text string in one call.
            S_Dim(e->lin.x1, e->lin.y1, e->lin.x2, e->lin.y2, e->txt.x1, e->txt.y1, e->txt.x2,
                  e->txt.y2, e->txt.st);
        } else {
            ApplyArgs(*e, [&](const auto &...arg) { (this->*Kind.draw)(arg...); });
        }
    }
}

void TJGdata::S_EntLine(int i, int a1, int a2, int a3, int a4, int a5) {
    // A slot left at -1 keeps that attribute as stored.
    SendStored<kEntLine>(i, {a1, a2, a3, a4, a5, -1, -1, -1});
}

// cn carries the number of the open polyline block between calls and must start at 0. After the
// line is sent, the order-list entry at j + 1 decides whether the block stays open. For example,
// if block 3 holds the lines at positions 7 and 8, j = 7 keeps it open, and at j = 8 a following
// circle closes it and resets cn to 0.
void TJGdata::S_EntLine(int i, int j, int &cn, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine *e = StoredAt(EntLine, EntLineN, i);
    if (e == nullptr) return;
    SendGroupLayer(e->att, a1, a2);
    SendLineAttr(e->att, a3, a4, a5);
    // A line outside any block (CrvNo 0) never opens one, and a line of the block already open
    // does not reopen it.
    if (e->CrvNo > 0 && e->CrvNo != cn) {
        S_PLineStart();
        cn = e->CrvNo;
    }
    S_Attr(e->att.Attr);
    S_Line(e->x1, e->y1, e->x2, e->y2);
    // The block stays open when the order list goes on with a line of the same block.
    const int next = j + 1;
    // The next position must lie inside both EntN and the order list before it is read.
    if (next >= 0 && next <= EntN - 1 && next < static_cast<int>(EntNo.size()) &&
        EntNo[next].yn == kEntLine.yn && cn > 0) {
        const TJwwEntLine *following = StoredAt(EntLine, EntLineN, EntNo[next].no);
        if (following != nullptr && following->CrvNo == cn) return;
    }
    if (cn > 0) S_PLineEnd();
    cn = 0;
}

void TJGdata::S_EntCircle(int i, int a1, int a2, int a3, int a4, int a5) {
    SendStored<kEntCirc>(i, {a1, a2, a3, a4, a5, -1, -1, -1});
}

void TJGdata::S_EntArc(int i, int a1, int a2, int a3, int a4, int a5) {
    SendStored<kEntArc>(i, {a1, a2, a3, a4, a5, -1, -1, -1});
}

void TJGdata::S_EntTen(int i, int a1, int a2, int a3, int a5) {
    // Points take no line type, so that slot stays -1.
    SendStored<kEntPnt>(i, {a1, a2, a3, -1, a5, -1, -1, -1});
}

void TJGdata::S_EntMark(int i, int a1, int a2, int a3, int a5) {
    SendStored<kEntMark>(i, {a1, a2, a3, -1, a5, -1, -1, -1});
}

void TJGdata::S_EntText(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntText>(i, {a1, a2, -1, -1, -1, a3, a4, -1});
}

void TJGdata::S_EntDim(int i, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    SendStored<kEntDim>(i, {a1, a2, a3, a4, a5, a6, a7, -1});
}

void TJGdata::S_EntSolid2(int i, int a1, int a2, int a3, int a4, int a5) {
    // a4 fills the RGB slot, which is used only when a3 is 10.
    SendStored<kEntSld2>(i, {a1, a2, a3, -1, a5, -1, -1, a4});
}

void TJGdata::S_EntSolid3(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntSld3>(i, {a1, a2, a3, -1, -1, -1, -1, a4});
}

void TJGdata::S_EntSolid4(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntSld4>(i, {a1, a2, a3, -1, -1, -1, -1, a4});
}

void TJGdata::S_EntSolidC(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntSldC>(i, {a1, a2, a3, -1, -1, -1, -1, a4});
}

void TJGdata::S_EntSolidD(int i, int a1, int a2, int a3, int a4, int a5) {
    SendStored<kEntSldE>(i, {a1, a2, a3, -1, a5, -1, -1, a4});
}

void TJGdata::S_EntSolidO(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntSldO>(i, {a1, a2, a3, -1, -1, -1, -1, a4});
}

void TJGdata::S_EntSolidG(int i, int a1, int a2, int a3, int a4) {
    SendStored<kEntSldG>(i, {a1, a2, a3, -1, -1, -1, -1, a4});
}

void TJGdata::ForceAllAttributes() {
    // Both output loops call this after an Esc abort, raising all ten attribute flags.
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

void TJGdata::SendStoredEntity(const TJwwEntNo &en, int a1, int a2, int a3, int a4, int a5, int a6,
                               int a7, int a8) {
    // Each kind sends what its attributes take of the overrides; blocks and unknown kinds
    // are not sent.
    using Send = void (TJGdata::*)(int, const StoredOverrides &);
    // The table is built at compile time and indexed by yn. It has one slot more than the number
    // of kinds, and any slot left empty stays nullptr.
    static constexpr auto kSend = []<size_t... k>(std::index_sequence<k...>) {
        std::array<Send, kRecordKindCount + 1> send{};
        ((send[std::get<k>(kRecordKinds).yn] = &TJGdata::SendStored<std::get<k>(kRecordKinds)>),
         ...);
        return send;
    }
    (std::make_index_sequence<kRecordKindCount>());
    // Negative, too large or unfilled kinds are dropped silently.
    if (en.yn < 0 || en.yn >= static_cast<int>(kSend.size()) || kSend[en.yn] == nullptr) return;
    (this->*kSend[en.yn])(en.no, {a1, a2, a3, a4, a5, a6, a7, a8});
}

bool TJGdata::EscapeRequested() const noexcept {
    // With no probe set, Esc is never reported.
    if (!escapeProbe_) return false;
    try {
        return escapeProbe_();
    } catch (...) {
        return false;  // a keyboard that cannot be asked is not pressed
    }
}

// Lines go through SendStoredEntity here without any polyline block handling; the current group
// and layer are sent again at the end, even after an abort.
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
    // Entities other than lines go out in list order in a first pass, together with lines outside
    // any block; block lines follow in a second pass.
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
        if (en.yn != kEntLine.yn) {
            SendStoredEntity(en, a1, a2, a3, a4, a5, a6, a7, a8);
            continue;
        }
        // A line index the store does not hold is skipped and not held back.
        const TJwwEntLine *e = StoredAt(EntLine, EntLineN, en.no);
        if (e == nullptr) continue;
        if (e->CrvNo > 0) {
            held.emplace_back(e->CrvNo, p);
        } else {
            // CrvNo is 0 here, so cn stays 0 and no block is opened.
            S_EntLine(en.no, p, cn, a1, a2, a3, a4, a5);
        }
    }
    // Blocks in ascending number, each block's lines in stored order. Only numbers that
    // hold lines are visited, so the work stays proportional to the lines held back.
    std::stable_sort(held.begin(), held.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // In this pass Esc is asked once before each block rather than every 100 entities.
    for (std::size_t k = 0; !aborted && k < held.size();) {
        if (EscapeRequested()) {
            aborted = true;
            break;
        }
        const int block = held[k].first;
        // Reset for each block so that its first line opens it.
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
    // An abort in either pass stops the output once, here, and the group and layer are still
    // restored afterwards.
    if (aborted) {
        StopJwwGaibu();
        ForceAllAttributes();
    }
    S_LGrp(CurLGrp);
    S_Lay(CurLay);
}
