// Windows: a file that another program holds open for a moment (a virus scanner looking at
// it) does not make the save fail; one held for good does, leaving no temporary file.
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "support/TestUtil.h"

namespace {

// Opens the file as a scanner would, without letting others delete or replace it.
HANDLE HoldOpen(const std::u16string &path) {
    return CreateFileW(reinterpret_cast<const wchar_t *>(path.c_str()), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TEST(SaveTextLinesOnWindows, WaitsForAFileHeldOpenForAMoment) {
    TempDir dir;
    const std::u16string target = dir.File16("JWC_TEMP.TXT");
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hq\r\n"));
    HANDLE held = HoldOpen(target);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The holder lets go once the new content is written and the save turns to the rename,
    // which then meets the held file or its release: no clock decides.
    std::promise<void> written;
    std::thread release([held, done = written.get_future()]() mutable {
        done.wait();
        CloseHandle(held);
    });
    const TextFileSaver signalling = [&written](const std::u16string &path,
                                                const ContentWriter &write) {
        return SaveFilePieces(path, [&](const PiecePut &put) {
            const bool ok = write(put);
            written.set_value();
            return ok;
        });
    };
    const bool saved = SaveTextLines(target, {u"pt 1 2"}, TextEncoding::Ansi, signalling);
    release.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "pt 1 2\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveTextLinesOnWindows, GivesUpOnAFileHeldOpenForGood) {
    TempDir dir;
    const std::u16string target = dir.File16("JWC_TEMP.TXT");
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hq\r\n"));
    HANDLE held = HoldOpen(target);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveTextLines(target, {u"pt 1 2"}, TextEncoding::Ansi));
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "hq\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveTextLinesOnWindows, HeldTargetIsReplacedWholeOrKeptWhole) {
    // Whatever another program's share mode, the target afterwards holds its old bytes or
    // the new ones and no temporary file stays. Without delete sharing nothing may replace
    // it; with it, the system decides.
    struct Hold {
        const char *name;
        DWORD share;
        bool mayReplace;
    };
    const Hold holds[] = {
        {"no sharing", 0, false},
        {"read", FILE_SHARE_READ, false},
        {"read and write", FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"delete", FILE_SHARE_DELETE, true},
        {"read, write and delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
    };
    for (const Hold &h : holds) {
        SCOPED_TRACE(h.name);
        TempDir dir;
        const std::u16string target = dir.File16("JWC_TEMP.TXT");
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hq\r\n"));
        HANDLE held = CreateFileW(reinterpret_cast<const wchar_t *>(target.c_str()), GENERIC_READ,
                                  h.share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const bool saved = SaveTextLines(target, {u"pt 1 2"}, TextEncoding::Ansi);
        CloseHandle(held);
        if (!h.mayReplace) {
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), saved ? "pt 1 2\r\n" : "hq\r\n");
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
}
