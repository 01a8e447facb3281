// The dialog module's entry: the application object and the settings window.
#include <QApplication>
#include <QString>

#include <string>
#include <vector>

#include "app/DialogModule.h"
#include "ui/ControlTable.h"
#include "platform/Platform.h"
#include "ui/qt/Unit1.h"

extern "C" __attribute__((visibility("default"))) int CumdimShowDialog(int argc, char *argv[],
                                                                       const ToolPaths &paths) {
    // The dialog keeps its pixel sizes on every screen.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cumdim"));
    QApplication::setApplicationDisplayName(
        QString::fromStdU16String(std::u16string(kFormCaption)));
    QApplication::setApplicationVersion(
        QString::fromUtf8(kToolVersion.data(), static_cast<qsizetype>(kToolVersion.size())));
    // QApplication has taken its own options (-platform, -style, ...) out of argv: the
    // first argument is read again without them.
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
    const CommandLine cl = ParseCommandLine(args);

    TForm1 form(paths, cl.firstArg);
    form.exec();
    return 0;
}
