// The dialog with its preview, offscreen, driven by keys: Alt+P opens the preview beside the
// dialog without taking the focus, typing redraws it, a refused value shows OK's message in
// place of the picture (no box, the focus stays), Alt+P closes it; Esc and OK with the
// preview open do what they do without it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

#include "app/Headless.h"
#include "support/TestUtil.h"
#include "ui/qt/PreviewWindowQt.h"
#include "ui/qt/Unit1.h"

namespace {

const std::string kExamples = std::string(CUMDIM_TEST_DATA) + "/../../examples/";

struct Example {
    TempDir dir;
    ToolPaths paths;
    std::string exchange, settings;
    explicit Example(const std::string &name) {
        for (const char *file : {"JWC_TEMP.TXT", "cumdim.dat"})
            WriteBytes(dir.File(file), ReadBytes(kExamples + name + "/" + file));
        paths = ToolPaths{U16(dir.Path() + "/"), dir.File16("cumdim.dat")};
        exchange = ReadBytes(dir.File("JWC_TEMP.TXT"));
        settings = ReadBytes(dir.File("cumdim.dat"));
    }
};

// What the preview shows once a new content has come and is painted whole.
bool WaitForContent(PreviewWindowQt *window, int shown) {
    return QTest::qWaitFor([&] { return window->Shown() > shown && window->Painted(); }, 10000);
}

// Alt+P: an access key animates the click, so the button fires a moment later.
PreviewWindowQt *PressAltP(TForm1 &form, QWidget *focused, bool visibleAfter) {
    QTest::keyClick(focused, Qt::Key_P, Qt::AltModifier);
    PreviewWindowQt *preview = nullptr;
    // A wait that runs out shows in the caller's check of the window's visibility.
    (void)QTest::qWaitFor(
        [&] {
            preview = form.findChild<PreviewWindowQt *>();
            return preview && preview->isVisible() == visibleAfter;
        },
        2000);
    return preview;
}

void TypeInto(QLineEdit *edit, const char *text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

TEST(PreviewDialog, OpensFollowsTypingTellsRefusedValuesAndCloses) {
    Example example("typical");
    TForm1 form(example.paths, u"");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *edit4 = form.findChild<QLineEdit *>(QStringLiteral("Edit4"));
    auto *edit7 = form.findChild<QLineEdit *>(QStringLiteral("Edit7"));
    edit4->setFocus();

    auto *preview = PressAltP(form, edit4, true);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    ASSERT_TRUE(WaitForContent(preview, 0));
    EXPECT_TRUE(preview->Content().message.empty());
    EXPECT_GT(preview->Content().figure->layers.size(), 0u);
    EXPECT_TRUE(form.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), edit4);
    const QImage before = preview->grab().toImage();

    // Typing a wider gap between value and line moves the values: another picture.
    int shown = preview->Shown();
    TypeInto(edit4, "5");
    ASSERT_TRUE(WaitForContent(preview, shown));
    EXPECT_NE(preview->grab().toImage(), before);

    // A value OK refuses: its message in place of the picture, no box, the focus stays.
    shown = preview->Shown();
    TypeInto(edit7, "0");
    ASSERT_TRUE(WaitForContent(preview, shown));
    EXPECT_EQ(U8(preview->Content().message), "矢印の長さを入力して下さい");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit7);
    shown = preview->Shown();
    TypeInto(edit7, "3");
    ASSERT_TRUE(WaitForContent(preview, shown));
    EXPECT_TRUE(preview->Content().message.empty());

    EXPECT_FALSE(PressAltP(form, edit7, false)->isVisible());
    EXPECT_TRUE(PressAltP(form, edit7, true)->isVisible());

    // Esc with the preview open: both close, neither file is written.
    QTest::keyClick(edit7, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(form.ExitCode(), 0);
    EXPECT_EQ(ReadBytes(example.dir.File("JWC_TEMP.TXT")), example.exchange);
    EXPECT_EQ(ReadBytes(example.dir.File("cumdim.dat")), example.settings);
}

TEST(PreviewDialog, OkWithThePreviewOpenWritesWhatTheRunWrites) {
    Example ran("value-rows");
    std::ostringstream err;
    ASSERT_EQ(RunWithoutDialog(ran.paths, u"", err), 0);
    const std::string saved = ReadBytes(ran.dir.File("JWC_TEMP.TXT"));

    Example shown("value-rows");
    TForm1 form(shown.paths, u"");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *edit4 = form.findChild<QLineEdit *>(QStringLiteral("Edit4"));
    auto *preview = PressAltP(form, edit4, true);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitForContent(preview, 0));
    // The preview's figure is the one OK then writes.
    QTest::keyClick(edit4, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadBytes(shown.dir.File("JWC_TEMP.TXT")), saved);
}
