// Parsing of the program's arguments and the paths of its two files.
#include "app/CommandLine.h"

#include "platform/Platform.h"

namespace {

// Position just after the last folder separator of path; 0 when it has none.
std::size_t NameStart(std::u16string_view path, char16_t separator) noexcept {
    // Both '/' and the platform separator end a folder name, whichever comes last. With separator
    // '\', "C:\a/b.exe" finds the '/' at 4, so the name starts at 5.
    const std::size_t last = path.find_last_of(std::u16string{u'/', separator});
    return last == std::u16string_view::npos ? 0 : last + 1;
}

// path up to its extension: the last '.' of the file name and what follows are cut.
std::u16string_view WithoutExtension(std::u16string_view path, char16_t separator) noexcept {
    const std::size_t dot = path.rfind(u'.');
    // A dot before the name's start lies in a folder name. For "v1.2/tool", rfind finds 2 while
    // the name starts at 5, so the whole path is returned.
    if (dot == std::u16string_view::npos || dot < NameStart(path, separator)) return path;
    return path.substr(0, dot);
}

bool IsSeparator(char16_t c, char16_t separator) noexcept {
    return c == u'/' || c == separator;
}

}  // namespace

// Scans the arguments once and records options in flags; an error met while scanning returns at
// once. Only after the loop do the flags decide the action, in the order help, version, then the
// conflicts. With no flag set, the action stays Dialog.
CommandLine ParseCommandLine(const std::vector<std::u16string> &args) {
    CommandLine cl;
    bool help = false, version = false, noDialog = false, dump = false, haveFirst = false;
    bool svg = false;
    bool optionsEnded = false;
    // Returns a copy of cl with the error set; fields filled by earlier options stay in it.
    auto fail = [&cl](MessageId reason, std::string detail = {}) {
        cl.action = ToolAction::Error;
        cl.error = reason;
        cl.errorDetail = std::move(detail);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string_view arg = args[i];
        // After "--", every argument is plain, even one that starts with "--".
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
            if (!value(u"--dir", cl.dir) || cl.dir.empty()) {
                return fail(MessageId::OptionDirNeedsFolder);
            }
        } else if (arg.starts_with(u"--dump") && (arg.size() == 6 || arg[6] == u'=')) {
            if (!value(u"--dump", cl.dumpFile) || cl.dumpFile.empty()) {
                return fail(MessageId::OptionDumpNeedsFile);
            }
            dump = true;
        } else if (arg.starts_with(u"--svg") && (arg.size() == 5 || arg[5] == u'=')) {
            if (!value(u"--svg", cl.svgFile) || cl.svgFile.empty())
                return fail(MessageId::OptionSvgNeedsFile);
            svg = true;
        } else if (arg.starts_with(u"--lang") && (arg.size() == 6 || arg[6] == u'=')) {
            std::u16string language;
            if (!value(u"--lang", language) || !IsLanguageName(Utf16ToUtf8(language))) {
                return fail(MessageId::OptionLangNeedsLanguage);
            }
            cl.language = Utf16ToUtf8(language);
        } else {
            return fail(MessageId::OptionUnknown, Utf16ToUtf8(arg));
        }
    }
    if (help) {
        cl.action = ToolAction::Help;
    } else if (version) {
        cl.action = ToolAction::Version;
    } else if (dump && noDialog) {
        return fail(MessageId::OptionsDumpNoDialog);
    } else if (svg && dump) {
        return fail(MessageId::OptionsSvgDump);
    } else if (svg && !noDialog && !haveFirst) {
        return fail(MessageId::OptionSvgNeedsInput);
    } else if (svg && !noDialog) {
        cl.action = ToolAction::Svg;
    } else if (dump) {
        cl.action = ToolAction::Dump;
    } else if (noDialog) {
        cl.action = ToolAction::NoDialog;
    }
    return cl;
}

std::string UsageText(Language language) {
    return MessageText(MessageId::Usage, language);
}

// With separator '/', "/opt/t/cumdim" and no dir give folder "/opt/t/" and "/opt/t/cumdim.dat".
// With dir "/data" they give "/data/" and "/data/cumdim.dat".
ToolPaths MakeToolPaths(std::u16string_view executablePath, std::u16string_view dir,
                        char16_t separator) {
    const std::size_t nameStart = NameStart(executablePath, separator);
    const std::u16string_view stem = WithoutExtension(executablePath, separator);
    ToolPaths paths;
    if (dir.empty()) {
        // The folder keeps its trailing separator; a bare file name gives an empty folder.
        paths.folder = executablePath.substr(0, nameStart);
        paths.datFile = std::u16string(stem) + u".dat";
        return paths;
    }
    paths.folder = dir;
    // back() is reached only with a non-empty dir. The separator is added only when missing, so
    // "/data/" stays as it is.
    if (!IsSeparator(paths.folder.back(), separator)) paths.folder += separator;
    // stem begins where executablePath does, so nameStart still marks the base name inside it.
    paths.datFile = paths.folder + std::u16string(stem.substr(nameStart)) + u".dat";
    return paths;
}
