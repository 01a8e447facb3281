// What the preview window does for the dialog's flow: it opens and closes, and shows the
// figure OK would send, or a message in its place. The figure and the message come from the
// preview's worker thread; the pane builds its picture there and shows it on the dialog's.
#pragma once

#include <string>

class PreviewPane {
public:
    /// Shows the window beside the dialog (on the dialog's thread).
    virtual void Open() = 0;
    /// Hides it (on the dialog's thread).
    virtual void Close() = 0;
    /// The figure: the command lines the run would save over the exchange file.
    virtual void ShowFigure(std::string figure) = 0;
    /// A message in place of the figure, as OK would show it in a box.
    virtual void ShowMessage(std::u16string message) = 0;

protected:
    ~PreviewPane() = default;
};
