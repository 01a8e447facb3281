// The dialog's events, alike in every toolkit: each goes to the dialog's flow or to the
// preview's. The preview is made at its first use, so that a dialog without it is the
// dialog as before; the toolkit's form makes the window and keeps it.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/DialogFlow.h"
#include "engine/DialogView.h"
#include "engine/PreviewFlow.h"
#include "ui/PreviewWindowBase.h"

class DialogEvents {
public:
    /// makeWindow: the toolkit's preview window, made when the preview is first asked for;
    /// it must outlive this. `flow` must too.
    DialogEvents(DialogFlow &flow, std::function<PreviewWindowBase &()> makeWindow)
        : flow_(flow), makeWindow_(std::move(makeWindow)) {}

    void FormShow(DialogView &view) { flow_.Show(view); }
    /// OK.
    void Button1Click(DialogView &view) { flow_.Ok(view); }
    /// Cancel, the close box and Esc.
    void Button2Click(DialogView &view) { flow_.Cancel(view); }
    /// The preview's button: opens or closes it.
    void Button3Click(const DialogView &view) {
        if (!preview_) {
            PreviewWindowBase &window = makeWindow_();
            preview_ = std::make_unique<PreviewFlow>(flow_, window);
            window.OnClosed([this] { preview_->Closed(); });
        }
        preview_->Toggle(view);
    }
    /// Any value typed, chosen or ticked.
    void ValueChanged(const DialogView &view) {
        if (preview_) preview_->Changed(view);
    }
    /// The preview closes with the dialog.
    void DialogClosing() {
        if (preview_) preview_->Close();
    }

private:
    DialogFlow &flow_;
    std::function<PreviewWindowBase &()> makeWindow_;
    std::unique_ptr<PreviewFlow> preview_;  // stops its worker before the window goes
};
