// The dialog module's entry: the application object and the settings window.
#include <QApplication>
#include <QString>

#include <string>

#include "ui/ControlTable.h"
#include "ui/DialogModule.h"
#include "ui/qt/Unit1.h"

extern "C" __attribute__((visibility("default"))) int CumdimShowDialog(
    int argc, char *argv[], const ToolPaths &paths, std::u16string_view firstArg,
    Language language) {
    // The dialog keeps its pixel sizes on every screen.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cumdim"));
    QApplication::setApplicationDisplayName(
        QString::fromStdU16String(std::u16string(kFormCaption)));

    TForm1 form(paths, std::u16string(firstArg), language);
    form.exec();
    return form.ExitCode();
}
