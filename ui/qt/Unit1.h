// The settings dialog TForm1: renders the control rows with Qt, is the view the dialog's
// flow drives, and forwards the window's events to that flow. No rule of its own.
#pragma once

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/DialogFlow.h"
#include "engine/DialogView.h"
#include "engine/PreviewFlow.h"
#include "engine/ToolPaths.h"
#include "platform/Platform.h"
#include "ui/DialogEvents.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm1 : public QDialog, public DialogView {
    Q_OBJECT

public:
    /// paths: the folder of the exchange file and the settings file; firstArg: the program's
    /// first argument, handed to the run; language: of the program's own messages; save:
    /// how both files are written.
    TForm1(ToolPaths paths, std::u16string firstArg, Language language = Language::Japanese,
           TextFileSaver save = SaveFilePieces, QWidget *parent = nullptr);
    ~TForm1() override;

    /// The program's exit code after the close (DialogFlow::ExitCode).
    int ExitCode() const { return flow_.ExitCode(); }

    // The view the flow drives (SetText: a loaded text longer than its box's limit is kept
    // whole; the limit applies again once the text is that short).
    DIALOG_VIEW_OVERRIDES;

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    QWidget *Control(std::u16string_view name) const;
    QWidget *FocusTarget(std::u16string_view name) const;
    static int RadioIndex(const QGroupBox *group);
    static void SetRadioIndex(QGroupBox *group, int index);

    std::u16string exchangePath_;  // the preview reads the selection from it
    DialogFlow flow_;
    DialogEvents events_;  // the preview's window, made at its first use, is a child
    std::map<std::u16string, QWidget *, std::less<>> controls_;
    QLabel *LabelM = nullptr;
    bool showing_ = false;  ///< inside the show: a close then waits for it to finish
};
