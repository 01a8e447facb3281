// The command buffer's storage: lines read back as sent and saved as the line encoder saves
// them, whether they are in memory or moved to the scratch file, and no scratch file left
// behind however the buffer ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "support/TestUtil.h"

namespace {

using Lines = std::vector<std::u16string>;

// Lines that test every length of character, lone surrogates, control characters and lines
// longer than any piece the buffer reads or writes (a surrogate pair or a kanji across the
// piece borders, whatever the prefix before them).
Lines TrickyLines() {
    Lines lines = {u"lg0",
                   u"",
                   u"ch 0 0 10 0 \"寸法 ①～ｱ\\",
                   u"\u0080\u07FF\u0800\uFFFF\uFEFF",
                   u"𠮷 and 😀",
                   u"lone \xD83D high",
                   u"lone \xDE00 low",
                   u"high at the end \xD83D",
                   u"\xDE00\xD83D",
                   std::u16string(u"c\0\x01\t\r\n\x1A\x1F\x7F|", 10)};
    for (int prefix = 0; prefix < 4; ++prefix) {
        std::u16string huge(static_cast<size_t>(prefix), u'p');
        while (huge.size() < (size_t{3} << 20) / 2) huge += u"漢😀a";
        lines.push_back(huge);
    }
    return lines;
}

// What the host receives for a line: control characters as spaces.
std::u16string AsSent(std::u16string line) {
    for (char16_t &c : line) {
        if (c < 0x20 || c == 0x7F) c = u' ';
    }
    return line;
}

std::string Saved(const CommandBuffer &buffer, TextEncoding encoding) {
    std::string bytes;
    EXPECT_TRUE(buffer.Write(encoding, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }));
    return bytes;
}

std::string Encoded(const Lines &lines, TextEncoding encoding) {
    std::string bytes;
    EncodeTextLines(lines, encoding, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}

// Memory limits from none (all in memory) to one byte (every line moves at once).
constexpr size_t kNoSpill = 0;
constexpr size_t kLimits[] = {kNoSpill, 1, 7, 100, size_t{1} << 20};

}  // namespace

TEST(CommandBuffer, LinesReadBackAndSaveAsTheLineEncoderWritesThem) {
    const Lines lines = TrickyLines();
    Lines sent;
    for (const std::u16string &line : lines) sent.push_back(AsSent(line));
    TempDir dir;
    for (size_t limit : kLimits) {
        SCOPED_TRACE("memory limit " + std::to_string(limit));
        CommandBuffer buffer;
        if (limit != kNoSpill) buffer.SpillBeside(dir.File16("JWC_TEMP.TXT"), limit);
        for (const std::u16string &line : lines) buffer.Add(line);
        ASSERT_EQ(buffer.Count(), static_cast<int>(lines.size()));
        EXPECT_EQ(buffer.SpilledBytes() > 0, limit != kNoSpill);
        for (size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i));
            EXPECT_TRUE(buffer[i] == sent[i]);  // not EXPECT_EQ: a failure would print megabytes
        }
        EXPECT_EQ(buffer[sent.size()], u"");
        for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Ansi, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE}) {
            SCOPED_TRACE("encoding " + std::to_string(static_cast<int>(encoding)));
            EXPECT_TRUE(Saved(buffer, encoding) == Encoded(sent, encoding));
        }
    }
}

TEST(CommandBuffer, FindsEveryLineAcrossMarksAndTheSpillBorder) {
    // Lines of different lengths, so a wrong mark or a wrong skip shows as a wrong line.
    TempDir dir;
    for (size_t limit : {kNoSpill, size_t{1000}}) {
        SCOPED_TRACE("memory limit " + std::to_string(limit));
        CommandBuffer buffer;
        if (limit != kNoSpill) buffer.SpillBeside(dir.File16("x"), limit);
        for (int k = 0; k < 300; ++k)
            buffer.Add(std::u16string(static_cast<size_t>(k % 17), u'寸') + U16(std::to_string(k)));
        ASSERT_EQ(buffer.Count(), 300);
        EXPECT_EQ(buffer.SpilledBytes() > 0, limit != kNoSpill);
        for (int k = 0; k < 300; ++k) {
            EXPECT_EQ(U8(buffer[static_cast<size_t>(k)]),
                      U8(std::u16string(static_cast<size_t>(k % 17), u'寸')) + std::to_string(k));
        }
    }
}

TEST(CommandBuffer, EqualMeansTheSameLinesWhereverTheyAre) {
    TempDir dir;
    CommandBuffer inMemory, spilled, other;
    spilled.SpillBeside(dir.File16("x"), 5);
    for (const char16_t *line : {u"lg0", u"寸法", u"0 0 100 0"}) {
        inMemory.Add(line);
        spilled.Add(line);
        other.Add(line);
    }
    other.Add(u"");
    EXPECT_TRUE(inMemory == spilled);
    EXPECT_FALSE(inMemory == other);
}

TEST(CommandBuffer, ScratchFileGoesHoweverTheBufferEnds) {
    // Only the exchange file may be left in its folder: never a part of an answer, whether
    // the figure was saved, failed to save, or was dropped.
    struct Ending {
        const char *name;
        std::function<void(TJGdata &, const std::u16string &)> end;
        std::vector<std::string> left;
    };
    const Ending endings[] = {
        {"saved",
         [](TJGdata &jg, const std::u16string &fn) { EXPECT_TRUE(jg.SaveTempFile(fn)); },
         {"JWC_TEMP.TXT"}},
        {"failed save",
         [](TJGdata &jg, const std::u16string &fn) {
             EXPECT_FALSE(jg.SaveTempFile(fn, FailingSave));
         },
         {}},
        {"stopped",
         [](TJGdata &jg, const std::u16string &) { jg.StopJwwGaibu(); },
         {"JWC_TEMP.TXT"}},
        {"data freed",
         [](TJGdata &jg, const std::u16string &) { jg.DataFree(); },
         {"JWC_TEMP.TXT"}},
        {"destroyed", [](TJGdata &, const std::u16string &) {}, {"JWC_TEMP.TXT"}},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.name);
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n"));
        const std::u16string fn = dir.File16("JWC_TEMP.TXT");
        {
            TJGdata jg;
            jg.t_Mem.SpillBeside(fn, 64);
            for (int k = 0; k < 100; ++k) jg.S_Line(k, 0, k, 100);
            ASSERT_GT(jg.t_Mem.SpilledBytes(), 0u);
            e.end(jg, fn);
        }
        EXPECT_EQ(Entries(dir.Path()), e.left);
    }
}

TEST(CommandBuffer, SpilledFigureSavesLikeOneInMemoryAndStaysForAnotherSave) {
    TempDir dir;
    const std::u16string fn = dir.File16("JWC_TEMP.TXT");
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "code page 932");
        TJGdata spilled, inMemory;
        spilled.t_Mem.SpillBeside(fn, 100);
        for (TJGdata *jg : {&spilled, &inMemory}) {
            jg->MojiCode = utf8;
            jg->S_Init();
            for (int k = 0; k < 50; ++k)
                jg->S_Text(0, k, 0, k + 10, 0, u"寸法 " + U16(std::to_string(k)));
        }
        ASSERT_TRUE(inMemory.SaveTempFile(fn));
        const std::string expected = ReadBytes(dir.File("JWC_TEMP.TXT"));
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(spilled.SaveTempFile(fn));
            EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), expected);
        }
        EXPECT_EQ(spilled.t_MemN, 50);
        EXPECT_EQ(U8(spilled.t_Mem[49]), "ch 49 0 59 0 \"寸法 49");
    }
}

TEST(CommandBuffer, LinesStayInMemoryWhereTheScratchFileCannotBeMade) {
    TempDir dir;
    TJGdata jg;
    jg.t_Mem.SpillBeside(dir.File16("missing/JWC_TEMP.TXT"), 10);
    for (int k = 0; k < 20; ++k) jg.SendMem(u"pt " + U16(std::to_string(k)));
    EXPECT_EQ(jg.t_Mem.SpilledBytes(), 0u);
    EXPECT_EQ(U8(jg.t_Mem[19]), "pt 19");
    ASSERT_TRUE(jg.SaveTempFile(dir.File16("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")).size(), 10 * 6 + 10 * 7u);
}

TEST(CommandBuffer, SpillRefusedPartWayKeepsEveryLine) {
    if (!FileSizeLimit::Supported()) GTEST_SKIP() << "no file-size limit on this system";
    TempDir dir;
    TJGdata jg;
    jg.t_Mem.SpillBeside(dir.File16("JWC_TEMP.TXT"), 100);
    std::string expected;
    {
        FileSizeLimit limit(150);  // the second move to the disk fails part way
        for (int k = 0; k < 100; ++k) {
            jg.SendMem(u"line " + U16(std::to_string(k)));
            expected += "line " + std::to_string(k) + "\r\n";
        }
    }
    EXPECT_GT(jg.t_Mem.SpilledBytes(), 0u);
    EXPECT_LT(jg.t_Mem.SpilledBytes(), 150u);
    EXPECT_EQ(U8(jg.t_Mem[99]), "line 99");
    ASSERT_TRUE(jg.SaveTempFile(dir.File16("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), expected);
}

TEST(CommandBuffer, AsciiHeadWithATailKeepsWhatTheWholeLineWould) {
    // A keyword and numbers handed as bytes, the text after them as UTF-16: the same lines,
    // read back and saved, as the whole line added at once, across the spill border too.
    const Lines tails = TrickyLines();
    TempDir dir;
    for (size_t limit : kLimits) {
        SCOPED_TRACE("memory limit " + std::to_string(limit));
        CommandBuffer whole, split;
        if (limit != kNoSpill) split.SpillBeside(dir.File16("JWC_TEMP.TXT"), limit);
        for (const std::u16string &tail : tails) {
            whole.Add(u"cs 1.5 -2 10 0 \"" + tail);
            split.AddAscii("cs 1.5 -2 10 0 \"", tail);
            whole.Add(u"0 -100 250000000 -100");
            split.AddAscii("0 -100 250000000 -100");
            whole.Add(u"");
            split.AddAscii("");
        }
        EXPECT_TRUE(whole == split);
        for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Ansi})
            EXPECT_TRUE(Saved(whole, encoding) == Saved(split, encoding));
    }
}
