// Looking up the dialog's rows.
#include "engine/DialogControls.h"

// Scans the rows in table order and returns the first whose name matches exactly.
const ControlSpec *FindControl(std::u16string_view name) noexcept {
    for (const ControlSpec &c : kDialogControls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool ItemChosen(const DialogState &state, const ControlSpec &control) noexcept {
    // Rows without an index member, such as edit boxes and check boxes, never count as chosen.
    if (control.index == nullptr) return false;
    const int i = state.*control.index;
    // ItemCount uses itemsAtShow when set, so a list filled at the show is checked against that
    // count, not its empty items.
    return i >= 0 && i < control.ItemCount();
}
