// The JSON picture of a TJGdata: its public fields in declared order, the order list and
// the entity stores, one record per line.
#include "exchange/JwwGaibuDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/RecordKinds.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"

namespace {

// Builds JSON text in out by appending only. It tracks no nesting and no commas, so callers must
// pair each Raw("{") or Raw("[") with its close and call Key before every member value.
class JsonWriter {
public:
    std::string out;

    void Raw(std::string_view s) { out += s; }

    void Real(double x) {
        // JSON has no literal for NaN or infinity, so such a value is written as null and reads
        // back as no number.
        if (!std::isfinite(x)) {
            out += "null";
            return;
        }
        // 32 bytes are enough for the shortest form of any double, which takes at most 24
        // characters.
        char buffer[32];
        // Without a format, to_chars gives the shortest text that reads back to x.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        out.append(buffer, result.ptr);
    }

    void Int(int n) {
        // A 32-bit int with its sign takes at most 11 characters.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        out.append(buffer, result.ptr);
    }

    void Bool(bool b) { out += b ? "true" : "false"; }

    // UTF-8 with ", \ and control characters escaped; the platform's conversion turns a lone
    // surrogate into U+FFFD. Bytes below 0x80 are whole ASCII characters in UTF-8, so the
    // escapes can work on the bytes.
    void Text(std::u16string_view s) {
        out += '"';
        for (const char ch : Utf16ToUtf8(s)) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += ch;
            } else if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
        out += '"';
    }

    // "name": before a value; a comma first unless it opens its object.
    void Key(std::string_view name, bool first = false) {
        // Only the first key of an object passes first = true. Every other key gets its separating
        // comma here.
        if (!first) out += ',';
        out += '"';
        out += name;
        out += "\":";
    }
};

void Write(JsonWriter &w, const TJwwEntAttr &a) {
    // The attribute object always has the same seven keys in this fixed order.
    w.Raw("{");
    w.Key("IPNo", true), w.Int(a.IPNo);
    w.Key("LGrp"), w.Int(a.LGrp);
    w.Key("Lay"), w.Int(a.Lay);
    w.Key("Col"), w.Int(a.Col);
    w.Key("Ltp"), w.Int(a.Ltp);
    w.Key("Wid"), w.Int(a.Wid);
    w.Key("Attr"), w.Int(a.Attr);
    w.Raw("}");
}

// The overloads for int, double and string are the leaves of the record writer below. A field of
// any other type goes to the record template.
void WriteValue(JsonWriter &w, int n) {
    w.Int(n);
}
void WriteValue(JsonWriter &w, double x) {
    w.Real(x);
}
void WriteValue(JsonWriter &w, const std::u16string &s) {
    w.Text(s);
}

// A record: its attributes, then its fields in declared order; a record held in a field
// (a dimension's line and text) is written whole.
template <class Record>
void WriteValue(JsonWriter &w, const Record &e) {
    w.Raw("{");
    w.Key("att", true), Write(w, e.att);
    ForEachField<Record>([&](const auto &field) {
        w.Key(field.name);
        WriteValue(w, e.*field.member);
    });
    w.Raw("}");
}

// The first `count` entries of a store, one per line; never more than it holds.
template <class Rec>
void WriteStore(JsonWriter &w, std::string_view name, const std::vector<Rec> &store, int count) {
    // A store always follows earlier top-level members, so it writes its own comma and newline. It
    // then calls Key with first = true so that no second comma is added.
    w.Raw(",\n");
    w.Key(name, true);
    w.Raw("[");
    // A count of 5 with a store of 3 writes 3 records. A negative count writes an empty list.
    const size_t n = count < 0 ? 0 : std::min(static_cast<size_t>(count), store.size());
    for (size_t i = 0; i < n; ++i) {
        w.Raw(i == 0 ? "\n" : ",\n");
        WriteValue(w, store[i]);
    }
    w.Raw("]");
}

template <class T, class Each>
void WriteList(JsonWriter &w, std::string_view name, const T *items, size_t n, Each each) {
    w.Raw(",\n");
    w.Key(name, true);
    w.Raw("[");
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) w.Raw(",");
        each(items[i]);
    }
    w.Raw("]");
}

}  // namespace

std::string DumpJson(const TJGdata &jg) {
    JsonWriter w;
    w.Raw("{\n");
    w.Key("MojiCode", true), w.Bool(jg.MojiCode);
    // Each top-level member after the first starts its own line. The comma comes from Raw, so Key
    // is told not to add one.
    w.Raw(",\n"), w.Key("Jikukaku", true), w.Real(jg.Jikukaku);
    w.Raw(",\n"), w.Key("ZumenFile", true), w.Text(jg.ZumenFile);
    const auto real = [&w](double x) { w.Real(x); };
    const auto integer = [&w](int n) { w.Int(n); };
    const auto text = [&w](const std::u16string &s) { w.Text(s); };
    WriteList(w, "LGrpScale", jg.LGrpScale, 16, real);
    w.Raw(",\n"), w.Key("ZumenXsize", true), w.Real(jg.ZumenXsize);
    w.Raw(",\n"), w.Key("ZumenYsize", true), w.Real(jg.ZumenYsize);
    // Starts at Mojisyu + 1, so entry 0 is skipped and entries 1 to 10 are written. These are the
    // entries that the style readers fill.
    WriteList(w, "Mojisyu", jg.Mojisyu + 1, 10, [&w](const TJwwMojisyu &m) {
        w.Raw("{");
        w.Key("mw", true), w.Real(m.mw), w.Key("mh"), w.Real(m.mh);
        w.Key("md"), w.Real(m.md), w.Key("mc"), w.Int(m.mc);
        w.Raw("}");
    });
    WriteList(w, "RGB", jg.RGB, std::size(jg.RGB), integer);
    w.Raw(",\n"), w.Key("Zusun", true), w.Bool(jg.Zusun);
    w.Raw(",\n"), w.Key("AreaX1", true), w.Real(jg.AreaX1);
    w.Raw(",\n"), w.Key("AreaY1", true), w.Real(jg.AreaY1);
    w.Raw(",\n"), w.Key("AreaX2", true), w.Real(jg.AreaX2);
    w.Raw(",\n"), w.Key("AreaY2", true), w.Real(jg.AreaY2);
    w.Raw(",\n"), w.Key("CurLGrp", true), w.Int(jg.CurLGrp);
    w.Raw(",\n"), w.Key("CurLay", true), w.Int(jg.CurLay);
    w.Raw(",\n"), w.Key("CurCol", true), w.Int(jg.CurCol);
    w.Raw(",\n"), w.Key("CurLtp", true), w.Int(jg.CurLtp);
    w.Raw(",\n"), w.Key("CurWid", true), w.Int(jg.CurWid);
    w.Raw(",\n"), w.Key("CurMjs", true), w.Int(jg.CurMjs);
    w.Raw(",\n"), w.Key("CurMjsW", true), w.Real(jg.CurMjsW);
    w.Raw(",\n"), w.Key("CurMjsH", true), w.Real(jg.CurMjsH);
    w.Raw(",\n"), w.Key("CurMjsD", true), w.Real(jg.CurMjsD);
    w.Raw(",\n"), w.Key("CurMjsC", true), w.Int(jg.CurMjsC);
    w.Raw(",\n"), w.Key("CurFont", true), w.Text(jg.CurFont);
    // At most 100 indicated points are written, even if IPoints holds more.
    WriteList(w, "IPoints", jg.IPoints.data(), std::min<size_t>(jg.IPoints.size(), 100),
              [&w](const TJwwIndPoint &p) {
                  w.Raw("{");
                  w.Key("flg", true), w.Bool(p.flg), w.Key("x"), w.Real(p.x);
                  w.Key("y"), w.Real(p.y), w.Key("sta"), w.Int(p.sta);
                  w.Raw("}");
              });
    w.Raw(",\n"), w.Key("IPointN", true), w.Int(jg.IPointN);
    w.Raw(",\n"), w.Key("WidF", true), w.Bool(jg.WidF);
    WriteList(w, "LGrpStat", jg.LGrpStat.data(), jg.LGrpStat.size(), integer);
    WriteList(w, "LGrpName", jg.LGrpName.data(), jg.LGrpName.size(), text);
    WriteList(w, "LayStat", jg.LayStat.data(), jg.LayStat.size(), integer);
    WriteList(w, "LayName", jg.LayName.data(), jg.LayName.size(), text);
    // EntNo is clipped in the same way as the stores. The list holds min(EntN, EntNo.size())
    // pairs, and none when EntN is negative.
    const size_t orders = jg.EntN < 0 ? 0 : std::min(static_cast<size_t>(jg.EntN), jg.EntNo.size());
    WriteList(w, "EntNo", jg.EntNo.data(), orders, [&w](const TJwwEntNo &e) {
        w.Raw("["), w.Int(e.yn), w.Raw(","), w.Int(e.no), w.Raw("]");
    });
    // For each record kind, the name, store and count come from member pointers. The stores
    // therefore appear in the order ForEachRecordKind visits them.
    ForEachRecordKind(
        [&](const auto &kind) { WriteStore(w, kind.name, jg.*kind.store, jg.*kind.count); });
    w.Raw("\n}\n");
    // Moving the text out returns it without copying the whole dump.
    return std::move(w.out);
}

bool DumpExchangeFile(const std::u16string &path, std::string *json) {
    // Only a missing file gives false. The result of OpenTempFile is not checked, so an existing
    // file returns true whether or not its reading succeeds.
    if (!FileExistsSafe(path)) {
        if (json) json->clear();
        return false;
    }
    // A fresh TJGdata for each call means no state from an earlier read shows in the dump.
    TJGdata jg;
    jg.OpenTempFile(path);
    if (json) *json = DumpJson(jg);
    return true;
}
