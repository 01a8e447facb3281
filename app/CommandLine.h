// The program's command line and the two paths it decides: the folder of the exchange
// file and the settings file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Messages.h"
#include "engine/ToolPaths.h"

/// What the program does after reading its command line.
enum class ToolAction {
    Dialog,    ///< show the dialog (the host's way of starting the tool)
    NoDialog,  ///< the run with the stored settings, without a window
    Dump,      ///< print the exchange data of dumpFile as JSON
    Svg,       ///< draw the exchange file firstArg into svgFile
    Help,      ///< print the usage
    Version,   ///< print the version
    Error,     ///< a usage error; error holds the reason
};

struct CommandLine {
    ToolAction action = ToolAction::Dialog;
    std::u16string dir;       ///< --dir: folder in place of the executable's; empty: none
    std::u16string dumpFile;  ///< --dump FILE
    std::u16string svgFile;   ///< --svg OUT: the picture; with --no-dialog, of the run
    std::u16string firstArg;  ///< first argument not beginning with "--"; "1": indicated points
    std::string language;     ///< --lang: "ja" or "en"; empty when not given
    MessageId error = MessageId::OptionUnknown;  ///< Error: what is wrong
    std::string errorDetail;                     ///< Error: the option the message names, UTF-8
};

/// Reads the arguments after the program name. Options: --dir DIR, --no-dialog, --dump FILE,
/// --svg OUT, --lang ja|en, --help, --version, also as --dir=DIR, --dump=FILE, --svg=OUT and
/// --lang=ja; "--" ends the options. --help and --version win over everything but an
/// unknown option; --dump and --no-dialog together, --svg with --dump, --svg without
/// --no-dialog and without a file to draw, an empty or missing DIR, FILE or OUT, a --lang
/// other than ja or en, and an unknown option are usage errors.
CommandLine ParseCommandLine(const std::vector<std::u16string> &args);

/// The usage text, UTF-8, ending with a line break.
std::string UsageText(Language language = Language::English);

/// Paths for an executable at executablePath: its folder, and the executable's path with
/// its extension replaced by ".dat" (".dat" appended when it has none). With a non-empty
/// dir, that folder takes the executable's place for both files and the settings file
/// keeps the executable's base name. Both '/' and separator end a folder name.
ToolPaths MakeToolPaths(std::u16string_view executablePath, std::u16string_view dir,
                        char16_t separator);
