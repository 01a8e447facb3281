// The OK checks, run over the rows in their check order: a list or radio group needs a
// chosen item, an edit box a number in its range.
#include "engine/OkChecks.h"

#include "engine/DialogControls.h"
#include "helpers/ExtendedPrecision.h"
#include "helpers/MyFunc.h"

namespace {

// The value controls with a check, in the order OK runs them.
struct CheckOrder {
    const ControlSpec *rows[kOkChecks] = {};
    constexpr CheckOrder() {
        for (const ControlSpec &c : kDialogControls) {
            if (c.check.order >= 0) rows[c.check.order] = &c;
        }
    }
};
constexpr CheckOrder kCheckOrder;

bool Passes(const DialogState &state, const ControlSpec &control) {
    if (control.check.passes == nullptr) return ItemChosen(state, control);
    return control.check.passes(StrToFloatSafe(state.*control.text));
}

}  // namespace

std::optional<CheckFailure> CheckOk(const DialogState &state) {
    const ExtendedPrecisionScope precision;
    for (const ControlSpec *control : kCheckOrder.rows) {
        if (!Passes(state, *control)) return CheckFailure{control->name, control->check.message};
    }
    return std::nullopt;
}
