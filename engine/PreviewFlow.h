// The preview's part of the dialog's flow: while the preview is open, every change of a value
// asks for a build of what OK would do now, off the dialog's thread, and what comes back is
// handed to the pane: the figure, or the message OK would show instead (a refused value, too
// few points with which sources gave how many, memory running out). Nothing is written, no
// box is shown and the focus stays where it is.
#pragma once

#include <atomic>
#include <memory>

#include "engine/DialogFlow.h"
#include "engine/PreviewPane.h"
#include "engine/PreviewWorker.h"

class PreviewFlow {
public:
    /// Both must outlive this; the worker's thread starts at the first Open.
    PreviewFlow(DialogFlow &flow, PreviewPane &pane);
    /// Stops the worker (a build under way is given up).
    ~PreviewFlow();
    PreviewFlow(const PreviewFlow &) = delete;
    PreviewFlow &operator=(const PreviewFlow &) = delete;

    /// The preview's button: opens with a build of `state`, or closes. True when now open.
    bool Toggle(const DialogState &state);
    void Open(const DialogState &state);
    /// Hides the pane; what builds bring is dropped until the next Open.
    void Close();
    /// The pane's own close box has hidden it.
    void Closed() { open_ = false; }
    bool IsOpen() const { return open_; }
    /// A value changed (typed, chosen, ticked): a build of `state` when open.
    void Changed(const DialogState &state);
    // The same with the values the view shows.
    bool Toggle(const DialogView &view) { return Toggle(ReadState(view)); }
    void Changed(const DialogView &view) {
        if (open_) Changed(ReadState(view));
    }

private:
    DialogFlow &flow_;
    PreviewPane &pane_;
    std::atomic<bool> open_{false};
    std::unique_ptr<PreviewWorker> worker_;

    void Show(PreviewWorker::Result result);
};
