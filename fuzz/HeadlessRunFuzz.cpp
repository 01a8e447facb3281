// An exchange file and a settings file through the whole run without a window; the
// saved output read back by the reader. Nothing touches the disk.
//
// Input: the exchange file's bytes, then optionally kSeparator, one byte choosing the
// mode ('1': the indicated points; anything else: the selected entities) and the settings
// file's bytes. Without the separator the whole input is the exchange file and a settings
// file that gathers every kind of point is used.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "app/Headless.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kSeparator = "\n@@cumdim.dat@@";

constexpr std::string_view kEveryPoint =
    "\xEF\xBB\xBF"
    "50\r\n50\r\n0\r\n0\r\n0\r\n3\r\n2\r\n1\r\n\r\n\r\n0.5\r\n2\r\n2\r\n3\r\n15\r\n3\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string_view exchange = input;
    std::string_view settings = kEveryPoint;
    std::u16string firstArg;
    if (const size_t cut = input.find(kSeparator); cut != std::string_view::npos) {
        exchange = input.substr(0, cut);
        std::string_view rest = input.substr(cut + kSeparator.size());
        if (!rest.empty()) {
            if (rest[0] == '1') firstArg = u"1";
            rest.remove_prefix(1);
        }
        settings = rest;
    }

    // Both files are handed to the reader from the input and the run saves into memory:
    // the folder, which the run tidies, stays empty.
    const std::u16string folder = Utf8ToUtf16(ScratchFolder());
    const ToolPaths paths{folder, folder + u"cumdim.dat"};
    const FileReader read = [&](const std::u16string &path, const auto &take) {
        if (path == paths.ExchangeFile()) return HandInPieces(exchange, take);
        if (path == paths.datFile) return HandInPieces(settings, take);
        PropertyFailed("a file other than the exchange and settings files was read");
    };
    std::ostringstream messages;
    std::string out;
    bool saved = false;
    const TextFileSaver intoMemory = SaveIntoMemory(out);
    const TextFileSaver save = [&](const std::u16string &path, const ContentWriter &write) {
        if (path != paths.ExchangeFile())
            PropertyFailed("a file other than the exchange file was saved");
        saved = true;
        return intoMemory(path, write);
    };
    const int exit =
        RunWithoutDialog(paths, firstArg, messages, save, FastRunSteps(), read, kFuzzBlocks);
    if (!std::filesystem::is_empty(ScratchFolder()))
        PropertyFailed("the run wrote into the folder");

    switch (exit) {
        case kHeadlessCheckFailed:
        case kHeadlessTooFewPoints:
            if (saved) PropertyFailed("a run that ended early wrote");
            return 0;
        case kHeadlessDone:
            break;
        case kHeadlessNotSaved:
            PropertyFailed("the exchange file could not be written");
        default:
            PropertyFailed("unknown exit code");
    }
    if (!saved) PropertyFailed("a finished run left no exchange file");
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        PropertyFailed("the output does not end with CR LF");
    const bool inputMark = exchange.substr(0, 3) == "\xEF\xBB\xBF";
    const bool outputMark = out.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (inputMark != outputMark) PropertyFailed("the output's encoding is not the input's");

    TJGdata back(kFuzzBlocks);
    const bool readBack = back.OpenTempFile(
        paths.ExchangeFile(),
        [&out](const std::u16string &, const auto &take) { return HandInPieces(out, take); });
    if (!readBack) PropertyFailed("the output does not read");
    if (back.MojiCode != inputMark) PropertyFailed("the output reads in another encoding");
    return 0;
}
