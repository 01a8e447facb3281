// The command line: options, the first plain argument, usage errors, and the two paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TestUtil.h"

namespace {

// Each case pairs the arguments with the expected action, first plain argument, folder and dump
// file. The table pins these rules: only the first plain argument is kept; a single dash is a
// plain argument; "--" ends the options, so "--help" after it is plain; "--dir" takes the next
// argument even when it looks like an option; help and version outrank no-dialog and dump, and the
// dump file is still taken alongside help.
TEST(ParseCommandLine, ChoosesTheActionAndKeepsTheFirstPlainArgument) {
    struct Case {
        std::vector<std::u16string> args;
        ToolAction action;
        std::u16string firstArg, dir, dumpFile;
    };
    const Case cases[] = {
        {{}, ToolAction::Dialog, u"", u"", u""},
        {{u"1"}, ToolAction::Dialog, u"1", u"", u""},
        {{u"2", u"1"}, ToolAction::Dialog, u"2", u"", u""},  // only the first counts
        {{u"-x"}, ToolAction::Dialog, u"-x", u"", u""},      // one dash is no option
        {{u"--dir", u"/d", u"1"}, ToolAction::Dialog, u"1", u"/d", u""},
        {{u"1", u"--dir=/d e"}, ToolAction::Dialog, u"1", u"/d e", u""},
        {{u"--no-dialog", u"--dir", u"/d"}, ToolAction::NoDialog, u"", u"/d", u""},
        {{u"--dir", u"--no-dialog"}, ToolAction::Dialog, u"", u"--no-dialog", u""},
        {{u"--dump", u"a.txt"}, ToolAction::Dump, u"", u"", u"a.txt"},
        {{u"--dump=b.txt", u"1"}, ToolAction::Dump, u"1", u"", u"b.txt"},
        {{u"--", u"--help"}, ToolAction::Dialog, u"--help", u"", u""},
        {{u"1", u"--help", u"--version"}, ToolAction::Help, u"1", u"", u""},
        {{u"--version", u"--no-dialog"}, ToolAction::Version, u"", u"", u""},
        {{u"--help", u"--dump", u"f", u"--no-dialog"}, ToolAction::Help, u"", u"", u"f"},
    };
    for (const Case &c : cases) {
        std::string trace;
        // The brackets make an empty argument visible in the trace, so a failing case can be told
        // apart from its neighbours.
        for (const std::u16string &a : c.args) trace += "[" + U8(a) + "]";
        SCOPED_TRACE(trace);
        const CommandLine cl = ParseCommandLine(c.args);
        // The error detail is printed on a mismatch, so an unexpected usage error shows which
        // argument it rejected.
        EXPECT_EQ(cl.action, c.action) << cl.errorDetail;
        EXPECT_EQ(cl.firstArg, c.firstArg);
        EXPECT_EQ(cl.dir, c.dir);
        EXPECT_EQ(cl.dumpFile, c.dumpFile);
    }
}

// The detail holds the rejected argument only for unknown options; other errors leave it empty. An
// empty value, whether given as "--dir=" or as a separate empty argument, counts as missing.
// Options match whole names only ("--dirx" is unknown), flag options take no "=value", an unknown
// option wins over "--help", and a language other than lower-case "ja" or "en" is refused.
TEST(ParseCommandLine, ReportsUsageErrors) {
    struct Case {
        std::vector<std::u16string> args;
        MessageId reason;
        std::string detail;
    };
    const Case cases[] = {
        {{u"--bogus"}, MessageId::OptionUnknown, "--bogus"},
        {{u"--dirx", u"/d"}, MessageId::OptionUnknown, "--dirx"},
        {{u"--dir"}, MessageId::OptionDirNeedsFolder, ""},
        {{u"--dir="}, MessageId::OptionDirNeedsFolder, ""},
        {{u"--dir", u""}, MessageId::OptionDirNeedsFolder, ""},
        {{u"--dump"}, MessageId::OptionDumpNeedsFile, ""},
        {{u"--dump="}, MessageId::OptionDumpNeedsFile, ""},
        {{u"--no-dialog", u"--dump", u"f"}, MessageId::OptionsDumpNoDialog, ""},
        {{u"--help", u"--x"}, MessageId::OptionUnknown, "--x"},
        {{u"--no-dialog=1"}, MessageId::OptionUnknown, "--no-dialog=1"},
        {{u"--svg", u"a.svg", u"--dump", u"f"}, MessageId::OptionsSvgDump, ""},
        {{u"--svg", u"a.svg"}, MessageId::OptionSvgNeedsInput, ""},
        {{u"--lang"}, MessageId::OptionLangNeedsLanguage, ""},
        {{u"--lang", u"fr"}, MessageId::OptionLangNeedsLanguage, ""},
        {{u"--lang=JA"}, MessageId::OptionLangNeedsLanguage, ""},
    };
    for (const Case &c : cases) {
        std::string trace;
        for (const std::u16string &a : c.args) trace += "[" + U8(a) + "]";
        SCOPED_TRACE(trace);
        const CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.action, ToolAction::Error);
        EXPECT_EQ(cl.error, c.reason);
        EXPECT_EQ(cl.errorDetail, c.detail);
    }
}

// Both the "--lang x" and "--lang=x" forms are accepted, and without the option the language stays
// empty.
TEST(ParseCommandLine, TakesTheMessagesLanguage) {
    struct Case {
        std::vector<std::u16string> args;
        std::string language;
    };
    const Case cases[] = {
        {{}, ""},
        {{u"--lang", u"ja"}, "ja"},
        {{u"--lang=en", u"1"}, "en"},
        {{u"--lang", u"en", u"--lang=ja", u"--no-dialog"}, "ja"},  // the last one counts
    };
    for (const Case &c : cases) {
        const CommandLine cl = ParseCommandLine(c.args);
        EXPECT_NE(cl.action, ToolAction::Error);
        EXPECT_EQ(cl.language, c.language);
    }
    // The "=" form does not consume the following argument, so "1" is still the first plain
    // argument.
    EXPECT_EQ(ParseCommandLine({u"--lang=ja", u"1"}).firstArg, u"1");
}

// The folder keeps its trailing separator, and one is added to a given folder that lacks it; a
// trailing '/' counts even when the separator is '\\'. Only the last extension of the executable's
// name is replaced by ".dat", and a dot in a folder name is not taken as one. A bare name gives an
// empty folder.
TEST(MakeToolPaths, UsesTheExecutablesFolderOrTheGivenOne) {
    struct Case {
        std::u16string_view exe, dir;
        char16_t separator;
        std::u16string_view folder, datFile;
    };
    const Case cases[] = {
        {u"/opt/jw/cumdim", u"", u'/', u"/opt/jw/", u"/opt/jw/cumdim.dat"},
        {u"/opt/jw.d/cumdim", u"", u'/', u"/opt/jw.d/", u"/opt/jw.d/cumdim.dat"},
        {u"/opt/jw/cumdim.bin", u"", u'/', u"/opt/jw/", u"/opt/jw/cumdim.dat"},
        {u"C:\\Jww\\t935.exe", u"", u'\\', u"C:\\Jww\\", u"C:\\Jww\\t935.dat"},
        {u"C:\\Jww\\a.b.exe", u"", u'\\', u"C:\\Jww\\", u"C:\\Jww\\a.b.dat"},
        {u"cumdim", u"", u'/', u"", u"cumdim.dat"},
        {u"/opt/jw/cumdim", u"/tmp/run", u'/', u"/tmp/run/", u"/tmp/run/cumdim.dat"},
        {u"/opt/jw/cumdim", u"/tmp/run/", u'/', u"/tmp/run/", u"/tmp/run/cumdim.dat"},
        {u"/opt/jw.d/cumdim", u"rel", u'/', u"rel/", u"rel/cumdim.dat"},
        {u"C:\\Jww\\t935.exe", u"D:\\w", u'\\', u"D:\\w\\", u"D:\\w\\t935.dat"},
        {u"C:\\Jww\\t935.exe", u"D:/w/", u'\\', u"D:/w/", u"D:/w/t935.dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.exe) + " " + U8(c.dir));
        const ToolPaths paths = MakeToolPaths(c.exe, c.dir, c.separator);
        EXPECT_EQ(paths.folder, c.folder);
        EXPECT_EQ(paths.datFile, c.datFile);
    }
}

}  // namespace
