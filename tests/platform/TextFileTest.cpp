// Text files: encodings by byte-order mark, code page 932, bad bytes, line breaks, the
// atomic save and its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "support/TestUtil.h"

namespace {

using Lines = std::vector<std::u16string>;

// Brackets around each line make empty lines and line boundaries visible in a failing case's
// trace.
std::string Trace(const Lines &lines) {
    std::string out;
    for (const std::u16string &line : lines) out += "[" + U8(line) + "]";
    return out;
}

// The names in a folder, to see that a save leaves no temporary file behind.
std::vector<std::string> FolderNames(const TempDir &dir) {
    std::vector<std::string> names;
    // directory_iterator gives names in no set order, so callers here compare only against
    // single-name lists.
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

// How many lines a text has, counted on its code units: CR LF, CR and LF each end one, and
// a rest after the last break (a broken character counts) is one more. A break is never part
// of a character in these encodings, so junk around it cannot hide it.
size_t LineCount(std::string_view bytes, std::string_view mark) {
    // The units are bytes for single-byte and UTF-8 text, and 16-bit values when one of the two
    // UTF-16 marks is given.
    std::vector<unsigned> units;
    if (mark == "\xFF\xFE" || mark == "\xFE\xFF") {
        const bool little = mark == "\xFF\xFE";
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const unsigned a = static_cast<unsigned char>(bytes[i]);
            const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
            // For example, the bytes 0x0D 0x00 give 0x000D with the FF FE mark but 0x0D00 with FE
            // FF, so only the little-endian reading sees a CR there.
            units.push_back(little ? a | b << 8 : a << 8 | b);
        }
        // An odd last byte becomes one non-break unit, so it still counts as a trailing rest line.
        if (bytes.size() % 2 != 0) units.push_back(0xFFFD);  // a half unit at the end
    } else {
        for (char c : bytes) units.push_back(static_cast<unsigned char>(c));
    }
    size_t lines = 0;
    bool rest = false;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == '\r' || units[i] == '\n') {
            ++lines;
            rest = false;
            // Skipping the LF after a CR makes CR LF end only one line, while "\r\r\n" still ends
            // two.
            if (units[i] == '\r' && i + 1 < units.size() && units[i + 1] == '\n') ++i;
        } else {
            rest = true;
        }
    }
    // For example, "a\nb" has one break plus a rest and gives 2, "a\n" gives 1, and "" gives 0.
    return lines + (rest ? 1 : 0);
}

}  // namespace

TEST(LoadTextLines, SplitsAtEveryKindOfLineBreak) {
    struct Case {
        std::string_view bytes;
        Lines expected;
    };
    // "\n\r" is an LF followed by a lone CR, two breaks and so two empty lines. A final break adds
    // no empty line, and NUL bytes stay inside their lines.
    const Case cases[] = {
        {"", {}},
        {"a", {u"a"}},
        {"a\r\nb\r\n", {u"a", u"b"}},
        {"a\nb", {u"a", u"b"}},
        {"a\rb\r", {u"a", u"b"}},
        {"a\r\n\r\nb", {u"a", u"", u"b"}},
        {"\n", {u""}},
        {"\r\n\r\n", {u"", u""}},
        {"\n\r", {u"", u""}},
        {"a\r\r\nb", {u"a", u"", u"b"}},
        {std::string_view("a\0b\n\0", 5), {std::u16string(u"a\0b", 3), std::u16string(1, u'\0')}},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(Trace(c.expected));
        ASSERT_TRUE(WriteBytes(dir.File("t.txt"), c.bytes));
        // Starting from "old" and Utf8 proves that the load replaces the lines instead of
        // appending to them, and that text without a mark is reported as Ansi.
        Lines lines{u"old"};
        TextEncoding encoding = TextEncoding::Utf8;
        ASSERT_TRUE(LoadTextLines(dir.File16("t.txt"), &lines, &encoding));
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(encoding, TextEncoding::Ansi);
    }
}

TEST(LoadTextLines, DetectsTheEncodingAndReplacesBadBytes) {
    struct Case {
        std::string_view bytes;
        TextEncoding encoding;
        Lines expected;
    };
    // The expected values show the recovery rule: when a lead byte is followed by a byte that
    // cannot complete it, only the lead becomes U+FFFD and the following byte is read on its own,
    // as the newline, space and 0x7F cases show.
    const Case cases[] = {
        // Code page 932, with the Windows extensions and ASCII-range trail bytes.
        {"\x8A\xBF\x8E\x9A", TextEncoding::Ansi, {u"漢字"}},
        {"\x83\x5C\x5C", TextEncoding::Ansi, {u"ソ\\"}},
        {"\xB6\xDE\xBD", TextEncoding::Ansi, {u"ｶﾞｽ"}},
        {"\x81\x60\x81\x7C\x87\x40\xED\x40", TextEncoding::Ansi, {u"～－①纊"}},
        {"\x80", TextEncoding::Ansi, {u"\u0080"}},
        {"a\xA0"
         "b\xFD\xFE\xFF",
         TextEncoding::Ansi,
         {u"a\uF8F0b\uF8F1\uF8F2\uF8F3"}},
        {"\x8A", TextEncoding::Ansi, {u"\uFFFD"}},
        {"\x8A\nx", TextEncoding::Ansi, {u"\uFFFD", u"x"}},
        {"\x8A\x20x", TextEncoding::Ansi, {u"\uFFFD x"}},
        {"\x81\x7F", TextEncoding::Ansi, {u"\uFFFD\u007F"}},
        // UTF-8 with its mark; each invalid sequence becomes one U+FFFD.
        {"\xEF\xBB\xBF", TextEncoding::Utf8, {}},
        {"\xEF\xBB\xBF\xE6\xBC\xA2\xE5\xAD\x97\r\n", TextEncoding::Utf8, {u"漢字"}},
        {"\xEF\xBB\xBF\xF0\x9F\x98\x80", TextEncoding::Utf8, {u"😀"}},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", TextEncoding::Utf8, {u"\uFEFFx"}},
        {"\xEF\xBB\xBF"
         "a\xFF"
         "b",
         TextEncoding::Utf8,
         {u"a\uFFFDb"}},
        {"\xEF\xBB\xBF\xE6\xBCx\xC3", TextEncoding::Utf8, {u"\uFFFDx\uFFFD"}},
        {"\xEF\xBB\xBF\xC0\xAF", TextEncoding::Utf8, {u"\uFFFD\uFFFD"}},
        {"\xEF\xBB\xBF\xED\xA0\x80", TextEncoding::Utf8, {u"\uFFFD\uFFFD\uFFFD"}},
        {"\xEF\xBB\xBF\xF4\x90\x80\x80", TextEncoding::Utf8, {u"\uFFFD\uFFFD\uFFFD\uFFFD"}},
        {"\xEF\xBB\xBF\xE6\xBC\n\xA2", TextEncoding::Utf8, {u"\uFFFD", u"\uFFFD"}},
        // UTF-16 either way round; a half unit at the end is replaced, a lone surrogate kept.
        {"\xFF\xFE", TextEncoding::Utf16LE, {}},
        {std::string_view("\xFF\xFE"
                          "a\0\r\0\n\0\x22\x6F",
                          10),
         TextEncoding::Utf16LE,
         {u"a", u"漢"}},
        {std::string_view("\xFF\xFE"
                          "a\0b",
                          5),
         TextEncoding::Utf16LE,
         {u"a\uFFFD"}},
        {std::string_view("\xFE\xFF\0a\0\r\0b\xD8\x3D", 10),
         TextEncoding::Utf16BE,
         {u"a", u"b\xD83D"}},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(Trace(c.expected));
        ASSERT_TRUE(WriteBytes(dir.File("t.txt"), c.bytes));
        Lines lines;
        // The encoding starts as Ansi, so for every marked case the detected value must overwrite
        // it.
        TextEncoding encoding = TextEncoding::Ansi;
        ASSERT_TRUE(LoadTextLines(dir.File16("t.txt"), &lines, &encoding));
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(encoding, c.encoding);
    }
}

TEST(LoadTextLines, FailsWithoutAReadableFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    Lines lines{u"old"};
    // Each call here must fail: a missing file, a folder, an empty path, a path with a NUL inside
    // it, and a null lines pointer. The first failure must also clear the old lines.
    EXPECT_FALSE(LoadTextLines(dir.File16("missing.txt"), &lines, nullptr));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(LoadTextLines(dir.File16("sub"), &lines, nullptr));
    EXPECT_FALSE(LoadTextLines(u"", &lines, nullptr));
    ASSERT_TRUE(WriteBytes(dir.File("a"), "x"));
    // The NUL must not cut the path down to the existing file "a", since reading that file would
    // succeed.
    EXPECT_FALSE(LoadTextLines(dir.File16("a") + std::u16string(1, u'\0') + u"b", &lines, nullptr));
    EXPECT_FALSE(LoadTextLines(dir.File16("a"), nullptr, nullptr));
    // A null encoding pointer is accepted: the load succeeds and simply reports no encoding.
    EXPECT_TRUE(LoadTextLines(dir.File16("a"), &lines, nullptr));
    EXPECT_EQ(lines, Lines{u"x"});
}

TEST(LoadTextLines, SurvivesJunkAndHugeLines) {
    TempDir dir;
    // The fixed seed gives the same junk on every run, so a failure can be reproduced.
    std::mt19937 random(4242);
    for (std::string_view mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        std::string junk(mark);
        for (int i = 0; i < 1 << 20; ++i) junk.push_back(static_cast<char>(random()));
        junk.push_back('\x81');  // a lead byte without its trail at the very end
        ASSERT_TRUE(WriteBytes(dir.File("junk"), junk));
        Lines lines;
        EXPECT_TRUE(LoadTextLines(dir.File16("junk"), &lines, nullptr));
        // LineCount looks only at breaks, so the loader must keep every break and turn bad
        // sequences into characters inside a line, never dropping or adding lines.
        EXPECT_EQ(lines.size(), LineCount(junk.substr(mark.size()), mark));
    }
    // This is 10 MiB of '7', with a two-byte character at 5 and 6 and a final CR LF. It must give
    // one line of 10 MiB minus 1 units, since the two bytes become one unit; substr(4, 3) then
    // covers the unit before it, the character and the unit after.
    std::string huge(10 << 20, '7');
    huge[5] = '\x8A';
    huge[6] = '\xBF';
    huge += "\r\n";
    ASSERT_TRUE(WriteBytes(dir.File("huge"), huge));
    Lines lines;
    ASSERT_TRUE(LoadTextLines(dir.File16("huge"), &lines, nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), (10u << 20) - 1);
    EXPECT_EQ(lines[0].substr(4, 3), u"7漢7");
}

TEST(SaveTextLines, WritesMarksAndCrLf) {
    struct Case {
        TextEncoding encoding;
        Lines lines;
        std::string_view bytes;
    };
    // Every line ends in CR LF. An empty list writes only the mark, or nothing for Ansi, and a
    // lone surrogate in UTF-8 output becomes the replacement character's bytes.
    const Case cases[] = {
        {TextEncoding::Utf8,
         {u"a", u"漢"},
         "\xEF\xBB\xBF"
         "a\r\n\xE6\xBC\xA2\r\n"},
        {TextEncoding::Utf8, {}, "\xEF\xBB\xBF"},
        {TextEncoding::Utf8,
         {u"\xD83D"
          u"x"},
         "\xEF\xBB\xBF\xEF\xBF\xBDx\r\n"},
        {TextEncoding::Ansi,
         {u"a", u"", u"漢字ｱ～①\\"},
         "a\r\n\r\n\x8A\xBF\x8E\x9A\xB1\x81\x60\x87\x40\\\r\n"},
        {TextEncoding::Ansi, {}, ""},
        // One "?" for each code unit code page 932 cannot hold (two for a character beyond
        // the BMP, as Windows writes); the rest of the line stays.
        {TextEncoding::Ansi,
         {u"a😀b\xD83D"
          u"c\xDE00漢\uFEFF\u0101"},
         "a??b?c?\x8A\xBF??\r\n"},
        {TextEncoding::Ansi, {u"\u0080\xD83D"}, "\x80?\r\n"},
        {TextEncoding::Utf16LE,
         {u"a漢"},
         std::string_view("\xFF\xFE"
                          "a\0\x22\x6F\r\0\n\0",
                          10)},
        {TextEncoding::Utf16BE, {u"a漢"}, std::string_view("\xFE\xFF\0a\x6F\x22\0\r\0\n", 10)},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(Trace(c.lines));
        ASSERT_TRUE(SaveTextLines(dir.File16("out.txt"), c.lines, c.encoding));
        EXPECT_EQ(ReadBytes(dir.File("out.txt")), c.bytes);
    }
}

TEST(SaveTextLines, RoundTripsThroughEveryEncoding) {
    const Lines lines = {u"hd 1 2 3", u"", u"ch 0 0 1 0 \"漢字ｶﾅ①～", u"\t end"};
    TempDir dir;
    for (TextEncoding encoding :
         {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        // The detected encoding must equal the one used to save, so the mark each save writes, or
        // its absence for Ansi, is what identifies the file when it is loaded.
        ASSERT_TRUE(SaveTextLines(dir.File16("r.txt"), lines, encoding));
        Lines back;
        TextEncoding detected = TextEncoding::Ansi;
        ASSERT_TRUE(LoadTextLines(dir.File16("r.txt"), &back, &detected));
        EXPECT_EQ(back, lines);
        EXPECT_EQ(detected, encoding);
    }
}

TEST(SaveTextLines, ReplacesTheFileWholeOrNotAtAll) {
    TempDir dir;
    const std::string target = dir.File("JWC_TEMP.TXT");
    ASSERT_TRUE(WriteBytes(target, "old\r\n"));
    namespace fs = std::filesystem;
    // This mode is not a usual default, so the later equality check shows that the save carried
    // the old file's permissions over to the new file.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(FsPath(target), mode);
    if (FileSizeLimit::Supported()) {
        // The limit holds only inside this block, so the save that follows runs without one; where
        // limits are unsupported, the failure half is skipped.
        FileSizeLimit limit(2);  // the write of the new content fails half way
        EXPECT_FALSE(SaveTextLines(dir.File16("JWC_TEMP.TXT"), {u"new"}, TextEncoding::Ansi));
        EXPECT_EQ(ReadBytes(target), "old\r\n");
        EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
    EXPECT_TRUE(SaveTextLines(dir.File16("JWC_TEMP.TXT"), {u"new"}, TextEncoding::Ansi));
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"JWC_TEMP.TXT"});
    // The replacement keeps the old file's permissions (where the system has them).
    if (FileSizeLimit::Supported()) {
        EXPECT_EQ(fs::status(FsPath(target)).permissions(), mode);
    }
}

TEST(SaveTextLines, WorksInFoldersWithJapaneseNames) {
    TempDir dir;
    const std::string folder = dir.File("外部変形");
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    // The folder part comes from U16 and the file part is joined with "/", so the names reach the
    // system through the same conversion that LoadTextLines and RemoveFile use.
    const std::u16string path = U16(folder) + u"/累進寸法.TXT";
    EXPECT_TRUE(SaveTextLines(path, {u"寸法", u"a"}, TextEncoding::Ansi));
    EXPECT_TRUE(FileExists(path));
    // The Ansi save writes code page 932 bytes for the Japanese line, not UTF-8.
    EXPECT_EQ(ReadBytes(folder + "/累進寸法.TXT"), "\x90\xA1\x96\x40\r\na\r\n");
    Lines back;
    TextEncoding detected = TextEncoding::Utf8;
    ASSERT_TRUE(LoadTextLines(path, &back, &detected));
    EXPECT_EQ(back, (Lines{u"寸法", u"a"}));
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
}

TEST(SaveTextLines, FailsCleanlyWhereItCannotWrite) {
    TempDir dir;
    // No failure may leave a trace: the missing folder is not created, the folder target stays a
    // folder, and only "sub" remains at the end.
    EXPECT_FALSE(SaveTextLines(dir.File16("missing/x.txt"), {u"a"}, TextEncoding::Utf8));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    std::filesystem::create_directory(dir.File("sub"));
    EXPECT_FALSE(SaveTextLines(dir.File16("sub"), {u"a"}, TextEncoding::Utf8));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
    EXPECT_FALSE(SaveTextLines(u"", {u"a"}, TextEncoding::Utf8));
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"sub"});
}

TEST(Utf, ConvertsBothWaysAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"a漢😀"), "a\xE6\xBC\xA2\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D"
                          u"a\xDE00"),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
    // These values sit at the edges of the 2-byte and 3-byte UTF-8 forms: U+07FF is the last
    // 2-byte value, and U+0800 and U+FFFF are the first and last 3-byte values.
    EXPECT_EQ(Utf16ToUtf8(u"\u00E9\u07FF\u0800\uFFFF"), "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
    EXPECT_EQ(Utf8ToUtf16("a\xE6\xBC\xA2\xF0\x9F\x98\x80"), u"a漢😀");
    // A stray continuation byte and a cut-off 4-byte sequence each become a single U+FFFD.
    EXPECT_EQ(Utf8ToUtf16("\x80x\xF0\x9F\x98"), u"\uFFFDx\uFFFD");
    // A NUL passed with an explicit length is converted like any other character and does not end
    // the string.
    EXPECT_EQ(Utf8ToUtf16(std::string_view("\0", 1)), std::u16string(1, u'\0'));
}

TEST(Platform, KnowsItsExecutableAndSeparator) {
    const std::u16string path = ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(FileExists(path));
    // The test binary's own name must appear in the path, which proves the path points at this
    // executable.
    EXPECT_NE(path.find(u"platform_tests"), std::u16string::npos);
#ifdef _WIN32
    EXPECT_EQ(PathSeparator(), u'\\');
#else
    EXPECT_EQ(PathSeparator(), u'/');
#endif
}

TEST(TextLineReader, GivesTheSameLinesHoweverTheContentIsCut) {
    // Marks, CR at a piece's end with LF in the next, double-byte characters and UTF-16
    // units cut in half: fed one byte at a time and in random pieces.
    const std::string_view contents[] = {
        "a\r\nb\rc\n\r\n\x8A\xBF\x83\x5C\r\x80\xA0\x8A",
        "\xEF\xBB\xBF\xE6\xBC\xA2\r\n\xF0\x9F\x98\x80\r\xE6\xBC",
        std::string_view("\xFF\xFE"
                         "a\0\r\0\n\0\x22\x6F\r\0b",
                         13),
        std::string_view("\xFE\xFF\0a\0\r\0\n\x6F\x22\0\r", 12),
        "\xEF\xBB",
        "\xFF",
        "\r\n\r\n",
    };
    std::mt19937 random(7);
    for (std::string_view content : contents) {
        SCOPED_TRACE(std::string(content));
        Lines whole;
        TextEncoding wholeEncoding = TextEncoding::Ansi;
        // Decoding the whole content at once gives the reference that every way of feeding it must
        // match.
        DecodeTextLines(content, whole, wholeEncoding);
        for (int round = 0; round < 20; ++round) {
            Lines lines;
            TextLineReader reader(lines);
            size_t p = 0;
            while (p < content.size()) {
                // Round 0 feeds one byte at a time. Later rounds take 0 to 4 bytes, so empty feeds
                // occur too.
                const size_t n = round == 0 ? 1 : random() % 5;
                reader.Feed(content.substr(p, n));
                // substr clamps the last piece, so p advances only by the bytes actually fed and
                // the loop ends exactly at the content's size.
                p += std::min(n, content.size() - p);
            }
            reader.Finish();
            EXPECT_EQ(lines, whole);
            EXPECT_EQ(reader.Encoding(), wholeEncoding);
        }
    }
    Lines lines;
    TextEncoding encoding = TextEncoding::Ansi;
    DecodeTextLines(contents[1], lines, encoding);
    // The cut sequence at the end of the second content becomes a line holding one U+FFFD.
    EXPECT_EQ(lines, (Lines{u"漢", u"😀", u"\uFFFD"}));
}

TEST(SaveTextLines, KeepsSurrogatePairsWholeInLongLines) {
    // Long lines are encoded in pieces; a pair must not be cut where a piece ends.
    std::u16string line(256 * 1024 - 1, u'a');
    line += u"😀漢";
    line.append(300 * 1024, u'b');
    TempDir dir;
    for (TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf8}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        ASSERT_TRUE(SaveTextLines(dir.File16("long.txt"), {line, u"x"}, encoding));
        Lines back;
        ASSERT_TRUE(LoadTextLines(dir.File16("long.txt"), &back, nullptr));
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].size(), line.size());
        const size_t at = 256 * 1024 - 1;
        EXPECT_EQ(back[0].substr(at, 3),
                  encoding == TextEncoding::Utf8 ? std::u16string(u"😀漢") : u"??漢");
        EXPECT_EQ(back[1], u"x");
    }
}

TEST(SaveTextLines, HandlesNamesNearTheLengthLimit) {
    TempDir dir;
    const std::string name(250, 'n');
    // With a 250-character name, the save must still succeed and leave only the target behind.
    ASSERT_TRUE(SaveTextLines(dir.File16(name), {u"a"}, TextEncoding::Ansi));
    EXPECT_EQ(ReadBytes(dir.File(name)), "a\r\n");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{name});
}

TEST(LoadModuleFunction, ReportsWhyAModuleCannotBeLoaded) {
    TempDir dir;
    const std::string plain = U8(ModuleFileName(u"plain"));
    ASSERT_TRUE(WriteBytes(dir.File(plain), "not a module\n"));
    // A missing file and an existing file that is not a module must both give nullptr and a
    // non-empty error message.
    for (const std::string &name : {U8(ModuleFileName(u"missing")), plain}) {
        std::string error;
        EXPECT_EQ(LoadModuleFunction(dir.File16(name), "Anything", &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
#ifdef _WIN32
    // ModuleFileName adds the platform's own prefix and suffix to the bare name.
    EXPECT_EQ(ModuleFileName(u"cumdim_dialog"), u"cumdim_dialog.dll");
#else
    EXPECT_EQ(ModuleFileName(u"cumdim_dialog"), u"libcumdim_dialog.so");
#endif
}
