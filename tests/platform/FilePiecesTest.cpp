// Saving a file from pieces: all or nothing.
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

// Covers the order of pieces, a zero-length piece, a 3 MiB piece (3 << 20 = 3,145,728 bytes) and a
// piece holding a NUL byte, all written over an existing file whose old content "old" must be gone
// rather than overwritten in place.
TEST(SaveFilePieces, WritesThePiecesInOrder) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("out.txt"), "old"));
    const std::string big(3 << 20, 'b');
    EXPECT_TRUE(SaveFilePieces(dir.File16("out.txt"), [&](const PiecePut &put) {
        // The && chain stops at the first put that returns false, so each put's result decides
        // whether later pieces are tried and what the writer returns.
        return put("a") && put("") && put(big) && put(std::string_view("\0c", 2));
    }));
    EXPECT_TRUE(ReadBytes(dir.File("out.txt")) == "a" + big + std::string("\0c", 2));
    // Only the target may remain in the folder, so any temporary file used during a successful
    // save must be gone.
    EXPECT_EQ(Entries(dir.Path()), Names{"out.txt"});
}

TEST(SaveFilePieces, LeavesTheTargetAsItWasWhenTheContentFails) {
    // A writer that gives up part way, or runs out of memory: the old file stays whole and
    // no temporary file is left.
    const ContentWriter failures[] = {
        [](const PiecePut &put) { return put("half") && false; },
        [](const PiecePut &put) -> bool {
            // The put result is ignored and an exception follows; SaveFilePieces must report it as
            // false, since an exception leaving the call would fail the test instead.
            put("half");
            throw std::bad_alloc();
        },
    };
    // A fresh TempDir for each writer keeps one case's leftovers from deciding the next case's
    // folder check.
    for (const ContentWriter &write : failures) {
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "old\r\n"));
        EXPECT_FALSE(SaveFilePieces(dir.File16("JWC_TEMP.TXT"), write));
        // Byte-for-byte equality shows the target was neither truncated nor given the "half"
        // piece.
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "old\r\n");
        EXPECT_EQ(Entries(dir.Path()), Names{"JWC_TEMP.TXT"});
    }
}

// SaveTextLines encodes the lines and hands the bytes to the saver it is given through a
// ContentWriter, so a recording saver can capture the exact stream without touching the disk.
TEST(SaveTextLines, GoesThroughTheSaverItIsGiven) {
    std::u16string seenPath;
    std::string content;
    const TextFileSaver recording = [&](const std::u16string &path, const ContentWriter &write) {
        seenPath = path;
        // This lambda serves as the PiecePut; returning true tells the writer to go on with the
        // next piece.
        return write([&](std::string_view piece) {
            content.append(piece);
            return true;
        });
    };
    EXPECT_TRUE(SaveTextLines(u"p.dat", {u"1", u"寸"}, TextEncoding::Utf8, recording));
    EXPECT_EQ(seenPath, u"p.dat");
    // The expected bytes are the UTF-8 mark followed by each line, and every line, the last one
    // included, ends in CR LF.
    EXPECT_EQ(content,
              "\xEF\xBB\xBF"
              "1\r\n\xE5\xAF\xB8\r\n");
    // A put that always refuses must make SaveTextLines return false, so a put's failure is passed
    // on rather than ignored.
    const TextFileSaver refusing = [](const std::u16string &, const ContentWriter &write) {
        return write([](std::string_view) { return false; });
    };
    EXPECT_FALSE(SaveTextLines(u"p.dat", {u"1"}, TextEncoding::Utf8, refusing));
}

TEST(ScratchFile, ReadsBackWhatWasAppendedAndLeavesNoFile) {
    // Pieces of all sizes, read back at any place, also after some were given back; the
    // folder shows no file while it is open or after.
    TempDir dir;
    // A file already sits at the scratch path, and the final check shows it survives the scratch
    // file's whole life unchanged in name.
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "x"));
    std::string all;
    {
        ScratchFile scratch(dir.File16("JWC_TEMP.TXT"));
        ASSERT_TRUE(scratch.IsOpen());
        // Each byte is i * 7 + size cut to a char, so the pieces differ from each other and a read
        // from a wrong offset shows as a mismatch.
        for (const size_t size : {size_t{0}, size_t{1}, size_t{5000}, size_t{3} << 20}) {
            std::string piece(size, '\0');
            for (size_t i = 0; i < size; ++i) piece[i] = static_cast<char>(i * 7 + size);
            ASSERT_TRUE(scratch.Append(piece));
            all += piece;
        }
        EXPECT_EQ(scratch.Size(), all.size());
        // The pieces lie at known places: the 1-byte piece at 0, the 5000-byte piece from 1 to
        // 5000 and the 3 MiB piece from 5001 on. The reads therefore take everything, most of one
        // piece, the first byte of the last piece, its final three bytes, and an empty read at 17.
        for (const auto &[offset, size] : std::vector<std::pair<size_t, size_t>>{
                 {0, all.size()}, {1, 4999}, {5001, 1}, {all.size() - 3, 3}, {17, 0}}) {
            std::string back(size, '?');
            ASSERT_TRUE(scratch.ReadAt(offset, back.data(), size)) << offset;
            EXPECT_TRUE(back == all.substr(offset, size)) << offset;
        }
        char beyond[4];
        // The read starts inside the content but runs 2 bytes past its end, so it must fail rather
        // than give a short result.
        EXPECT_FALSE(scratch.ReadAt(all.size() - 2, beyond, sizeof beyond));
        // Bytes given back take nothing from those around them, even within a page.
        const size_t from = 5003, size = (size_t{1} << 20) + 9;
        // The released range runs from 5003 to 1,053,588, neither end a page multiple, so the kept
        // bytes next to each end are checked below.
        scratch.Release(from, size);
        for (const auto &[offset, length] : std::vector<std::pair<size_t, size_t>>{
                 {0, from}, {from + size, all.size() - from - size}}) {
            std::string back(length, '?');
            ASSERT_TRUE(scratch.ReadAt(offset, back.data(), length)) << offset;
            EXPECT_TRUE(back == all.substr(offset, length)) << offset;
        }
        // Releasing bytes leaves the reported size unchanged.
        EXPECT_EQ(scratch.Size(), all.size());
#ifndef _WIN32  // Windows removes it at the close
        EXPECT_EQ(Entries(dir.Path()), Names{"JWC_TEMP.TXT"});
#endif
    }
    // Once the scope has closed the scratch file, only the entry that existed before remains.
    EXPECT_EQ(Entries(dir.Path()), Names{"JWC_TEMP.TXT"});
}

TEST(ScratchFile, NoneInAFolderThatIsNotThere) {
    TempDir dir;
    // A path under a folder that does not exist leaves the object unopened, and every later call
    // then reports failure.
    ScratchFile scratch(dir.File16("missing/JWC_TEMP.TXT"));
    EXPECT_FALSE(scratch.IsOpen());
    EXPECT_FALSE(scratch.Append("a"));
    char c;
    EXPECT_FALSE(scratch.ReadAt(0, &c, 1));
}
