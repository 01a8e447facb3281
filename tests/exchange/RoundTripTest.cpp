// Read a host file, send every stored entity back with its own attributes, save, and read
// the saved file again: the same entities with the same attributes must come back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

using testing::ElementsAreArray;

namespace {

// Exact text of a real (shortest form that reads back to the same Double).
std::string R(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string I(int v) {
    return std::to_string(v);
}

// Everything but IPNo, which is not written back.
std::string A(const TJwwEntAttr &a) {
    return "[g" + I(a.LGrp) + " l" + I(a.Lay) + " c" + I(a.Col) + " t" + I(a.Ltp) + " w" +
           I(a.Wid) + " z" + I(a.Attr) + "]";
}

std::string Text(const TJwwEntText &t) {
    return A(t.att) + " no" + I(t.no) + " cc" + I(t.cc) + " cn" + I(t.cn) + " " + R(t.mw) + " " +
           R(t.mh) + " " + R(t.md) + " " + R(t.x1) + " " + R(t.y1) + " " + R(t.x2) + " " + R(t.y2) +
           " fo=" + U8(t.fo) + " st=" + U8(t.st);
}

std::string Line(const TJwwEntLine &e) {
    return A(e.att) + " crv" + I(e.CrvNo) + " " + R(e.x1) + " " + R(e.y1) + " " + R(e.x2) + " " +
           R(e.y2);
}

// One stored entity, field by field, as text: a failure shows exactly what differs.
std::string Describe(const TJGdata &jg, const TJwwEntNo &en) {
    const int i = en.no;
    switch (en.yn) {
        case 1:
            return "line " + Line(jg.EntLine[i]);
        case 2: {
            const TJwwEntCircle &e = jg.EntCirc[i];
            return "circle " + A(e.att) + " " + R(e.cx) + " " + R(e.cy) + " " + R(e.cr);
        }
        case 3: {
            const TJwwEntArc &e = jg.EntArc[i];
            return "arc " + A(e.att) + " " + R(e.cx) + " " + R(e.cy) + " " + R(e.cr) + " " +
                   R(e.sa) + " " + R(e.ea) + " " + R(e.he) + " " + R(e.ka);
        }
        case 4:
            return "text " + Text(jg.EntText[i]);
        case 5: {
            const TJwwEntPnt &e = jg.EntPnt[i];
            return "point " + A(e.att) + " " + R(e.px) + " " + R(e.py);
        }
        case 6: {
            const TJwwEntMark &e = jg.EntMark[i];
            return "mark " + A(e.att) + " " + R(e.px) + " " + R(e.py) + " " + R(e.bai) + " " +
                   R(e.ang) + " " + I(e.cod);
        }
        case 7: {
            const TJwwEntDim &e = jg.EntDim[i];
            return "dim " + A(e.att) + " line " + Line(e.lin) + " text " + Text(e.txt);
        }
        case 9: {
            const TJwwEntSld2 &e = jg.EntSld2[i];
            return "solid2 " + A(e.att) + " " + I(e.Color) + " " + R(e.x1) + " " + R(e.y1) + " " +
                   R(e.x2) + " " + R(e.y2);
        }
        case 10: {
            const TJwwEntSld3 &e = jg.EntSld3[i];
            return "solid3 " + A(e.att) + " " + I(e.Color) + " " + R(e.x1) + " " + R(e.y1) + " " +
                   R(e.x2) + " " + R(e.y2) + " " + R(e.x3) + " " + R(e.y3);
        }
        case 11: {
            const TJwwEntSld4 &e = jg.EntSld4[i];
            return "solid4 " + A(e.att) + " " + I(e.Color) + " " + R(e.x1) + " " + R(e.y1) + " " +
                   R(e.x2) + " " + R(e.y2) + " " + R(e.x3) + " " + R(e.y3) + " " + R(e.x4) + " " +
                   R(e.y4);
        }
        case 12:
        case 13: {
            const TJwwEntSldC &e = en.yn == 12 ? jg.EntSldC[i] : jg.EntSldE[i];
            return (en.yn == 12 ? "sc " : "se ") + A(e.att) + " " + I(e.Color) + " " + R(e.cx) +
                   " " + R(e.cy) + " " + R(e.cr) + " " + R(e.he) + " " + R(e.ka) + " " + R(e.sa) +
                   " " + R(e.da) + " " + I(e.fl);
        }
        case 14:
        case 15: {
            const TJwwEntSldD &e = en.yn == 14 ? jg.EntSldO[i] : jg.EntSldG[i];
            return (en.yn == 14 ? "so " : "sg ") + A(e.att) + " " + I(e.Color) + " " + R(e.cx) +
                   " " + R(e.cy) + " " + R(e.cr) + " " + R(e.he) + " " + R(e.ka) + " " + R(e.sa) +
                   " " + R(e.da) + " " + R(e.ri);
        }
        default:
            return "kind " + I(en.yn);
    }
}

// What the host should read back: every entity but blocks (which are not sent), those
// outside polyline blocks in stored order, then each polyline block in number order.
std::vector<std::string> ExpectedBack(const TJGdata &jg) {
    std::vector<std::string> plain;
    std::vector<std::pair<int, std::string>> blockLines;
    for (int p = 0; p < jg.EntN; ++p) {
        const TJwwEntNo &en = jg.EntNo[p];
        if (en.yn == 8) continue;
        if (en.yn == 1 && jg.EntLine[en.no].CrvNo > 0) {
            blockLines.emplace_back(jg.EntLine[en.no].CrvNo, Describe(jg, en));
        } else {
            plain.push_back(Describe(jg, en));
        }
    }
    std::stable_sort(blockLines.begin(), blockLines.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &b : blockLines) plain.push_back(b.second);
    return plain;
}

std::vector<std::string> All(const TJGdata &jg) {
    std::vector<std::string> out;
    for (int p = 0; p < jg.EntN; ++p) out.push_back(Describe(jg, jg.EntNo[p]));
    return out;
}

// Sends everything back through a saved file and reads that file with a fresh object.
// The text styles are the host's own and are not written back: the reader gets them.
void RoundTrip(const std::u16string &in, const TempDir &dir, TJGdata &back) {
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(in));
    ASSERT_GT(jg.EntN, 0);
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));

    std::copy(std::begin(jg.Mojisyu), std::end(jg.Mojisyu), std::begin(back.Mojisyu));
    ASSERT_TRUE(back.OpenTempFile(dir.File16("JWC_TEMP.TXT")));
    EXPECT_EQ(back.MojiCode, jg.MojiCode);
    EXPECT_THAT(All(back), ElementsAreArray(ExpectedBack(jg)));
}

std::u16string Sample(const char *name) {
    return U16(std::string(CUMDIM_TEST_DATA "/") + name);
}

}  // namespace

TEST(RoundTrip, HostSampleInBothEncodingsComesBackUnchanged) {
    for (const char *name : {"exchange_sample_932.txt", "exchange_sample_utf8.txt"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        TJGdata back;
        RoundTrip(Sample(name), dir, back);
    }
}

TEST(RoundTrip, InterleavedBlocksSolidsAndAttributesComeBackUnchanged) {
    TempDir dir;
    const char *lines[] = {
        "lg2",
        "ly5",
        "lc3",
        "lt4",
        "lw7",
        "pl",
        "0 0 10 0",
        "10 0 10 10",  // block 1
        "ci 5 5 2",    // between its lines and the next block
        "pl",
        "20 0 30 0",  // block 2
        "lc4",
        "pl",
        "30 0 30 10",
        "30 10 20 10",  // block 3, another colour
        "ly6",
        "z2",
        "z4",
        "40 0 50 0",  // a plain line with attribute bits
        "lc10 65280",
        "se 0 0 5 0.5 10 0 180 100",
        "sg 0 0 5 1 0 0 360 2.5",
        "sl 0 0 10 0 10 10 0 10",
        "lc6",
        "sl 0 0 10 0 10 10",
        "cn0 2.5 3 0.25 9",
        "cc3",
        "cn\"$Arial",
        "cp 1 2 0 10 \"a \"quoted\" 寸法",
        "pn8",
        "pt 1 1",
        "pt 2 2 0.5 30 -7",
        "lg0",
        "lyF",
        "lw30000",
        "ci 0 0 1 0 360 2 45",
    };
    std::string bytes = "\xEF\xBB\xBF";
    for (const char *l : lines) bytes += std::string(l) + "\r\n";
    ASSERT_TRUE(WriteBytes(dir.File("in.txt"), bytes));
    TJGdata back;
    RoundTrip(dir.File16("in.txt"), dir, back);
    EXPECT_EQ(back.EntLineN, 6);
}
