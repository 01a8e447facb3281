// The settings dialog: builds its controls from the layout table, fills them from the
// exchange data and the settings file, checks them on OK and starts the run on closing.
#include "ui/qt/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

#include "ui/ControlTable.h"
#include "exchange/JwwGaibu.h"

namespace {

QString ToQ(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QColor ToColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The requested face first; where it is missing (Tahoma and the MS fonts outside Windows)
// a Japanese face, so that the labels never turn into empty boxes.
QFont MakeFont(const FontSpec &spec) {
    QFont font;
    QStringList families{ToQ(spec.family)};
    if (spec.family == kSmallFont.family) {
        families << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic");
    } else {
        families << QStringLiteral("IPAPGothic") << QStringLiteral("IPAGothic");
    }
    font.setFamilies(families);
    font.setPixelSize(spec.pixelHeight);
    return font;
}

void FillBackground(QWidget *w, Rgb colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToColour(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A small picture of a cumulative dimension: a start circle, a dimension line and ticks.
QIcon MakeIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(ToColour(kFormColour));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(6, 20, 29, 20);
    for (int x : {6, 17, 29}) p.drawLine(x, 9, x, 28);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawEllipse(QPointF(6, 20), 3.5, 3.5);
    return QIcon(pixmap);
}

// Sends the run's progress to LabelM, painted at once, and its message to a message box.
class DialogSink final : public RunSink {
public:
    DialogSink(QLabel *label, std::function<void(std::u16string_view)> message)
        : label_(label), message_(std::move(message)) {}
    void Progress(std::u16string_view text) override {
        label_->setText(ToQ(text));
        label_->repaint();
    }
    void Message(std::u16string_view text) override { message_(text); }

private:
    QLabel *label_;
    std::function<void(std::u16string_view)> message_;
};

}  // namespace

TForm1::TForm1(ToolPaths paths, std::u16string firstArg, QWidget *parent)
    : QDialog(parent), paths_(std::move(paths)), firstArg_(std::move(firstArg)) {
    setWindowTitle(ToQ(kFormCaption));
    setWindowIcon(MakeIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(MakeFont(kNormalFont));
    FillBackground(this, kFormColour);
    BuildControls();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
    for (const ControlSpec &spec : DialogControls()) {
        QWidget *parent = spec.parent.empty() ? this : Control(spec.parent);
        const QRect rect(spec.rect.x, spec.rect.y, spec.rect.w, spec.rect.h);
        QWidget *widget = nullptr;
        switch (spec.kind) {
            case ControlKind::Panel: {
                widget = new QWidget(parent);
                FillBackground(widget, kFormColour);
                break;
            }
            case ControlKind::Label: {
                auto *label = new QLabel(ToQ(spec.caption), parent);
                label->setTextFormat(Qt::PlainText);
                if (spec.centred) label->setAlignment(Qt::AlignCenter);
                widget = label;
                break;
            }
            case ControlKind::ComboBox: {
                auto *combo = new QComboBox(parent);
                combo->setEditable(false);
                for (std::u16string_view item : spec.items) combo->addItem(ToQ(item));
                combo->setCurrentIndex(spec.itemIndex);
                widget = combo;
                break;
            }
            case ControlKind::Edit: {
                auto *edit = new QLineEdit(ToQ(spec.text), parent);
                const int limit = spec.maxLength;
                edit->setMaxLength(limit);
                // The limit holds for typing only: a longer text put in by WriteState stays
                // whole, and the limit comes down again as the text gets shorter.
                connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString &t) {
                    const int wanted = std::max(limit, static_cast<int>(t.size()));
                    if (wanted < edit->maxLength()) edit->setMaxLength(wanted);
                });
                widget = edit;
                break;
            }
            case ControlKind::CheckBox: {
                widget = new QCheckBox(ToQ(spec.caption), parent);
                break;
            }
            case ControlKind::RadioGroup: {
                auto *group = new QGroupBox(ToQ(spec.caption), parent);
                const int textHeight = QFontMetrics(font()).height();
                for (int i = 0; i < static_cast<int>(spec.items.size()); ++i) {
                    auto *button = new QRadioButton(ToQ(spec.items[i]), group);
                    const PixelRect r = RadioItemRect(spec, i, textHeight);
                    button->setGeometry(r.x, r.y, r.w, r.h);
                    button->setChecked(i == spec.itemIndex);
                }
                widget = group;
                break;
            }
            case ControlKind::GroupBox: {
                widget = new QGroupBox(ToQ(spec.caption), parent);
                break;
            }
            case ControlKind::Memo: {
                auto *memo = new QPlainTextEdit(parent);
                QStringList lines;
                for (std::u16string_view line : spec.items) lines << ToQ(line);
                memo->setPlainText(lines.join(QLatin1Char('\n')));
                memo->setReadOnly(true);
                memo->setLineWrapMode(QPlainTextEdit::NoWrap);
                memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                memo->setTabChangesFocus(true);
                QPalette pal = memo->palette();
                pal.setColor(QPalette::Base, ToColour(kMemoColour));
                memo->setPalette(pal);
                widget = memo;
                break;
            }
            case ControlKind::Button: {
                auto *button = new QPushButton(ToQ(spec.caption), parent);
                if (spec.role == ButtonRole::Default) button->setDefault(true);
                widget = button;
                break;
            }
        }
        widget->setObjectName(ToQ(spec.name));
        if (spec.kind == ControlKind::Label && spec.rect.w == 0) {
            widget->move(rect.topLeft());
            widget->adjustSize();
        } else {
            widget->setGeometry(rect);
        }
        if (spec.font == FontKind::Small) widget->setFont(MakeFont(kSmallFont));
        if (spec.kind == ControlKind::ComboBox || spec.kind == ControlKind::Edit) {
            widget->setAttribute(Qt::WA_InputMethodEnabled, spec.inputMethod);
        }
        // Only the controls of the tab order take the focus by Tab; the memo by click only.
        if (spec.tabIndex < 0 && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        controls_.emplace(std::u16string(spec.name), widget);
    }

    ComboBox1 = findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    ComboBox2 = findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    ComboBox3 = findChild<QComboBox *>(QStringLiteral("ComboBox3"));
    ComboBox4 = findChild<QComboBox *>(QStringLiteral("ComboBox4"));
    ComboBox5 = findChild<QComboBox *>(QStringLiteral("ComboBox5"));
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
    for (int i = 0; i < 9; ++i) {
        *edits[i] = findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i + 1));
    }
    RadioGroup1 = findChild<QGroupBox *>(QStringLiteral("RadioGroup1"));
    RadioGroup2 = findChild<QGroupBox *>(QStringLiteral("RadioGroup2"));
    RadioGroup3 = findChild<QGroupBox *>(QStringLiteral("RadioGroup3"));
    QCheckBox **boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5,
                           &CheckBox6, &CheckBox7, &CheckBox8, &CheckBox9};
    for (int i = 0; i < 9; ++i) {
        *boxes[i] = findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i + 1));
    }
    LabelM = findChild<QLabel *>(QStringLiteral("LabelM"));
    Button1 = findChild<QPushButton *>(QStringLiteral("Button1"));
    Button2 = findChild<QPushButton *>(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // A radio group is one stop of the tab order: Qt moves between its buttons by arrow
    // keys and enters the group at its checked button.
    QWidget *previous = nullptr;
    for (const ControlSpec *spec : TabOrder()) {
        QWidget *widget = Control(spec->name);
        QList<QWidget *> stops{widget};
        if (spec->kind == ControlKind::RadioGroup) {
            stops.clear();
            for (QRadioButton *b : widget->findChildren<QRadioButton *>()) stops << b;
        }
        for (QWidget *stop : stops) {
            if (previous != nullptr) setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

QWidget *TForm1::Control(std::u16string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

int TForm1::RadioIndex(const QGroupBox *group) {
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) return i;
    }
    return kNoItem;
}

void TForm1::SetRadioIndex(QGroupBox *group, int index) {
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
    if (buttons.isEmpty()) return;
    buttons[std::clamp(index, 0, static_cast<int>(buttons.size()) - 1)]->setChecked(true);
}

DialogState TForm1::ReadState() const {
    DialogState s;
    s.Fmx = Fmx;
    s.Fmy = Fmy;
    s.ComboBox1 = ComboBox1->currentIndex();
    s.ComboBox2 = ComboBox2->currentIndex();
    s.ComboBox3 = ComboBox3->currentIndex();
    s.ComboBox4 = ComboBox4->currentIndex();
    s.ComboBox5 = ComboBox5->currentIndex();
    s.Edit1 = Edit1->text().toStdU16String();
    s.Edit2 = Edit2->text().toStdU16String();
    s.Edit3 = Edit3->text().toStdU16String();
    s.Edit4 = Edit4->text().toStdU16String();
    s.Edit5 = Edit5->text().toStdU16String();
    s.Edit6 = Edit6->text().toStdU16String();
    s.Edit7 = Edit7->text().toStdU16String();
    s.Edit8 = Edit8->text().toStdU16String();
    s.Edit9 = Edit9->text().toStdU16String();
    s.RadioGroup1 = RadioIndex(RadioGroup1);
    s.RadioGroup2 = RadioIndex(RadioGroup2);
    s.RadioGroup3 = RadioIndex(RadioGroup3);
    s.CheckBox1 = CheckBox1->isChecked();
    s.CheckBox2 = CheckBox2->isChecked();
    s.CheckBox3 = CheckBox3->isChecked();
    s.CheckBox4 = CheckBox4->isChecked();
    s.CheckBox5 = CheckBox5->isChecked();
    s.CheckBox6 = CheckBox6->isChecked();
    s.CheckBox7 = CheckBox7->isChecked();
    s.CheckBox8 = CheckBox8->isChecked();
    s.CheckBox9 = CheckBox9->isChecked();
    return s;
}

void TForm1::WriteState(const DialogState &s) {
    Fmx = s.Fmx;
    Fmy = s.Fmy;
    // An index outside a list chooses nothing, so that OK asks for it.
    auto setIndex = [](QComboBox *combo, int index) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    };
    setIndex(ComboBox1, s.ComboBox1);
    setIndex(ComboBox2, s.ComboBox2);
    setIndex(ComboBox3, s.ComboBox3);
    setIndex(ComboBox4, s.ComboBox4);
    setIndex(ComboBox5, s.ComboBox5);
    // The limit is raised to the text's length first, since QLineEdit would cut it.
    auto setText = [](QLineEdit *edit, const std::u16string &text) {
        const QString t = QString::fromStdU16String(text);
        edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(t.size())));
        edit->setText(t);
    };
    setText(Edit1, s.Edit1);
    setText(Edit2, s.Edit2);
    setText(Edit3, s.Edit3);
    setText(Edit4, s.Edit4);
    setText(Edit5, s.Edit5);
    setText(Edit6, s.Edit6);
    setText(Edit7, s.Edit7);
    setText(Edit8, s.Edit8);
    setText(Edit9, s.Edit9);
    SetRadioIndex(RadioGroup1, s.RadioGroup1);
    SetRadioIndex(RadioGroup2, s.RadioGroup2);
    SetRadioIndex(RadioGroup3, s.RadioGroup3);
    CheckBox1->setChecked(s.CheckBox1);
    CheckBox2->setChecked(s.CheckBox2);
    CheckBox3->setChecked(s.CheckBox3);
    CheckBox4->setChecked(s.CheckBox4);
    CheckBox5->setChecked(s.CheckBox5);
    CheckBox6->setChecked(s.CheckBox6);
    CheckBox7->setChecked(s.CheckBox7);
    CheckBox8->setChecked(s.CheckBox8);
    CheckBox9->setChecked(s.CheckBox9);
}

void TForm1::showEvent(QShowEvent *event) {
    // A spontaneous show is the window system's (restoring from the task bar), not ours.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TForm1::FormShow() {
    ExeFolder = paths_.folder;
    DatFile = paths_.datFile;
    LabelM->clear();
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(ExeFolder + u"JWC_TEMP.TXT");  // a missing file leaves the defaults
    JG->S_Init();
    ComboBox3->clear();
    for (const std::u16string &item : TextStyleItems(*JG)) {
        ComboBox3->addItem(QString::fromStdU16String(item));
    }
    ComboBox3->setCurrentIndex(-1);
    OpenDatFile();
    move(Fmx, Fmy);  // as stored, even off the screen
}

void TForm1::OpenDatFile() {
    DialogState state = ReadState();
    ::OpenDatFile(DatFile, state);
    WriteState(state);
}

void TForm1::SaveDatFile() {
    DialogState state = ReadState();
    state.Fmx = Fmx;
    state.Fmy = Fmy;
    ::SaveDatFile(DatFile, state);
}

QWidget *TForm1::FocusTarget(std::u16string_view name) const {
    QWidget *widget = Control(name);
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        const int index = RadioIndex(group);
        if (index >= 0) return buttons[index];
        if (!buttons.isEmpty()) return buttons.front();
    }
    return widget;
}

void TForm1::ShowMessage(std::u16string_view text) {
    QMessageBox box(QMessageBox::NoIcon, ToQ(kFormCaption), ToQ(text), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setFont(font());
    box.exec();
}

void TForm1::Button1Click() {
    if (const std::optional<CheckFailure> failure = CheckOk(ReadState())) {
        ShowMessage(failure->message);
        if (QWidget *target = FocusTarget(failure->control)) target->setFocus();
        return;
    }
    OKflag = true;
    done(Accepted);
}

void TForm1::Button2Click() {
    OKflag = false;
    done(Rejected);
}

// Enter reaches OK through the default button; a direct accept() must pass the checks too.
void TForm1::accept() {
    Button1Click();
}

// Esc and the window's close box act as Cancel.
void TForm1::reject() {
    Button2Click();
}

// Every way of closing ends here, so the close handling runs exactly once per close.
void TForm1::done(int result) {
    if (closing_) return;  // a close asked for while the run is still showing its message
    closing_ = true;
    FormClose();
    closing_ = false;
    QDialog::done(result);
}

void TForm1::FormClose() {
    if (OKflag && JG) {
        RunGaibuProc();
        Fmx = x();
        Fmy = y();
        SaveDatFile();
    }
    JG.reset();
}

void TForm1::RunGaibuProc() {
    DialogSink sink(LabelM, [this](std::u16string_view text) { ShowMessage(text); });
    pnt = PointList{};
    ::RunGaibuProc(*JG, ReadState(), firstArg_, ExeFolder + u"JWC_TEMP.TXT", pnt, sink);
}
