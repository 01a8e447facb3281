// Parsing of the program's arguments and the paths of its two files.
#include "app/CommandLine.h"

#include "platform/Platform.h"

namespace {

// Position just after the last folder separator of path; 0 when it has none.
std::size_t NameStart(std::u16string_view path, char16_t separator) noexcept {
    const std::size_t last = path.find_last_of(std::u16string{u'/', separator});
    return last == std::u16string_view::npos ? 0 : last + 1;
}

// path up to its extension: the last '.' of the file name and what follows are cut.
std::u16string_view WithoutExtension(std::u16string_view path, char16_t separator) noexcept {
    const std::size_t dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos || dot < NameStart(path, separator)) return path;
    return path.substr(0, dot);
}

bool IsSeparator(char16_t c, char16_t separator) noexcept {
    return c == u'/' || c == separator;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::u16string> &args) {
    CommandLine cl;
    bool help = false, version = false, noDialog = false, dump = false, haveFirst = false;
    bool svg = false;
    bool optionsEnded = false;
    auto fail = [&cl](std::string reason) {
        cl.action = ToolAction::Error;
        cl.error = std::move(reason);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string_view arg = args[i];
        if (optionsEnded || !arg.starts_with(u"--")) {
            if (!haveFirst) cl.firstArg = arg;  // later plain arguments are not used
            haveFirst = true;
            continue;
        }
        // An option with a value takes it after '=' or from the next argument.
        auto value = [&](std::u16string_view option, std::u16string &out) {
            if (arg.size() > option.size() && arg[option.size()] == u'=') {
                out = arg.substr(option.size() + 1);
                return true;
            }
            if (arg.size() == option.size() && i + 1 < args.size()) {
                out = args[++i];
                return true;
            }
            return false;
        };
        if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"--help") {
            help = true;
        } else if (arg == u"--version") {
            version = true;
        } else if (arg == u"--no-dialog") {
            noDialog = true;
        } else if (arg.starts_with(u"--dir") && (arg.size() == 5 || arg[5] == u'=')) {
            if (!value(u"--dir", cl.dir) || cl.dir.empty()) return fail("--dir needs a folder");
        } else if (arg.starts_with(u"--dump") && (arg.size() == 6 || arg[6] == u'=')) {
            if (!value(u"--dump", cl.dumpFile) || cl.dumpFile.empty()) {
                return fail("--dump needs a file");
            }
            dump = true;
        } else if (arg.starts_with(u"--svg") && (arg.size() == 5 || arg[5] == u'=')) {
            if (!value(u"--svg", cl.svgFile) || cl.svgFile.empty())
                return fail("--svg needs a file");
            svg = true;
        } else {
            return fail("unknown option " + Utf16ToUtf8(arg));
        }
    }
    if (help) {
        cl.action = ToolAction::Help;
    } else if (version) {
        cl.action = ToolAction::Version;
    } else if (dump && noDialog) {
        return fail("--dump and --no-dialog exclude each other");
    } else if (svg && dump) {
        return fail("--svg and --dump exclude each other");
    } else if (svg && !noDialog && !haveFirst) {
        return fail("--svg needs an exchange file to draw, or --no-dialog");
    } else if (svg && !noDialog) {
        cl.action = ToolAction::Svg;
    } else if (dump) {
        cl.action = ToolAction::Dump;
    } else if (noDialog) {
        cl.action = ToolAction::NoDialog;
    }
    return cl;
}

std::string UsageText() {
    return "Usage: cumdim [--dir DIR] [--no-dialog] [--dump FILE] [--svg OUT] [--help] "
           "[--version]\n"
           "              [ARG]\n"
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
           "               and 500 per measuring point (10^6 lines: about 540 MB)\n"
           "  --help       print this text\n"
           "  --version    print the version\n";
}

ToolPaths MakeToolPaths(std::u16string_view executablePath, std::u16string_view dir,
                        char16_t separator) {
    const std::size_t nameStart = NameStart(executablePath, separator);
    const std::u16string_view stem = WithoutExtension(executablePath, separator);
    ToolPaths paths;
    if (dir.empty()) {
        paths.folder = executablePath.substr(0, nameStart);
        paths.datFile = std::u16string(stem) + u".dat";
        return paths;
    }
    paths.folder = dir;
    if (!IsSeparator(paths.folder.back(), separator)) paths.folder += separator;
    paths.datFile = paths.folder + std::u16string(stem.substr(nameStart)) + u".dat";
    return paths;
}
