// Hostile input through the whole run without a window: binary junk, wrong encodings,
// huge numbers, huge files, 10-MB lines and a settings file of junk. Each run ends with
// one of its exit codes; a run that ends early leaves the exchange file as it was, and a
// finished run leaves a complete file that reads back and holds only finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DialogState.h"
#include "engine/SettingsFile.h"
#include "app/Headless.h"
#include "exchange/JwwGaibu.h"
#include "helpers/MyFunc.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

const std::string kExample = std::string(CUMDIM_TEST_DATA) + "/../../examples/typical/";

struct RunEnd {
    int exit = -1;
    std::string exchange;  // the exchange file's bytes afterwards
};

// Runs over the given files in a fresh folder and checks what every run must hold.
RunEnd RunOver(const std::string &exchange, const std::string &settings,
               std::u16string_view arg = u"") {
    TempDir dir;
    WriteBytes(dir.File("JWC_TEMP.TXT"), exchange);
    WriteBytes(dir.File("cumdim.dat"), settings);
    std::ostringstream err;
    RunEnd o;
    o.exit = RunWithoutDialog(ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")}, arg, err);
    o.exchange = ReadBytes(dir.File("JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), settings) << "the settings file is only read";
    switch (o.exit) {
        case kHeadlessCheckFailed:
        case kHeadlessTooFewPoints:
            EXPECT_EQ(o.exchange, exchange) << "a run that ended early wrote";
            break;
        case kHeadlessDone: {
            EXPECT_GE(o.exchange.size(), 2u);
            EXPECT_EQ(o.exchange.substr(o.exchange.size() - 2), "\r\n");
            TJGdata back;
            EXPECT_TRUE(back.OpenTempFile(dir.File16("JWC_TEMP.TXT")));
            break;
        }
        default:
            ADD_FAILURE() << "exit code " << o.exit;
    }
    return o;
}

// The lines of file content as UTF-8, whatever its encoding.
std::vector<std::string> Lines(const std::string &bytes) {
    TempDir dir;
    WriteBytes(dir.File("f"), bytes);
    std::vector<std::u16string> lines;
    TextEncoding encoding;
    LoadTextLines(dir.File16("f"), &lines, &encoding);
    std::vector<std::string> out;
    for (const std::u16string &line : lines) out.push_back(U8(line));
    return out;
}

// Every token of every output line that starts like a number is one that reads back to
// itself: no "inf", no "nan", nothing beyond Double.
void ExpectOnlyFiniteNumbers(const std::string &output) {
    for (const std::string &line : Lines(output)) {
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            if (token.find('"') != std::string::npos) break;  // a text runs to the end
            for (const char *bad : {"inf", "INF", "nan", "NAN"})
                EXPECT_EQ(token.find(bad), std::string::npos) << line;
            if (token[0] == '-' || (token[0] >= '0' && token[0] <= '9')) {
                EXPECT_EQ(U8(FloatStr(StrToFloatSafe(U16(token)))), token) << line;
            }
        }
    }
}

std::string SettingsBytes(const DialogState &s) {
    TempDir dir;
    SaveDatFile(dir.File16("s.dat"), s);
    return ReadBytes(dir.File("s.dat"));
}

DialogState RunnableState() {
    DialogState s;
    s.ComboBox3 = 0;
    s.CheckBox5 = true;
    return s;
}

std::string Random(std::mt19937 &rng, size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(size, '\0');
    for (char &c : out) c = static_cast<char>(byte(rng));
    return out;
}

std::string CrLf(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines) out += line + "\r\n";
    return out;
}

}  // namespace

TEST(HostileInput, BinaryJunkEndsTheRunCleanly) {
    // Junk alone gives no measuring point: the run ends early and writes nothing.
    std::mt19937 rng(7);
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        for (size_t size : {1u, 3u, 4096u, 1u << 20}) {
            SCOPED_TRACE(std::to_string(mark.size()) + "-byte mark, " + std::to_string(size));
            EXPECT_EQ(RunOver(mark + Random(rng, size), settings).exit, kHeadlessTooFewPoints);
        }
    }
}

TEST(HostileInput, JunkAroundARealSelectionLeavesOnlyFiniteNumbers) {
    // The typical selection between lines of junk, in code page 932 and in UTF-8: the junk
    // is passed over, the figure is drawn, and every number written reads back.
    std::mt19937 rng(11);
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string selection = ReadBytes(kExample + "JWC_TEMP.TXT");
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        for (size_t size : {1u, 4096u, 1u << 20}) {
            SCOPED_TRACE(std::to_string(mark.size()) + "-byte mark, " + std::to_string(size));
            const std::string input =
                mark + Random(rng, size) + "\r\n" + selection + "\r\n" + Random(rng, size);
            const RunEnd o = RunOver(input, settings);
            ASSERT_EQ(o.exit, kHeadlessDone);
            ExpectOnlyFiniteNumbers(o.exchange);
        }
    }
}

TEST(HostileInput, WrongEncodingsKeepTheNumbers) {
    // The numbers and keys are ASCII in every encoding the reader guesses wrong, so the
    // figure comes out the same; only text (here the font name) turns into other
    // characters. UTF-16 without a mark puts a zero byte into every key: nothing is read.
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string ansi = ReadBytes(kExample + "JWC_TEMP.TXT");
    const std::vector<std::string> source = Lines(ansi);
    std::string utf8;
    for (const std::string &line : source) utf8 += line + "\r\n";
    std::u16string wide;
    for (const std::string &line : source) wide += U16(line) + u"\r\n";
    std::string utf16le;
    for (char16_t c : wide) utf16le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};

    const RunEnd typical = RunOver(ansi, settings);
    ASSERT_EQ(typical.exit, kHeadlessDone);
    auto withoutFont = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string &l) { return l.starts_with("cn\"$"); });
        return lines;
    };
    const std::vector<std::string> figure = withoutFont(Lines(typical.exchange));

    struct Case {
        const char *name;
        std::string bytes;
        int exit;
        bool utf8Out;
    };
    const Case cases[] = {
        {"UTF-8 without a mark, read as code page 932", utf8, kHeadlessDone, false},
        {"code page 932 after a UTF-8 mark", "\xEF\xBB\xBF" + ansi, kHeadlessDone, true},
        {"UTF-16 with its mark", "\xFF\xFE" + utf16le, kHeadlessDone, false},
        {"UTF-16 without a mark", utf16le, kHeadlessTooFewPoints, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RunEnd o = RunOver(c.bytes, settings);
        ASSERT_EQ(o.exit, c.exit);
        if (o.exit != kHeadlessDone) continue;
        EXPECT_EQ(o.exchange.starts_with("\xEF\xBB\xBF"), c.utf8Out);
        EXPECT_EQ(withoutFont(Lines(o.exchange)), figure);
    }
}

TEST(HostileInput, HugeNumbersNeverReachTheOutput) {
    // Numbers beyond Double read as 0; the largest Doubles may still meet in sums and
    // products that overflow. Whatever is computed, what is written is finite and reads
    // back, and the run ends.
    const std::string header = "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100";
    struct Case {
        const char *name;
        std::vector<std::string> exchange;
        DialogState state;
        std::u16string_view arg;  // u"1": the indicated points
    };
    DialogState huge = RunnableState();
    huge.CheckBox6 = huge.CheckBox7 = huge.CheckBox8 = huge.CheckBox9 = true;
    huge.Edit1 = u"1e300";
    huge.Edit4 = u"1e308";
    huge.Edit5 = u"1e308";
    huge.Edit6 = u"1e308";
    huge.Edit9 = u"1e308";
    huge.Edit7 = u"1000";
    huge.Edit8 = u"179.999999999999";
    huge.ComboBox4 = 8;
    huge.CheckBox1 = huge.CheckBox2 = huge.CheckBox3 = true;
    const std::vector<std::string> far = {header,
                                          "hp1 0 1e308",
                                          "0 0 0 1e308",
                                          "1e308 0 1e308 -1e308",
                                          "-1e308 0 -1e308 5",
                                          "1.7976931348623157e308 1 1.7976931348623157e308 2",
                                          "ci 1e308 1e308 1e308",
                                          "ci -1e308 0 1e308 0 1e308 1 1e308",
                                          "pt 1e308 -1e308",
                                          "pt 5e307 0 1e308 1e308 3"};
    const Case cases[] = {
        {"coordinates near the largest Double", far, RunnableState(), u""},
        {"the same with every point kind and huge settings", far, huge, u""},
        {"a huge axis angle and scales",
         {"hk 1e308",
          "hs 1e308 0 -100 1e-300 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 "
          "1e308 1e308 1e308 1e308",
          "hp1 0 1000", "0 0 0 500", "2500 0 2500 500", "1e300 0 1e300 500"},
         huge,
         u""},
        {"numbers beyond Double, tiny ones and integers beyond 32 bits",
         {header, "hp1 1e999 1e-400", "lc99999999999", "lt-99999999999", "lw$FFFFFFFFF",
          "cn99999999999 1e999 -1e999 1e-999 99999999999", "0 0 0 1e400", "4.9e-324 0 1e-320 5",
          "5e-324 0 1 -4.9e-324", "1e308 1e308 -1e308 -1e308"},
         huge,
         u""},
        {"indicated points far apart",
         {header, "hp1 -1e308 -1e308", "hp2 1e308 1e308", "hp3 -1e308 1e308", "hp4 0 0",
          "hp99 1.7976931348623157e308 -1.7976931348623157e308"},
         huge,
         u"1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RunEnd o = RunOver(CrLf(c.exchange), SettingsBytes(c.state), c.arg);
        ASSERT_EQ(o.exit, kHeadlessDone);
        ExpectOnlyFiniteNumbers(o.exchange);
    }
}

TEST(HostileInput, HugeFileIsReadToTheEnd) {
    // 20 MB of lines that no record takes, then the typical file: its figure comes out.
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string typical = ReadBytes(kExample + "JWC_TEMP.TXT");
    std::string bytes;
    bytes.reserve(21u << 20);
    while (bytes.size() < (20u << 20)) bytes += "zz 1 2 3 4 5 6 7 8 9\r\n";
    const RunEnd expected = RunOver(typical, settings);
    const RunEnd o = RunOver(bytes + typical, settings);
    ASSERT_EQ(o.exit, kHeadlessDone);
    EXPECT_EQ(o.exchange, expected.exchange);
}

TEST(HostileInput, TenMegabyteLinesLeaveTheFigureAlone) {
    // One token of 10 MB, a text of 10 MB, five million tokens (only 400 are kept) and
    // 10 MB of blanks: none of them is a measuring point, so the typical figure comes out
    // unchanged; the 10-MB text does not reach the output.
    const std::string settings = ReadBytes(kExample + "cumdim.dat");
    const std::string typical = ReadBytes(kExample + "JWC_TEMP.TXT");
    const size_t tenMb = 10u << 20;
    std::string manyTokens;
    manyTokens.reserve(tenMb);
    while (manyTokens.size() < tenMb) manyTokens += "1 ";
    const std::string lines[] = {
        std::string(tenMb, '7'),
        "ch 0 0 1 0 \"" + std::string(tenMb, 'x'),
        manyTokens,
        std::string(tenMb, ' '),
    };
    const RunEnd expected = RunOver(typical, settings);
    for (const std::string &line : lines) {
        SCOPED_TRACE(line.substr(0, 12));
        const RunEnd o = RunOver(line + "\r\n" + typical + line, settings);
        ASSERT_EQ(o.exit, kHeadlessDone);
        EXPECT_EQ(o.exchange, expected.exchange);
    }
}

TEST(HostileInput, JunkSettingsFileGivesAValidDialogState) {
    // Junk loads into a state every control can show; the run either refuses it with a
    // check message or runs; the settings file written after it is a clean 28-line file
    // that loads back to the same state.
    std::mt19937 rng(11);
    const std::string exchange = ReadBytes(kExample + "JWC_TEMP.TXT");
    std::vector<std::string> junk = {Random(rng, 100),
                                     Random(rng, 5000),
                                     "\xEF\xBB\xBF" + Random(rng, 2000),
                                     "\xFF\xFE" + Random(rng, 2001),
                                     CrLf({"99999999999",
                                           "-99999999999",
                                           "2147483647",
                                           "-2147483648",
                                           "1e999",
                                           "$FFFFFFFF",
                                           "1e999",
                                           "1e999",
                                           std::string(1u << 20, 'x'),
                                           "",
                                           "1e308",
                                           "1e308",
                                           "1e308",
                                           "1e-400",
                                           "nan",
                                           "inf",
                                           "9",
                                           "-9",
                                           "99",
                                           "-1",
                                           "",
                                           "x",
                                           "2",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "1"}),
                                     std::string(2u << 20, '\n')};
    for (size_t i = 0; i < junk.size(); ++i) {
        SCOPED_TRACE("junk " + std::to_string(i));
        RunOver(exchange, junk[i]);

        TempDir dir;
        WriteBytes(dir.File("cumdim.dat"), junk[i]);
        DialogState loaded;
        OpenDatFile(dir.File16("cumdim.dat"), loaded);
        for (int index : {loaded.ComboBox1, loaded.ComboBox2, loaded.ComboBox3, loaded.ComboBox4,
                          loaded.ComboBox5}) {
            EXPECT_GE(index, kNoItem);
            EXPECT_LT(index, 12);
        }
        for (int group : {loaded.RadioGroup1, loaded.RadioGroup2, loaded.RadioGroup3}) {
            EXPECT_GE(group, 0);
            EXPECT_LE(group, 1);
        }
        SaveDatFile(dir.File16("cumdim.dat"), loaded);
        EXPECT_EQ(Lines(ReadBytes(dir.File("cumdim.dat"))).size(), 28u);
        // From the first save on, loading and saving again changes nothing.
        auto cycle = [&dir]() {
            DialogState state;
            OpenDatFile(dir.File16("cumdim.dat"), state);
            SaveDatFile(dir.File16("cumdim.dat"), state);
            return ReadBytes(dir.File("cumdim.dat"));
        };
        const std::string second = cycle();
        EXPECT_EQ(cycle(), second);
    }
}
