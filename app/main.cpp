// The program's start: reads the command line, then shows the settings dialog (from its
// module), runs without a window, or prints or draws what the reader makes of an exchange
// file.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/OutOfMemory.h"
#include "app/Version.h"
#include "exchange/JwwGaibuDump.h"
#include "platform/Platform.h"
#include "render/SvgFile.h"
#include "ui/DialogModule.h"

namespace {

std::vector<std::u16string> Arguments(int argc, char *argv[]) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    return args;
}

// Prints what the reader makes of an exchange file; 1 when there is no file to read.
int PrintDump(const std::u16string &path) {
    std::string json;
    if (!DumpExchangeFile(path, &json)) {
        std::cerr << "cumdim: cannot read " << Utf16ToUtf8(path) << "\n";
        return 1;
    }
    std::cout << json;
    if (json.empty() || json.back() != '\n') std::cout << '\n';
    return 0;
}

}  // namespace

int main(int argc, char *argv[]) {
    EndQuietlyWhenMemoryRunsOut();
    CommandLine cl = ParseCommandLine(Arguments(argc, argv));
    switch (cl.action) {
        case ToolAction::Help:
            std::cout << UsageText();
            return 0;
        case ToolAction::Version:
            std::cout << "cumdim " << kToolVersion << "\n";
            return 0;
        case ToolAction::Error:
            std::cerr << "cumdim: " << cl.error << "\n" << UsageText();
            return 2;
        case ToolAction::Dump:
            return PrintDump(cl.dumpFile);
        case ToolAction::Svg:
            return DrawExchangeFile(cl.firstArg, cl.svgFile, std::cerr);
        case ToolAction::NoDialog:
        case ToolAction::Dialog:
            break;
    }

    std::u16string executable = ExecutablePath();
    if (executable.empty() && argc > 0) executable = Utf8ToUtf16(argv[0]);
    const ToolPaths paths = MakeToolPaths(executable, cl.dir, PathSeparator());
    if (cl.action == ToolAction::NoDialog && !cl.svgFile.empty()) {
        return RunWithPreview(paths, cl.firstArg, cl.svgFile, std::cerr);
    }
    if (cl.action == ToolAction::NoDialog) {
        return RunWithoutDialog(paths, cl.firstArg, std::cerr);
    }

    // The dialog module lies beside the executable, wherever --dir points.
    const std::u16string module =
        MakeToolPaths(executable, u"", PathSeparator()).folder + ModuleFileName(kDialogModuleBase);
    std::string error;
    const auto show =
        reinterpret_cast<DialogEntry>(LoadModuleFunction(module, kDialogEntryName, &error));
    if (!show) {
        std::cerr << "cumdim: cannot load the dialog: " << error << "\n";
        return 1;
    }
    return show(argc, argv, paths, cl.firstArg);
}
