// The settings dialog offscreen: its controls and defaults, geometry, tab order, the OK
// checks with their messages and focus, and what each way of closing does to the files.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ui/ControlTable.h"
#include "engine/DialogState.h"
#include "engine/DimRun.h"
#include "exchange/JwwGaibu.h"
#include "engine/DimTestUtil.h"
#include "support/DesignedDialogLayout.h"
#include "support/TestUtil.h"
#include "ui/qt/Unit1.h"

namespace {

// This gives a QString's UTF-8 bytes, so object names and texts can be compared with std::string
// and printed in failure messages.
std::string Q8(const QString &s) {
    return s.toStdString();
}
// The string is built from the view's length, so the view need not be terminated.
QString Q(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The host's file of the typical run: axis angle 0, scale 100, indicated point 1 at
// (0, 1000) and three vertical lines at x = 0, 2500 and 4000.
const char kTypicalExchange[] =
    "hk 0\r\n"
    "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
    "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\n"
    "hp1 0 1000\r\n"
    "0 0 0 500\r\n2500 0 2500 500\r\n4000 0 4000 500\r\n";

// A host's file with nothing selected: the data store keeps its defaults.
const char kEmptyExchange[] = "hq\r\n";

// The settings file after a first OK with the defaults, text style item 0, window (50, 50).
std::vector<std::string> DefaultDatLines() {
    // There are 28 lines in file order. The tests below use index 0 and 1 as the window position,
    // 4 as ComboBox3's index, 8 as Edit2's text, 10 as Edit4, 11 as Edit5, 13 as Edit7, 17 as
    // RadioGroup2 and 18 as CheckBox1's flag.
    return {"50", "50", "0", "0", "0", "3", "2", "1", "",  "",  "0.5", "2", "2", "3",
            "15", "3",  "0", "0", "0", "0", "0", "0", "0", "0", "0",   "0", "0", "0"};
}

// The result is a UTF-8 byte order mark followed by every line ended by CR LF, the last one
// included. Tests compare the written settings file with this byte for byte.
std::string DatBytes(const std::vector<std::string> &lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) bytes += line + "\r\n";
    return bytes;
}

// Answers every modal message box while it lives: records its caption, text and number of
// buttons, then presses OK.
class MessageBoxAnswerer {
public:
    // The timer polls every 10 ms. It also fires inside the nested event loop a modal box runs, so
    // a click that opens a box returns only after the box has been answered. Create the answerer
    // before the action that shows the box, and keep it alive across that action.
    MessageBoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Answer(); });
        timer_.start();
    }
    struct Seen {
        QString caption, text;
        qsizetype buttons = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // This holds the boxes in the order they were answered. Tests check its size to tell how many
    // boxes appeared.
    std::vector<Seen> seen;

private:
    void Answer() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Ticks with no modal widget, or with one that is not a message box, do nothing.
        if (box == nullptr) return;
        seen.push_back({box->windowTitle(), box->text(), box->buttons().size(), box->icon()});
        // Clicking OK closes the box, so a later tick does not record the same box again.
        box->button(QMessageBox::Ok)->click();
    }
    QTimer timer_;
};

// Each test gets its own temporary folder for the host's file and the settings file. Tests that
// loop reset form between cases, so every case builds a new dialog that reads the files afresh.
class DialogTest : public testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<TForm1> form;

    std::string ExchangePath() const { return dir.File("JWC_TEMP.TXT"); }
    std::string DatPath() const { return dir.File("cumdim.dat"); }

    // Writes the files that exist before the start, then shows the dialog.
    void Open(const char *exchange, const std::vector<std::string> *dat,
              std::u16string firstArg = u"") {
        // A null pointer leaves that file absent at the start. This is how the tests check
        // behaviour with no settings file or no host file.
        if (exchange != nullptr) {
            ASSERT_TRUE(WriteBytes(ExchangePath(), exchange));
        }
        if (dat != nullptr) {
            ASSERT_TRUE(WriteBytes(DatPath(), DatBytes(*dat)));
        }
        // The tool's folder is given with a trailing slash, followed by the settings file's full
        // path.
        ToolPaths paths{U16(dir.Path() + "/"), U16(DatPath())};
        form = std::make_unique<TForm1>(paths, std::move(firstArg));
        form->show();
        // An ASSERT in this helper ends only Open, not the calling test. A failure here still
        // marks the test failed while the caller goes on.
        ASSERT_EQ(Get<QComboBox>(u"ComboBox3")->count(), kTextStyleItemCount);
    }

    template <class W>
    W *Get(std::u16string_view name) {
        // The search covers all descendants. The EXPECT reports a missing control by name instead
        // of failing silently.
        auto *w = form->findChild<W *>(Q(name));
        EXPECT_NE(w, nullptr) << U8(name);
        return w;
    }

    // The name of the control that has the dialog's focus; a radio button stands for its group.
    std::string FocusName() const {
        // This is the form's focus child, so the name can be read even when the window is not
        // active.
        QWidget *w = form->focusWidget();
        if (w == nullptr) return "";
        // A radio button is reported as its group box's name, the unit that tab order and the OK
        // checks refer to.
        if (qobject_cast<QRadioButton *>(w) != nullptr) w = w->parentWidget();
        return Q8(w->objectName());
    }

    // An auto-exclusive button that is checked cannot be unchecked. Each button is therefore made
    // non-exclusive, unchecked and made exclusive again, which leaves the group with no choice for
    // the OK check to refuse.
    static void Uncheck(QGroupBox *group) {
        for (QRadioButton *b : group->findChildren<QRadioButton *>()) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
};

TEST_F(DialogTest, ShowsEveryControlWithItsDefault) {
    // With an empty host file, the text style list holds the data store's defaults.
    Open(kEmptyExchange, nullptr);
    struct ComboCase {
        std::u16string_view name;
        std::vector<std::u16string_view> items;
        int index;
    };
    const ComboCase combos[] = {
        {u"ComboBox1", {u"円（○）", u"点ﾏｰｶ○", u"点（・）", u"点ﾏｰｶ●"}, 0},
        {u"ComboBox2",
         {u"線矢印", u"△", u"□", u"Ｏ", u"○", u"■", u"▲", u"●", u"～", u"＞", u"／", u"△"},
         0},
        {u"ComboBox4",
         {u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001", u"0.000001", u"0.0000001",
          u"0.00000001"},
         3},
        {u"ComboBox5", {u"切り捨て", u"切り上げ", u"四捨五入"}, 2},
    };
    for (const ComboCase &c : combos) {
        SCOPED_TRACE(U8(c.name));
        QComboBox *combo = Get<QComboBox>(c.name);
        ASSERT_EQ(combo->count(), static_cast<int>(c.items.size()));
        // Every item is compared in order, so a missing, extra or reordered entry fails.
        for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), Q(c.items[i]));
        EXPECT_EQ(combo->currentIndex(), c.index);
        EXPECT_FALSE(combo->isEditable());
        // The combos take no input method, so typed characters cannot be composed into them.
        EXPECT_FALSE(combo->testAttribute(Qt::WA_InputMethodEnabled));
    }

    // No exchange file: the text styles of an empty data store, none of them chosen.
    QComboBox *styles = Get<QComboBox>(u"ComboBox3");
    // There are 11 entries, and with no settings file none is chosen (-1).
    ASSERT_EQ(styles->count(), 11);
    EXPECT_EQ(styles->itemText(0), Q(u"現在の文字種(No1)"));
    EXPECT_EQ(styles->itemText(1), Q(u"No1: W3 H3 D0"));
    EXPECT_EQ(styles->currentIndex(), -1);

    struct EditCase {
        std::u16string_view name, text;
        int maxLength;
        bool inputMethod;
    };
    // Only Edit2 and Edit3 accept an input method, and each field has its own length limit.
    const EditCase edits[] = {
        {u"Edit1", u"1", 16, false},   {u"Edit2", u"", 32, true},   {u"Edit3", u"", 32, true},
        {u"Edit4", u"0.5", 16, false}, {u"Edit5", u"2", 16, false}, {u"Edit6", u"2", 16, false},
        {u"Edit7", u"3", 8, false},    {u"Edit8", u"15", 8, false}, {u"Edit9", u"3", 16, false},
    };
    for (const EditCase &c : edits) {
        SCOPED_TRACE(U8(c.name));
        QLineEdit *edit = Get<QLineEdit>(c.name);
        EXPECT_EQ(edit->text(), Q(c.text));
        EXPECT_EQ(edit->maxLength(), c.maxLength);
        EXPECT_EQ(edit->testAttribute(Qt::WA_InputMethodEnabled), c.inputMethod);
    }

    struct RadioCase {
        std::u16string_view name, title;
        std::vector<std::u16string_view> items;
    };
    const RadioCase radios[] = {
        {u"RadioGroup1", u"小数点以下の０表示", {u"無", u"有"}},
        {u"RadioGroup2", u"寸法値の単位", {u"mm", u"ｍ"}},
        {u"RadioGroup3", u"寸法値の位置", {u"寸法補助線", u"寸法線の上側"}},
    };
    for (const RadioCase &c : radios) {
        SCOPED_TRACE(U8(c.name));
        QGroupBox *group = Get<QGroupBox>(c.name);
        EXPECT_EQ(group->title(), Q(c.title));
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.items.size()));
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->text(), Q(c.items[i]));
            // By default, only the first button of each group is checked.
            EXPECT_EQ(buttons[i]->isChecked(), i == 0);
        }
    }
    // Two columns side by side, one column stacked.
    const auto buttons1 = Get<QGroupBox>(u"RadioGroup1")->findChildren<QRadioButton *>();
    EXPECT_EQ(buttons1[0]->y(), buttons1[1]->y());
    EXPECT_LT(buttons1[0]->x(), buttons1[1]->x());
    const auto buttons3 = Get<QGroupBox>(u"RadioGroup3")->findChildren<QRadioButton *>();
    EXPECT_EQ(buttons3[0]->x(), buttons3[1]->x());
    EXPECT_LT(buttons3[0]->y(), buttons3[1]->y());

    const std::pair<std::u16string_view, std::u16string_view> checks[] = {
        {u"CheckBox1", u"３桁毎カンマ付加"},     {u"CheckBox2", u"単位の付加"},
        {u"CheckBox3", u"寸法値を全角化"},       {u"CheckBox4", u"寸法図形化"},
        {u"CheckBox5", u"高さ点側の線分の端点"}, {u"CheckBox6", u"高さ点反対側の線分の端点"},
        {u"CheckBox7", u"点・点マーカの配置点"}, {u"CheckBox8", u"円弧の中心点"},
        {u"CheckBox9", u"円弧の端点"},
    };
    for (const auto &[name, caption] : checks) {
        SCOPED_TRACE(U8(name));
        QCheckBox *box = Get<QCheckBox>(name);
        EXPECT_EQ(box->text(), Q(caption));
        EXPECT_FALSE(box->isChecked());
        // Names are compared as strings. CheckBox5 to CheckBox9 sort at or after CheckBox5 and
        // CheckBox1 to CheckBox4 before it, which holds for the single-digit names here.
        const bool inGroup = name >= u"CheckBox5";
        EXPECT_EQ(box->parentWidget()->objectName(), inGroup ? "GroupBox1" : "Panel1");
    }
    EXPECT_EQ(Get<QGroupBox>(u"GroupBox1")->title(), Q(u"範囲選択時の取得する点"));

    const std::pair<std::u16string_view, std::u16string_view> labels[] = {
        {u"Label6", u"起点"},
        {u"Label7", u"終点"},
        {u"Label15", u"（線矢印）"},
        {u"Label17", u"長さ"},
        {u"Label18", u"図寸mm"},
        {u"Label16", u"角度"},
        {u"Label19", u"°"},
        {u"Label1", u"端点倍率"},
        {u"Label2", u"寸法値の文字種"},
        {u"Label20", u"（点マーカ\u3000線矢印を除く）"},
        {u"Label11", u"接頭文字"},
        {u"Label12", u"接尾文字"},
        {u"Label13", u"寸法値の精度"},
        {u"Label21", u"寸法値の丸め"},
        {u"Label3", u"寸法値と水平線との距離"},
        {u"Label4", u"図寸mm"},
        {u"Label5", u"計測点と寸法補助線の距離"},
        {u"Label8", u"図寸mm"},
        {u"Label9", u"寸法補助線のはみ出し距離"},
        {u"Label10", u"図寸mm"},
        {u"Label14", u"起点の直径（点(・)を除く）"},
        {u"Label22", u"図寸mm"},
        {u"LabelM", u""},
    };
    for (const auto &[name, caption] : labels) {
        SCOPED_TRACE(U8(name));
        EXPECT_EQ(Get<QLabel>(name)->text(), Q(caption));
    }
    // LabelM starts empty and centred. After a successful OK it holds text, as checked further
    // down.
    EXPECT_EQ(Get<QLabel>(u"LabelM")->alignment(), Qt::AlignCenter);

    EXPECT_EQ(Get<QPushButton>(u"Button1")->text(), Q(u"ＯＫ (&Y)"));
    EXPECT_TRUE(Get<QPushButton>(u"Button1")->isDefault());
    EXPECT_EQ(Get<QPushButton>(u"Button2")->text(), Q(u"キャンセル (&N)"));
    // The & markers in the captions give the access keys Alt+Y and Alt+N.
    EXPECT_EQ(Get<QPushButton>(u"Button1")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Y));
    EXPECT_EQ(Get<QPushButton>(u"Button2")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));

    QPlainTextEdit *memo = Get<QPlainTextEdit>(u"Memo1");
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // The memo text splits into 16 lines on '\n'. The lines checked are spot samples of its
    // content.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], Q(u"◇累進寸法線の設定は"));
    EXPECT_EQ(lines[6], Q(u"\u3000"));
    EXPECT_EQ(lines[12], Q(u"\u3000Jw_cadのインストール・"));
    EXPECT_EQ(lines[15], Q(u"\u3000場合があります。"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(DialogTest, HasFixedPixelGeometryTitleAndColours) {
    Open(kEmptyExchange, nullptr);
    EXPECT_EQ(form->windowTitle(), Q(u"t935\uFF0D累進寸法線の作図"));
    EXPECT_EQ(form->size(), QSize(494, 479));
    EXPECT_EQ(form->minimumSize(), QSize(494, 479));
    // Equal minimum and maximum sizes make the size fixed.
    EXPECT_EQ(form->maximumSize(), QSize(494, 479));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(form->font().pixelSize(), 13);
    EXPECT_EQ(Get<QLabel>(u"Label15")->font().pixelSize(), 11);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(Get<QWidget>(u"Panel2")->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(Get<QPlainTextEdit>(u"Memo1")->palette().color(QPalette::Base),
              QColor(187, 235, 244));
    EXPECT_EQ(Get<QWidget>(u"Panel1")->geometry(), QRect(0, 0, 494, 438));
    // The two panels stack: 438 + 41 = 479, the form's height.
    EXPECT_EQ(Get<QWidget>(u"Panel2")->geometry(), QRect(0, 438, 494, 41));

    // Every control stands where the layout puts it, in its parent's coordinates.
    for (const ControlSpec &spec : DialogControls()) {
        SCOPED_TRACE(U8(spec.name));
        QWidget *w = form->findChild<QWidget *>(Q(spec.name));
        ASSERT_NE(w, nullptr);
        if (!spec.parent.empty()) {
            EXPECT_EQ(w->parentWidget()->objectName(), Q(spec.parent));
        }
        EXPECT_EQ(w->pos(), QPoint(spec.rect.x, spec.rect.y));
        // A zero width in the table leaves the control's size unchecked, and only its position is
        // compared.
        if (spec.rect.w > 0) {
            EXPECT_EQ(w->size(), QSize(spec.rect.w, spec.rect.h));
        }
    }
    // And where the design puts it, from a table written out independently of the above.
    for (const DesignedPlace &place : kDesignedPlaces) {
        SCOPED_TRACE(place.name);
        QWidget *w = form->findChild<QWidget *>(QString::fromUtf8(place.name));
        ASSERT_NE(w, nullptr);
        // An empty parent name in the design table means the parent is not checked.
        if (place.parent[0] != '\0') {
            EXPECT_EQ(Q8(w->parentWidget()->objectName()), place.parent);
        }
        EXPECT_EQ(w->pos(), QPoint(place.x, place.y));
        if (place.w > 0) {
            EXPECT_EQ(w->size(), QSize(place.w, place.h));
        }
    }
}

TEST_F(DialogTest, TabVisitsTheControlsInOrderAndSkipsTheMemo) {
    Open(kEmptyExchange, nullptr);
    // The dialog is activated and awaited, so setFocus and the Tab presses act on an active
    // window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Get<QComboBox>(u"ComboBox1")->setFocus();
    std::vector<std::string> expected(std::begin(kDesignedTabOrder), std::end(kDesignedTabOrder));
    // Pressing Tab on the last control must come back to the first.
    expected.push_back(kDesignedTabOrder[0]);  // the last wraps round to the first
    std::vector<std::string> visited{FocusName()};
    // The loop makes one fewer press than there are expected names, because the first name is the
    // starting focus.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusName());
    }
    EXPECT_EQ(visited, expected);
    // Memo1 takes focus only by mouse, which is why Tab never visits it.
    EXPECT_EQ(Get<QPlainTextEdit>(u"Memo1")->focusPolicy(), Qt::ClickFocus);
}

TEST_F(DialogTest, FirstFailingCheckShowsItsMessageAndFocusesItsControl) {
    struct Case {
        const char *what;
        std::function<void(TForm1 &)> change;
        std::u16string_view message;
        const char *focus;
    };
    auto edit = [this](std::u16string_view name, const char *text) {
        return [this, name, text](TForm1 &) {
            Get<QLineEdit>(name)->setText(QString::fromUtf8(text));
        };
    };
    auto noItem = [this](std::u16string_view name) {
        return [this, name](TForm1 &) { Get<QComboBox>(name)->setCurrentIndex(-1); };
    };
    auto noButton = [this](std::u16string_view name) {
        return [this, name](TForm1 &) { Uncheck(Get<QGroupBox>(name)); };
    };
    // Each case starts from valid values, breaks one thing and expects that check's message and
    // focus. Neighbouring cases mark bounds: 1000.5 and 0 are refused for the arrow while 1000
    // passes, 180 is refused for the angle while 179.9 passes, and full-width digits are refused.
    const Case cases[] = {
        {"start mark", noItem(u"ComboBox1"), u"起点側の端点を指定して下さい", "ComboBox1"},
        {"end style", noItem(u"ComboBox2"), u"終点側の端点・矢印を指定して下さい", "ComboBox2"},
        {"scale 0", edit(u"Edit1", "0"), u"端点（点マーカ）の倍率を指定して下さい", "Edit1"},
        {"scale word", edit(u"Edit1", "abc"), u"端点（点マーカ）の倍率を指定して下さい", "Edit1"},
        {"arrow 1000.5", edit(u"Edit7", "1000.5"), u"矢印の長さを入力して下さい", "Edit7"},
        {"arrow 0", edit(u"Edit7", "0"), u"矢印の長さを入力して下さい", "Edit7"},
        {"both arrow fields",
         [this](TForm1 &) {
             // Both arrow fields are wrong here. The arrow length is checked before the angle, so
             // only Edit7's message appears and Edit7 takes the focus.
             Get<QLineEdit>(u"Edit7")->setText("-1");
             Get<QLineEdit>(u"Edit8")->setText("180");
         },
         u"矢印の長さを入力して下さい", "Edit7"},
        {"angle 180", edit(u"Edit8", "180"), u"矢印の角度を入力して下さい", "Edit8"},
        {"angle full-width", edit(u"Edit8", "１５"), u"矢印の角度を入力して下さい", "Edit8"},
        {"text style", noItem(u"ComboBox3"), u"寸法値の文字種類を指定して下さい", "ComboBox3"},
        {"precision", noItem(u"ComboBox4"), u"寸法値の精度を指定して下さい", "ComboBox4"},
        {"rounding", noItem(u"ComboBox5"), u"寸法値の丸め方法を指定して下さい", "ComboBox5"},
        {"zeros", noButton(u"RadioGroup1"), u"寸法値の小数点以下０表示を無しか有りか指定して下さい",
         "RadioGroup1"},
        {"unit", noButton(u"RadioGroup2"), u"寸法値の単位をmmかｍか指定して下さい", "RadioGroup2"},
        {"point gap", edit(u"Edit5", "-0.1"), u"計測点と寸法補助線の距離\u3000を入力して下さい",
         "Edit5"},
        {"overshoot", edit(u"Edit6", "-2"), u"寸法補助線のはみ出し距離\u3000を入力して下さい",
         "Edit6"},
        {"diameter", edit(u"Edit9", "-3"), u"起点の直径\u3000を入力して下さい", "Edit9"},
    };
    const std::vector<std::string> dat = [] {
        std::vector<std::string> lines = DefaultDatLines();
        return lines;
    }();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a new dialog on the same files, so no earlier change carries over.
        Open(kTypicalExchange, &dat);
        const std::string exchangeBefore = ReadBytes(ExchangePath());
        c.change(*form);
        // The answerer is made after the change and before the click, so it records only the boxes
        // OK shows.
        MessageBoxAnswerer answerer;
        Get<QPushButton>(u"Button1")->click();
        // Exactly one box appears, because the checks stop at the first that fails.
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].text, Q(c.message));
        EXPECT_EQ(answerer.seen[0].caption, Q(kFormCaption));
        EXPECT_EQ(answerer.seen[0].buttons, 1);
        EXPECT_EQ(FocusName(), c.focus);
        EXPECT_TRUE(form->isVisible());
        // A refused OK writes neither file, and the dialog stays open.
        EXPECT_EQ(ReadBytes(ExchangePath()), exchangeBefore);
        EXPECT_EQ(ReadBytes(DatPath()), DatBytes(dat));
        // Destroying the dialog before the next Open leaves the fixture free to build a fresh one.
        form.reset();
    }
}

TEST_F(DialogTest, BoundaryValuesPassTheirChecks) {
    // 1000 mm arrows, 179.9 degrees, zero gaps and diameter, a word in a gap field, a
    // leading blank and an exponent all pass; OK then closes the dialog.
    Open(kTypicalExchange, nullptr);
    // Without a settings file, no text style is chosen, which OK would refuse. Item 0 is chosen to
    // get past that check.
    Get<QComboBox>(u"ComboBox3")->setCurrentIndex(0);
    Get<QLineEdit>(u"Edit7")->setText("1000");
    Get<QLineEdit>(u"Edit8")->setText("179.9");
    // A leading blank and an exponent still read as a number, here 100.
    Get<QLineEdit>(u"Edit1")->setText(" 1e2");
    // Edit5 and Edit4 accept words, unlike Edit1, which refuses them in the case above.
    Get<QLineEdit>(u"Edit5")->setText("abc");
    Get<QLineEdit>(u"Edit6")->setText("0");
    Get<QLineEdit>(u"Edit9")->setText("0");
    Get<QLineEdit>(u"Edit4")->setText("word");
    MessageBoxAnswerer answerer;
    Get<QPushButton>(u"Button1")->click();
    EXPECT_FALSE(form->isVisible());
    // The only message is the run's own: nothing is ticked, so no points were gathered.
    ASSERT_EQ(answerer.seen.size(), 1u);
}

TEST_F(DialogTest, OkWritesWhatTheRunWritesAndStoresTheSettings) {
    std::vector<std::string> dat = DefaultDatLines();
    dat[23] = "1";  // line ends on the height-point side
    Open(kTypicalExchange, &dat);
    // The position at the time of OK is what the settings file stores, as dat[0] and dat[1] below.
    form->move(120, 80);  // the user moved the window
    Get<QLineEdit>(u"Edit2")->setText(QString::fromUtf16(u"約"));
    // The state is captured before OK, so the direct run below uses exactly the dialog's settings.
    const DialogState state = ReadState(*form);

    MessageBoxAnswerer answerer;
    Get<QPushButton>(u"Button1")->click();
    // No box appears, because this run draws successfully.
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(Get<QLabel>(u"LabelM")->text().isEmpty());

    // The same run, made directly on a copy of the host's file.
    TempDir other;
    ASSERT_TRUE(WriteBytes(other.File("JWC_TEMP.TXT"), kTypicalExchange));
    TJGdata jg;
    jg.OpenTempFile(other.File16("JWC_TEMP.TXT"));
    jg.S_Init();
    // The sink ignores progress, so the direct run shows nothing.
    struct : RunSink {
        void Progress(std::u16string_view) override {}
    } quiet;
    PointList points;
    ASSERT_EQ(RunGaibuProc(jg, state, u"", other.File16("JWC_TEMP.TXT"), points, quiet).kind,
              OutcomeKind::Done);
    const std::string expected = ReadBytes(other.File("JWC_TEMP.TXT"));
    // The run changes the file, so the next comparison cannot pass merely because neither file was
    // written.
    EXPECT_NE(expected, kTypicalExchange);
    EXPECT_EQ(ReadBytes(ExchangePath()), expected);

    dat[0] = "120";
    dat[1] = "80";
    dat[8] = "約";
    EXPECT_EQ(ReadBytes(DatPath()), DatBytes(dat));
}

TEST_F(DialogTest, OkUnderADecimalCommaLocaleWritesTheFixedOutput) {
    // A German user: the C library and Qt both use a decimal comma. Numbers are read from
    // the boxes and written to both files with a point all the same; the output is the
    // typical run's, worked out beforehand, not a second run under the same locale.
    struct Locale {
        Locale() {
            // setlocale returns null when the locale is not installed. The ASSERT below then ends
            // the test, and the destructor still restores the C locale.
            german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
        ~Locale() {
            std::setlocale(LC_ALL, "C");
            QLocale::setDefault(QLocale::c());
        }
        bool german = false;
    } locale;
    ASSERT_TRUE(locale.german) << "the German locale is installed by scripts/setup";
    ASSERT_EQ(QLocale().decimalPoint(), QString(","));

    std::vector<std::string> dat = DefaultDatLines();
    dat[23] = "1";  // line ends on the height-point side
    const std::string exchange =
        ReadBytes(std::string(CUMDIM_TEST_DATA) + "/../../examples/typical/JWC_TEMP.TXT");
    ASSERT_FALSE(exchange.empty());
    Open(exchange.c_str(), &dat);
    // This text is read as a half even under the decimal comma and is stored exactly as typed, as
    // dat[10] below.
    Get<QLineEdit>(u"Edit4")->setText("0.50");  // read as a half, written as typed
    MessageBoxAnswerer answerer;
    Get<QPushButton>(u"Button1")->click();
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_FALSE(form->isVisible());

    std::vector<std::u16string> written;
    TextEncoding encoding;
    // The written host file is read back through its own encoding before it is compared line by
    // line.
    ASSERT_TRUE(LoadTextLines(U16(ExchangePath()), &written, &encoding));
    std::vector<std::string> lines;
    for (const std::u16string &line : written) lines.push_back(U8(line));
    // The comparison is with output fixed in advance, so a locale fault cannot hide by changing
    // both sides alike.
    EXPECT_EQ(lines, TypicalRunOutput());
    dat[10] = "0.50";
    EXPECT_EQ(ReadBytes(DatPath()), DatBytes(dat));
}

TEST_F(DialogTest, OkWithTooFewPointsShowsTheRunsMessageAndStillSavesSettings) {
    Open(kTypicalExchange, nullptr);  // no settings file: defaults, nothing ticked
    // Without a settings file, the dialog opens at (50, 50), the position DefaultDatLines stores.
    EXPECT_EQ(form->pos(), QPoint(50, 50));
    // Choosing item 0 gets past the text style check, so the run itself is reached.
    Get<QComboBox>(u"ComboBox3")->setCurrentIndex(0);
    MessageBoxAnswerer answerer;
    Get<QPushButton>(u"Button1")->click();
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].caption, Q(kFormCaption));
    EXPECT_EQ(answerer.seen[0].text, Q(u"寸法線を作図するには計測点が２つ以上必要です。"));
    EXPECT_EQ(answerer.seen[0].buttons, 1);
    EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Question);  // the confirmation type
    // The run's refusal leaves the host's file as it was. The settings are still saved, and they
    // equal the defaults with item 0 and (50, 50).
    EXPECT_EQ(ReadBytes(ExchangePath()), kTypicalExchange);
    EXPECT_EQ(ReadBytes(DatPath()), DatBytes(DefaultDatLines()));
    EXPECT_EQ(form->ExitCode(), 0);
}

TEST_F(DialogTest, MissingOrUnreadableExchangeFileIsNamedAndEndsTheToolWithCode4) {
    for (const bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder in its place" : "missing");
        TempDir d;
        const std::string exchange = d.File("JWC_TEMP.TXT"), dat = d.File("cumdim.dat");
        // A folder under the host file's name makes the file exist but unreadable.
        if (folderInItsPlace) std::filesystem::create_directory(FsPath(exchange));
        form = std::make_unique<TForm1>(ToolPaths{U16(d.Path() + "/"), U16(dat)}, u"");
        // The answerer exists before show, because the error box appears as soon as the dialog is
        // shown.
        MessageBoxAnswerer answerer;
        form->show();
        // The dialog closes itself after the box, with no click from the test.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 2000));
        ASSERT_EQ(answerer.seen.size(), 1u);
        const QString text = answerer.seen[0].text;
        EXPECT_TRUE(text.contains("JWC_TEMP.TXT")) << Q8(text);
        // The message names the tool's folder with its trailing slash, as well as the file name.
        EXPECT_TRUE(text.contains(QString::fromStdString(d.Path() + "/"))) << Q8(text);
        EXPECT_EQ(answerer.seen[0].caption, Q(kFormCaption));
        EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(form->ExitCode(), 4);
        // Nothing is created in the folder. Only the folder that the test itself made remains.
        EXPECT_EQ(Entries(d.Path()), folderInItsPlace ? std::vector<std::string>{"JWC_TEMP.TXT"}
                                                      : std::vector<std::string>{});
        form.reset();
    }
}

TEST_F(DialogTest, StoredPositionOutOfSightMovesTheLeastIntoTheScreensFreeArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Open(kTypicalExchange, nullptr);
    // The size of the whole frame, not just the client area, must fit. The dialog is opened once
    // only to measure it.
    const QSize frame = form->frameGeometry().size();  // the whole window must fit
    form.reset();
    // These are the largest x and y at which the frame still fits. For example, with an area of
    // width 1280 at x 0 and a frame 502 wide, right is 778.
    const int right = area.x() + area.width() - frame.width();
    const int bottom = area.y() + area.height() - frame.height();
    struct Case {
        const char *what;
        int x, y;
        QPoint want;
    } const cases[] = {
        {"inside stays as stored", area.x() + 7, area.y() + 9, {area.x() + 7, area.y() + 9}},
        {"off to the right", 3000, area.y() + 20, {right, area.y() + 20}},
        {"below", area.x() + 30, 2000, {area.x() + 30, bottom}},
        {"negative coordinates", -500, -300, area.topLeft()},
        {"partly outside", right + 40, bottom + 1, {right, bottom}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> dat = DefaultDatLines();
        dat[0] = std::to_string(c.x);
        dat[1] = std::to_string(c.y);
        Open(kTypicalExchange, &dat);
        EXPECT_EQ(form->pos(), c.want);
        // Whatever was stored, the whole frame lies inside the free area.
        EXPECT_TRUE(area.contains(form->frameGeometry()));
        form.reset();
    }
}

TEST_F(DialogTest, CancelEscapeAndCloseBoxTouchNoFile) {
    const std::pair<const char *, std::function<void(TForm1 &)>> ways[] = {
        {"Cancel", [this](TForm1 &) { Get<QPushButton>(u"Button2")->click(); }},
        {"Escape", [this](TForm1 &) { QTest::keyClick(Get<QLineEdit>(u"Edit1"), Qt::Key_Escape); }},
        {"close box", [](TForm1 &f) { f.close(); }},
    };
    std::vector<std::string> dat = DefaultDatLines();
    dat[23] = "1";
    for (const auto &[what, close] : ways) {
        SCOPED_TRACE(what);
        Open(kTypicalExchange, &dat);
        const std::string datBefore = ReadBytes(DatPath());
        // These changes would all be saved by OK. The settings file must therefore keep its old
        // bytes.
        Get<QCheckBox>(u"CheckBox1")->setChecked(true);
        Get<QLineEdit>(u"Edit2")->setText("x");
        form->move(300, 200);
        MessageBoxAnswerer answerer;
        close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_TRUE(answerer.seen.empty());
        EXPECT_EQ(ReadBytes(ExchangePath()), kTypicalExchange);
        EXPECT_EQ(ReadBytes(DatPath()), datBefore);
        form.reset();
    }
}

TEST_F(DialogTest, CancelWithoutSettingsFileCreatesNone) {
    Open(kTypicalExchange, nullptr);
    Get<QPushButton>(u"Button2")->click();
    // Cancel does not even create a settings file with the defaults.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DatPath())));
}

TEST_F(DialogTest, LoadedTextLongerThanItsLimitSurvivesOk) {
    std::vector<std::string> dat = DefaultDatLines();
    dat[8] = "  0123456789012345678901234567890123456789";  // Edit2: 42 > 32
    dat[13] = "3.000000001";                                // Edit7: 11 > 8
    dat[11] = "2.00000000000000000001";                     // Edit5: 22 > 16
    Open(kTypicalExchange, &dat);
    // Texts loaded from the settings file keep their full length, even above the field's limit.
    EXPECT_EQ(Get<QLineEdit>(u"Edit2")->text(), QString::fromStdString(dat[8]));
    EXPECT_EQ(Get<QLineEdit>(u"Edit7")->text(), QString::fromStdString(dat[13]));

    // Edit5 is edited: as long as the text stays over the limit, typing adds nothing.
    Get<QLineEdit>(u"Edit5")->setFocus();
    Get<QLineEdit>(u"Edit5")->end(false);
    // Backspace shortens the loaded 22 characters to 21. The 5 is then refused, because the text
    // is still over the limit of 16.
    QTest::keyClick(Get<QLineEdit>(u"Edit5"), Qt::Key_Backspace);
    QTest::keyClick(Get<QLineEdit>(u"Edit5"), Qt::Key_5);
    EXPECT_EQ(Get<QLineEdit>(u"Edit5")->text(), "2.0000000000000000000");
    Get<QLineEdit>(u"Edit5")->setText("2");
    // Of the twenty zeros typed after "2", only fifteen are taken, which stops the text at 16
    // characters.
    QTest::keyClicks(Get<QLineEdit>(u"Edit5"), "00000000000000000000");
    EXPECT_EQ(Get<QLineEdit>(u"Edit5")->text().size(), 16);

    MessageBoxAnswerer answerer;
    Get<QPushButton>(u"Button1")->click();
    // Only Edit5 changed. The over-long Edit2 and Edit7 texts are written back unchanged.
    dat[11] = "2000000000000000";
    const std::string bytes = ReadBytes(DatPath());
    EXPECT_EQ(bytes, DatBytes(dat));
}

TEST_F(DialogTest, SettingsFileAppliesPositionAndOutOfRangeIndices) {
    std::vector<std::string> dat = DefaultDatLines();
    dat[0] = "120";
    dat[1] = "70";
    // An index past the list leaves no style chosen rather than failing to load.
    dat[4] = "11";  // beyond ComboBox3's items: no choice
    dat[17] = "5";  // beyond RadioGroup2's buttons: the last one
    dat[18] = "2";  // any non-zero flag ticks
    Open(kTypicalExchange, &dat);
    EXPECT_EQ(form->pos(), QPoint(120, 70));
    EXPECT_EQ(Get<QComboBox>(u"ComboBox3")->currentIndex(), -1);
    // The first entry's text follows the host's file, so it differs from the one shown for an
    // empty host file.
    EXPECT_EQ(Get<QComboBox>(u"ComboBox3")->itemText(0), Q(u"現在の文字種(No3)"));
    // Index 5 is clamped to the group's last button, index 1.
    EXPECT_EQ(ReadState(*form).RadioGroup2, 1);
    EXPECT_TRUE(Get<QCheckBox>(u"CheckBox1")->isChecked());
}

TEST_F(DialogTest, EnterPressesOkAndAltNCancels) {
    Open(kTypicalExchange, nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Get<QLineEdit>(u"Edit1")->setFocus();
    {
        MessageBoxAnswerer answerer;
        // Return in a field presses the default button, OK. With no text style chosen, that is the
        // first check to fail.
        QTest::keyClick(Get<QLineEdit>(u"Edit1"), Qt::Key_Return);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].text, Q(u"寸法値の文字種類を指定して下さい"));
    }
    EXPECT_TRUE(form->isVisible());
    // Focus returns to the dialog after the box, so the access key reaches it.
    form->activateWindow();  // back from the message box
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(Get<QLineEdit>(u"Edit1"), Qt::Key_N, Qt::AltModifier);
    // An access key animates the click: the button fires a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 2000));
    EXPECT_EQ(ReadBytes(ExchangePath()), kTypicalExchange);
    // Cancel through Alt+N writes neither file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DatPath())));
}

}  // namespace
