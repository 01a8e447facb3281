// Opening, closing and following changes; the results sorted into a figure or a message.
#include "engine/PreviewFlow.h"

PreviewFlow::PreviewFlow(DialogFlow &flow, PreviewPane &pane) : flow_(flow), pane_(pane) {}

PreviewFlow::~PreviewFlow() {
    open_ = false;
    worker_.reset();
}

bool PreviewFlow::Toggle(const DialogState &state) {
    if (open_)
        Close();
    else
        Open(state);
    return open_;
}

void PreviewFlow::Open(const DialogState &state) {
    if (!worker_)
        worker_ = std::make_unique<PreviewWorker>(
            flow_, [this](PreviewWorker::Result result) { Show(std::move(result)); });
    open_ = true;
    pane_.Open();
    worker_->Request(state);
}

void PreviewFlow::Close() {
    open_ = false;
    pane_.Close();
}

void PreviewFlow::Changed(const DialogState &state) {
    if (open_) worker_->Request(state);
}

void PreviewFlow::Show(PreviewWorker::Result result) {
    if (!open_) return;
    switch (result.outcome.kind) {
        case OutcomeKind::Done:
            return pane_.ShowFigure(std::move(result.content));
        case OutcomeKind::CheckFailed:
        case OutcomeKind::TooFewPoints:
        case OutcomeKind::OutOfMemory:
            return pane_.ShowMessage(std::move(result.outcome.message));
        case OutcomeKind::NotSaved:        // a build given up for a newer one
        case OutcomeKind::NoExchangeFile:  // no dialog to preview
        case OutcomeKind::Cancelled:       // only the dialog's Cancel ends so
            return;
    }
}
