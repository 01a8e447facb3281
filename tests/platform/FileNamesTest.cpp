// Which file a name finds and whether a save may replace it, alike on both systems: letter
// case does not matter, names that are not UTF-8 are found, a read-only file is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

bool SaveText(const std::u16string &path, std::string_view text) {
    return SaveFilePieces(path, [&](const PiecePut &put) { return put(text); });
}

void MakeReadOnly(const std::string &path) {
    fs::permissions(FsPath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

}  // namespace

TEST(FileNames, ReadOnlyFileIsRefusedAndKept) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hq\r\n"));
    ASSERT_TRUE(WriteBytes(dir.File("other.txt"), "x"));
    fs::create_directory(FsPath(dir.File("folder")));
    MakeReadOnly(dir.File("JWC_TEMP.TXT"));
    EXPECT_TRUE(FileIsReadOnly(dir.File16("JWC_TEMP.TXT")));
    EXPECT_FALSE(FileIsReadOnly(dir.File16("other.txt")));
    EXPECT_FALSE(FileIsReadOnly(dir.File16("folder")));
    EXPECT_FALSE(FileIsReadOnly(dir.File16("missing")));
    EXPECT_FALSE(SaveText(dir.File16("JWC_TEMP.TXT"), "pt 1 2\r\n"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "hq\r\n");
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{"JWC_TEMP.TXT", "folder", "other.txt"}));
    fs::permissions(FsPath(dir.File("JWC_TEMP.TXT")), fs::perms::owner_write,
                    fs::perm_options::add);
    EXPECT_TRUE(SaveText(dir.File16("JWC_TEMP.TXT"), "pt 1 2\r\n"));  // writable again
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "pt 1 2\r\n");
}

TEST(FileNames, LetterCaseOfANameDoesNotMatter) {
    // Windows' own rule; POSIX systems follow it where no file has the exact name.
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("jwc_temp.txt"), "hq\r\n"));
    EXPECT_TRUE(FileExists(dir.File16("JWC_TEMP.TXT")));
    std::string read;
    EXPECT_TRUE(
        ReadFilePieces(dir.File16("JWC_TEMP.TXT"), [&](std::string_view piece) { read += piece; }));
    EXPECT_EQ(read, "hq\r\n");
    EXPECT_TRUE(SaveText(dir.File16("JWC_TEMP.TXT"), "pt 1 2\r\n"));
    const std::vector<std::string> names = Entries(dir.Path());
    ASSERT_EQ(names.size(), 1u);  // the one file, replaced
    EXPECT_EQ(ReadBytes(dir.File(names[0])), "pt 1 2\r\n");
}

#ifndef _WIN32
TEST(FileNames, AnExactNameComesFirst) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("jwc_temp.txt"), "lower"));
    ASSERT_TRUE(WriteBytes(dir.File("Jwc_Temp.txt"), "mixed"));
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "exact"));
    EXPECT_TRUE(SaveText(dir.File16("JWC_TEMP.TXT"), "new"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "new");
    EXPECT_EQ(ReadBytes(dir.File("jwc_temp.txt")), "lower");
    EXPECT_EQ(ReadBytes(dir.File("Jwc_Temp.txt")), "mixed");
    fs::remove(dir.File("JWC_TEMP.TXT"));
    // Without it, the first in byte order of those that differ only in case.
    EXPECT_TRUE(SaveText(dir.File16("JWC_TEMP.TXT"), "again"));
    EXPECT_EQ(ReadBytes(dir.File("Jwc_Temp.txt")), "again");
    EXPECT_EQ(ReadBytes(dir.File("jwc_temp.txt")), "lower");
}

TEST(FileNames, NamesThatAreNotUtf8AreFound) {
    // Folder names from another system's code page: the bytes go back as they came.
    TempDir dir;
    for (const std::string name :
         {"caf\xE9", "\xFF\xFE", "\x83\x65\x83\x58\x83\x67", "\xE7\xB4\xAF\xE9\x80\xB2",
          "a\xEF\xBF\xBD"
          "b",
          "\xE7\xB4"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::string folder = dir.Path() + "/" + name;
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_TRUE(WriteBytes(folder + "/JWC_TEMP.TXT", "hq\r\n"));
        const std::u16string path = PathFromSystem(folder + "/JWC_TEMP.TXT");
        EXPECT_TRUE(FileExists(path));
        EXPECT_TRUE(SaveText(path, "pt 1 2\r\n"));
        EXPECT_EQ(ReadBytes(folder + "/JWC_TEMP.TXT"), "pt 1 2\r\n");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
    // Text that is UTF-8 converts as always.
    EXPECT_EQ(PathFromSystem("\xE7\xB4\xAF/x"), u"累/x");
}
#endif
