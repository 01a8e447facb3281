// The table of the program's own messages, one row each, English and Japanese.
#include "engine/Messages.h"

#include "engine/Outcome.h"

#include <array>

namespace {

// One row of the table: a name and its two texts as NUL-ended constants. MessageConstant hands
// these pointers out as they stand, so reading a message allocates nothing.
struct MessageRow {
    MessageId id;
    const char *english;
    const char *japanese;
};

// Rows need not follow the enum's order, because Row searches by id. The OutOfMemory row's
// Japanese text is the same constant, kOutOfMemoryMessage, that the no-allocation handler writes,
// so both places show identical words.
constexpr MessageRow kMessages[] = {
    {MessageId::Usage,
     "Usage: cumdim [--dir DIR] [--no-dialog] [--dump FILE] [--svg OUT] [--help] [--version]\n"
     "              [--lang ja|en] [ARG]\n"
     "\n"
     "Draws cumulative dimension lines into the Jw_cad drawing that the host wrote to\n"
     "JWC_TEMP.TXT beside the program, and writes the figure back into that file.\n"
     "\n"
     "  ARG          1: measure the indicated points; anything else or none: the\n"
     "               selected entities (only the first such argument counts)\n"
     "  --dir DIR    use DIR instead of the program's folder for JWC_TEMP.TXT and the\n"
     "               settings file (DIR/<program name>.dat)\n"
     "  --no-dialog  run at once with the stored settings, without a window; exit code\n"
     "               0 done, 1 fewer than two points, 2 a setting failed its check,\n"
     "               3 JWC_TEMP.TXT (or the --svg picture) could not be written,\n"
     "               4 JWC_TEMP.TXT is missing or unreadable, or memory ran out\n"
     "               (nothing written)\n"
     "  --dump FILE  print what the program reads from an exchange file, as JSON;\n"
     "               exit code 1 when FILE cannot be read\n"
     "  --svg OUT    with a file ARG: draw the exchange file ARG into the SVG picture\n"
     "               OUT as the host would draw it (exit code 1 when ARG cannot be read\n"
     "               or holds nothing to draw); with --no-dialog: after the run, draw\n"
     "               the selection (grey) and the new figure, or the run's message.\n"
     "               The picture is written as it is made, in memory that does not grow\n"
     "               with it, but it grows large: about 100 bytes per selected entity\n"
     "               and 500 per measuring point (10^6 lines: about 540 MB, which takes\n"
     "               2 to 3 times as long as the run without the picture, and while\n"
     "               it is written a third of its size more on the disk beside it)\n"
     "  --lang ja|en messages in Japanese or English; also the environment variable\n"
     "               CUMDIM_LANG. Without either: Japanese when the user's interface\n"
     "               language is Japanese, else English\n"
     "  --help       print this text\n"
     "  --version    print the version\n",
     "使い方: cumdim [--dir DIR] [--no-dialog] [--dump FILE] [--svg OUT] [--help] [--version]\n"
     "              [--lang ja|en] [ARG]\n"
     "\n"
     "Jw_cad がプログラムと同じフォルダの JWC_TEMP.TXT に書き出した図面に累進寸法線を\n"
     "作図し、その図形を同じファイルに書き戻します。\n"
     "\n"
     "  ARG          1: 指示点を計測します。それ以外または省略: 選択した図形から計測\n"
     "               します（「--」で始まらない最初の引数だけを使います）\n"
     "  --dir DIR    JWC_TEMP.TXT と設定ファイル（DIR/<プログラム名>.dat）を、プログラムの\n"
     "               フォルダではなく DIR で読み書きします\n"
     "  --no-dialog  ウィンドウを出さずに、保存済みの設定ですぐに実行します。終了コード:\n"
     "               0 完了、1 計測点が２つ未満、2 設定の確認で不合格、\n"
     "               3 JWC_TEMP.TXT（または --svg の図）を書き込めなかった、\n"
     "               4 JWC_TEMP.TXT がない・読めない、またはメモリ不足（何も書きません）\n"
     "  --dump FILE  交換ファイルから読み取った内容を JSON で表示します。\n"
     "               FILE を読めないときは終了コード 1\n"
     "  --svg OUT    ARG がファイルのとき: 交換ファイル ARG を Jw_cad が描くとおりに SVG の\n"
     "               図 OUT にします（ARG を読めないか描くものがないときは終了コード 1）。\n"
     "               --no-dialog と一緒のとき: 実行のあと、選択範囲（灰色）と新しい図形、\n"
     "               または実行のメッセージを描きます。図は作りながら書き出すので\n"
     "               メモリは増えませんが、ファイルは大きくなります（選択した図形 1 つに\n"
     "               約 100 バイト、計測点 1 つに約 500 バイト。10^6 本の線で約 540 MB、\n"
     "               図のない実行の 2 倍から 3 倍の時間がかかり、書き出す間は図の横に\n"
     "               その 3 分の 1 ほどのディスクを使います）\n"
     "  --lang ja|en メッセージを日本語（ja）か英語（en）にします。環境変数 CUMDIM_LANG\n"
     "               でも指定できます。どちらもなければ、表示言語が日本語なら日本語、\n"
     "               それ以外は英語です\n"
     "  --help       この説明を表示します\n"
     "  --version    バージョンを表示します\n"},
    {MessageId::OptionDirNeedsFolder, "--dir needs a folder",
     "--dir にはフォルダを指定してください"},
    {MessageId::OptionDumpNeedsFile, "--dump needs a file",
     "--dump にはファイルを指定してください"},
    {MessageId::OptionSvgNeedsFile, "--svg needs a file", "--svg にはファイルを指定してください"},
    {MessageId::OptionLangNeedsLanguage, "--lang needs ja or en",
     "--lang には ja か en を指定してください"},
    {MessageId::OptionUnknown, "unknown option {1}", "不明なオプションです: {1}"},
    {MessageId::OptionsDumpNoDialog, "--dump and --no-dialog exclude each other",
     "--dump と --no-dialog は一緒に使えません"},
    {MessageId::OptionsSvgDump, "--svg and --dump exclude each other",
     "--svg と --dump は一緒に使えません"},
    {MessageId::OptionSvgNeedsInput, "--svg needs an exchange file to draw, or --no-dialog",
     "--svg には、描く交換ファイルか --no-dialog が必要です"},
    {MessageId::CannotRead, "cannot read {1}", "{1} を読み込めません"},
    {MessageId::NothingToDraw, "{1} holds nothing to draw", "{1} には描くものがありません"},
    {MessageId::NotWritten, "{1} could not be written", "{1} を書き込めませんでした"},
    {MessageId::LeftReadOnly, "{1} is read-only and was left as it was",
     "{1} は読み取り専用のため、変更していません"},
    {MessageId::ExchangeFileMissing, "{1} is missing or cannot be read",
     "{1} がないか、読み込めません"},
    {MessageId::ExchangeFileMissingBox,
     "{1} is missing or cannot be read.\n\nFolder: {2}\n\nStart the tool from Jw_cad: "
     "その他 (Other) → 外部変形 (External transformation), then choose its BAT file. Nothing "
     "was drawn.",
     "{1} がないか、読み込めません。\n\nフォルダ：{2}\n\nJw_cad の［その他］→［外部変形］で "
     "BAT ファイルを選んで起動してください。何も作図せずに終了します。"},
    {MessageId::CannotLoadDialog, "cannot load the dialog: {1}", "ダイアログを読み込めません: {1}"},
    {MessageId::CannotShowDialog, "cannot show the dialog", "ダイアログを表示できません"},
    {MessageId::OutOfMemory, "memory ran out, so the run was stopped; no file was changed",
     kOutOfMemoryMessage.data()},
};

// A linear search over the eighteen rows, comparing ids until one matches.
const MessageRow &Row(MessageId id) noexcept {
    for (const MessageRow &row : kMessages) {
        if (row.id == id) return row;
    }
    // An id without a row would give the usage row rather than fail, so the returned reference
    // always points into the table and the function stays noexcept.
    return kMessages[0];  // every name has its row (a test walks them all)
}

}  // namespace

// Hands out the raw pattern, placeholders such as "{1}" included, with no substitution.
const char *MessageConstant(MessageId id, Language language) noexcept {
    const MessageRow &row = Row(id);
    // Any language other than Japanese takes the English text.
    return language == Language::Japanese ? row.japanese : row.english;
}

std::string MessageText(MessageId id, Language language,
                        std::initializer_list<std::string_view> args) {
    // The constant is NUL-ended, so the view's length is measured up to that NUL.
    const std::string_view pattern = MessageConstant(id, language);
    std::string text;
    // Builds the result byte by byte from the pattern, expanding each recognised placeholder in
    // place.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "{n}" with a single digit n stands for the n-th argument.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // The digit maps to a zero-based index, so "{1}" takes the first argument. For
            // example, "cannot read {1}" with {"a.txt"} gives "cannot read a.txt". A placeholder
            // past the supplied arguments, such as "{2}" with one argument, is dropped. "{0}"
            // fails the digit test, and "{10}" fails the closing-brace test, so both are copied
            // literally.
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) text += *(args.begin() + n);
            // Together with the loop's own increment, this steps past all three characters of the
            // placeholder.
            i += 2;
            continue;
        }
        // Every other byte is copied unchanged, including the bytes of UTF-8 Japanese text. The
        // placeholder test only matches ASCII bytes, and those never occur inside a multibyte
        // UTF-8 sequence.
        text += pattern[i];
    }
    return text;
}

std::string ConsoleLine(MessageId id, Language language,
                        std::initializer_list<std::string_view> args) {
    // The console form adds the fixed program name before the text and a line break after it, so
    // callers write it as one whole line.
    return "cumdim: " + MessageText(id, language, args) + "\n";
}

bool IsLanguageName(std::string_view text) noexcept {
    // Only these exact lowercase names count. "JA" or "ja " are not names, so ChooseLanguage skips
    // them and moves on to its next source.
    return text == "ja" || text == "en";
}

Language ChooseLanguage(std::string_view option, std::string_view environment,
                        bool interfaceIsJapanese) noexcept {
    // The command-line option is tried before the environment variable. So "--lang en" wins over
    // CUMDIM_LANG=ja. An empty or unrecognised value in either is passed over, not treated as an
    // error.
    for (const std::string_view forced : {option, environment}) {
        if (IsLanguageName(forced)) return forced == "ja" ? Language::Japanese : Language::English;
    }
    // Reached only when neither source names a language; the user's interface language then
    // decides.
    return interfaceIsJapanese ? Language::Japanese : Language::English;
}
