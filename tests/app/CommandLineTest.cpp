// The command line: options, the first plain argument, usage errors, and the two paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TestUtil.h"

namespace {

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
        for (const std::u16string &a : c.args) trace += "[" + U8(a) + "]";
        SCOPED_TRACE(trace);
        const CommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action) << cl.error;
        EXPECT_EQ(cl.firstArg, c.firstArg);
        EXPECT_EQ(cl.dir, c.dir);
        EXPECT_EQ(cl.dumpFile, c.dumpFile);
    }
}

TEST(ParseCommandLine, ReportsUsageErrors) {
    const std::vector<std::vector<std::u16string>> cases = {
        {u"--bogus"},        {u"--dirx", u"/d"}, {u"--dir"},   {u"--dir="},
        {u"--dir", u""},     {u"--dump"},        {u"--dump="}, {u"--no-dialog", u"--dump", u"f"},
        {u"--help", u"--x"}, {u"--no-dialog=1"},
    };
    for (const std::vector<std::u16string> &args : cases) {
        std::string trace;
        for (const std::u16string &a : args) trace += "[" + U8(a) + "]";
        SCOPED_TRACE(trace);
        const CommandLine cl = ParseCommandLine(args);
        EXPECT_EQ(cl.action, ToolAction::Error);
        EXPECT_FALSE(cl.error.empty());
    }
}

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
