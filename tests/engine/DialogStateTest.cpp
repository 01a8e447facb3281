// The dialog's plain state: the OK checks, the settings file and the text-style items.
#include <gtest/gtest.h>

#include <functional>

#include "engine/DialogFlow.h"
#include "engine/SettingsFile.h"
#include "exchange/JwwGaibu.h"
#include "support/TestUtil.h"

namespace {

// A DialogState as constructed fails CheckOk only at the text style: ComboBox3 is kNoItem after a
// missing file in the test below. Choosing item 0 lets every check pass, so each case below starts
// from a state that passes and changes only what it names.
DialogState ValidState() {
    DialogState s;
    s.ComboBox3 = 0;
    return s;
}

// Builds file bytes in the form SaveDatFile writes them: the UTF-8 byte-order mark, then every
// line, the last included, ended by CRLF. For example {"50", "50"} gives the mark followed by
// "50\r\n50\r\n".
std::string DatBytes(const std::vector<std::string> &lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    return bytes;
}

// What a first OK with the defaults and ComboBox3 at its first item writes.
const std::vector<std::string> kDefaultDat = {"50",  "50", "0", "0", "0",  "3", "2", "1", "",  "",
                                              "0.5", "2",  "2", "3", "15", "3", "0", "0", "0", "0",
                                              "0",   "0",  "0", "0", "0",  "0", "0", "0"};

}  // namespace

// CheckOk reports only the first check that fails, as a control name and a message. Each case
// changes one or two fields of a passing state and names the control that must be reported, or
// none.
TEST(CheckOk, EachCheckInItsOrderWithItsMessage) {
    struct Case {
        const char *name;
        std::function<void(DialogState &)> change;
        const char *control;  // nullptr: all checks pass
        const char *message;
    };
    // The cases pin the ranges. ComboBox1 takes 0 to 3, and 4 fails. ComboBox2 takes 11. Edit7
    // must be a whole number above 0, so 1000 and " 1e2" pass while 1000.5 and 0 fail. Edit8 must
    // lie strictly between 0 and 180. Edit5 and Edit6 accept 0, and a word there reads as 0, but a
    // negative value fails. Edit9 fails when negative.
    const Case cases[] = {
        {"defaults", [](DialogState &) {}, nullptr, ""},
        {"no start mark", [](DialogState &s) { s.ComboBox1 = kNoItem; }, "ComboBox1",
         "起点側の端点を指定して下さい"},
        {"start mark past the list", [](DialogState &s) { s.ComboBox1 = 4; }, "ComboBox1",
         "起点側の端点を指定して下さい"},
        {"no end style", [](DialogState &s) { s.ComboBox2 = kNoItem; }, "ComboBox2",
         "終点側の端点・矢印を指定して下さい"},
        {"last end style", [](DialogState &s) { s.ComboBox2 = 11; }, nullptr, ""},
        {"marker scale 0", [](DialogState &s) { s.Edit1 = u"0"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"marker scale -1", [](DialogState &s) { s.Edit1 = u"-1"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"marker scale a word", [](DialogState &s) { s.Edit1 = u"abc"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"marker scale empty", [](DialogState &s) { s.Edit1 = u""; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"decimal comma", [](DialogState &s) { s.Edit1 = u"2,5"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"full-width digit", [](DialogState &s) { s.Edit1 = u"１"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"marker scale too large for a number", [](DialogState &s) { s.Edit1 = u"1e999"; }, "Edit1",
         "端点（点マーカ）の倍率を指定して下さい"},
        {"arrow length 1000", [](DialogState &s) { s.Edit7 = u"1000"; }, nullptr, ""},
        {"arrow length 1e2 with a blank", [](DialogState &s) { s.Edit7 = u" 1e2"; }, nullptr, ""},
        {"arrow length 1000.5", [](DialogState &s) { s.Edit7 = u"1000.5"; }, "Edit7",
         "矢印の長さを入力して下さい"},
        {"arrow length 0", [](DialogState &s) { s.Edit7 = u"0"; }, "Edit7",
         "矢印の長さを入力して下さい"},
        {"arrow angle 179.9", [](DialogState &s) { s.Edit8 = u"179.9"; }, nullptr, ""},
        {"arrow angle 180", [](DialogState &s) { s.Edit8 = u"180"; }, "Edit8",
         "矢印の角度を入力して下さい"},
        {"arrow angle 0", [](DialogState &s) { s.Edit8 = u"0"; }, "Edit8",
         "矢印の角度を入力して下さい"},
        {"length before angle",
         [](DialogState &s) {
             // Both fields are invalid, and Edit7 is the control reported, which fixes the length
             // check before the angle check.
             s.Edit7 = u"x";
             s.Edit8 = u"x";
         },
         "Edit7", "矢印の長さを入力して下さい"},
        {"no text style", [](DialogState &s) { s.ComboBox3 = kNoItem; }, "ComboBox3",
         "寸法値の文字種類を指定して下さい"},
        {"no precision", [](DialogState &s) { s.ComboBox4 = kNoItem; }, "ComboBox4",
         "寸法値の精度を指定して下さい"},
        {"no rounding", [](DialogState &s) { s.ComboBox5 = kNoItem; }, "ComboBox5",
         "寸法値の丸め方法を指定して下さい"},
        {"no zero display", [](DialogState &s) { s.RadioGroup1 = -1; }, "RadioGroup1",
         "寸法値の小数点以下０表示を無しか有りか指定して下さい"},
        {"no unit", [](DialogState &s) { s.RadioGroup2 = 2; }, "RadioGroup2",
         "寸法値の単位をmmかｍか指定して下さい"},
        {"point gap a word reads 0", [](DialogState &s) { s.Edit5 = u"abc"; }, nullptr, ""},
        {"point gap negative", [](DialogState &s) { s.Edit5 = u"-0.1"; }, "Edit5",
         "計測点と寸法補助線の距離　を入力して下さい"},
        {"overshoot 0", [](DialogState &s) { s.Edit6 = u"0"; }, nullptr, ""},
        {"overshoot negative", [](DialogState &s) { s.Edit6 = u"-1"; }, "Edit6",
         "寸法補助線のはみ出し距離　を入力して下さい"},
        {"diameter negative", [](DialogState &s) { s.Edit9 = u"-3"; }, "Edit9",
         "起点の直径　を入力して下さい"},
        {"unchecked fields",
         [](DialogState &s) {
             // CheckOk never looks at these fields: a word in Edit4, blanks in Edit2 and the
             // second RadioGroup3 item all pass.
             s.Edit4 = u"word";
             s.Edit2 = u"   ";
             s.RadioGroup3 = 1;
         },
         nullptr, ""},
    };
    // Each case gets a fresh passing state, so no change carries over into the next case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogState s = ValidState();
        c.change(s);
        const auto failure = CheckOk(s);
        if (!c.control) {
            // The streamed message is only built when the expectation fails, which is exactly when
            // failure holds a value.
            EXPECT_FALSE(failure.has_value()) << U8(failure->message);
            continue;
        }
        // ASSERT ends the test on an empty optional, so the two reads of failure below never touch
        // an empty one.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(U8(failure->control), c.control);
        EXPECT_EQ(U8(failure->message), c.message);
    }
}

TEST(SettingsFile, DefaultsAreWrittenAsTwentyEightLines) {
    TempDir dir;
    // File16 and File name the same file in the temporary folder, one as a UTF-16 path for the
    // settings code and one as a narrow path for the byte helpers.
    SaveDatFile(dir.File16("cumdim.dat"), ValidState());
    EXPECT_EQ(ReadBytes(dir.File("cumdim.dat")), DatBytes(kDefaultDat));
}

// The package ships a settings file so that a first OK draws: the defaults with the host's
// current text style chosen and the line ends on the height-point side ticked, the window at
// (50, 50). It must stay what the settings code writes for that state.
TEST(SettingsFile, ShippedStartingFileIsWhatTheSettingsCodeWrites) {
    // The defaults plus the current text style (ComboBox3 = 0) and CheckBox5; saving this state
    // must give the shipped file byte for byte.
    DialogState start;
    start.ComboBox3 = 0;
    start.CheckBox5 = true;
    TempDir dir;
    SaveDatFile(dir.File16("cumdim.dat"), start);
    const std::string shipped = ReadBytes(CUMDIM_SHIPPED_SETTINGS);
    // ReadBytes gives an empty string for a file it cannot read, so a missing shipped file stops
    // the test here instead of being compared.
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped, ReadBytes(dir.File("cumdim.dat")));

    DialogState loaded;
    OpenDatFile(U16(CUMDIM_SHIPPED_SETTINGS), loaded);
    EXPECT_FALSE(CheckOk(loaded).has_value());  // the first OK passes every check
    EXPECT_EQ(loaded.Fmx, 50);
    EXPECT_EQ(loaded.Fmy, 50);
}

TEST(SettingsFile, ReadingAndWritingReproducesTheFileByteForByte) {
    TempDir dir;
    DialogState s = ValidState();
    // A negative x and a large y are both written and read back unchanged; the window position is
    // not clamped.
    s.Fmx = -20;
    s.Fmy = 4000;
    s.ComboBox1 = 3;
    s.ComboBox2 = 11;
    s.ComboBox3 = 10;
    s.ComboBox4 = 8;
    s.ComboBox5 = 0;
    s.Edit1 = u"0.75";
    s.Edit2 = u"  abc ";
    s.Edit3 = u"寸法　";
    s.Edit4 = u"word";
    s.Edit7 = std::u16string(80, u'9');  // longer than the box allows, kept all the same
    s.RadioGroup1 = 1;
    s.RadioGroup2 = 1;
    s.RadioGroup3 = 1;
    s.CheckBox1 = s.CheckBox3 = s.CheckBox5 = s.CheckBox7 = s.CheckBox9 = true;
    SaveDatFile(dir.File16("a.dat"), s);

    DialogState loaded;
    loaded.Fmx = 1;  // replaced by the file
    OpenDatFile(dir.File16("a.dat"), loaded);
    // Blanks at either end of a text line survive the load, so the reader does not trim lines.
    EXPECT_EQ(U8(loaded.Edit2), "  abc ");
    EXPECT_EQ(loaded.Edit7, s.Edit7);
    SaveDatFile(dir.File16("b.dat"), loaded);
    // A second save equal to the first shows that loading and saving lose nothing for these
    // values.
    EXPECT_EQ(ReadBytes(dir.File("b.dat")), ReadBytes(dir.File("a.dat")));
}

TEST(SettingsFile, LinesAfterTheLastUsedOneChangeNothing) {
    // Another program may pad the file; the 28 lines are read as they stand, also when a
    // long line makes them cross the reader's pieces, and whatever follows is passed over.
    DialogState s = ValidState();
    s.Edit2 = u"pre";
    s.Edit7 = std::u16string(1500000, u'7');
    s.CheckBox9 = true;
    struct Case {
        const char *name;
        std::string padding;
    };
    // Two paddings: 16 << 20 = 16,777,216 bare LF bytes, and 100,000 pairs of "1\r\nabc\r\n",
    // which is 800,000 bytes of lines that look like values.
    const Case cases[] = {
        {"line breaks", std::string(16 << 20, '\n')},
        {"lines of text",
         [] {
             std::string lines;
             for (int i = 0; i < 100000; ++i) lines += "1\r\nabc\r\n";
             return lines;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SaveDatFile(dir.File16("clean.dat"), s);
        const std::string clean = ReadBytes(dir.File("clean.dat"));
        WriteBytes(dir.File("padded.dat"), clean + c.padding);
        DialogState loaded;
        OpenDatFile(dir.File16("padded.dat"), loaded);
        SaveDatFile(dir.File16("again.dat"), loaded);
        // The re-save equals the clean file, so no padding line reached any field.
        EXPECT_EQ(ReadBytes(dir.File("again.dat")), clean);
    }
}

// Each case replaces one line (0-based) of the default file. The lines read here are 2 to 6 for
// ComboBox1 to 5, 16, 17 and 22 for RadioGroup1 to 3, and 18 and 27 for CheckBox1 and CheckBox9.
TEST(SettingsFile, IndexAndFlagRules) {
    struct Case {
        int line;
        const char *text;
        std::function<int(const DialogState &)> get;
        int expected;
    };
    const auto c1 = [](const DialogState &s) { return s.ComboBox1; };
    const auto c2 = [](const DialogState &s) { return s.ComboBox2; };
    const auto c3 = [](const DialogState &s) { return s.ComboBox3; };
    const auto c4 = [](const DialogState &s) { return s.ComboBox4; };
    const auto c5 = [](const DialogState &s) { return s.ComboBox5; };
    const auto r1 = [](const DialogState &s) { return s.RadioGroup1; };
    const auto r2 = [](const DialogState &s) { return s.RadioGroup2; };
    const auto r3 = [](const DialogState &s) { return s.RadioGroup3; };
    const auto b1 = [](const DialogState &s) { return int(s.CheckBox1); };
    const auto b9 = [](const DialogState &s) { return int(s.CheckBox9); };
    // An index one past its list becomes kNoItem: 4, 12, 11, 9 and 3 for ComboBox1 to 5. For
    // ComboBox3, a negative value or a word reads as 0. Radio lines give 0 for -2 and 1 for 5. A
    // flag line is set by any nonzero number and cleared by 0, an empty line or a word.
    const Case cases[] = {
        {2, "3", c1, 3},        {2, "4", c1, kNoItem}, {3, "11", c2, 11},
        {3, "12", c2, kNoItem}, {4, "10", c3, 10},     {4, "11", c3, kNoItem},
        {4, "-3", c3, 0},       {4, "x", c3, 0},       {5, "9", c4, kNoItem},
        {5, "8", c4, 8},        {6, "3", c5, kNoItem}, {16, "-2", r1, 0},
        {17, "5", r2, 1},       {22, "1", r3, 1},      {18, "2", b1, 1},
        {18, "-1", b1, 1},      {18, "0", b1, 0},      {18, "", b1, 0},
        {18, "word", b1, 0},    {27, "1", b9, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.text);
        std::vector<std::string> lines = kDefaultDat;
        lines[static_cast<size_t>(c.line)] = c.text;
        TempDir dir;
        WriteBytes(dir.File("s.dat"), DatBytes(lines));
        DialogState s = ValidState();
        s.CheckBox1 = true;  // a flag line clears as well as sets
        OpenDatFile(dir.File16("s.dat"), s);
        EXPECT_EQ(c.get(s), c.expected);
    }
}

TEST(SettingsFile, MissingShortAndEmptyFilesKeepTheDefaults) {
    struct Case {
        const char *name;
        const char *bytes;  // nullptr: no file
        int fmx, fmy;
        int comboBox1, comboBox3;
        const char *edit3, *edit4;
    };
    // Lines are applied in order until the file runs out. "two lines" sets only the window
    // position, to 300 and 200, and every later field keeps its default.
    const Case cases[] = {
        {"missing", nullptr, 50, 50, 0, kNoItem, "", "0.5"},
        {"empty", "", 50, 50, 0, kNoItem, "", "0.5"},
        {"two lines", "300\r\n200\r\n", 300, 200, 0, kNoItem, "", "0.5"},
        // Stops at the first missing line: Edit3 is applied, Edit4 keeps its default.
        {"ten lines", "1\n2\n2\n0\n5\n3\n2\n1\n\nmm\n", 1, 2, 2, 5, "mm", "0.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.bytes) WriteBytes(dir.File("s.dat"), c.bytes);
        // The 7s show that the reader writes 50 into the window position for a missing or empty
        // file instead of keeping what the state held.
        DialogState s;
        s.Fmx = s.Fmy = 7;
        OpenDatFile(dir.File16("s.dat"), s);
        EXPECT_EQ(s.Fmx, c.fmx);
        EXPECT_EQ(s.Fmy, c.fmy);
        EXPECT_EQ(s.ComboBox1, c.comboBox1);
        EXPECT_EQ(s.ComboBox3, c.comboBox3);
        EXPECT_EQ(U8(s.Edit3), c.edit3);
        EXPECT_EQ(U8(s.Edit4), c.edit4);
        EXPECT_EQ(s.CheckBox9, false);
    }
}

TEST(SettingsFile, CodePage932FileIsReadAndWrittenBackAsUtf8) {
    TempDir dir;
    // Line 8 is "寸法" in code page 932 (no byte-order mark).
    std::string bytes = "60\r\n70\r\n0\r\n0\r\n4\r\n3\r\n2\r\n1\r\n\x90\xA1\x96\x40\r\n";
    WriteBytes(dir.File("s.dat"), bytes);
    DialogState s;
    OpenDatFile(dir.File16("s.dat"), s);
    EXPECT_EQ(U8(s.Edit2), "寸法");
    EXPECT_EQ(s.ComboBox3, 4);
    SaveDatFile(dir.File16("s.dat"), s);
    const std::string saved = ReadBytes(dir.File("s.dat"));
    // Saving always writes UTF-8 with the byte-order mark, whatever encoding the file had when it
    // was read.
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(saved.find("\r\n寸法\r\n"), std::string::npos);
}

TEST(SettingsFile, BinaryFileLeavesAUsableState) {
    TempDir dir;
    std::string bytes;
    // 37 and 256 share no factor, so the 2048 bytes cover every byte value 8 times, including CR,
    // LF and the bytes of the byte-order mark.
    for (int i = 0; i < 2048; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    WriteBytes(dir.File("s.dat"), bytes);
    DialogState s;
    OpenDatFile(dir.File16("s.dat"), s);
    // Whatever the bytes, every list index ends up either kNoItem or between 0 and 11, and every
    // radio index ends up 0 or 1.
    for (int index : {s.ComboBox1, s.ComboBox2, s.ComboBox3, s.ComboBox4, s.ComboBox5})
        EXPECT_TRUE(index == kNoItem || (index >= 0 && index < 12));
    for (int index : {s.RadioGroup1, s.RadioGroup2, s.RadioGroup3})
        EXPECT_TRUE(index == 0 || index == 1);
}

TEST(SettingsFile, FailedSaveLeavesNoFile) {
    TempDir dir;
    // The folder does not exist, so the save cannot create the file; the empty read below shows
    // that no file was left at the path.
    const std::string path = dir.File("missing-folder/cumdim.dat");
    SaveDatFile(U16(path), ValidState());
    EXPECT_TRUE(ReadBytes(path).empty());
}

// Item 0 names the host's current style and items 1 to 10 show each style's W, H and D. items[k]
// is built from Mojisyu[k], so index 0 of Mojisyu is never shown.
TEST(TextStyleItems, ElevenItemsFromTheHostsStyles) {
    TJGdata jg;
    std::vector<std::u16string> items = TextStyleItems(jg);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(U8(items[0]), "現在の文字種(No1)");
    EXPECT_EQ(U8(items[1]), "No1: W3 H3 D0");
    EXPECT_EQ(U8(items[10]), "No10: W3 H3 D0");

    jg.CurMjs = 3;
    // Numbers are printed in their shortest form, so 2.5 and 0.25 appear as they are; the fourth
    // field does not appear in the item.
    jg.Mojisyu[2] = {2.5, 2.5, 0.25, 1};
    items = TextStyleItems(jg);
    EXPECT_EQ(U8(items[0]), "現在の文字種(No3)");
    EXPECT_EQ(U8(items[2]), "No2: W2.5 H2.5 D0.25");
    // A CurMjs of 0 names no numbered style, and item 0 reads Free.
    jg.CurMjs = 0;
    EXPECT_EQ(U8(TextStyleItems(jg)[0]), "現在の文字種(Free)");
}
