// The saved exchange file: bytes on disk for each encoding, and what a failed save leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(SaveTempFile, Utf8WithMarkAndCrLfAfterEveryLine) {
    TempDir dir;
    TJGdata jg;
    // With MojiCode true the save writes UTF-8 behind the byte-order mark EF BB BF, and every
    // buffered line, the last one included, ends in CR LF.
    jg.MojiCode = true;
    jg.SendMem(u"lg0");
    // S_Text writes "ch", its four numbers and a double quote before the text, with no closing
    // quote, as the expected bytes show.
    jg.S_Text(0, 1, 2, 10, 0, u"寸法 100");
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")),
              "\xEF\xBB\xBFlg0\r\nch 1 2 10 0 \"\xE5\xAF\xB8\xE6\xB3\x95 100\r\n");
}

TEST(SaveTempFile, CodePage932WithoutMark) {
    TempDir dir;
    TJGdata jg;
    // MojiCode is left at its default here, so the same two lines come out in code page 932 with
    // no mark.
    jg.SendMem(u"lg0");
    jg.S_Text(0, 1, 2, 10, 0, u"寸法 100");
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "lg0\r\nch 1 2 10 0 \"\x90\xA1\x96\x40 100\r\n");
}

TEST(SaveTempFile, CharactersCodePage932CannotHoldBecomeQuestionMarks) {
    TempDir dir;
    TJGdata jg;
    // Lines keep the order they were sent in, whatever command made them. The Hangul syllable has
    // no code page 932 form and is written as "?", while the letters around it stay.
    jg.S_Text(0, 0, 0, 10, 0, u"a한b");
    jg.SendMem(u"lg1");
    jg.SaveTempFile(dir.File16("out.txt"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "ch 0 0 10 0 \"a?b\r\nlg1\r\n");

    jg.MojiCode = true;  // UTF-8 holds them all
    // A second save of the same object rewrites the file from the unchanged buffer, this time with
    // the mark and the syllable as three UTF-8 bytes.
    jg.SaveTempFile(dir.File16("out.txt"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")),
              "\xEF\xBB\xBF"
              "ch 0 0 10 0 \"a\xED\x95\x9C"
              "b\r\nlg1\r\n");
}

TEST(SaveTempFile, EmptyBufferGivesTheSingleLineHq) {
    TempDir dir;
    TJGdata jg;
    // With nothing buffered the save still writes the one line "hq", so an empty buffer never
    // gives an empty file.
    jg.SaveTempFile(dir.File16("a.txt"));
    EXPECT_EQ(ReadBytes(dir.File("a.txt")), "hq\r\n");

    jg.MojiCode = true;
    jg.SendMem(u"lg0");
    // StopJwwGaibu drops "lg0", so this save again writes only "hq", but MojiCode still applies
    // and adds the mark.
    jg.StopJwwGaibu();
    jg.SaveTempFile(dir.File16("b.txt"));
    EXPECT_EQ(ReadBytes(dir.File("b.txt")), "\xEF\xBB\xBFhq\r\n");
}

TEST(SaveTempFile, ReplacesTheOldFileAndLeavesTheBufferAsItWas) {
    TempDir dir;
    // The file already at the target holds other lines and must be replaced, not appended to.
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n0 0 100 0\r\n0 0 0 100\r\n"));
    TJGdata jg;
    jg.SendMem(u"pt 1 2");
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "pt 1 2\r\n");
    EXPECT_THAT(BufferLines(jg), ElementsAre("pt 1 2"));  // the lines stay for more

    // Saving does not clear the buffer, so the next save writes the first line again, followed by
    // the new one.
    jg.SendMem(u"pt 3 4");
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "pt 1 2\r\npt 3 4\r\n");
    // Only the target name is left in the folder: no temporary name the save used remains.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveTempFile, MissingFolderCreatesNothing) {
    TempDir dir;
    TJGdata jg;
    jg.SendMem(u"pt 1 2");
    // A save into a folder that does not exist returns false, creates nothing, and keeps the one
    // buffered line (t_MemN stays 1).
    EXPECT_FALSE(jg.SaveTempFile(dir.File16("missing/JWC_TEMP.TXT")));
    EXPECT_TRUE(Entries(dir.Path()).empty());
    EXPECT_EQ(jg.t_MemN, 1);
    EXPECT_TRUE(jg.SaveTempFile(dir.File16("JWC_TEMP.TXT")));  // the program goes on normally
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "pt 1 2\r\n");
}

TEST(SaveTempFile, TargetThatIsAFolderStaysAndNothingElseAppears) {
    TempDir dir;
    // A folder stands where the file would go, with a file inside it. Both must survive the save,
    // and the return value is not checked.
    fs::create_directory(dir.File("JWC_TEMP.TXT"));
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT/keep"), "x"));
    TJGdata jg;
    jg.SendMem(u"pt 1 2");
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    EXPECT_TRUE(fs::is_directory(dir.File("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT/keep")), "x");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveTempFile, FailedWriteKeepsTheOldFile) {
    // The old file was never touched: only the temporary file goes.
    for (const bool realWrite : {true, false}) {
        // The same checks run for two causes of failure: a real write under a file size limit, and
        // a save routine that reports failure.
        SCOPED_TRACE(realWrite ? "write past a size limit" : "a save that fails");
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "0 0 100 0\r\n"));
        TJGdata jg;
        jg.SendMem(u"pt 1 2");
        if (realWrite) {
            // Where no size limit can be set, the real-write pass is skipped and only the
            // simulated failure runs.
            if (!FileSizeLimit::Supported()) continue;
            FileSizeLimit limit(2);
            EXPECT_FALSE(jg.SaveTempFile(dir.File16("JWC_TEMP.TXT")));
        } else {
            // FailingSave is passed in place of the normal save step.
            EXPECT_FALSE(jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"), FailingSave));
        }
        // After either failure the folder holds just the old file with its old bytes, and the
        // buffer still has its line.
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "0 0 100 0\r\n");
        EXPECT_EQ(jg.t_MemN, 1);
    }
}

// A read-only folder: POSIX only (on Windows the attribute does not stop new files).
#ifndef _WIN32
TEST(SaveTempFile, ReadOnlyFolderFailsQuietly) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "0 0 100 0\r\n"));
    // Without the owner's write bit on the folder, no entry in it can be created, renamed or
    // deleted.
    fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
    TJGdata jg;
    jg.SendMem(u"pt 1 2");
    // The result is not checked here: the test only asks that nothing is left behind.
    jg.SaveTempFile(dir.File16("JWC_TEMP.TXT"));
    // Neither replacing nor removing is possible there: the old file stays, nothing is added.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
    // The write bit is given back so the folder's entries can be deleted again once the test ends.
    fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::add);
}
#endif
