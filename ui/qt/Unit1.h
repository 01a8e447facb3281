// The settings dialog TForm1: renders the table of DialogLayout.h with Qt and maps the
// window's events to the tool's handlers. The only Qt class of the program.
#pragma once

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/DialogState.h"
#include "engine/DimRun.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TJGdata;

class TForm1 : public QDialog {
    Q_OBJECT

public:
    /// paths: the folder of the exchange file and the settings file; firstArg: the program's
    /// first argument, handed to the run.
    explicit TForm1(ToolPaths paths, std::u16string firstArg, QWidget *parent = nullptr);
    ~TForm1() override;

    /// The control of that name (objectName = its name in the table); nullptr if none.
    QWidget *Control(std::u16string_view name) const;

    /// The controls' values and Fmx, Fmy.
    DialogState ReadState() const;
    /// Puts the values into the controls and Fmx, Fmy. A loaded text longer than its box's
    /// limit is kept whole; the limit applies again once the text is that short.
    void WriteState(const DialogState &state);

    std::u16string ExeFolder;     ///< folder of the exchange file, with a trailing separator
    std::u16string DatFile;       ///< full path of the settings file
    bool OKflag = false;          ///< set only by an OK that passed every check
    int Fmx = 50, Fmy = 50;       ///< window left and top edge, screen pixels
    PointList pnt;                ///< the run's measuring points
    std::unique_ptr<TJGdata> JG;  ///< exists from the show to the end of the close

    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();
    void OpenDatFile();
    void SaveDatFile();
    void RunGaibuProc();

    // The controls the handlers use by name.
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr,
              *ComboBox4 = nullptr, *ComboBox5 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr;
    QGroupBox *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr,
              *CheckBox7 = nullptr, *CheckBox8 = nullptr, *CheckBox9 = nullptr;
    QLabel *LabelM = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void ShowMessage(std::u16string_view text);
    QWidget *FocusTarget(std::u16string_view name) const;
    static int RadioIndex(const QGroupBox *group);
    static void SetRadioIndex(QGroupBox *group, int index);

    ToolPaths paths_;
    std::u16string firstArg_;
    std::map<std::u16string, QWidget *, std::less<>> controls_;
    bool closing_ = false;
};
