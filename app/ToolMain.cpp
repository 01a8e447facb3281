// The program: reads the command line, then shows the settings dialog,
// runs without a window, or prints or draws what the reader makes of an exchange file.
#include "app/ToolMain.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DialogLauncher.h"
#include "app/Headless.h"
#include "app/MessageOut.h"
#include "app/OutOfMemory.h"
#include "app/StandardStreams.h"
#include "app/SvgCommand.h"
#include "app/Version.h"
#include "exchange/JwwGaibuDump.h"
#include "helpers/ExtendedPrecision.h"
#include "platform/Platform.h"

namespace {

// Prints what the reader makes of an exchange file; 1 when there is no file to read.
int PrintDump(const std::u16string &path, const MessageOut &err) {
    std::string json;
    if (!DumpExchangeFile(path, &json)) {
        err.Line(MessageId::CannotRead, {Utf16ToUtf8(path)});
        return 1;
    }
    // The bytes as they are (UTF-8, LF): a reader of the dump compares them.
    if (json.empty() || json.back() != '\n') json.push_back('\n');
    return WriteStandardBytes(StandardStream::Output, json) ? 0 : 1;
}

// The messages' language: --lang, else the environment variable, else the user's.
Language MessageLanguage(const std::string &option) {
    return ChooseLanguage(option, EnvironmentValue(kLanguageVariable), UserInterfaceIsJapanese());
}

}  // namespace

int ToolMain(const std::vector<std::u16string> &args, int argc, char *argv[]) {
    const StandardStreams streams;
    const ExtendedPrecisionScope precision;
    CommandLine cl = ParseCommandLine(args);
    const Language language = MessageLanguage(cl.language);
    EndQuietlyWhenMemoryRunsOut(language);
    const MessageOut err(std::cerr, language);
    switch (cl.action) {
        case ToolAction::Help:
            std::cout << UsageText(language);
            return 0;
        case ToolAction::Version:
            std::cout << "cumdim " << kToolVersion << "\n";
            return 0;
        case ToolAction::Error:
            err.Line(cl.error, {cl.errorDetail});
            std::cerr << UsageText(language);
            return 2;
        case ToolAction::Dump:
            return PrintDump(cl.dumpFile, err);
        case ToolAction::Svg:
            return DrawExchangeFile(cl.firstArg, cl.svgFile, err);
        case ToolAction::NoDialog:
        case ToolAction::Dialog:
            break;
    }

    std::u16string executable = ExecutablePath();
    if (executable.empty() && argc > 0 && argv) executable = PathFromSystem(argv[0]);
    const ToolPaths paths = MakeToolPaths(executable, cl.dir, PathSeparator());
    if (cl.action == ToolAction::NoDialog && !cl.svgFile.empty()) {
        return RunWithPreview(paths, cl.firstArg, cl.svgFile, err);
    }
    if (cl.action == ToolAction::NoDialog) {
        return RunWithoutDialog(paths, cl.firstArg, err);
    }

    return ShowDialog(executable, argc, argv, paths, cl.firstArg, err);
}
