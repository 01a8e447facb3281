// Which settings line belongs to which control, written out by hand from the file's layout:
// each line is changed alone to a value that no other line holds, read, and written back.
// A test that writes a file and reads it again cannot see two lines swapped in both
// directions at once; this one can.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/SettingsFile.h"
#include "support/TestUtil.h"

namespace {

std::string DatBytes(const std::vector<std::string> &lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    return bytes;
}

// Every value of the state by name, so that a failure shows which control took the line.
std::vector<std::string> Describe(const DialogState &s) {
    const auto flag = [](bool b) { return b ? std::string("on") : std::string("off"); };
    return {
        "Fmx=" + std::to_string(s.Fmx),
        "Fmy=" + std::to_string(s.Fmy),
        "ComboBox1=" + std::to_string(s.ComboBox1),
        "ComboBox2=" + std::to_string(s.ComboBox2),
        "ComboBox3=" + std::to_string(s.ComboBox3),
        "ComboBox4=" + std::to_string(s.ComboBox4),
        "ComboBox5=" + std::to_string(s.ComboBox5),
        "Edit1=" + U8(s.Edit1),
        "Edit2=" + U8(s.Edit2),
        "Edit3=" + U8(s.Edit3),
        "Edit4=" + U8(s.Edit4),
        "Edit5=" + U8(s.Edit5),
        "Edit6=" + U8(s.Edit6),
        "Edit7=" + U8(s.Edit7),
        "Edit8=" + U8(s.Edit8),
        "Edit9=" + U8(s.Edit9),
        "RadioGroup1=" + std::to_string(s.RadioGroup1),
        "RadioGroup2=" + std::to_string(s.RadioGroup2),
        "RadioGroup3=" + std::to_string(s.RadioGroup3),
        "CheckBox1=" + flag(s.CheckBox1),
        "CheckBox2=" + flag(s.CheckBox2),
        "CheckBox3=" + flag(s.CheckBox3),
        "CheckBox4=" + flag(s.CheckBox4),
        "CheckBox5=" + flag(s.CheckBox5),
        "CheckBox6=" + flag(s.CheckBox6),
        "CheckBox7=" + flag(s.CheckBox7),
        "CheckBox8=" + flag(s.CheckBox8),
        "CheckBox9=" + flag(s.CheckBox9),
    };
}

// The base file: lists and radio groups at their first item, boxes off, and texts that
// differ from each other and from every value a case puts in.
const std::vector<std::string> kBase = {
    "50", "60",  "0", "0", "0", "0", "0", "1.5", "pre", "suf", "0.25", "2.5", "3.5", "4.5",
    "45", "5.5", "0", "0", "0", "0", "0", "0",   "0",   "0",   "0",    "0",   "0",   "0"};

DialogState BaseState() {
    DialogState s;
    s.Fmx = 50;
    s.Fmy = 60;
    s.ComboBox1 = s.ComboBox2 = s.ComboBox3 = s.ComboBox4 = s.ComboBox5 = 0;
    s.Edit1 = u"1.5";
    s.Edit2 = u"pre";
    s.Edit3 = u"suf";
    s.Edit4 = u"0.25";
    s.Edit5 = u"2.5";
    s.Edit6 = u"3.5";
    s.Edit7 = u"4.5";
    s.Edit8 = u"45";
    s.Edit9 = u"5.5";
    s.RadioGroup1 = s.RadioGroup2 = s.RadioGroup3 = 0;
    return s;
}

// Whatever a state held before, a file of 28 lines replaces all of it.
DialogState Scrambled() {
    DialogState s;
    s.Fmx = s.Fmy = 9999;
    s.ComboBox1 = s.ComboBox2 = s.ComboBox3 = s.ComboBox4 = s.ComboBox5 = 1;
    s.Edit1 = s.Edit2 = s.Edit3 = s.Edit4 = s.Edit5 = s.Edit6 = s.Edit7 = s.Edit8 = s.Edit9 =
        u"stale";
    s.RadioGroup1 = s.RadioGroup2 = s.RadioGroup3 = 1;
    s.CheckBox1 = s.CheckBox2 = s.CheckBox3 = s.CheckBox4 = s.CheckBox5 = s.CheckBox6 =
        s.CheckBox7 = s.CheckBox8 = s.CheckBox9 = true;
    return s;
}

DialogState Read(const std::string &bytes) {
    TempDir dir;
    WriteBytes(dir.File("cumdim.dat"), bytes);
    DialogState s = Scrambled();
    OpenDatFile(dir.File16("cumdim.dat"), s);
    return s;
}

std::string Written(const DialogState &s) {
    TempDir dir;
    SaveDatFile(dir.File16("cumdim.dat"), s);
    return ReadBytes(dir.File("cumdim.dat"));
}

}  // namespace

TEST(SettingsLines, EachLineAloneReachesItsOwnControlAndComesBackOnItsOwnLine) {
    struct Case {
        int line;
        const char *text;
        std::function<void(DialogState &)> expect;
    };
    const Case cases[] = {
        {0, "-17", [](DialogState &s) { s.Fmx = -17; }},
        {1, "4321", [](DialogState &s) { s.Fmy = 4321; }},
        {2, "3", [](DialogState &s) { s.ComboBox1 = 3; }},
        {3, "11", [](DialogState &s) { s.ComboBox2 = 11; }},
        {4, "10", [](DialogState &s) { s.ComboBox3 = 10; }},
        {5, "8", [](DialogState &s) { s.ComboBox4 = 8; }},
        {6, "2", [](DialogState &s) { s.ComboBox5 = 2; }},
        {7, "0.75", [](DialogState &s) { s.Edit1 = u"0.75"; }},
        {8, "  abc ", [](DialogState &s) { s.Edit2 = u"  abc "; }},
        {9, "寸法　", [](DialogState &s) { s.Edit3 = u"寸法　"; }},
        {10, "word", [](DialogState &s) { s.Edit4 = u"word"; }},
        {11, "7", [](DialogState &s) { s.Edit5 = u"7"; }},
        {12, "6.25", [](DialogState &s) { s.Edit6 = u"6.25"; }},
        {13, "1000", [](DialogState &s) { s.Edit7 = u"1000"; }},
        {14, "179.9", [](DialogState &s) { s.Edit8 = u"179.9"; }},
        {15, "9", [](DialogState &s) { s.Edit9 = u"9"; }},
        {16, "1", [](DialogState &s) { s.RadioGroup1 = 1; }},
        {17, "1", [](DialogState &s) { s.RadioGroup2 = 1; }},
        {18, "1", [](DialogState &s) { s.CheckBox1 = true; }},
        {19, "1", [](DialogState &s) { s.CheckBox2 = true; }},
        {20, "1", [](DialogState &s) { s.CheckBox3 = true; }},
        {21, "1", [](DialogState &s) { s.CheckBox4 = true; }},
        {22, "1", [](DialogState &s) { s.RadioGroup3 = 1; }},
        {23, "1", [](DialogState &s) { s.CheckBox5 = true; }},
        {24, "1", [](DialogState &s) { s.CheckBox6 = true; }},
        {25, "1", [](DialogState &s) { s.CheckBox7 = true; }},
        {26, "1", [](DialogState &s) { s.CheckBox8 = true; }},
        {27, "1", [](DialogState &s) { s.CheckBox9 = true; }},
    };
    ASSERT_EQ(std::size(cases), size_t{kDatLines});

    // The base alone first: every control at the base's value.
    EXPECT_EQ(Describe(Read(DatBytes(kBase))), Describe(BaseState()));
    EXPECT_EQ(Written(BaseState()), DatBytes(kBase));

    for (const Case &c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " = \"" + c.text + "\"");
        std::vector<std::string> lines = kBase;
        lines[static_cast<size_t>(c.line)] = c.text;
        ASSERT_EQ(std::count(lines.begin(), lines.end(), c.text), 1) << "not a value of its own";
        DialogState expected = BaseState();
        c.expect(expected);

        const DialogState loaded = Read(DatBytes(lines));
        EXPECT_EQ(Describe(loaded), Describe(expected));
        EXPECT_EQ(Written(expected), DatBytes(lines));
    }
}

TEST(SettingsLines, GoldenFileWithAValueOfItsOwnOnEveryLine) {
    // Flags read any number but 0 as on and are written back as "1"; radio groups clamp to
    // their buttons; lists keep an index inside the list.
    const std::vector<std::string> file = {
        "-17",  "4321", "3",    "11",   "10",    "8",  "1",  "0.75", "  abc ", "寸法　",
        "word", "7",    "6.25", "1000", "179.9", "9",  "-4", "5",    "2",      "-1",
        "12",   "13",   "14",   "15",   "16",    "17", "18", "19"};
    DialogState expected;
    expected.Fmx = -17;
    expected.Fmy = 4321;
    expected.ComboBox1 = 3;
    expected.ComboBox2 = 11;
    expected.ComboBox3 = 10;
    expected.ComboBox4 = 8;
    expected.ComboBox5 = 1;
    expected.Edit1 = u"0.75";
    expected.Edit2 = u"  abc ";
    expected.Edit3 = u"寸法　";
    expected.Edit4 = u"word";
    expected.Edit5 = u"7";
    expected.Edit6 = u"6.25";
    expected.Edit7 = u"1000";
    expected.Edit8 = u"179.9";
    expected.Edit9 = u"9";
    expected.RadioGroup1 = 0;
    expected.RadioGroup2 = 1;
    expected.RadioGroup3 = 1;
    expected.CheckBox1 = expected.CheckBox2 = expected.CheckBox3 = expected.CheckBox4 = true;
    expected.CheckBox5 = expected.CheckBox6 = expected.CheckBox7 = expected.CheckBox8 = true;
    expected.CheckBox9 = true;

    const DialogState loaded = Read(DatBytes(file));
    EXPECT_EQ(Describe(loaded), Describe(expected));
    const std::vector<std::string> writtenBack = {
        "-17",  "4321", "3",    "11",   "10",    "8", "1", "0.75", "  abc ", "寸法　",
        "word", "7",    "6.25", "1000", "179.9", "9", "0", "1",    "1",      "1",
        "1",    "1",    "1",    "1",    "1",     "1", "1", "1"};
    EXPECT_EQ(Written(loaded), DatBytes(writtenBack));
}
