// What the run's tests share.
#include "DimTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "JwwGaibu.h"
#include "TestUtil.h"

void RecordingSink::Progress(std::u16string_view text) {
    progress.push_back(U8(text));
}
void RecordingSink::Message(std::u16string_view text) {
    messages.push_back(U8(text));
}

DialogState DefaultState() {
    DialogState state;
    state.ComboBox3 = 0;
    return state;
}

// Writes fileLines as a marked CRLF exchange file, reads it into jg and runs RunGaibuProc over it.
// Everything is captured before dir removes the folder at return: the file before and after, jg's
// buffer, and the sink's texts.
RunResult RunOver(const std::vector<std::string> &fileLines, const DialogState &state,
                  std::u16string_view firstArg) {
    TempDir dir;
    const std::string path = dir.File("JWC_TEMP.TXT");
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : fileLines) bytes += line + "\r\n";
    WriteBytes(path, bytes);

    TJGdata jg;
    jg.OpenTempFile(dir.File16("JWC_TEMP.TXT"));
    jg.S_Init();
    PointList points;
    RecordingSink sink;
    RunResult result;
    // The file is read back from disk, so comparing fileBefore with fileAfter shows whether the
    // run rewrote it.
    result.fileBefore = ReadBytes(path);
    result.ok = RunGaibuProc(jg, state, firstArg, dir.File16("JWC_TEMP.TXT"), points, sink);
    result.fileAfter = ReadBytes(path);
    for (int i = 0; i < jg.t_MemN; ++i)
        result.lines.push_back(U8(jg.t_Mem[static_cast<size_t>(i)]));
    result.progress = sink.progress;
    result.messages = sink.messages;
    return result;
}

std::vector<std::string> DefaultHeader() {
    return {"lg0", "ly0", "lc1", "pn1", "lt1", "cn\"$"};
}

namespace {

// Splits on whitespace, so runs of spaces or tabs count as one separator.
std::vector<std::string> Tokens(const std::string &line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

// A token counts as a number only when from_chars consumes all of it. "12" is a number, but "12mm"
// or "1," is compared as text.
bool ReadNumber(const std::string &token, double &value) {
    const char *end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

void ExpectLinesNear(const std::vector<std::string> &actual,
                     const std::vector<std::string> &expected, double tol) {
    // On any failure below, the trace shows every actual line.
    SCOPED_TRACE("actual lines:\n" + JoinLines(actual));
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + ": " + actual[i] + " | expected " + expected[i]);
        const std::vector<std::string> a = Tokens(actual[i]);
        const std::vector<std::string> e = Tokens(expected[i]);
        ASSERT_EQ(a.size(), e.size());
        for (size_t k = 0; k < a.size(); ++k) {
            double av = 0, ev = 0;
            if (ReadNumber(a[k], av) && ReadNumber(e[k], ev))
                EXPECT_NEAR(av, ev, tol);
            else
                EXPECT_EQ(a[k], e[k]);
        }
    }
}

std::string JoinLines(const std::vector<std::string> &lines) {
    std::string text;
    // Every line gets a newline, the last one included.
    for (const std::string &line : lines) text += line + "\n";
    return text;
}
