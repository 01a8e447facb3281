// Saving a file from pieces (all or nothing) and the scratch file that holds what does not
// fit in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

using Names = std::vector<std::string>;

}  // namespace

TEST(SaveFilePieces, WritesThePiecesInOrder) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("out.txt"), "old"));
    const std::string big(3 << 20, 'b');
    EXPECT_TRUE(SaveFilePieces(dir.File16("out.txt"), [&](const PiecePut &put) {
        return put("a") && put("") && put(big) && put(std::string_view("\0c", 2));
    }));
    EXPECT_TRUE(ReadBytes(dir.File("out.txt")) == "a" + big + std::string("\0c", 2));
    EXPECT_EQ(Entries(dir.Path()), Names{"out.txt"});
}

TEST(SaveFilePieces, LeavesTheTargetAsItWasWhenTheContentFails) {
    // A writer that gives up part way, or runs out of memory: the old file stays whole and
    // no temporary file is left.
    const ContentWriter failures[] = {
        [](const PiecePut &put) { return put("half") && false; },
        [](const PiecePut &put) -> bool {
            put("half");
            throw std::bad_alloc();
        },
    };
    for (const ContentWriter &write : failures) {
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "old\r\n"));
        EXPECT_FALSE(SaveFilePieces(dir.File16("JWC_TEMP.TXT"), write));
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "old\r\n");
        EXPECT_EQ(Entries(dir.Path()), Names{"JWC_TEMP.TXT"});
    }
}

TEST(SaveTextLines, GoesThroughTheSaverItIsGiven) {
    std::u16string seenPath;
    std::string content;
    const TextFileSaver recording = [&](const std::u16string &path, const ContentWriter &write) {
        seenPath = path;
        return write([&](std::string_view piece) {
            content.append(piece);
            return true;
        });
    };
    EXPECT_TRUE(SaveTextLines(u"p.dat", {u"1", u"寸"}, TextEncoding::Utf8, recording));
    EXPECT_EQ(seenPath, u"p.dat");
    EXPECT_EQ(content,
              "\xEF\xBB\xBF"
              "1\r\n\xE5\xAF\xB8\r\n");
    const TextFileSaver refusing = [](const std::u16string &, const ContentWriter &write) {
        return write([](std::string_view) { return false; });
    };
    EXPECT_FALSE(SaveTextLines(u"p.dat", {u"1"}, TextEncoding::Utf8, refusing));
}

TEST(ScratchFile, ReadsBackWhatWasWrittenAtAnyOffset) {
    TempDir dir;
    ScratchFile scratch;
    ASSERT_TRUE(scratch.Open(dir.File16("JWC_TEMP.TXT")));
    EXPECT_TRUE(scratch.WriteAt(0, "0123456789"));
    EXPECT_TRUE(scratch.WriteAt(4, "ab"));
    // Past 4 GiB the offset needs its upper half (a sparse file: nothing is stored between).
    const std::uint64_t far = (std::uint64_t{5} << 30) + 3;
    EXPECT_TRUE(scratch.WriteAt(far, "far"));
    char back[10] = {};
    ASSERT_TRUE(scratch.ReadAt(0, back, 10));
    EXPECT_EQ(std::string(back, 10), "0123ab6789");
    ASSERT_TRUE(scratch.ReadAt(far, back, 3));
    EXPECT_EQ(std::string(back, 3), "far");
    EXPECT_FALSE(scratch.ReadAt(far + 1, back, 3));  // past the end
}

TEST(ScratchFile, LeavesNothingBehindAndFailsWhereItCannotBeMade) {
    TempDir dir;
    {
        ScratchFile scratch;
        ASSERT_TRUE(scratch.Open(dir.File16("JWC_TEMP.TXT")));
        EXPECT_TRUE(scratch.WriteAt(0, "x"));
#ifndef _WIN32
        EXPECT_EQ(Entries(dir.Path()), Names{});  // no name even while open
#endif
        ASSERT_TRUE(scratch.Open(dir.File16("JWC_TEMP.TXT")));  // the first one goes
        scratch.Close();
        EXPECT_FALSE(scratch.IsOpen());
        EXPECT_FALSE(scratch.WriteAt(0, "x"));
        ASSERT_TRUE(scratch.Open(dir.File16("JWC_TEMP.TXT")));
    }
    EXPECT_EQ(Entries(dir.Path()), Names{});
    ScratchFile nowhere;
    EXPECT_FALSE(nowhere.Open(dir.File16("missing/JWC_TEMP.TXT")));
    EXPECT_FALSE(nowhere.Open(u""));
    EXPECT_FALSE(nowhere.IsOpen());
    char c;
    EXPECT_FALSE(nowhere.ReadAt(0, &c, 1));
}
