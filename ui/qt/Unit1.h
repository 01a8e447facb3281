// The settings dialog TForm1: renders the control table with Qt, binds the controls to the
// dialog's values and forwards the window's events to the dialog's flow.
#pragma once

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/DialogFlow.h"
#include "engine/ToolPaths.h"
#include "platform/Platform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm1 : public QDialog {
    Q_OBJECT

public:
    /// paths: the folder of the exchange file and the settings file; firstArg: the program's
    /// first argument, handed to the run; language: of the program's own messages; save:
    /// how both files are written.
    TForm1(ToolPaths paths, std::u16string firstArg, Language language = Language::Japanese,
           TextFileSaver save = SaveFilePieces, QWidget *parent = nullptr);
    ~TForm1() override;

    /// The controls' values and the window position, through the control rows.
    DialogState ReadState() const;
    /// Puts the values into the controls and the window position. A loaded text longer
    /// than its box's limit is kept whole; the limit applies again once the text is that short.
    void WriteState(const DialogState &state);

    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();
    void RunGaibuProc();
    /// The program's exit code after the close: 0, or 4 when memory ran out or there was no
    /// exchange file (neither file was changed).
    int ExitCode() const { return exitCode_; }

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    QWidget *Control(std::u16string_view name) const;
    void ShowMessage(std::u16string_view text, MessageKind kind = MessageKind::Plain);
    void PlaceWindow();
    QWidget *FocusTarget(std::u16string_view name) const;
    static int RadioIndex(const QGroupBox *group);
    static void SetRadioIndex(QGroupBox *group, int index);

    ToolPaths paths_;
    std::u16string firstArg_;
    TextFileSaver save_;
    Language language_;
    std::unique_ptr<DialogFlow> flow_;  ///< exists from the show to the end of the close
    std::map<std::u16string, QWidget *, std::less<>> controls_;
    QLabel *LabelM = nullptr;
    bool OKflag = false;     ///< set only by an OK that passed every check
    int Fmx = 50, Fmy = 50;  ///< window left and top edge, screen pixels
    bool closing_ = false;
    int exitCode_ = 0;
};
