// The checks of the dialog's OK, in their fixed order.
#pragma once

#include <optional>
#include <string_view>

#include "engine/DialogState.h"

/// A failed OK check: the control to focus and the message to show.
struct CheckFailure {
    std::u16string_view control;  ///< the control's name, e.g. u"Edit7"
    std::u16string_view message;
};

/// The OK checks of the control rows in their order; the first failure, or nothing when
/// all pass.
std::optional<CheckFailure> CheckOk(const DialogState &state);
