// The command buffer's storage: lines read back as sent and saved as the line encoder saves
// them, whether they are saved from memory or streamed to the file as they come, and the
// streamed save all or nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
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

// Pieces from one byte (every line goes on at once) to more than the largest line.
constexpr size_t kPieces[] = {1, 7, 100, size_t{1} << 20, size_t{8} << 20};

// What a stream of the lines `add` puts into the buffer hands on in `encoding`, the stream
// started before the first line.
std::string Streamed(const std::function<void(CommandBuffer &)> &add, TextEncoding encoding,
                     size_t piece) {
    std::string bytes;
    const PiecePut put = [&](std::string_view p) {
        bytes.append(p);
        return true;
    };
    CommandBuffer buffer;
    EXPECT_TRUE(buffer.StreamTo(encoding, put, piece));
    add(buffer);
    EXPECT_TRUE(buffer.EndStream());
    return bytes;
}

// A figure of more than one stream piece (about 2 MB), so that the streamed save hands on
// several.
void SendBigFigure(TJGdata &jg) {
    for (int k = 0; k < 60000; ++k)
        jg.S_Text(0, k, 0, k + 10, 0, u"寸法 " + U16(std::to_string(k)));
}

}  // namespace

TEST(CommandBuffer, LinesReadBackAndSaveAsTheLineEncoderWritesThem) {
    const Lines lines = TrickyLines();
    Lines sent;
    for (const std::u16string &line : lines) sent.push_back(AsSent(line));
    CommandBuffer buffer;
    for (const std::u16string &line : lines) buffer.Add(line);
    ASSERT_EQ(buffer.Count(), static_cast<int>(lines.size()));
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_TRUE(buffer[i] == sent[i]);  // not EXPECT_EQ: a failure would print megabytes
    }
    EXPECT_EQ(buffer[sent.size()], u"");
    for (TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Ansi, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        SCOPED_TRACE("encoding " + std::to_string(static_cast<int>(encoding)));
        const std::string expected = Encoded(sent, encoding);
        EXPECT_TRUE(Saved(buffer, encoding) == expected);
        for (size_t piece : kPieces) {
            SCOPED_TRACE("stream piece " + std::to_string(piece));
            const auto add = [&](CommandBuffer &b) {
                for (const std::u16string &line : lines) b.Add(line);
            };
            EXPECT_TRUE(Streamed(add, encoding, piece) == expected);
        }
    }
}

TEST(CommandBuffer, FindsEveryKeptLineAcrossMarksAndTheStreamBorder) {
    // Lines of different lengths, so a wrong mark or a wrong skip shows as a wrong line.
    const auto text = [](int k) {
        return std::u16string(static_cast<size_t>(k % 17), u'寸') + U16(std::to_string(k));
    };
    for (size_t piece : {size_t{1000}, size_t{1} << 20}) {
        SCOPED_TRACE("stream piece " + std::to_string(piece));
        CommandBuffer buffer;
        const PiecePut put = [](std::string_view) { return true; };
        ASSERT_TRUE(buffer.StreamTo(TextEncoding::Utf8, put, piece));
        for (int k = 0; k < 300; ++k) buffer.Add(text(k));
        ASSERT_TRUE(buffer.EndStream());
        ASSERT_EQ(buffer.Count(), 300);
        EXPECT_EQ(buffer.HandedOnBytes() > 0, piece == 1000);
        // The lines handed on read as empty, the kept ones (the last of them at least) as
        // they were sent.
        int handedOn = 0;
        while (handedOn < 300 && buffer[static_cast<size_t>(handedOn)].empty()) ++handedOn;
        EXPECT_LT(handedOn, 300);
        for (int k = handedOn; k < 300; ++k)
            EXPECT_EQ(U8(buffer[static_cast<size_t>(k)]), U8(text(k)));
        // Nothing handed on can be saved again from the buffer.
        std::string ignored;
        EXPECT_EQ(buffer.Write(TextEncoding::Utf8,
                               [&](std::string_view p) {
                                   ignored.append(p);
                                   return true;
                               }),
                  handedOn == 0);
    }
}

TEST(CommandBuffer, EqualMeansTheSameLines) {
    CommandBuffer one, same, other;
    for (const char16_t *line : {u"lg0", u"寸法", u"0 0 100 0"}) {
        one.Add(line);
        same.AddAscii("", line);
        other.Add(line);
    }
    other.Add(u"");
    EXPECT_TRUE(one == same);
    EXPECT_FALSE(one == other);
}

TEST(CommandBuffer, StreamedSaveWritesWhatTheSaveFromMemoryWrites) {
    TempDir dir;
    const std::u16string fn = dir.File16("JWC_TEMP.TXT");
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "code page 932");
        TJGdata streamed, inMemory;
        for (TJGdata *jg : {&streamed, &inMemory}) {
            jg->MojiCode = utf8;
            jg->S_Init();
            jg->S_LGrp(3);  // a line before the stream starts goes first
        }
        SendBigFigure(inMemory);
        ASSERT_TRUE(inMemory.SaveTempFile(fn));
        const std::string expected = ReadBytes(dir.File("JWC_TEMP.TXT"));
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n"));
        ASSERT_TRUE(streamed.SaveTempFileSending(fn, [&] { SendBigFigure(streamed); }));
        EXPECT_TRUE(ReadBytes(dir.File("JWC_TEMP.TXT")) == expected);
        EXPECT_GT(streamed.t_Mem.HandedOnBytes(), 0u);
        EXPECT_EQ(streamed.t_MemN, 60001);
        EXPECT_EQ(U8(streamed.t_Mem[60000]), "ch 59999 0 60009 0 \"寸法 59999");
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
}

TEST(CommandBuffer, StreamedSaveWithoutALineSavesTheSingleLineHq) {
    TempDir dir;
    TJGdata jg;
    jg.MojiCode = false;
    ASSERT_TRUE(jg.SaveTempFileSending(dir.File16("JWC_TEMP.TXT"), [] {}));
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "hq\r\n");
}

TEST(CommandBuffer, StreamedSaveIsAllOrNothing) {
    // However the save ends early, no temporary file stays and the old file is as it was;
    // memory running out also goes on to the caller.
    struct Ending {
        const char *name;
        TextFileSaver save;
        std::function<void(TJGdata &)> send;
        bool outOfMemory;
    };
    const TextFileSaver refusingPart = [](const std::u16string &path, const ContentWriter &write) {
        size_t room = 100000;
        return SaveFilePieces(path, [&](const PiecePut &put) {
            return write([&](std::string_view piece) {
                if (piece.size() > room) return false;
                room -= piece.size();
                return put(piece);
            });
        });
    };
    const Ending endings[] = {
        {"the save cannot start", FailingSave, SendBigFigure, false},
        {"a piece cannot be written", refusingPart, SendBigFigure, false},
        {"memory runs out while sending", SaveFilePieces,
         [](TJGdata &jg) {
             SendBigFigure(jg);
             throw std::bad_alloc();
         },
         true},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.name);
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n"));
        TJGdata jg;
        bool threw = false;
        try {
            EXPECT_FALSE(jg.SaveTempFileSending(
                dir.File16("JWC_TEMP.TXT"), [&] { e.send(jg); }, e.save));
        } catch (const std::bad_alloc &) {
            threw = true;
        }
        EXPECT_EQ(threw, e.outOfMemory);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
        EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "hk 0\r\n");
    }
}

TEST(CommandBuffer, StreamedSaveFailsWhereTheDiskRefusesPartWay) {
    if (!FileSizeLimit::Supported()) GTEST_SKIP() << "no file-size limit on this system";
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("JWC_TEMP.TXT"), "hk 0\r\n"));
    TJGdata jg;
    {
        FileSizeLimit limit(1500000);  // the second piece fails part way
        EXPECT_FALSE(
            jg.SaveTempFileSending(dir.File16("JWC_TEMP.TXT"), [&] { SendBigFigure(jg); }));
    }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
    EXPECT_EQ(ReadBytes(dir.File("JWC_TEMP.TXT")), "hk 0\r\n");
}

TEST(CommandBuffer, AsciiHeadWithATailKeepsWhatTheWholeLineWould) {
    // A keyword and numbers handed as bytes, the text after them as UTF-16: the same lines,
    // read back and saved, as the whole line added at once, streamed too.
    const Lines tails = TrickyLines();
    const auto addWhole = [&](CommandBuffer &b) {
        for (const std::u16string &tail : tails) {
            b.Add(u"cs 1.5 -2 10 0 \"" + tail);
            b.Add(u"0 -100 250000000 -100");
            b.Add(u"");
        }
    };
    const auto addSplit = [&](CommandBuffer &b) {
        for (const std::u16string &tail : tails) {
            b.AddAscii("cs 1.5 -2 10 0 \"", tail);
            b.AddAscii("0 -100 250000000 -100");
            b.AddAscii("");
        }
    };
    CommandBuffer whole, split;
    addWhole(whole);
    addSplit(split);
    EXPECT_TRUE(whole == split);
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Ansi}) {
        EXPECT_TRUE(Saved(whole, encoding) == Saved(split, encoding));
        for (size_t piece : {size_t{7}, size_t{1} << 20})
            EXPECT_TRUE(Streamed(addSplit, encoding, piece) == Saved(whole, encoding));
    }
}
