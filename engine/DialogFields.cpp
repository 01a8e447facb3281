// The binding table: each value of the dialog with its control, settings line and member.
#include <iterator>

#include "engine/DialogState.h"

namespace {

// Gives the number of texts in a list as an int, so a table row's item count compares directly
// with an int index; being constexpr, it can run in the constant table's initializer.
constexpr int Count(std::span<const std::u16string_view> items) {
    return static_cast<int>(items.size());
}

using S = DialogState;
using K = FieldKind;

// In the order of the settings file; lines 0 and 1 hold the window position.
// clang-format off
constexpr DialogField kFields[] = {
    {u"ComboBox1",    K::List,    2, Count(kStartMarks),     &S::ComboBox1},
    {u"ComboBox2",    K::List,    3, Count(kEndStyles),      &S::ComboBox2},
    {u"ComboBox3",    K::List,    4, kTextStyleItemCount,    &S::ComboBox3},
    {u"ComboBox4",    K::List,    5, Count(kPrecisions),     &S::ComboBox4},
    {u"ComboBox5",    K::List,    6, Count(kRoundings),      &S::ComboBox5},
    {u"Edit1",        K::Text,    7, 0, nullptr, &S::Edit1},
    {u"Edit2",        K::Text,    8, 0, nullptr, &S::Edit2},
    {u"Edit3",        K::Text,    9, 0, nullptr, &S::Edit3},
    {u"Edit4",        K::Text,   10, 0, nullptr, &S::Edit4},
    {u"Edit5",        K::Text,   11, 0, nullptr, &S::Edit5},
    {u"Edit6",        K::Text,   12, 0, nullptr, &S::Edit6},
    {u"Edit7",        K::Text,   13, 0, nullptr, &S::Edit7},
    {u"Edit8",        K::Text,   14, 0, nullptr, &S::Edit8},
    {u"Edit9",        K::Text,   15, 0, nullptr, &S::Edit9},
    {u"RadioGroup1",  K::Choice, 16, Count(kZeroDisplay),    &S::RadioGroup1},
    {u"RadioGroup2",  K::Choice, 17, Count(kUnits),          &S::RadioGroup2},
    {u"CheckBox1",    K::Flag,   18, 0, nullptr, nullptr, &S::CheckBox1},
    {u"CheckBox2",    K::Flag,   19, 0, nullptr, nullptr, &S::CheckBox2},
    {u"CheckBox3",    K::Flag,   20, 0, nullptr, nullptr, &S::CheckBox3},
    {u"CheckBox4",    K::Flag,   21, 0, nullptr, nullptr, &S::CheckBox4},
    {u"RadioGroup3",  K::Choice, 22, Count(kValuePositions), &S::RadioGroup3},
    {u"CheckBox5",    K::Flag,   23, 0, nullptr, nullptr, &S::CheckBox5},
    {u"CheckBox6",    K::Flag,   24, 0, nullptr, nullptr, &S::CheckBox6},
    {u"CheckBox7",    K::Flag,   25, 0, nullptr, nullptr, &S::CheckBox7},
    {u"CheckBox8",    K::Flag,   26, 0, nullptr, nullptr, &S::CheckBox8},
    {u"CheckBox9",    K::Flag,   27, 0, nullptr, nullptr, &S::CheckBox9},
};
// clang-format on

}  // namespace

// Hands out the whole table in settings-file order; the table has static storage, so the span
// stays valid for the program's whole run.
std::span<const DialogField> DialogFields() noexcept {
    return kFields;
}

const DialogField *FindField(std::u16string_view control) noexcept {
    for (const DialogField &f : kFields) {
        if (f.control == control) return &f;
    }
    return nullptr;
}

bool ItemChosen(const DialogState &state, const DialogField &field) noexcept {
    // Text and Flag rows leave their index member null, so they never count as having an item
    // chosen.
    if (field.index == nullptr) return false;
    const int i = state.*field.index;
    // An index is valid only from 0 to itemCount - 1: with 3 items, index 2 passes, while 3 or -1
    // fail.
    return i >= 0 && i < field.itemCount;
}
