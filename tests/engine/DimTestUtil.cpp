// What the run's tests share.
#include "engine/DimTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "exchange/JwwGaibu.h"
#include "support/TestUtil.h"

// Each text is converted to UTF-8 and appended in arrival order.
void RecordingSink::Progress(std::u16string_view text) {
    progress.push_back(U8(text));
}

// Only ComboBox3 is set; every other field keeps DialogState's own default.
DialogState DefaultState() {
    DialogState state;
    state.ComboBox3 = 0;
    return state;
}

// The order matters. The file is written and read into jg, then S_Init runs, and the bytes are
// captured before RunGaibuProc. This way, fileBefore and fileAfter bracket exactly what the run
// changed on disk.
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
    result.fileBefore = ReadBytes(path);
    const Outcome outcome =
        RunGaibuProc(jg, state, firstArg, dir.File16("JWC_TEMP.TXT"), points, sink);
    // Only TooFewPoints counts as failure; every other outcome kind, message or not, sets ok.
    result.ok = outcome.kind != OutcomeKind::TooFewPoints;
    if (!outcome.message.empty()) result.messages.push_back(U8(outcome.message));
    result.fileAfter = ReadBytes(path);
    // t_MemN gives how many buffer entries the run filled; each is converted to UTF-8.
    for (int i = 0; i < jg.t_MemN; ++i)
        result.lines.push_back(U8(jg.t_Mem[static_cast<size_t>(i)]));
    result.progress = sink.progress;
    return result;
}

// The six lines match the first six of TypicalRunOutput, except that the last has no font name
// after "cn\"$".
std::vector<std::string> DefaultHeader() {
    return {"lg0", "ly0", "lc1", "pn1", "lt1", "cn\"$"};
}

namespace {

// Splits on any run of whitespace, so the spacing between tokens does not affect the comparison.
std::vector<std::string> Tokens(const std::string &line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

// True only when the whole token parses. A token such as "cs", or one with trailing characters, is
// left to the exact string comparison.
bool ReadNumber(const std::string &token, double &value) {
    const char *end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The full actual text is traced once, so a failure shows every line. A differing line count stops
// the check before any line-by-line loop.
void ExpectLinesNear(const std::vector<std::string> &actual,
                     const std::vector<std::string> &expected, double tol) {
    SCOPED_TRACE("actual lines:\n" + JoinLines(actual));
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + ": " + actual[i] + " | expected " + expected[i]);
        const std::vector<std::string> a = Tokens(actual[i]);
        const std::vector<std::string> e = Tokens(expected[i]);
        ASSERT_EQ(a.size(), e.size());
        for (size_t k = 0; k < a.size(); ++k) {
            double av = 0, ev = 0;
            // Both tokens must read as numbers to be compared within tol. For example,
            // 1.61923086181904E-14 against 0 passes at tol 1e-9, while "cs" must match "cs"
            // exactly.
            if (ReadNumber(a[k], av) && ReadNumber(e[k], ev))
                EXPECT_NEAR(av, ev, tol);
            else
                EXPECT_EQ(a[k], e[k]);
        }
    }
}

// Every line, the last included, ends with "\n".
std::string JoinLines(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text;
}

// Hand-derived from the construction rules. S = 100: value gap 50, point gap 200,
// overshoot 200, start diameter 300, arrow length 300. The value texts "2500" and "4000"
// are 4 * 1.5 + 3 * 0.25 = 6.75 paper mm long, 675 drawing units. They run at 90
// degrees; cos 90 with the 15-digit pi leaves 1.61923086181904E-14 in the direction.
// Anchor: centre 200 + 50 + 337.5 above the level, minus the half length along the
// text and half the height (150) across it: (x + 150, 1250) up to the last bit.
// Strokes: 300 at 195 and 165 degrees.
const std::vector<std::string> &TypicalRunOutput() {
    // Built once on the first call, and returned by reference to that single static vector.
    static const std::vector<std::string> lines = {
        "lg0",
        "ly0",
        "lc1",
        "pn1",
        "lt1",
        "lw1",
        "cn\"$ＭＳ ゴシック",
        "z3",
        "0 700 0 1200",
        "z3",
        "2500 700 2500 1200",
        "z3",
        "4000 700 4000 1200",
        "z3",
        "0 1000 2500 1000",
        "cn3",
        "cc0",
        "z3",
        "cs 2650 1250 1.61923086181904E-14 10 \"2500",
        "z3",
        "0 1000 4000 1000",
        "z3",
        "cs 4150 1250 1.61923086181904E-14 10 \"4000",
        "z3",
        "ci 0 1000 150",
        "z3",
        "2500 1000 2210.22225211328 922.354286469245",
        "z3",
        "2500 1000 2210.22225211328 1077.64571353076",
        "z3",
        "4000 1000 3710.22225211328 922.354286469245",
        "z3",
        "4000 1000 3710.22225211328 1077.64571353076",
    };
    return lines;
}
