// The Win32 settings dialog in a real window (wine on a virtual display): every control read
// back from the system against the control table, the values against the settings file, the
// tab order, the OK checks with their message box and focus, and what each way of closing
// does to the two files.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/DialogFlow.h"
#include "engine/SettingsFile.h"
#include "engine/DialogState.h"
#include "support/DesignedDialogLayout.h"
#include "support/TestUtil.h"
#include "ui/ControlTable.h"
#include "ui/win32/ControlWindows.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/WideText.h"

namespace {

// The host's file of the typical run: axis angle 0, scale 100, text style 3, indicated point
// 1 at (0, 1000) and three vertical lines at x = 0, 2500 and 4000.
const char kTypicalExchange[] =
    "hq\r\n"
    "hk 0\r\n"
    "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
    "lg0\r\nly0\r\nlc1\r\nlt1\r\ncn3\r\n"
    "hp1 0 1000\r\n"
    "0 0 0 500\r\n2500 0 2500 500\r\n4000 0 4000 500\r\n";

// Settings that differ from every default, so that each control shows it read them.
DialogState StoredState() {
    DialogState s;
    s.Fmx = 123;
    s.Fmy = 77;
    s.ComboBox1 = 2;
    s.ComboBox2 = 11;
    s.ComboBox3 = 4;
    s.ComboBox4 = 0;
    s.ComboBox5 = 1;
    s.Edit1 = u"12345678901234567890";  // longer than its box takes by typing
    s.Edit2 = u"約";
    s.Edit3 = u"ｍｍ";
    s.Edit4 = u"1.5";
    s.Edit5 = u"0";
    s.Edit6 = u"4";
    s.Edit7 = u"2.5";
    s.Edit8 = u"30";
    s.Edit9 = u"1";
    s.RadioGroup1 = 1;
    s.RadioGroup2 = 1;
    s.RadioGroup3 = 1;
    s.CheckBox1 = s.CheckBox3 = s.CheckBox5 = s.CheckBox8 = true;
    return s;
}

PixelRect PlaceIn(HWND hwnd, HWND parent) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // MapWindowPoints treats the RECT as two POINTs, so both corners move from screen to the
    // parent's client coordinates in one call. For example, a control at screen (110, 220)–(210,
    // 245) under a parent whose client origin is at screen (100, 200) comes back as {10, 20, 100,
    // 25}.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Each field gets its own check, so a failure names the exact coordinate that differs, not just
// the rectangle.
void ExpectRect(const PixelRect &got, const PixelRect &want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
}

LONG_PTR Style(HWND hwnd) {
    return GetWindowLongPtrW(hwnd, GWL_STYLE);
}

std::u16string ComboItem(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return u"<none>";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return FromWide(text);
}

// GetObjectW fills the LOGBRUSH of the handle a WM_CTLCOLOR* message returned. If the call fails,
// lb stays zero-initialised and the colour reads as 0.
COLORREF BrushColour(LRESULT brush) {
    LOGBRUSH lb{};
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(lb), &lb);
    return lb.lbColor;
}

// The dialog's windows as a tool outside the program finds them: the window of this thread
// with the form's caption and the first panel, and each control by the identifier its row
// of the control table gives it.
HWND FormWindow() {
    // EnumThreadWindows visits only top-level windows of this thread. A window counts as the form
    // only when it has the caption and also a child with the first table row's identifier. This
    // keeps a message box with the same caption from being taken for the form. found stays nullptr
    // once the form is destroyed, which the tests use to see that it closed.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM result) -> BOOL {
            if (WindowText(hwnd) != kFormCaption) return TRUE;
            if (GetDlgItem(hwnd, ControlId(DialogControls().front())) == nullptr) return TRUE;
            *reinterpret_cast<HWND *>(result) = hwnd;
            // Returning FALSE stops the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The window of the control of that name anywhere inside the form; nullptr if none.
HWND ControlWindow(std::u16string_view name) {
    // Both the form and the table row must exist; otherwise nullptr comes back before any search
    // is made.
    const HWND form = FormWindow();
    const ControlSpec *row = FindControl(name);
    if (form == nullptr || row == nullptr) return nullptr;
    struct Search {
        int id;
        HWND found = nullptr;
    } search{ControlId(*row)};
    // EnumChildWindows walks every descendant, not only direct children. So controls nested in
    // panels and group boxes are found too, and the first window with the identifier wins.
    EnumChildWindows(
        form,
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(p);
            if (GetDlgCtrlID(hwnd) != s.id) return TRUE;
            s.found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The buttons of a radio group in item order: its children by identifier.
std::vector<HWND> RadioButtonsOf(std::u16string_view group) {
    std::vector<HWND> buttons;
    const HWND box = ControlWindow(group);
    if (box == nullptr) return buttons;
    // Only the group window's direct children are taken. Sorting by control identifier makes the
    // order independent of the sibling order this walk follows.
    for (HWND w = GetWindow(box, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        buttons.push_back(w);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    return buttons;
}

// The name of the control whose window `hwnd` is (a radio button: its group's); empty if none.
std::u16string_view ControlName(HWND hwnd) {
    // Each row re-finds its window, so one call enumerates the form once per table row. A radio
    // button matches through its parent, so focus checks and the tab order read the group's name.
    for (const ControlSpec &row : DialogControls()) {
        const HWND w = ControlWindow(row.name);
        if (w == hwnd || (row.kind == ControlKind::RadioGroup && GetParent(hwnd) == w)) {
            return row.name;
        }
    }
    return {};
}

// The icon a message box shows; nullptr when it shows none.
HICON BoxIcon(HWND box) {
    HICON icon = nullptr;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            // The first visible static child with the SS_ICON type is taken. STM_GETICON returns
            // the handle, which the tests compare with the shared system icon from LoadIconW.
            if ((Style(child) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) return TRUE;
            *reinterpret_cast<HICON *>(found) =
                reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&icon));
    return icon;
}

// Answers every message box of the dialog while it lives: records its caption, text and
// icon, then presses its OK. Without an owner, any message box of the display.
class MessageBoxAnswerer {
public:
    // The thread starts inside the constructor. thread_ is declared last, so owner_, mutex_, seen_
    // and stop_ are all constructed before Answer first reads them.
    explicit MessageBoxAnswerer(HWND owner) : owner_(owner), thread_([this] { Answer(); }) {}
    // Setting stop_ ends both the scan loop and the wait for a box to close. join then blocks
    // until the thread is done, so Boxes read after the scope sees every record.
    ~MessageBoxAnswerer() {
        stop_ = true;
        thread_.join();
    }
    struct Seen {
        std::u16string caption, text;
        HICON icon = nullptr;
    };
    // A copy is returned under the lock, so the caller can read it while the answering thread
    // keeps appending.
    std::vector<Seen> Boxes() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    // Each pass scans all top-level windows of the dialog class "#32770" that message boxes use,
    // then sleeps 10 ms before the next pass.
    void Answer() {
        while (!stop_) {
            HWND box = nullptr;
            // Passing the previous box as the second argument continues the search after it, so
            // every box of that class is visited once per pass.
            while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
                const HWND message = GetDlgItem(box, 0xFFFF);  // the message's static text
                // A box with a different owner is skipped, as is any window lacking the 0xFFFF
                // static, so the form itself is never answered.
                if (owner_ != nullptr && GetWindow(box, GW_OWNER) != owner_) continue;
                if (message == nullptr || !IsWindowVisible(box)) continue;
                {
                    std::lock_guard lock(mutex_);
                    seen_.push_back({WindowText(box), WindowText(message), BoxIcon(box)});
                }
                // PostMessageW returns at once, so the answering thread never blocks on the UI
                // thread that runs the box's modal loop. The wait that follows keeps a box that is
                // still closing from being recorded twice.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                while (IsWindow(box) && !stop_) Sleep(5);
            }
            Sleep(10);
        }
    }
    HWND owner_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::atomic<bool> stop_ = false;
    // The thread must stay the last member: members are constructed in declaration order, and
    // Answer reads all the others.
    std::thread thread_;
};

class DialogWindowTest : public testing::Test {
protected:
    TempDir dir;
    // Holds the dialog under test. Tests reset it between cases so that FormWindow, which searches
    // by caption, cannot find a previous window.
    std::unique_ptr<TForm1> form;

    std::string ExchangePath() const { return dir.File("JWC_TEMP.TXT"); }
    std::string DatPath() const { return dir.File("cumdim.dat"); }
    // The folder is passed with a trailing backslash. The missing-file test looks for exactly that
    // string in the message.
    ToolPaths Paths() const { return {U16(dir.Path() + "\\"), U16(DatPath())}; }

    // The exchange file is always written before the form is built. A null stored state leaves no
    // settings file, so the form starts from its defaults. A failed ASSERT here returns only from
    // Open, not from the calling test.
    void Open(const DialogState *stored) {
        ASSERT_TRUE(WriteBytes(ExchangePath(), kTypicalExchange));
        // The settings go through the same DialogFlow saving the tool uses, so the form reads a
        // file in its own format.
        if (stored != nullptr) DialogFlow(Paths(), u"").SaveSettings(*stored);
        form = std::make_unique<TForm1>(Paths(), u"");
        ASSERT_TRUE(form->Create());
    }
    // EXPECT rather than ASSERT, so the helper can still return a value; the failure message
    // carries the control's name.
    HWND Find(std::u16string_view name) const {
        const HWND hwnd = ControlWindow(name);
        EXPECT_NE(hwnd, nullptr) << U8(name);
        return hwnd;
    }
    // An empty parent in the table means the control sits directly on the form.
    HWND ParentOf(const ControlSpec &spec) const {
        return spec.parent.empty() ? FormWindow() : Find(spec.parent);
    }
    // Lets the window process what the system has queued for it.
    void Pump() {
        MSG msg;
        // A null window filter takes every message of this thread, including those of a preview
        // window.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // IsDialogMessageW gives the form the dialog keyboard handling of Tab, Enter and Esc,
            // and consumes those messages. The form is looked up again for every message because
            // an earlier message may have closed it.
            if (FormWindow() == nullptr || !IsDialogMessageW(FormWindow(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    // Each value as the controls show it, read from the windows, not from the form.
    void ExpectControlsShow(const DialogState &want) {
        // Only rows that hold a value are checked. The member pointers index, text and flag pick
        // the matching DialogState field for combo boxes and radio groups, edits, and the
        // remaining kind, check boxes.
        for (const ControlSpec &f : kDialogControls) {
            if (!f.HoldsValue()) continue;
            SCOPED_TRACE(U8(f.name));
            const HWND w = Find(f.name);
            switch (f.kind) {
                case ControlKind::ComboBox:
                    EXPECT_EQ(SendMessageW(w, CB_GETCURSEL, 0, 0), want.*f.index);
                    break;
                case ControlKind::RadioGroup: {
                    const std::vector<HWND> &buttons = RadioButtonsOf(f.name);
                    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
                        // Exactly the button at the stored index must be checked. An index outside
                        // the group would leave every button unchecked.
                        const bool chosen = i == want.*f.index;
                        EXPECT_EQ(SendMessageW(buttons[i], BM_GETCHECK, 0, 0),
                                  chosen ? BST_CHECKED : BST_UNCHECKED);
                        // The chosen button is the group's one stop of the tab order.
                        EXPECT_EQ((Style(buttons[i]) & WS_TABSTOP) != 0, chosen);
                    }
                    break;
                }
                case ControlKind::Edit:
                    EXPECT_EQ(U8(WindowText(w)), U8(want.*f.text));
                    break;
                default:
                    EXPECT_EQ(SendMessageW(w, BM_GETCHECK, 0, 0),
                              want.*f.flag ? BST_CHECKED : BST_UNCHECKED);
                    break;
            }
        }
        // The form's outer frame, in screen coordinates, must sit at the stored place.
        RECT r;
        GetWindowRect(FormWindow(), &r);
        EXPECT_EQ(r.left, want.Fmx);
        EXPECT_EQ(r.top, want.Fmy);
    }
};

TEST_F(DialogWindowTest, PlacesEveryControlOfTheTableWithItsTexts) {
    Open(nullptr);
    const HWND hwnd = FormWindow();
    EXPECT_EQ(U8(WindowText(hwnd)), U8(kFormCaption));
    RECT client;
    GetClientRect(hwnd, &client);
    // The client area, not the outer window, has the designed size, so frame thickness does not
    // enter the check.
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    const LONG_PTR style = Style(hwnd);
    // A system menu and a minimise box, but neither a maximise box nor a sizing border: the dialog
    // keeps a fixed size.
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    for (const ControlSpec &spec : DialogControls()) {
        SCOPED_TRACE(U8(spec.name));
        const HWND w = Find(spec.name);
        const HWND parent = ParentOf(spec);
        ASSERT_EQ(GetParent(w), parent);
        const PixelRect place = PlaceIn(w, parent);
        // A label whose table width is 0 is sized to its text by the form, so only its origin can
        // be compared exactly.
        if (spec.kind == ControlKind::Label && spec.rect.w == 0) {
            EXPECT_EQ(place.x, spec.rect.x);  // sized to its text
            EXPECT_EQ(place.y, spec.rect.y);
            EXPECT_GT(place.w, 0);
            EXPECT_GT(place.h, 0);
        } else {
            ExpectRect(place, spec.rect);
        }
        // Memo, combo box and edit texts are values or lines, checked elsewhere, so they are left
        // out of the caption check.
        if (spec.kind != ControlKind::Memo && spec.kind != ControlKind::ComboBox &&
            spec.kind != ControlKind::Edit) {
            EXPECT_EQ(U8(WindowText(w)), U8(spec.caption));
        }
        // A negative tabIndex keeps a control out of the tab order. A radio group window never
        // carries the stop itself; its chosen button does.
        EXPECT_EQ((Style(w) & WS_TABSTOP) != 0,
                  spec.tabIndex >= 0 && spec.kind != ControlKind::RadioGroup);

        if (spec.kind == ControlKind::Panel) continue;  // no text of its own
        LOGFONTW font{};
        // A negative lfHeight gives the character height in pixels, so the expected value is the
        // font's pixel height negated.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof(font), &font);
        const FontSpec &wantFont = spec.font == FontKind::Small ? kSmallFont : kNormalFont;
        EXPECT_EQ(U8(FromWide(font.lfFaceName)), U8(wantFont.family));
        EXPECT_EQ(font.lfHeight, -wantFont.pixelHeight);

        switch (spec.kind) {
            case ControlKind::ComboBox:
                if (spec.items.empty()) break;  // the text styles: filled at the show
                ASSERT_EQ(SendMessageW(w, CB_GETCOUNT, 0, 0),
                          static_cast<LRESULT>(spec.items.size()));
                for (int i = 0; i < static_cast<int>(spec.items.size()); ++i) {
                    EXPECT_EQ(U8(ComboItem(w, i)), U8(spec.items[i]));
                }
                // The low two bits of a combo box's style select its type, so only a list the user
                // cannot type into passes.
                EXPECT_EQ(Style(w) & 3, CBS_DROPDOWNLIST);
                break;
            case ControlKind::Edit:
                EXPECT_EQ(SendMessageW(w, EM_GETLIMITTEXT, 0, 0), spec.maxLength);
                break;
            case ControlKind::RadioGroup: {
                HFONT groupFont = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
                // The group's font is selected into a DC to measure its text height. The old
                // object is put back before the DC is released. RadioItemRect derives each
                // button's place from that height.
                HDC dc = GetDC(w);
                const HGDIOBJ old = SelectObject(dc, groupFont);
                TEXTMETRICW metrics{};
                GetTextMetricsW(dc, &metrics);
                SelectObject(dc, old);
                ReleaseDC(w, dc);
                const std::vector<HWND> &buttons = RadioButtonsOf(spec.name);
                ASSERT_EQ(buttons.size(), spec.items.size());
                for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
                    EXPECT_EQ(GetParent(buttons[i]), w);
                    ExpectRect(PlaceIn(buttons[i], w), RadioItemRect(spec, i, metrics.tmHeight));
                    EXPECT_EQ(U8(WindowText(buttons[i])), U8(spec.items[i]));
                    // Only the first button starts a group, so the arrow keys move between all the
                    // buttons of one radio group.
                    EXPECT_EQ((Style(buttons[i]) & WS_GROUP) != 0, i == 0);
                }
                break;
            }
            case ControlKind::Memo: {
                std::u16string text;
                for (std::u16string_view line : spec.items) {
                    // Lines are joined with CR LF and nothing is added after the last one.
                    text += text.empty() ? u"" : u"\r\n";
                    text += line;
                }
                EXPECT_EQ(U8(WindowText(w)), U8(text));
                EXPECT_TRUE(Style(w) & ES_READONLY);
                EXPECT_TRUE(Style(w) & WS_VSCROLL);
                EXPECT_FALSE(Style(w) & WS_HSCROLL);
                break;
            }
            case ControlKind::Label:
                EXPECT_EQ((Style(w) & SS_TYPEMASK) == SS_CENTER, spec.centred);
                break;
            case ControlKind::Button: {
                const int id = GetDlgCtrlID(w);
                // The OK button must carry IDOK and Cancel IDCANCEL, because the dialog keyboard
                // handling sends those identifiers for Enter and Esc.
                EXPECT_EQ(id == IDOK, spec.role == ButtonRole::Default);
                EXPECT_EQ(id == IDCANCEL, spec.role == ButtonRole::Cancel);
                EXPECT_EQ((Style(w) & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
                          spec.role == ButtonRole::Default);
                break;
            }
            default:
                break;
        }
        if (spec.kind == ControlKind::Edit || spec.kind == ControlKind::ComboBox) {
            // ImmGetContext returns null for a window whose input method is turned off. A context
            // that is obtained is released again.
            const HIMC context = ImmGetContext(w);
            EXPECT_EQ(context != nullptr, spec.inputMethod);
            if (context != nullptr) ImmReleaseContext(w, context);
        }
    }
}

TEST_F(DialogWindowTest, ColoursComeThroughEveryContainer) {
    Open(nullptr);
    struct Case {
        std::u16string_view control;
        Rgb colour;
    };
    // A label of the panel, a check box inside the group box, a radio button inside its
    // group, a button of the bottom strip, the note.
    const Case cases[] = {{u"Label6", kFormColour},
                          {u"CheckBox5", kFormColour},
                          {u"RadioGroup1", kFormColour},
                          {u"Button1", kFormColour},
                          {u"Memo1", kMemoColour}};
    // Each control's parent is sent the colour message the system sends while painting. The brush
    // it returns is the background that container gives the control.
    HDC dc = GetDC(FormWindow());
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.control));
        HWND w = Find(c.control);
        // For a radio group the message must come from one of its buttons, so the group window
        // becomes the parent that is asked.
        if (c.control == u"RadioGroup1") w = RadioButtonsOf(c.control)[0];
        // A push button asks with WM_CTLCOLORBTN. Check boxes, radio buttons, labels and the
        // read-only memo ask with WM_CTLCOLORSTATIC.
        const UINT message = c.control == u"Button1" ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
        const LRESULT brush = SendMessageW(GetParent(w), message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(w));
        ASSERT_NE(brush, 0);
        EXPECT_EQ(BrushColour(brush), RGB(c.colour.r, c.colour.g, c.colour.b));
    }
    ReleaseDC(FormWindow(), dc);
}

TEST_F(DialogWindowTest, TabVisitsTheControlsInTheDesignedOrder) {
    DialogState stored = StoredState();
    Open(&stored);
    const size_t count = std::size(kDesignedTabOrder);
    HWND at = Find(U16(kDesignedTabOrder[0]));
    // Starting from the first designed stop and stepping forward count times visits every stop
    // once and ends back at the start. For example, with 5 stops, step 5 reads index 5 % 5 = 0.
    for (size_t i = 1; i <= count; ++i) {
        at = GetNextDlgTabItem(FormWindow(), at, FALSE);
        const char *want = kDesignedTabOrder[i % count];  // the last wraps to the first
        EXPECT_EQ(U8(ControlName(at)), want) << "stop " << i;
    }
}

TEST_F(DialogWindowTest, PlacesEveryControlWhereTheDesignPutsIt) {
    Open(nullptr);
    for (const DesignedPlace &want : kDesignedPlaces) {
        SCOPED_TRACE(want.name);
        const HWND w = Find(U16(want.name));
        ASSERT_NE(w, nullptr);
        // An empty parent name places the control on the form itself.
        const HWND parent = want.parent[0] == '\0' ? FormWindow() : Find(U16(want.parent));
        ASSERT_EQ(GetParent(w), parent);
        const PixelRect place = PlaceIn(w, parent);
        EXPECT_EQ(place.x, want.x);
        EXPECT_EQ(place.y, want.y);
        // A width of 0 in the design means the size is left to the text, so only the position is
        // compared.
        if (want.w > 0) {
            EXPECT_EQ(place.w, want.w);
            EXPECT_EQ(place.h, want.h);
        }
    }
}

TEST_F(DialogWindowTest, OkIsTheDefaultButtonUnlessCancelHasTheFocus) {
    Open(nullptr);
    const HWND ok = Find(u"Button1"), cancel = Find(u"Button2");
    auto isDefault = [](HWND b) { return (Style(b) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; };
    struct Case {
        std::u16string_view focus;
        bool okDefault, cancelDefault;
    };
    const Case cases[] = {{u"Edit1", true, false},
                          {u"Button2", false, true},
                          {u"ComboBox5", true, false},
                          {u"Button1", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.focus));
        // WM_NEXTDLGCTL with lParam TRUE focuses the given window through the dialog manager. That
        // is the path that moves the default-button style onto a focused push button and back to
        // OK.
        SendMessageW(FormWindow(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Find(c.focus)), TRUE);
        EXPECT_EQ(isDefault(ok), c.okDefault);
        EXPECT_EQ(isDefault(cancel), c.cancelDefault);
    }
}

TEST_F(DialogWindowTest, ShowsTheDefaultsWithoutASettingsFile) {
    Open(nullptr);
    DialogState want;  // the defaults, at (50, 50), no text style chosen
    ExpectControlsShow(want);
    const HWND styles = Find(u"ComboBox3");
    // The text styles are filled in from the exchange file when the form is shown. Its "cn3" line
    // names the current style in the first item.
    ASSERT_EQ(SendMessageW(styles, CB_GETCOUNT, 0, 0), kTextStyleItemCount);
    EXPECT_EQ(U8(ComboItem(styles, 0)), "現在の文字種(No3)");
    EXPECT_EQ(U8(ComboItem(styles, 1)), "No1: W3 H3 D0");
    EXPECT_EQ(U8(WindowText(Find(u"LabelM"))), "");
}

TEST_F(DialogWindowTest, ShowsTheStoredSettingsAndReadsThemBack) {
    const DialogState stored = StoredState();
    Open(&stored);
    ExpectControlsShow(stored);
    EXPECT_EQ(SendMessageW(Find(u"Edit1"), EM_GETLIMITTEXT, 0, 0), 16);  // the long text stays
    // ReadState takes the values from the form, so the round trip covers both showing the settings
    // and reading them back.
    const DialogState read = ReadState(*form);
    for (const ControlSpec &f : kDialogControls) {
        if (!f.HoldsValue()) continue;
        SCOPED_TRACE(U8(f.name));
        if (f.index) {
            EXPECT_EQ(read.*f.index, stored.*f.index);
        } else if (f.text) {
            EXPECT_EQ(U8(read.*f.text), U8(stored.*f.text));
        } else {
            EXPECT_EQ(read.*f.flag, stored.*f.flag);
        }
    }
}

// Each case opens a fresh dialog, makes one check fail, and presses OK. The box must show the
// check's message, the focus must land on the failing control, and the exchange file must stay
// unchanged.
TEST_F(DialogWindowTest, AFailingCheckShowsItsMessageAndFocusesItsControl) {
    struct Case {
        std::u16string_view edit, text;  // empty edit: no settings file (no text style)
        std::u16string_view focus, message;
    };
    const Case cases[] = {
        {u"", u"", u"ComboBox3", u"寸法値の文字種類を指定して下さい"},
        {u"Edit7", u"1000.5", u"Edit7", u"矢印の長さを入力して下さい"},
        {u"Edit1", u"0", u"Edit1", u"端点（点マーカ）の倍率を指定して下さい"},
        {u"Edit9", u"-1", u"Edit9", u"起点の直径　を入力して下さい"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(U8(c.focus));
        const DialogState stored = StoredState();
        // The case with an empty edit opens without a settings file, so no text style is chosen
        // and the first check fails.
        Open(c.edit.empty() ? nullptr : &stored);
        if (!c.edit.empty()) SetWindowTextW(Find(c.edit), ToWide(c.text).c_str());
        // Focus is placed on OK first, so the later focus check shows that the failing check moved
        // it.
        SetFocus(Find(u"Button1"));
        const std::string before = ReadBytes(ExchangePath());
        {
            // The answerer lives only within this scope. Its destructor joins the thread before
            // focus and files are examined.
            MessageBoxAnswerer answerer(FormWindow());
            SendMessageW(Find(u"Button1"), BM_CLICK, 0, 0);  // returns once the box is answered
            const auto boxes = answerer.Boxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(U8(boxes[0].caption), U8(kFormCaption));
            EXPECT_EQ(U8(boxes[0].text), U8(c.message));
        }
        ASSERT_NE(FormWindow(), nullptr);  // still open
        EXPECT_EQ(U8(ControlName(GetFocus())), U8(c.focus));
        EXPECT_EQ(ReadBytes(ExchangePath()), before);
        // The next case's Open needs the previous window destroyed, or FormWindow could find it.
        form.reset();
    }
}

// Three closings that are not OK run after the same two changes: an edit's text and the window's
// place. Both files must keep their bytes, so neither the values nor the place are stored.
TEST_F(DialogWindowTest, EveryWayButOkLeavesBothFilesAsTheyWere) {
    struct Case {
        const char *way;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"close box", [] { SendMessageW(FormWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Esc",
         [] {
             // The key is handed straight to the dialog keyboard handling, which turns Esc into
             // the Cancel command.
             MSG esc{ControlWindow(u"Edit4"), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
             IsDialogMessageW(FormWindow(), &esc);
         }},
        {"Cancel button", [] { SendMessageW(ControlWindow(u"Button2"), BM_CLICK, 0, 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        DialogState stored = StoredState();
        Open(&stored);
        const std::string exchange = ReadBytes(ExchangePath()), dat = ReadBytes(DatPath());
        SetWindowTextW(Find(u"Edit4"), L"9");  // a change that is lost
        // A moved window would change the stored place if the settings were written, so the
        // settings file comparison also covers the place.
        SetWindowPos(FormWindow(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        c.close();
        // The closing may leave messages queued. Pumping lets the window be destroyed before
        // FormWindow is asked.
        Pump();
        EXPECT_EQ(FormWindow(), nullptr);
        // Each of these closings ends with exit code 0, the same as OK.
        EXPECT_EQ(form->ExitCode(), 0);
        EXPECT_EQ(ReadBytes(ExchangePath()), exchange);
        EXPECT_EQ(ReadBytes(DatPath()), dat);
        form.reset();
    }
}

// The same stored settings and exchange file are first run through RunWithoutWindow in a folder of
// their own. That result is then the exact bytes the dialog's OK must write.
TEST_F(DialogWindowTest, OkRunsAsTheRunWithoutWindowAndStoresTheWindowPlace) {
    const DialogState stored = StoredState();
    // The same files run without the window, in a folder of their own.
    TempDir other;
    ASSERT_TRUE(WriteBytes(other.File("JWC_TEMP.TXT"), kTypicalExchange));
    const ToolPaths otherPaths{U16(other.Path() + "\\"), U16(other.File("cumdim.dat"))};
    DialogFlow(otherPaths, u"").SaveSettings(stored);
    // The sink ignores progress reports; only the outcome kind matters here.
    struct NoSink final : RunSink {
        void Progress(std::u16string_view) override {}
    } sink;
    ASSERT_EQ(RunWithoutWindow(otherPaths, u"", sink).kind, OutcomeKind::Done);

    Open(&stored);
    SetWindowPos(FormWindow(), nullptr, 210, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    {
        MessageBoxAnswerer answerer(FormWindow());
        SendMessageW(Find(u"Button1"), BM_CLICK, 0, 0);
        // With valid stored settings, OK must pass every check without any message box.
        EXPECT_TRUE(answerer.Boxes().empty());
    }
    EXPECT_EQ(FormWindow(), nullptr);
    EXPECT_EQ(form->ExitCode(), 0);
    // The whole exchange file must match the reference run byte for byte.
    EXPECT_EQ(ReadBytes(ExchangePath()), ReadBytes(other.File("JWC_TEMP.TXT")));
    DialogState saved;
    // The settings file is read back to confirm that OK stored the moved place and kept the stored
    // texts.
    OpenDatFile(Paths().datFile, saved);
    EXPECT_EQ(saved.Fmx, 210);
    EXPECT_EQ(saved.Fmy, 140);
    EXPECT_EQ(U8(saved.Edit1), U8(stored.Edit1));
}

// With check boxes 5 to 9 all off, too few measured points remain, so OK is answered by a question
// box instead of a result.
TEST_F(DialogWindowTest, TooFewPointsIsAConfirmationBoxWithOnlyOk) {
    DialogState stored = StoredState();
    stored.CheckBox5 = stored.CheckBox6 = stored.CheckBox7 = stored.CheckBox8 = stored.CheckBox9 =
        false;  // nothing is gathered from the selection
    Open(&stored);
    {
        MessageBoxAnswerer answerer(FormWindow());
        SendMessageW(Find(u"Button1"), BM_CLICK, 0, 0);
        const auto boxes = answerer.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(U8(boxes[0].text), "寸法線を作図するには計測点が２つ以上必要です。");
        EXPECT_EQ(U8(boxes[0].caption), U8(kFormCaption));
        // The shared system question icon handle identifies the kind of box.
        EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_QUESTION));
    }
    EXPECT_EQ(FormWindow(), nullptr);
    EXPECT_EQ(form->ExitCode(), 0);
    // After the box, the tool ends with code 0 and leaves the exchange file exactly as written.
    EXPECT_EQ(ReadBytes(ExchangePath()), kTypicalExchange);
}

// No Open here, so the folder holds no exchange file when the form is created.
TEST_F(DialogWindowTest, MissingExchangeFileIsNamedAndEndsTheToolWithCode4) {
    form = std::make_unique<TForm1>(Paths(), u"");
    {
        // No owner filter is used, so the answerer takes a box even when the form window does not
        // own it.
        MessageBoxAnswerer answerer(nullptr);
        ASSERT_TRUE(form->Create());  // returns once the box is answered
        const auto boxes = answerer.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(u"JWC_TEMP.TXT"), std::u16string::npos) << U8(boxes[0].text);
        // The message must name both the file and the folder it was looked for in.
        EXPECT_NE(boxes[0].text.find(U16(dir.Path() + "\\")), std::u16string::npos);
        EXPECT_EQ(boxes[0].icon, LoadIconW(nullptr, IDI_ERROR));
    }
    EXPECT_EQ(FormWindow(), nullptr);
    EXPECT_EQ(form->ExitCode(), 4);
    EXPECT_TRUE(Entries(dir.Path()).empty());  // neither file written
}

// A stored place is moved by the least distance that brings the whole frame into the primary
// monitor's work area.
TEST_F(DialogWindowTest, StoredPositionOutOfSightMovesTheLeastIntoTheWorkArea) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    const RECT work = info.rcWork;
    Open(nullptr);
    RECT frame;
    GetWindowRect(FormWindow(), &frame);
    // right and bottom are the largest left and top that keep the frame inside. For example, a
    // work area ending at 1024 with a 400-pixel-wide frame gives right = 624, so a stored x of
    // 3000 becomes 624.
    const int right = work.right - (frame.right - frame.left);
    const int bottom = work.bottom - (frame.bottom - frame.top);
    // The default open only measures the frame and is closed before the cases, so each case builds
    // its own window.
    form.reset();
    struct Case {
        const char *what;
        int x, y, wantX, wantY;
    } const cases[] = {
        {"inside stays as stored", work.left + 7, work.top + 9, work.left + 7, work.top + 9},
        {"off to the right", 3000, work.top + 20, right, work.top + 20},
        {"below", work.left + 30, 2000, work.left + 30, bottom},
        {"negative coordinates", -500, -300, work.left, work.top},
        {"partly outside", right + 40, bottom + 1, right, bottom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogState stored = StoredState();
        stored.Fmx = c.x;
        stored.Fmy = c.y;
        Open(&stored);
        RECT r;
        GetWindowRect(FormWindow(), &r);
        EXPECT_EQ(r.left, c.wantX);
        EXPECT_EQ(r.top, c.wantY);
        form.reset();
    }
}

}  // namespace

namespace {

// The preview window, when there is one.
HWND PreviewWindow() {
    // Found by window class among top-level windows; nullptr once the preview is destroyed.
    return FindWindowW(L"CumdimPreview", nullptr);
}

// The preview's client area as pixels (0x00RRGGBB), read back from the window.
std::vector<DWORD> PreviewPixels() {
    const HWND hwnd = PreviewWindow();
    RECT r{};
    GetClientRect(hwnd, &r);
    BITMAPINFO info{};
    // The negative height makes a top-down 32-bit bitmap, so row 0 is the top of the client area,
    // and each pixel is one DWORD.
    info.bmiHeader = {sizeof info.bmiHeader, r.right, -r.bottom, 1, 32, BI_RGB};
    void *bits = nullptr;
    HDC screen = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    // GdiFlush makes sure the copy has reached the DIB section before its bits are read.
    GdiFlush();
    const auto *p = static_cast<const DWORD *>(bits);
    // The vector holds width × height pixels, row by row. The old bitmap is selected back before
    // the bitmap and DCs are freed.
    std::vector<DWORD> pixels(p, p + static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, screen);
    return pixels;
}

// Pixels of line colour 1's cyan (00c0c0).
size_t CyanPixels(const std::vector<DWORD> &pixels) {
    // The high byte of each pixel is masked off, so only the red, green and blue values take part
    // in the comparison.
    return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(),
                                             [](DWORD p) { return (p & 0xFFFFFF) == 0x00C0C0; }));
}

}  // namespace

// The preview opens with Alt+P, follows edits, replaces its picture when a value is refused,
// toggles with Alt+P, and closes with the dialog on Esc. Neither file may change along the way.
TEST_F(DialogWindowTest, PreviewOpensFollowsChangesTellsRefusalsAndClosesWithTheDialog) {
    DialogState stored = StoredState();
    stored.ComboBox3 = 0;
    Open(&stored);
    const std::string exchange = ReadBytes(ExchangePath()), dat = ReadBytes(DatPath());
    const HWND edit4 = Find(u"Edit4"), edit7 = Find(u"Edit7");
    SetFocus(edit4);
    // Until `done`, or ten seconds: the form's and the preview's messages.
    auto pumpUntil = [this](const std::function<bool()> &done) {
        for (int k = 0; k < 1000 && !done(); ++k) {
            Pump();
            Sleep(10);
        }
        return done();
    };
    auto altP = [] {
        // The character reaches the focused control through the dialog keyboard handling, the path
        // a real Alt+P takes.
        MSG key{GetFocus(), WM_SYSCHAR, 'p', 0x20190001, 0, {}};
        IsDialogMessageW(FormWindow(), &key);
    };

    altP();
    ASSERT_NE(PreviewWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(PreviewWindow()));
    EXPECT_NE(GetForegroundWindow(), PreviewWindow());  // shown without taking the keyboard
    // Beside the dialog, not over it.
    RECT dialog{}, preview{};
    GetWindowRect(FormWindow(), &dialog);
    GetWindowRect(PreviewWindow(), &preview);
    // The two rectangles are disjoint when the preview lies wholly to one side, above or below the
    // dialog.
    EXPECT_TRUE(preview.left >= dialog.right || preview.right <= dialog.left ||
                preview.top >= dialog.bottom || preview.bottom <= dialog.top);
    // More than 100 cyan pixels counts as a drawn picture; drawing may lag, hence the pumping.
    ASSERT_TRUE(pumpUntil([] { return CyanPixels(PreviewPixels()) > 100; }));
    const std::vector<DWORD> before = PreviewPixels();

    SetWindowTextW(edit4, L"5");  // a wider gap between value and line: another picture
    // The picture must change and still be drawn, which rules out a cleared window counting as a
    // change.
    EXPECT_TRUE(pumpUntil([&] {
        const std::vector<DWORD> now = PreviewPixels();
        return now != before && CyanPixels(now) > 100;
    }));

    {
        // A refused value: OK's message in place of the picture, no box, the focus stays.
        MessageBoxAnswerer answerer(FormWindow());
        SetFocus(edit7);
        SetWindowTextW(edit7, L"0");
        // Zero cyan pixels means the picture has been replaced by the refusal.
        EXPECT_TRUE(pumpUntil([] { return CyanPixels(PreviewPixels()) == 0; }));
        EXPECT_TRUE(answerer.Boxes().empty());
        EXPECT_EQ(GetFocus(), edit7);
    }

    // The first Alt+P hides the preview and the second shows it again, still the same window.
    altP();
    EXPECT_FALSE(IsWindowVisible(PreviewWindow()));
    altP();
    EXPECT_TRUE(IsWindowVisible(PreviewWindow()));

    // Esc with the preview open: the dialog and its preview close, no file is written.
    MSG esc{edit7, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
    // Esc reaches the dialog keyboard handling as in the closing test, now with the preview open.
    // Pumping then lets both windows be destroyed.
    IsDialogMessageW(FormWindow(), &esc);
    Pump();
    EXPECT_EQ(FormWindow(), nullptr);
    EXPECT_EQ(PreviewWindow(), nullptr);
    EXPECT_EQ(form->ExitCode(), 0);
    EXPECT_EQ(ReadBytes(ExchangePath()), exchange);
    EXPECT_EQ(ReadBytes(DatPath()), dat);
}
