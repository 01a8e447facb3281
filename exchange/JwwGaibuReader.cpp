// Reading the exchange file: loading, the ordered dispatch on the key of each line, and the
// header, attribute and state records. Entity records are in JwwGaibuRecords.cpp.
#include <algorithm>
#include <new>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuTokens.h"
#include "exchange/RecordReading.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"

namespace {

enum class KeyTest : unsigned char { Contains, Equals, BeginsWith, Any };

using Handler = void (TJGdata::*)(const LineTokens &);

struct Rule {
    std::u16string_view key;
    KeyTest test;
    bool (*countOk)(int n);
    Handler apply;
};

constexpr bool AnyCount(int) {
    return true;
}
template <int k>
constexpr bool AtLeast(int n) {
    return n >= k;
}
template <int k>
constexpr bool Exactly(int n) {
    return n == k;
}
constexpr bool SolidCount(int n) {
    return n == 5 || n == 7 || n >= 9;
}

bool KeyMatches(std::u16string_view key, const Rule &r) {
    switch (r.test) {
        case KeyTest::Contains:
            return key.find(r.key) != std::u16string_view::npos;
        case KeyTest::Equals:
            return key == r.key;
        case KeyTest::BeginsWith:
            return key.starts_with(r.key);
        case KeyTest::Any:
            return true;
    }
    return false;
}

// For each first code unit of a key (ASCII, or slot 128 for anything else), the rules that
// can take the line, in table order, ended by kNoRule. Only "contains" and "any" rules can
// take a key that starts with a character no other rule's key starts with.
constexpr std::uint8_t kNoRule = 0xFF;
constexpr int kOtherSlot = 128;

template <size_t N>
using RuleIndex = std::array<std::array<std::uint8_t, N + 1>, kOtherSlot + 1>;

template <size_t N>
constexpr RuleIndex<N> IndexByFirstUnit(const Rule (&rules)[N]) {
    static_assert(N < kNoRule);
    RuleIndex<N> index{};
    for (int c = 0; c <= kOtherSlot; ++c) {
        size_t m = 0;
        for (size_t r = 0; r < N; ++r) {
            const Rule &rule = rules[r];
            const bool keyed = rule.test == KeyTest::Equals || rule.test == KeyTest::BeginsWith;
            if (!keyed || (c < kOtherSlot && rule.key[0] == c)) {
                index[c][m++] = static_cast<std::uint8_t>(r);
            }
        }
        index[c][m] = kNoRule;
    }
    return index;
}

// s from pos to its end; empty when pos is beyond the end.
std::u16string_view From(std::u16string_view s, size_t pos) noexcept {
    return pos < s.size() ? s.substr(pos) : std::u16string_view();
}

// A layer-group or layer name: token 0 after its key, then every later token after one
// space, so runs of spaces become one.
std::u16string JoinName(const LineTokens &tok) {
    std::u16string name = TailFrom(tok.Key(), 3);
    for (int k = 1; k < tok.Count(); ++k) {
        name += u' ';
        name += tok.Token(k);
    }
    return name;
}

// "$" and the character after a two-letter key, read as a hexadecimal digit; 0 unless it
// gives 0..15.
int LayerDigit(std::u16string_view key) {
    char16_t text[2] = {u'$', 0};
    const size_t length = key.size() > 2 ? 2 : 1;
    if (length == 2) text[1] = key[2];
    const int g = StrToIntSafe(std::u16string_view(text, length));
    return g < 0 || g > 15 ? 0 : g;
}

// Counts, from the raw bytes, upper bounds of the lines that can hold an entity of the large
// stores, by how the line begins after blanks and tabs: a digit, sign or point (a plain
// line), "ci" (a circle or an arc), another "c" (a text or a dimension), "pt" (a point or a
// marked point). A line counts only when it is long enough for the tokens its record needs
// (one character each, a separator between), so a file of bare keys or empty lines reserves
// nothing: the room reserved never exceeds what the stored records will take. UTF-16 files,
// rare and costly to census, reserve nothing and let the stores grow.
class LineCensus {
public:
    void Feed(std::string_view bytes) {
        if (!started_) {
            // A first piece shorter than a byte-order mark belongs to a file of a line or two.
            started_ = true;
            if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
                wide_ = true;
            else if (bytes.starts_with("\xEF\xBB\xBF"))
                bytes.remove_prefix(3);
        }
        if (wide_) return;
        const char *p = bytes.data();
        const char *const end = p + bytes.size();
        while (p < end) {
            if (afterCR_) {
                afterCR_ = false;
                if (*p == '\n') {  // the LF of a CR LF: its break is counted
                    ++p;
                    continue;
                }
            }
            if (atLineStart_) {
                while (p < end && (*p == ' ' || *p == '\t')) ++p;
                if (p == end) return;
                // A key split between two pieces counts for every store of its first letter.
                const char c = *p;
                const char next = p + 1 < end ? p[1] : 0;
                kinds_ = 0;
                if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
                    kinds_ |= kPlain;
                } else if (c == 'c') {
                    if (next != 'i') kinds_ |= kText;
                    if (next == 'i' || next == 0) kinds_ |= kCircle;
                } else if (c == 'p' && (next == 't' || next == 0)) {
                    kinds_ |= kPoint;
                }
                lineLength_ = 0;
                atLineStart_ = false;
            }
            const char *brk = FindLineBreak(p, end);
            lineLength_ += static_cast<size_t>(brk - p);
            if (brk == end) return;
            EndLine();
            atLineStart_ = true;
            afterCR_ = *brk == '\r';
            p = brk + 1;
        }
    }
    // The last line may end without a break: it counts as if it had one.
    size_t Plain() const { return plain_ + Pending(kPlain); }
    size_t Circles() const { return circles_ + Pending(kCircle); }
    size_t Texts() const { return texts_ + Pending(kText); }
    size_t Points() const { return points_ + Pending(kPoint); }
    size_t Entities() const { return Plain() + Circles() + Texts() + Points(); }

private:
    enum Kind : unsigned { kPlain = 1, kCircle = 2, kText = 4, kPoint = 8 };
    // Shortest line of each kind: its least token count (4, "ci" + 3, 6, "pt" + 2) with one
    // separator between tokens.
    static size_t MinLength(Kind kind) {
        switch (kind) {
            case kPlain:
            case kCircle:
                return 7;
            case kText:
                return 11;
            case kPoint:
                return 5;
        }
        return 0;
    }
    size_t Pending(Kind kind) const {
        return !atLineStart_ && (kinds_ & kind) && lineLength_ >= MinLength(kind) ? 1 : 0;
    }
    void EndLine() {
        plain_ += Pending(kPlain);
        circles_ += Pending(kCircle);
        texts_ += Pending(kText);
        points_ += Pending(kPoint);
    }

    bool started_ = false;
    bool wide_ = false;  // UTF-16: told by its byte-order mark
    bool atLineStart_ = true;
    bool afterCR_ = false;
    unsigned kinds_ = 0;     // the stores the current line may go to
    size_t lineLength_ = 0;  // bytes of the current line after its leading blanks
    size_t plain_ = 0, circles_ = 0, texts_ = 0, points_ = 0;
};

// Room for `more` records beyond those stored, in the store's blocks, so the store does not
// move (and briefly double) while it grows. A new block is hinted to large pages before the
// records fill it: a page fault per 2 MB instead of one per 4 KB.
template <class Rec>
void Reserve(std::vector<Rec> &store, int count, size_t more, int block) {
    const size_t n = static_cast<size_t>(count) + more;
    const size_t b = static_cast<size_t>(block);
    const Rec *const before = store.data();
    store.reserve((n / b + 1) * b);
    if (store.data() != before) {
        PreferLargePages(store.data() + store.size(),
                         (store.capacity() - store.size()) * sizeof(Rec));
    }
}

// Capacity, not content: room for what the counted lines can at most add to the stores.
void ReserveStores(TJGdata &jg, const LineCensus &census) {
    const int block = jg.Blocks().records;
    Reserve(jg.EntNo, jg.EntN, census.Entities(), block);
    Reserve(jg.EntLine, jg.EntLineN, census.Plain(), block);
    Reserve(jg.EntCirc, jg.EntCircN, census.Circles(), block);
    Reserve(jg.EntArc, jg.EntArcN, census.Circles(), block);
    Reserve(jg.EntText, jg.EntTextN, census.Texts(), block);
    Reserve(jg.EntPnt, jg.EntPntN, census.Points(), block);
}

}  // namespace

// The file is read twice: a first pass over the bytes counts the lines for the stores'
// room, the second parses one line at a time (the commonest from their bytes, the others
// decoded first), so the lines are never all held.
bool TJGdata::OpenTempFile(const std::u16string &fn, const FileReader &read) {
    MojiCode = false;
    LineCensus census;
    if (!read(fn, [&census](std::string_view piece) { census.Feed(piece); })) return false;
    ReserveStores(*this, census);
    LineTokens tok;  // one set of buffers for the whole file
    AsciiTokens bytes;
    TextEncoding encoding = TextEncoding::Ansi;
    // The line reader may not throw: memory running out while a line is stored is kept
    // aside, the rest of the file passed over, and the failure handed on to the caller.
    bool outOfMemory = false;
    const bool whole = ForEachTextLine(
        fn,
        [this, &tok, &outOfMemory](std::u16string_view line) {
            if (outOfMemory) return;
            try {
                tok.Split(line);
                ApplyLine(tok);
            } catch (const std::bad_alloc &) {
                outOfMemory = true;
            }
        },
        &encoding, read,
        [this, &bytes, &outOfMemory](std::string_view line) {
            if (outOfMemory) return true;
            try {
                return ReadLineBytes(line, bytes);
            } catch (const std::bad_alloc &) {
                outOfMemory = true;
            }
            return true;
        });
    if (outOfMemory) {
        DataInit();
        throw std::bad_alloc();
    }
    if (!whole) {
        // A read error part way: nothing counts as read, as when the file cannot be loaded.
        DataInit();
        return false;
    }
    if (encoding == TextEncoding::Utf8) MojiCode = true;
    return true;
}

namespace {

template <typename Rec>
void DropFrom(std::vector<Rec> &store, int &count, int kept) {
    count = kept;
    // Shrinking keeps the room; the next record added comes out of a resize, clean.
    if (store.size() > static_cast<size_t>(kept)) store.resize(static_cast<size_t>(kept));
}

}  // namespace

bool TJGdata::ReadTempFileInPieces(const std::u16string &fn, int pieceEntities,
                                   const std::function<void(int first)> &piece,
                                   const FileReader &read) {
    TextEncoding encoding = TextEncoding::Ansi;
    const bool whole = ReadLinesInPieces(
        [&](const std::function<void(std::u16string_view)> &take,
            const std::function<bool(std::string_view)> &takeBytes) {
            return ForEachTextLine(fn, take, &encoding, read, takeBytes);
        },
        pieceEntities, piece);
    // As after OpenTempFile: a figure goes back in the encoding the file was read in.
    if (whole && encoding == TextEncoding::Utf8) MojiCode = true;
    return whole;
}

void TJGdata::ReadTempBytesInPieces(std::string_view content, int pieceEntities,
                                    const std::function<void(int first)> &piece) {
    ReadLinesInPieces(
        [content](const std::function<void(std::u16string_view)> &take,
                  const std::function<bool(std::string_view)> &takeBytes) {
            TextLineReader lines(take, takeBytes);
            lines.Feed(content);
            lines.Finish();
            return true;
        },
        pieceEntities, piece);
}

bool TJGdata::ReadLinesInPieces(const LineSource &lines, int pieceEntities,
                                const std::function<void(int first)> &piece) {
    // How many records the order list and each store hold, to drop those added after it.
    const int keptEntities = EntN;
    std::array<int, kRecordKindCount> kept{};
    size_t k = 0;
    ForEachRecordKind([&](const auto &kind) { kept[k++] = this->*kind.count; });
    auto handOn = [&]() {
        if (EntN == keptEntities) return;
        piece(keptEntities);
        DropFrom(EntNo, EntN, keptEntities);
        size_t j = 0;
        ForEachRecordKind(
            [&](const auto &kind) { DropFrom(this->*kind.store, this->*kind.count, kept[j++]); });
    };
    // A polyline block goes on in the lines that follow: the piece ends only after it.
    auto inBlock = [this]() {
        const TJwwEntNo &last = EntNo[static_cast<size_t>(EntN) - 1];
        return last.yn == kEntLine.yn && EntLine[static_cast<size_t>(last.no)].CrvNo != 0;
    };
    LineTokens tok;
    // The line reader may not throw: memory running out is handed on after it.
    bool outOfMemory = false;
    const auto afterLine = [&]() {
        if (EntN - keptEntities >= pieceEntities && !inBlock()) handOn();
    };
    AsciiTokens bytes;
    const bool read = lines(
        [&](std::u16string_view line) {
            if (outOfMemory) return;
            try {
                tok.Split(line);
                ApplyLine(tok);
                afterLine();
            } catch (const std::bad_alloc &) {
                outOfMemory = true;
            }
        },
        [&](std::string_view line) {
            if (outOfMemory) return true;
            try {
                if (!ReadLineBytes(line, bytes)) return false;
                afterLine();
            } catch (const std::bad_alloc &) {
                outOfMemory = true;
            }
            return true;
        });
    if (outOfMemory) throw std::bad_alloc();
    if (read) handOn();
    return read;
}

// The commonest lines of a drawing are read from their bytes, without their conversion to
// units or the search for their rule: lines of four numbers alone, circles, arcs, points,
// texts, and the attribute lines z1 to z5 alone (by the rules ApplyLine finds for them: no
// rule before those takes their keys).
bool TJGdata::ReadLineBytes(std::string_view line, AsciiTokens &bytes) {
    if (line.size() == 2 && line[0] == 'z' && line[1] >= '1' && line[1] <= '5') {
        SetAttributeBit(line[1] - '1');
        return true;
    }
    if (!bytes.Split(line)) return false;
    const std::string_view key = bytes.Key();
    const int n = bytes.Count();
    const char first = key.empty() ? '\0' : key[0];
    if (n == 4 && (static_cast<unsigned>(first) - '0' < 10u || first == '-' || first == '+' ||
                   first == '.')) {
        AddPlainLine(bytes.Real(0), bytes.Real(1), bytes.Real(2), bytes.Real(3));
    } else if (key == "ci" && n == 4) {
        ReadRecord<kEntCirc>(bytes);
    } else if (key == "ci" && n >= 8) {
        ReadRecord<kEntArc>(bytes);
    } else if (key == "pt" && n == 3) {
        ReadRecord<kEntPnt>(bytes);
    } else if (n >= 6 && TextKindOf(key) < 10) {
        ReadText(bytes);
    } else {
        return false;
    }
    return true;
}

void TJGdata::ReadTempLine(const std::u16string &line) {
    LineTokens tok;
    tok.Split(line);
    ApplyLine(tok);
}

void TJGdata::ApplyLine(const LineTokens &tok) {
    if (tok.IsBlank()) return;
    // Rows are tried in this order; the first whose key test and count test both hold takes
    // the line. A key that matches with the wrong count falls through to the later rows, so
    // "hs 1 2 3" ends as a plain line and "ci" with three values is a circle, with seven an
    // arc. Rows naming several keys appear once per key, side by side.
    static constexpr Rule kRules[] = {
        {u"file=", KeyTest::Contains, AnyCount, &TJGdata::ReadDrawingFile},
        {u"hk", KeyTest::Equals, AtLeast<2>, &TJGdata::ReadAxisAngle},
        {u"hs", KeyTest::Equals, AtLeast<17>, &TJGdata::ReadGroupScales},
        {u"hzs", KeyTest::Equals, AtLeast<3>, &TJGdata::ReadSheetSize},
        {u"hcw", KeyTest::Equals, AtLeast<11>, &TJGdata::ReadStyleWidths},
        {u"hch", KeyTest::Equals, AtLeast<11>, &TJGdata::ReadStyleHeights},
        {u"hcd", KeyTest::Equals, AtLeast<11>, &TJGdata::ReadStyleSpacings},
        {u"hcc", KeyTest::Equals, AtLeast<11>, &TJGdata::ReadStyleColours},
        {u"bz", KeyTest::Equals, AnyCount, &TJGdata::ReadDimensionsOn},
        {u"hn", KeyTest::Equals, AtLeast<5>, &TJGdata::ReadArea},
        {u"hrgb", KeyTest::Equals, AtLeast<9>, &TJGdata::ReadRgb},
        // Names before the layer records whose keys they begin with.
        {u"lgn", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadGroupName},
        {u"lyn", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLayerName},
        {u"lg", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLayerGroup},
        {u"ly", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLayer},
        {u"lc", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLineColour},
        {u"lt", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLineType},
        {u"lw", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadLineWidth},
        // The font before the text style: both begin with "cn".
        {u"cn$", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadFont},
        {u"cn", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadTextStyle},
        {u"cc", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadTextCode},
        {u"z1", KeyTest::Equals, AnyCount, &TJGdata::ReadAttributeBit},
        {u"z2", KeyTest::Equals, AnyCount, &TJGdata::ReadAttributeBit},
        {u"z3", KeyTest::Equals, AnyCount, &TJGdata::ReadAttributeBit},
        {u"z4", KeyTest::Equals, AnyCount, &TJGdata::ReadAttributeBit},
        {u"z5", KeyTest::Equals, AnyCount, &TJGdata::ReadAttributeBit},
        {u"pn", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadPointColour},
        {u"pl", KeyTest::Equals, AnyCount, &TJGdata::ReadPolylineStart},
        {u"msg", KeyTest::Equals, AnyCount, &TJGdata::ReadDimensionStart},
        {u"#", KeyTest::Equals, AnyCount, &TJGdata::ReadBlockEnd},
        {u"hp", KeyTest::BeginsWith, AtLeast<3>, &TJGdata::ReadIndicatedPoint},
        {u"hhp", KeyTest::BeginsWith, AnyCount, &TJGdata::ReadNextPointNumber},
        {u"ci", KeyTest::Equals, Exactly<4>, &TJGdata::ReadRecord<kEntCirc>},
        {u"ci", KeyTest::Equals, AtLeast<8>, &TJGdata::ReadRecord<kEntArc>},
        {u"ch", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"cv", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"cs", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"cr", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"co", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"cp", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"ct", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"ck", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"cz", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"c2", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadText<>},
        {u"pt", KeyTest::Equals, Exactly<3>, &TJGdata::ReadRecord<kEntPnt>},
        {u"pt", KeyTest::Equals, AtLeast<6>, &TJGdata::ReadRecord<kEntMark>},
        {u"BL", KeyTest::Equals, AtLeast<4>, &TJGdata::ReadRecord<kEntBlk>},
        {u"sl", KeyTest::Equals, SolidCount, &TJGdata::ReadSolid},
        {u"sc", KeyTest::Equals, AtLeast<9>, &TJGdata::ReadRecord<kEntSldC>},
        {u"se", KeyTest::Equals, AtLeast<9>, &TJGdata::ReadRecord<kEntSldE>},
        {u"so", KeyTest::Equals, AtLeast<9>, &TJGdata::ReadRecord<kEntSldO>},
        {u"sg", KeyTest::Equals, AtLeast<9>, &TJGdata::ReadRecord<kEntSldG>},
        // Four values without a known key: the key is the first coordinate.
        {u"", KeyTest::Any, Exactly<4>, &TJGdata::ReadPlainLine},
    };
    static constexpr auto kIndex = IndexByFirstUnit(kRules);

    const std::u16string_view key = tok.Key();
    const char16_t first = key.empty() ? 0 : key[0];
    const auto &candidates = kIndex[first < kOtherSlot ? first : kOtherSlot];
    const int n = tok.Count();
    for (const std::uint8_t r : candidates) {
        if (r == kNoRule) break;
        const Rule &rule = kRules[r];
        if (KeyMatches(key, rule) && rule.countOk(n)) {
            (this->*rule.apply)(tok);
            return;
        }
    }
    // No row took the line: it is ignored, like every unknown record.
}

// --- Header records ----------------------------------------------------------------------

void TJGdata::ReadDrawingFile(const LineTokens &tok) {
    ZumenFile = TailFrom(tok.Key(), 5);
}

void TJGdata::ReadAxisAngle(const LineTokens &tok) {
    Jikukaku = tok.Real(1);
}

void TJGdata::ReadGroupScales(const LineTokens &tok) {
    for (int g = 0; g < 16; ++g) LGrpScale[g] = tok.Real(g + 1);
}

void TJGdata::ReadSheetSize(const LineTokens &tok) {
    ZumenXsize = tok.Real(1);
    ZumenYsize = tok.Real(2);
}

void TJGdata::ReadStyleWidths(const LineTokens &tok) {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].mw = tok.Real(k);
}

void TJGdata::ReadStyleHeights(const LineTokens &tok) {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].mh = tok.Real(k);
}

void TJGdata::ReadStyleSpacings(const LineTokens &tok) {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].md = tok.Real(k);
}

void TJGdata::ReadStyleColours(const LineTokens &tok) {
    for (int k = 1; k <= 10; ++k) Mojisyu[k].mc = tok.Int(k);
}

void TJGdata::ReadDimensionsOn(const LineTokens &) {
    Zusun = true;
}

void TJGdata::ReadArea(const LineTokens &tok) {
    AreaX1 = tok.Real(1);
    AreaY1 = tok.Real(2);
    AreaX2 = tok.Real(3);
    AreaY2 = tok.Real(4);
}

void TJGdata::ReadRgb(const LineTokens &tok) {
    constexpr int kEntries = static_cast<int>(sizeof(RGB) / sizeof(RGB[0]));
    for (int j = 1; j < tok.Count() && j <= kEntries; ++j) RGB[j - 1] = tok.Int(j);
}

void TJGdata::ReadGroupName(const LineTokens &tok) {
    const size_t g = static_cast<size_t>(w_LGrp);
    if (w_LGrp >= 0 && g < LGrpName.size()) LGrpName[g] = JoinName(tok);
}

void TJGdata::ReadLayerName(const LineTokens &tok) {
    if (w_LGrp < 0 || w_LGrp > 15 || w_Lay < 0 || w_Lay > 15) return;
    const size_t entry = static_cast<size_t>(w_LGrp * 16 + w_Lay);
    if (entry < LayName.size()) LayName[entry] = JoinName(tok);
}

// --- Attribute records: the first line of a kind also gives the host's current value -----

void TJGdata::ReadLayerGroup(const LineTokens &tok) {
    const int g = LayerDigit(tok.Key());
    if (w_FlgLGrp) {
        CurLGrp = g;
        w_FlgLGrp = false;
    }
    w_LGrp = g;
    if (tok.Count() >= 2 && static_cast<size_t>(g) < LGrpStat.size()) LGrpStat[g] = tok.Int(1);
    w_CrvFl = false;
}

void TJGdata::ReadLayer(const LineTokens &tok) {
    const int l = LayerDigit(tok.Key());
    if (w_FlgLay) {
        CurLay = l;
        w_FlgLay = false;
    }
    w_Lay = l;
    if (tok.Count() >= 2 && w_LGrp >= 0 && w_LGrp <= 15) {
        const size_t entry = static_cast<size_t>(w_LGrp * 16 + w_Lay);
        if (entry < LayStat.size()) LayStat[entry] = tok.Int(1);
    }
    w_CrvFl = false;
}

void TJGdata::ReadLineColour(const LineTokens &tok) {
    const int c = StrToIntSafe(From(tok.Key(), 2));
    if (w_FlgCol) {
        CurCol = c;
        w_FlgCol = false;
    }
    w_Col = c;
    // Colour 10 carries the solid colour as a packed value.
    if (c == 10 && tok.Count() >= 2) w_SlCol = tok.Int(1);
    w_CrvFl = false;
}

void TJGdata::ReadLineType(const LineTokens &tok) {
    const int t = StrToIntSafe(From(tok.Key(), 2));
    if (w_FlgLtp) {
        CurLtp = t;
        w_FlgLtp = false;
    }
    w_Ltp = t;
    w_CrvFl = false;
}

void TJGdata::ReadLineWidth(const LineTokens &tok) {
    const int w = StrToIntSafe(From(tok.Key(), 2));
    if (w_FlgWid) {
        CurWid = w;
        w_FlgWid = false;
    }
    w_Wid = w;
    WidF = true;
    w_CrvFl = false;
}

// The line is cn"$ and the font name: the quote was dropped and the name, spaces included,
// stayed in token 0. CurFont follows the first font line by its own emptiness test.
void TJGdata::ReadFont(const LineTokens &tok) {
    const std::u16string name = TailFrom(tok.Key(), 3);
    if (CurFont.empty()) CurFont = name;
    w_Font = name;
    w_CrvFl = false;
}

void TJGdata::ReadTextStyle(const LineTokens &tok) {
    const int s = StrToIntSafe(From(tok.Key(), 2));
    const bool freeSize = s == 0 && tok.Count() >= 5;
    if (w_FlgMjs) {
        CurMjs = s;
        if (freeSize) {
            CurMjsW = tok.Real(1);
            CurMjsH = tok.Real(2);
            CurMjsD = tok.Real(3);
            CurMjsC = tok.Int(4);
        }
        w_FlgMjs = false;
    }
    w_Mjs = s;
    if (freeSize) {
        w_MjsW = tok.Real(1);
        w_MjsH = tok.Real(2);
        w_MjsD = tok.Real(3);
        w_MjsC = tok.Int(4);
    }
    w_CrvFl = false;
}

void TJGdata::ReadTextCode(const LineTokens &tok) {
    const int b = StrToIntSafe(From(tok.Key(), 2).substr(0, 1));  // one digit: "cc12" gives 1
    w_Mbs = b < 0 || b > 8 ? 0 : b;
    w_CrvFl = false;
}

void TJGdata::ReadPointColour(const LineTokens &tok) {
    w_PtCol = StrToIntSafe(From(tok.Key(), 2));
    w_CrvFl = false;
}

// --- State records ------------------------------------------------------------------------

void TJGdata::ReadAttributeBit(const LineTokens &tok) {
    SetAttributeBit(tok.Key()[1] - u'1');
}

void TJGdata::SetAttributeBit(int k) {
    w_Attr |= 1 << k;  // z1..z5: bits 1, 2, 4, 8, 16
}

void TJGdata::ReadPolylineStart(const LineTokens &) {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
}

void TJGdata::ReadDimensionStart(const LineTokens &) {
    w_DimFl = true;
    w_CrvFl = false;
}

void TJGdata::ReadBlockEnd(const LineTokens &) {
    w_CrvFl = false;
    w_DimFl = false;
}

void TJGdata::ReadIndicatedPoint(const LineTokens &tok) {
    const std::u16string_view key = tok.Key();
    // The number follows "hp"; a suffix ends it and gives the point's code. The suffixes are
    // looked up in this order and a later find overrides an earlier one.
    static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
    std::u16string_view number = From(key, 2);
    int suffix = 0;
    for (int s = 0; s < 4; ++s) {
        const size_t p = key.find(kSuffixes[s]);
        if (p == std::u16string_view::npos) continue;
        number = p > 2 ? key.substr(2, p - 2) : std::u16string_view();
        suffix = s + 1;
    }
    const int m = StrToIntSafe(number);
    if (m < 1 || m > 99 || static_cast<size_t>(m) >= IPoints.size()) return;
    TJwwIndPoint &ip = IPoints[m];
    ip.flg = true;
    ip.x = tok.Real(1);
    ip.y = tok.Real(2);
    ip.sta = suffix;
    ++IPointN;
}

void TJGdata::ReadNextPointNumber(const LineTokens &tok) {
    const std::u16string_view key = tok.Key();
    // The number runs from index 3 to the last suffix found at 3 or later, else to the end.
    size_t end = key.size();
    for (const std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
        const size_t p = key.find(suffix);
        if (p != std::u16string_view::npos && p >= 3) end = p;
    }
    w_IPNo = StrToIntSafe(From(key, 3).substr(0, end - 3));
}
