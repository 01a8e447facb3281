// Temporary files that a stopped save left beside its target: a later start removes them,
// but only its own names, only files no running save holds, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

TEST(StaleTemporaries, OnlyTheTargetsOwnLeftoversGo) {
    TempDir dir;
    const std::vector<std::string> kept = {
        "JWC_TEMP.TXT",
        "cumdim.dat",
        ".cumdim.dat.77.tmp",        // the other file's: not asked for
        ".JWC_TEMP.TXT.77.tmp.bak",  // not the save's name
        "JWC_TEMP.TXT.77.tmp",
        ".JWC_TEMP.TXT.x77.tmp",
        "notes.tmp",
    };
    for (const std::string &name : kept) ASSERT_TRUE(WriteBytes(dir.File(name), name));
    for (const std::string name : {".JWC_TEMP.TXT.1.tmp", ".JWC_TEMP.TXT.1234567890.tmp"})
        ASSERT_TRUE(WriteBytes(dir.File(name), "half a figure"));
    fs::create_directory(FsPath(dir.File(".JWC_TEMP.TXT.5.tmp")));  // a folder: never ours
    RemoveStaleTemporaries(dir.File16("JWC_TEMP.TXT"));
    std::vector<std::string> expected = kept;
    expected.push_back(".JWC_TEMP.TXT.5.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const std::string &name : kept) EXPECT_EQ(ReadBytes(dir.File(name)), name);
    // A missing folder or target is no fault.
    RemoveStaleTemporaries(dir.File16("missing/JWC_TEMP.TXT"));
    RemoveStaleTemporaries(u"");
}

TEST(StaleTemporaries, ARunningSavesFileStays) {
    // Another start in the same folder, half way through its save, holds its temporary file.
    TempDir dir;
    const std::u16string target = dir.File16("JWC_TEMP.TXT");
    std::vector<std::string> during;
    const bool saved = SaveFilePieces(target, [&](const PiecePut &put) {
        if (!put("first half\r\n")) return false;
        RemoveStaleTemporaries(target);
        during = Entries(dir.Path());
        return put("second half\r\n");
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].rfind(".JWC_TEMP.TXT.", 0), 0u) << during[0];
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "first half\r\nsecond half\r\n");
}

#ifdef _WIN32
TEST(StaleTemporaries, WindowsTemporaryIsHiddenUntilItIsComplete) {
    TempDir dir;
    const std::u16string target = dir.File16("JWC_TEMP.TXT");
    DWORD whileWriting = 0;
    ASSERT_TRUE(SaveFilePieces(target, [&](const PiecePut &put) {
        const std::vector<std::string> names = Entries(dir.Path());
        if (names.size() == 1) {
            whileWriting =
                GetFileAttributesW(reinterpret_cast<const wchar_t *>(dir.File16(names[0]).c_str()));
        }
        return put("pt 1 2\r\n");
    }));
    // Wine keeps the hidden attribute but not the temporary one, which only Windows shows.
    EXPECT_TRUE(whileWriting & FILE_ATTRIBUTE_HIDDEN) << whileWriting;
    const DWORD after = GetFileAttributesW(reinterpret_cast<const wchar_t *>(target.c_str()));
    EXPECT_FALSE(after & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY)) << after;
}

TEST(StaleTemporaries, AFileAnotherProgramHoldsStays) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(".JWC_TEMP.TXT.9.tmp"), "held"));
    const std::u16string held16 = dir.File16(".JWC_TEMP.TXT.9.tmp");
    HANDLE held =
        CreateFileW(reinterpret_cast<const wchar_t *>(held16.c_str()), GENERIC_READ,
                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RemoveStaleTemporaries(dir.File16("JWC_TEMP.TXT"));
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(dir.File(".JWC_TEMP.TXT.9.tmp")), "held");
}
#else
TEST(StaleTemporaries, ALinkWithTheNameStaysAndSoDoesItsTarget) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("precious"), "keep"));
    fs::create_symlink(dir.File("precious"), dir.File(".JWC_TEMP.TXT.3.tmp"));
    RemoveStaleTemporaries(dir.File16("JWC_TEMP.TXT"));
    EXPECT_TRUE(fs::is_symlink(dir.File(".JWC_TEMP.TXT.3.tmp")));
    EXPECT_EQ(ReadBytes(dir.File("precious")), "keep");
}
#endif
