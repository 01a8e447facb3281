// The writing half of TJGdata: the command buffer, the saved exchange file, and the
// attribute commands, which send a line only when their value differs from the last sent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <new>
#include <utility>

#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"

namespace {

// Layer groups and layers go out as upper-case hexadecimal: one digit for 0..15. A value
// outside that range (no caller passes one) is printed as its 32-bit pattern.
std::u16string HexStr(int value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    auto v = static_cast<std::uint32_t>(value);
    std::u16string out;
    do {
        out.insert(out.begin(), kDigits[v % 16]);
        v /= 16;
    } while (v != 0);
    return out;
}

}  // namespace

void TJGdata::SendMem(const std::u16string &s) {
    t_Mem.Add(s);
    t_MemN = t_Mem.Count();
}

void TJGdata::SendAscii(std::string_view head, std::u16string_view tail) {
    t_Mem.AddAscii(head, tail);
    t_MemN = t_Mem.Count();
}

void TJGdata::StopJwwGaibu() {
    t_Mem.clear();
    t_MemN = 0;
}

bool TJGdata::SaveTempFile(const std::u16string &fn, const TextFileSaver &save) {
    const TextEncoding encoding = MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi;
    const bool saved =
        t_MemN <= 0 ? SaveTextLines(fn, {u"hq"}, encoding, save)
                    : save(fn, [&](const PiecePut &put) { return t_Mem.Write(encoding, put); });
    // A failed save has not reached fn, which only a rename replaces: it stays as it was.
    return saved;
}

bool TJGdata::SaveTempFileSending(const std::u16string &fn, const std::function<void()> &send,
                                  const TextFileSaver &save) {
    const TextEncoding encoding = MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi;
    // The saver may not throw: running out of memory gives the save up (the temporary file
    // goes, fn stays) and is passed on once the saver has returned.
    bool outOfMemory = false;
    const bool saved = save(fn, [&](const PiecePut &put) {
        try {
            if (!t_Mem.StreamTo(encoding, put, blocks_.streamPiece)) return false;
            send();
            if (t_MemN <= 0) SendMem(u"hq");  // the answer without a command
            return t_Mem.EndStream();
        } catch (const std::bad_alloc &) {
            t_Mem.AbandonStream();
            outOfMemory = true;
            return false;
        }
    });
    if (outOfMemory) throw std::bad_alloc();
    return saved;
}

void TJGdata::S_Init() {
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = u"<ＭＳ ゴシック>";
    w_PtCol = 1;
    w_SlCol = 0;
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

void TJGdata::S_Comment(const std::u16string &s) {
    SendMem(u"h#" + s);
}

void TJGdata::S_Area() {
    if (!std::isfinite(AreaX1) || !std::isfinite(AreaY1) || !std::isfinite(AreaX2) ||
        !std::isfinite(AreaY2)) {
        return;
    }
    SendMem(u"hn " + FloatStr(AreaX1) + u" " + FloatStr(AreaY1) + u" " + FloatStr(AreaX2) + u" " +
            FloatStr(AreaY2));
}

void TJGdata::S_LGrp(int lgrp) {
    if (!MustSend(w_FlgLGrp, lgrp, w_LGrp)) return;
    SendMem(u"lg" + HexStr(lgrp));
    w_LGrp = lgrp;
    w_FlgLGrp = false;
    w_FlgLay = true;  // the host takes a layer line after every layer-group line
}

void TJGdata::S_Lay(int lay) {
    if (!MustSend(w_FlgLay, lay, w_Lay)) return;
    SendMem(u"ly" + HexStr(lay));
    w_Lay = lay;
    w_FlgLay = false;
}

void TJGdata::S_Col(int col, int mode) {
    if (mode == 1) col = GetColorItems(col);
    if (!MustSend(w_FlgCol, col, w_Col)) return;
    SendMem(u"lc" + IntStr(col));
    w_Col = col;
    w_FlgCol = false;
    w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
    if (mode == 1) ltp = GetLtypeItems(ltp);
    if (!MustSend(w_FlgLtp, ltp, w_Ltp)) return;
    SendMem(u"lt" + IntStr(ltp));
    w_Ltp = ltp;
    w_FlgLtp = false;
}

void TJGdata::S_Wid(int wid) {
    if (!WidF) return;  // the host gave no width, so it takes none
    if (wid == -1) wid = CurWid;
    if (wid < 0 || wid > 30000) wid = 0;
    if (!MustSend(w_FlgWid, wid, w_Wid)) return;
    SendMem(u"lw" + IntStr(wid));
    w_Wid = wid;
    w_FlgWid = false;
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    if (mode == 1) col = GetColorItems(col);
    if (mjs < 0 || mjs > 10) {
        mjs = CurMjs;
        if (mjs == 0) {
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
            col = CurMjsC;
        }
    }
    if (mjs == 0 && (!std::isfinite(mw) || !std::isfinite(mh) || !std::isfinite(md))) return;
    const bool sizeChanged =
        mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
    if (!MustSend(w_FlgMjs, mjs, w_Mjs) && !sizeChanged) return;
    if (mjs != 0) {
        SendMem(u"cn" + IntStr(mjs));
    } else {
        // The colour goes out through the real printer, which gives the integer's digits.
        SendMem(u"cn0 " + FloatStr(mw) + u" " + FloatStr(mh) + u" " + FloatStr(md) + u" " +
                FloatStr(col));
        w_MjsW = mw;
        w_MjsH = mh;
        w_MjsD = md;
        w_MjsC = col;
    }
    w_Mjs = mjs;
    w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
    if (mbs < 0 || mbs > 8) mbs = 0;
    if (!MustSend(w_FlgMbs, mbs, w_Mbs)) return;
    SendMem(u"cc" + IntStr(mbs));
    w_Mbs = mbs;
    w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string &fnt) {
    const std::u16string &name = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
    if (!MustSend(w_FlgFont, name, w_Font)) return;
    SendMem(u"cn\"$" + name);
    w_Font = name;
    w_FlgFont = false;
}

void TJGdata::S_PCol(int col, int mode) {
    if (mode == 1) col = GetColorItems(col);
    if (!MustSend(w_FlgPCol, col, w_PtCol)) return;
    SendMem(u"pn" + IntStr(col));
    w_PtCol = col;
    w_FlgPCol = false;
}

void TJGdata::S_SCol(int col) {
    if (col < 0 || col > 0xFFFFFF) col = 0;
    // The solid colour rides on line colour 10: it must go out again whenever another line
    // colour was sent since.
    if (!w_FlgCol && w_Col == 10 && !MustSend(w_FlgSCol, col, w_SlCol)) return;
    SendMem(u"lc10 " + IntStr(col));
    w_SlCol = col;
    w_FlgSCol = false;
    w_Col = 10;
    w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) {
    if (r < 0 || r > 255) r = 0;
    if (g < 0 || g > 255) g = 0;
    if (b < 0 || b > 255) b = 0;
    S_SCol(MakeRGB(r, g, b));
}

void TJGdata::S_Attr(int att) {
    S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
    if (at1) SendAscii("z1");
    if (at2) SendAscii("z2");
    if (at3) SendAscii("z3");
    if (at4 && !at5) SendAscii("z4");  // z4 and z5 exclude each other; z5 wins
    if (at5) SendAscii("z5");
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
