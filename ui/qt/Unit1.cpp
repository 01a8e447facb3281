// The settings dialog: builds its controls from the control rows and answers the flow's
// calls with Qt widgets; the window's events go to the flow.
#include "ui/qt/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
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
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ui/ControlTable.h"
#include "ui/WindowPlacement.h"
#include "ui/qt/PreviewWindowQt.h"

namespace {

QString ToQ(std::u16string_view s) {
    // The length is passed on, so the view needs no terminating null.
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

PixelRect ToPixelRect(const QRect &r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QMessageBox::Icon BoxIcon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Plain:
            break;
    }
    // MessageKind::Plain, the only case that breaks out of the switch, gets no icon.
    return QMessageBox::NoIcon;
}

QColor ToColour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The requested face first; where it is missing (Tahoma and the MS fonts outside Windows)
// a Japanese face, so that the labels never turn into empty boxes.
QFont MakeFont(const FontSpec &spec) {
    QFont font;
    QStringList families{ToQ(spec.family)};
    // kSmallFont's family falls back to the monospaced Japanese faces; every other family falls
    // back to the proportional IPA face first.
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
    // The ground is the form's colour, so the icon blends with the dialog.
    pixmap.fill(ToColour(kFormColour));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(6, 20, 29, 20);
    // Three ticks cross the dimension line at y = 20: one at its start, one in the middle and one
    // at its end.
    for (int x : {6, 17, 29}) p.drawLine(x, 9, x, 28);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawEllipse(QPointF(6, 20), 3.5, 3.5);
    return QIcon(pixmap);
}

}  // namespace

TForm1::TForm1(ToolPaths paths, std::u16string firstArg, Language language, TextFileSaver save,
               QWidget *parent)
    : QDialog(parent),
      exchangePath_(paths.ExchangeFile()),
      flow_(std::move(paths), std::move(firstArg), std::move(save), FastRunSteps(), EscapeKeyDown,
            language),
      events_(flow_, [this]() -> PreviewWindowBase & {
          // The window's parent is the dialog, so Qt deletes it when the dialog is deleted.
          return *new PreviewWindowQt(exchangePath_, this);
      }) {
    setWindowTitle(ToQ(kFormCaption));
    setWindowIcon(MakeIcon());
    // Only title, system menu, minimize and close are asked for, with setFixedSize below keeping
    // the size fixed.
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
        // A child's row must come after its parent's row in DialogControls, since Control finds
        // only the widgets already built.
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
                widget = combo;
                break;
            }
            case ControlKind::Edit: {
                auto *edit = new QLineEdit(parent);
                const int limit = spec.maxLength;
                edit->setMaxLength(limit);
                // The limit holds for typing only: a longer text put in by WriteState stays
                // whole, and the limit comes down again as the text gets shorter.
                connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString &t) {
                    // The limit can only go down, and never below the spec's. Take limit 10.
                    // WriteState puts in 15 characters, so SetText raises the limit to 15.
                    // Deleting to 12 characters lowers it to 12, and deleting to 8 brings it back
                    // to 10.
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
                // Radio rows are laid out by the height of the dialog font's text, through
                // RadioItemRect.
                const int textHeight = QFontMetrics(font()).height();
                for (int i = 0; i < static_cast<int>(spec.items.size()); ++i) {
                    auto *button = new QRadioButton(ToQ(spec.items[i]), group);
                    const PixelRect r = RadioItemRect(spec, i, textHeight);
                    button->setGeometry(r.x, r.y, r.w, r.h);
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
        // The object name lets findChild find Button1, Button2 and LabelM after the build.
        widget->setObjectName(ToQ(spec.name));
        // A label of width 0 takes the size of its caption at its given corner.
        if (spec.kind == ControlKind::Label && spec.rect.w == 0) {
            widget->move(rect.topLeft());
            widget->adjustSize();
        } else {
            widget->setGeometry(rect);
        }
        if (spec.font == FontKind::Small) widget->setFont(MakeFont(kSmallFont));
        if (spec.kind == ControlKind::ComboBox || spec.kind == ControlKind::Edit) {
            // The input method is switched on or off for each field by its spec.
            widget->setAttribute(Qt::WA_InputMethodEnabled, spec.inputMethod);
        }
        // Only the controls of the tab order take the focus by Tab; the memo by click only.
        if (spec.tabIndex < 0 && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // controls_ maps each spec's name to its widget for Control and the flow's calls.
        controls_.emplace(std::u16string(spec.name), widget);
    }

    // LabelM is kept for Progress, which writes into it directly.
    LabelM = findChild<QLabel *>(QStringLiteral("LabelM"));
    connect(findChild<QPushButton *>(QStringLiteral("Button1")), &QPushButton::clicked, this,
            [this] { events_.Button1Click(*this); });
    connect(findChild<QPushButton *>(QStringLiteral("Button2")), &QPushButton::clicked, this,
            [this] { events_.Button2Click(*this); });
    // The preview's button, and every value's change for the preview to follow.
    for (const ControlSpec &spec : DialogControls()) {
        QWidget *widget = Control(spec.name);
        if (spec.role == ButtonRole::Preview)
            connect(static_cast<QPushButton *>(widget), &QPushButton::clicked, this,
                    [this] { events_.Button3Click(*this); });
        const auto changed = [this] { events_.ValueChanged(*this); };
        // Only rows that hold a value report changes; other combos, edits and boxes stay
        // unconnected.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && spec.HoldsValue())
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
        if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && spec.HoldsValue())
            connect(edit, &QLineEdit::textChanged, this, changed);
        if (auto *box = qobject_cast<QCheckBox *>(widget); box && spec.HoldsValue())
            connect(box, &QCheckBox::toggled, this, changed);
        if (spec.kind == ControlKind::RadioGroup)
            for (QRadioButton *b : widget->findChildren<QRadioButton *>())
                connect(b, &QRadioButton::toggled, this, [changed](bool on) {
                    if (on) changed();
                });
    }

    // A radio group is one stop of the tab order: Qt moves between its buttons by arrow
    // keys and enters the group at its checked button.
    QWidget *previous = nullptr;
    // setTabOrder chains each stop after the one before, in TabOrder's order. A radio group adds
    // all of its buttons.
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

    // This runs after the signals are connected, so each value it changes also reaches
    // events_.ValueChanged.
    WriteState(*this, DialogState{});  // the defaults
}

QWidget *TForm1::Control(std::u16string_view name) const {
    const auto it = controls_.find(name);
    // An unknown name gives nullptr.
    return it == controls_.end() ? nullptr : it->second;
}

int TForm1::RadioIndex(const QGroupBox *group) {
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) return i;
    }
    // The index counts the buttons in findChildren order; kNoItem means none is checked.
    return kNoItem;
}

void TForm1::SetRadioIndex(QGroupBox *group, int index) {
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
    if (buttons.isEmpty()) return;
    // An index out of range selects the nearest end: −1 checks the first button and 9 in a group
    // of three checks the last. An empty group is left alone.
    buttons[std::clamp(index, 0, static_cast<int>(buttons.size()) - 1)]->setChecked(true);
}

int TForm1::Index(const ControlSpec &control) const {
    QWidget *w = Control(control.name);
    if (auto *combo = qobject_cast<QComboBox *>(w)) return combo->currentIndex();
    // Any control that is not a combo is taken as a radio group.
    return RadioIndex(static_cast<QGroupBox *>(w));
}

void TForm1::SetIndex(const ControlSpec &control, int index) {
    QWidget *w = Control(control.name);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(index);
    } else {
        SetRadioIndex(static_cast<QGroupBox *>(w), index);
    }
}

std::u16string TForm1::Text(const ControlSpec &control) const {
    return static_cast<QLineEdit *>(Control(control.name))->text().toStdU16String();
}

void TForm1::SetText(const ControlSpec &control, const std::u16string &text) {
    // The limit is raised to the text's length first, since QLineEdit would cut it.
    auto *edit = static_cast<QLineEdit *>(Control(control.name));
    const QString t = QString::fromStdU16String(text);
    // The limit only grows here. Writing 15 characters into a field limited to 10 raises the limit
    // to 15; writing 5 leaves it at 10.
    edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(t.size())));
    edit->setText(t);
}

bool TForm1::Checked(const ControlSpec &control) const {
    return static_cast<QCheckBox *>(Control(control.name))->isChecked();
}

void TForm1::SetChecked(const ControlSpec &control, bool on) {
    static_cast<QCheckBox *>(Control(control.name))->setChecked(on);
}

WindowPosition TForm1::Position() const {
    // For a top-level window x() and y() are the frame's corner, the same point Move takes back.
    return {x(), y()};
}

void TForm1::FillList(const ControlSpec &control, std::span<const std::u16string> items) {
    auto *list = static_cast<QComboBox *>(Control(control.name));
    list->clear();
    for (const std::u16string &item : items) list->addItem(QString::fromStdU16String(item));
}

void TForm1::Focus(const ControlSpec &control) {
    if (QWidget *target = FocusTarget(control.name)) target->setFocus();
}

void TForm1::Progress(std::u16string_view text) {
    LabelM->setText(ToQ(text));
    // repaint paints at once rather than when the event loop next runs.
    LabelM->repaint();
}

void TForm1::showEvent(QShowEvent *event) {
    // A spontaneous show is the window system's (restoring from the task bar), not ours.
    if (!event->spontaneous()) {
        // showing_ stays true while FormShow runs, so a Close called from it defers QDialog::done.
        showing_ = true;
        events_.FormShow(*this);
        showing_ = false;
    }
    QDialog::showEvent(event);
}

// The stored place, unless the window would not be seen whole there: then the least move
// onto the nearest screen's free area.
void TForm1::Move(WindowPosition position) {
    std::vector<MonitorArea> monitors;
    // Each screen gives its whole area and the part left to windows.
    for (const QScreen *screen : QGuiApplication::screens()) {
        monitors.push_back(
            {ToPixelRect(screen->geometry()), ToPixelRect(screen->availableGeometry())});
    }
    // The frame size is used, not at least the client size, so the title bar counts in the fit.
    const QSize frame = frameGeometry().size().expandedTo(size());
    const PixelRect placed =
        PlaceOnNearestMonitor({position.x, position.y, frame.width(), frame.height()}, monitors);
    move(placed.x, placed.y);
}

QWidget *TForm1::FocusTarget(std::u16string_view name) const {
    QWidget *widget = Control(name);
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        const int index = RadioIndex(group);
        // The focus goes to the checked button, else to the first button, else to the control
        // itself.
        if (index >= 0) return buttons[index];
        if (!buttons.isEmpty()) return buttons.front();
    }
    return widget;
}

void TForm1::Message(MessageKind kind, std::u16string_view text) {
    QMessageBox box(BoxIcon(kind), ToQ(kFormCaption), ToQ(text), QMessageBox::Ok, this);
    // PlainText stops the text from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setFont(font());
    box.exec();
}

// Enter reaches OK through the default button; a direct accept() must pass the checks too.
void TForm1::accept() {
    events_.Button1Click(*this);
}

// Esc and the window's close box act as Cancel.
void TForm1::reject() {
    events_.Button2Click(*this);
}

// A close from outside the flow is a Cancel; one asked for while the run is still showing
// its message waits for the run.
void TForm1::done(int result) {
    // While the run goes on, done does nothing.
    if (flow_.IsRunning()) return;
    if (flow_.IsOpen()) {
        // With the dialog still open, the flow's Cancel decides; its end comes back through Close,
        // which calls QDialog::done directly.
        flow_.Cancel(*this);
        return;
    }
    QDialog::done(result);
}

void TForm1::Close() {
    events_.DialogClosing();
    const OutcomeKind kind = flow_.Result().kind;
    // Cancelled and NoExchangeFile outcomes end with Rejected; every other outcome ends with
    // Accepted.
    const int result =
        kind == OutcomeKind::Cancelled || kind == OutcomeKind::NoExchangeFile ? Rejected : Accepted;
    if (showing_) {
        // Ended by the show: once the show under way has finished.
        QMetaObject::invokeMethod(
            this, [this, result] { QDialog::done(result); }, Qt::QueuedConnection);
    } else {
        QDialog::done(result);
    }
}
