// The JSON dump: well-formed, the fields in declared order, reals that read back exactly,
// texts as escaped UTF-8.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuDump.h"
#include "support/TestUtil.h"

namespace {

// A small JSON reader for checking the dump: objects keep their keys in order.
struct Json {
    // flag holds a Bool's value and number a Number's value; every other kind leaves them at their
    // defaults.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool flag = false;
    double number = 0;
    std::string text;  // the string's UTF-8, or a number's own characters
    // For an Object, keys[i] names items[i]; an Array uses items alone.
    std::vector<std::string> keys;
    std::vector<Json> items;

    // Linear search returning the first matching key; an absent key yields a shared Null value, so
    // chained lookups on missing fields give Null or 0 instead of failing.
    const Json &operator[](std::string_view key) const {
        static const Json missing;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return items[i];
        return missing;
    }
    // An index past the end yields the same kind of shared Null value.
    const Json &operator[](size_t i) const {
        static const Json missing;
        return i < items.size() ? items[i] : missing;
    }
};

// Recursive-descent parser over the text, with p_ as the one read cursor shared by all the value
// readers.
class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}

    // False unless the whole text is one well-formed value.
    bool Read(Json &out) {
        if (!Value(out)) return false;
        Blank();
        return p_ == s_.size();
    }

private:
    std::string_view s_;
    size_t p_ = 0;

    // Skips only the four whitespace characters JSON allows.
    void Blank() {
        while (p_ < s_.size() &&
               (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t'))
            ++p_;
    }
    bool Eat(char c) {
        Blank();
        if (p_ < s_.size() && s_[p_] == c) return ++p_, true;
        return false;
    }
    // No whitespace is skipped here; substr clamps at the end of the text, so a short tail just
    // fails the comparison.
    bool Word(std::string_view w) {
        if (s_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    // The first character picks the reader; anything not a brace, bracket, quote or literal is
    // tried as a number.
    bool Value(Json &v) {
        Blank();
        if (p_ >= s_.size()) return false;
        const char c = s_[p_];
        if (c == '{') return ObjectValue(v);
        if (c == '[') return ArrayValue(v);
        if (c == '"') return v.kind = Json::String, StringValue(v.text);
        if (Word("null")) return v.kind = Json::Null, true;
        if (Word("true")) return v.kind = Json::Bool, v.flag = true;
        if (Word("false")) return v.kind = Json::Bool, v.flag = false, true;
        return NumberValue(v);
    }
    // The key and an empty item are pushed before the value is read, so keys and items stay
    // parallel even when reading fails part-way.
    bool ObjectValue(Json &v) {
        v.kind = Json::Object;
        ++p_;
        if (Eat('}')) return true;
        do {
            Blank();
            std::string key;
            if (p_ >= s_.size() || s_[p_] != '"' || !StringValue(key) || !Eat(':')) return false;
            v.keys.push_back(key);
            v.items.emplace_back();
            if (!Value(v.items.back())) return false;
        } while (Eat(','));
        return Eat('}');
    }
    bool ArrayValue(Json &v) {
        v.kind = Json::Array;
        ++p_;
        if (Eat(']')) return true;
        do {
            v.items.emplace_back();
            if (!Value(v.items.back())) return false;
        } while (Eat(','));
        return Eat(']');
    }
    // The opening quote is consumed here; bytes of 0x80 and above are copied raw, so UTF-8 passes
    // through unchanged.
    bool StringValue(std::string &out) {
        ++p_;
        while (p_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[p_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (p_ >= s_.size()) return false;
            const char e = s_[p_++];
            if (e == 'u') {
                unsigned code = 0;
                if (p_ + 4 > s_.size()) return false;
                // from_chars must use all four hex digits; a shorter match means a malformed
                // escape.
                const auto r = std::from_chars(s_.data() + p_, s_.data() + p_ + 4, code, 16);
                if (r.ptr != s_.data() + p_ + 4) return false;
                p_ += 4;
                if (code >= 0x80) return false;  // the dump escapes control characters only
                out += static_cast<char>(code);
            } else if (e == '"' || e == '\\' || e == '/') {
                out += e;
            } else {
                return false;  // the dump writes no other escape
            }
        }
        return false;
    }
    bool NumberValue(Json &v) {
        const size_t start = p_;
        if (p_ < s_.size() && s_[p_] == '-') ++p_;
        const size_t digits = p_;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
        // A digit run is required, and a leading zero only as the lone digit: "0" and "-0" pass,
        // "01" fails.
        if (p_ == digits || (s_[digits] == '0' && p_ - digits > 1)) return false;
        if (p_ < s_.size() && s_[p_] == '.') {
            const size_t fraction = ++p_;
            while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
            if (p_ == fraction) return false;
        }
        if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
            ++p_;
            if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) ++p_;
            const size_t exponent = p_;
            while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
            if (p_ == exponent) return false;
        }
        v.kind = Json::Number;
        // The number's own characters are kept so tests can check how a value was written, such as
        // "1189" with no decimal part.
        v.text = std::string(s_.substr(start, p_ - start));
        const auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), v.number);
        // from_chars reports an error for values out of range, such as 1e400, and the read then
        // fails.
        return r.ec == std::errc();
    }
};

// A parse failure is recorded with up to 2000 characters of the text, but the partial value is
// still returned so the test can go on.
Json Parse(const std::string &text) {
    Json doc;
    EXPECT_TRUE(JsonReader(text).Read(doc)) << text.substr(0, 2000);
    return doc;
}

std::vector<std::string> Keys(const Json &object) {
    return object.keys;
}

}  // namespace

// Each line read creates one record of a different store; the header lines before the first entity
// give that line the IPNo 3 and Attr 2 checked below.
TEST(DumpJson, FieldsInDeclaredOrder) {
    TJGdata jg;
    for (const char16_t *line :
         {u"hhp3", u"z2", u"0 0 1 1", u"ci 1 2 3", u"ci 1 2 3 4 5 6 7", u"ch 0 0 1 0 \"t",
          u"pt 1 2", u"pt 1 2 3 4 5", u"msg", u"0 0 5 0", u"cs 0 0 1 0 \"5", u"BL 0 0 b",
          u"sl 0 0 1 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 1 1 0 1", u"sc 1 2 3 4 5 6 7 8",
          u"se 1 2 3 4 5 6 7 8", u"so 1 2 3 4 5 6 7 8", u"sg 1 2 3 4 5 6 7 8"}) {
        jg.ReadTempLine(line);
    }
    const Json doc = Parse(DumpJson(jg));
    ASSERT_EQ(doc.kind, Json::Object);
    const std::vector<std::string> top = {
        "MojiCode", "Jikukaku", "ZumenFile", "LGrpScale", "ZumenXsize", "ZumenYsize", "Mojisyu",
        "RGB",      "Zusun",    "AreaX1",    "AreaY1",    "AreaX2",     "AreaY2",     "CurLGrp",
        "CurLay",   "CurCol",   "CurLtp",    "CurWid",    "CurMjs",     "CurMjsW",    "CurMjsH",
        "CurMjsD",  "CurMjsC",  "CurFont",   "IPoints",   "IPointN",    "WidF",       "LGrpStat",
        "LGrpName", "LayStat",  "LayName",   "EntNo",     "EntLine",    "EntCirc",    "EntArc",
        "EntText",  "EntPnt",   "EntMark",   "EntDim",    "EntBlk",     "EntSld2",    "EntSld3",
        "EntSld4",  "EntSldC",  "EntSldE",   "EntSldO",   "EntSldG"};
    EXPECT_EQ(Keys(doc), top);
    // These array lengths come from the object's fixed storage, not from how much was read.
    EXPECT_EQ(doc["LGrpScale"].items.size(), 16u);
    EXPECT_EQ(doc["RGB"].items.size(), 356u);
    EXPECT_EQ(doc["LayName"].items.size(), 256u);
    ASSERT_EQ(doc["Mojisyu"].items.size(), 10u);
    EXPECT_EQ(Keys(doc["Mojisyu"][0]), (std::vector<std::string>{"mw", "mh", "md", "mc"}));
    EXPECT_EQ(doc["Mojisyu"][9]["mc"].number, 2);
    ASSERT_EQ(doc["IPoints"].items.size(), 100u);
    EXPECT_EQ(Keys(doc["IPoints"][99]), (std::vector<std::string>{"flg", "x", "y", "sta"}));
    EXPECT_EQ(doc["MojiCode"].kind, Json::Bool);
    EXPECT_EQ(doc["ZumenFile"].kind, Json::String);

    const Json &order = doc["EntNo"];
    // Fifteen entities were read, one per store; the seventh, the dimension built from "msg", its
    // line and the "cs" text, is listed as kind 7, record 0.
    ASSERT_EQ(order.items.size(), 15u);
    EXPECT_EQ(order[6][0].number, 7);
    EXPECT_EQ(order[6][1].number, 0);

    const std::vector<std::string> att = {"IPNo", "LGrp", "Lay", "Col", "Ltp", "Wid", "Attr"};
    const Json &line = doc["EntLine"][0];
    EXPECT_EQ(Keys(line), (std::vector<std::string>{"att", "CrvNo", "x1", "y1", "x2", "y2"}));
    EXPECT_EQ(Keys(line["att"]), att);
    EXPECT_EQ(line["att"]["IPNo"].number, 3);
    EXPECT_EQ(line["att"]["Attr"].number, 2);
    EXPECT_EQ(Keys(doc["EntArc"][0]),
              (std::vector<std::string>{"att", "cx", "cy", "cr", "sa", "ea", "he", "ka"}));
    EXPECT_EQ(Keys(doc["EntText"][0]),
              (std::vector<std::string>{"att", "no", "cc", "cn", "mw", "mh", "md", "x1", "y1", "x2",
                                        "y2", "fo", "st"}));
    EXPECT_EQ(Keys(doc["EntMark"][0]),
              (std::vector<std::string>{"att", "px", "py", "bai", "ang", "cod"}));
    const Json &dim = doc["EntDim"][0];
    EXPECT_EQ(Keys(dim), (std::vector<std::string>{"att", "lin", "txt"}));
    EXPECT_EQ(Keys(dim["lin"]["att"]), att);
    EXPECT_EQ(dim["lin"]["x2"].number, 5);
    // The dimension's text value is the "cs" line's text, "5".
    EXPECT_EQ(dim["txt"]["st"].text, "5");
    EXPECT_EQ(Keys(doc["EntBlk"][0]), (std::vector<std::string>{"att", "px", "py", "nam"}));
    EXPECT_EQ(Keys(doc["EntSld3"][0]),
              (std::vector<std::string>{"att", "Color", "x1", "y1", "x2", "y2", "x3", "y3"}));
    EXPECT_EQ(Keys(doc["EntSldE"][0]), (std::vector<std::string>{"att", "Color", "cx", "cy", "cr",
                                                                 "he", "ka", "sa", "da", "fl"}));
    EXPECT_EQ(Keys(doc["EntSldG"][0]), (std::vector<std::string>{"att", "Color", "cx", "cy", "cr",
                                                                 "he", "ka", "sa", "da", "ri"}));
    for (const char *store :
         {"EntLine", "EntCirc", "EntArc", "EntText", "EntPnt", "EntMark", "EntDim", "EntBlk",
          "EntSld2", "EntSld3", "EntSld4", "EntSldC", "EntSldE", "EntSldO", "EntSldG"}) {
        EXPECT_EQ(doc[store].items.size(), 1u) << store;  // the count, not the storage
    }
}

TEST(DumpJson, RealsReadBackExactly) {
    TJGdata jg;
    // The values need 17 significant digits, test both extremes of the exponent range, and include
    // a long mantissa.
    jg.ReadTempLine(u"0.30000000000000004 -1e-300 123456789.12345678 1e300");
    ASSERT_EQ(jg.EntLineN, 1);
    // Shows the read value differs from 0.3, so finding the 17-digit text below proves exact
    // output.
    ASSERT_NE(jg.EntLine[0].x1, 0.3);
    jg.Jikukaku = std::numeric_limits<double>::quiet_NaN();
    jg.AreaX1 = std::numeric_limits<double>::infinity();
    // NaN and infinity must be written as null, and -0.0 must keep its sign through the dump.
    jg.AreaY1 = -0.0;
    const std::string text = DumpJson(jg);
    EXPECT_NE(text.find("\"x1\":0.30000000000000004"), std::string::npos);
    const Json doc = Parse(text);
    const Json &line = doc["EntLine"][0];
    EXPECT_EQ(line["x1"].number, jg.EntLine[0].x1);
    EXPECT_EQ(line["y1"].number, jg.EntLine[0].y1);
    EXPECT_EQ(line["x2"].number, jg.EntLine[0].x2);
    EXPECT_EQ(line["y2"].number, jg.EntLine[0].y2);
    EXPECT_EQ(doc["Jikukaku"].kind, Json::Null);  // never nan or inf text
    EXPECT_EQ(doc["AreaX1"].kind, Json::Null);
    EXPECT_TRUE(std::signbit(doc["AreaY1"].number));
    EXPECT_EQ(doc["ZumenXsize"].text, "1189");
}

TEST(DumpJson, TextsAreEscapedUtf8) {
    TJGdata jg;
    // The text holds a tab, a quote, a backslash, U+0001, a lone high surrogate and a surrogate
    // pair.
    jg.ReadTempLine(u"ch 0 0 1 0 \"寸法\t\"a\\b\x01\xD800z\U0001F600");
    jg.ReadTempLine(u"lgn 壁");
    const std::string text = DumpJson(jg);
    EXPECT_NE(text.find("\"st\":\"寸法\\u0009\\\"a\\\\b\\u0001\xEF\xBF\xBDz\xF0\x9F\x98\x80\""),
              std::string::npos);
    const Json doc = Parse(text);
    // The "ch" line gave no font, so this is the font the object already held.
    EXPECT_EQ(doc["EntText"][0]["fo"].text, "<ＭＳ ゴシック>");
    // The group name keeps the space that follows the "lgn" key.
    EXPECT_EQ(doc["LGrpName"][0].text, " 壁");
}

TEST(DumpExchangeFile, ReadsAFreshObject) {
    TempDir dir;
    std::string json = "stale";
    // A missing file returns false and leaves the output string empty, not holding its earlier
    // contents.
    EXPECT_FALSE(DumpExchangeFile(dir.File16("absent.txt"), &json));
    EXPECT_EQ(json, "");

    // The UTF-8 byte-order mark is expected to set MojiCode, and the CRLF line ends must not leave
    // stray characters in the values.
    WriteBytes(dir.File("JWC_TEMP.TXT"), "\xEF\xBB\xBFhk 30\r\nci 0 0 5\r\n");
    ASSERT_TRUE(DumpExchangeFile(dir.File16("JWC_TEMP.TXT"), &json));
    const Json doc = Parse(json);
    EXPECT_TRUE(doc["MojiCode"].flag);
    EXPECT_EQ(doc["Jikukaku"].number, 30);
    EXPECT_EQ(doc["EntCirc"][0]["cr"].number, 5);
    // Only the file's one circle appears in the order list, so the dump starts from a fresh
    // object.
    EXPECT_EQ(doc["EntNo"].items.size(), 1u);
}
