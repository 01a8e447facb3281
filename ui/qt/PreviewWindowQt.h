// The preview window with Qt Widgets: shows the picture or, in its place, a message; the
// wheel zooms at the cursor, a drag moves, a double click fits. A large picture is painted
// into the window's image a slice at a time, so that the dialog keeps answering.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "render/PictureCanvas.h"
#include "render/PreviewView.h"
#include "render/PreviewLists.h"
#include "ui/PreviewPictures.h"

class PreviewWindowQt : public QWidget, public PreviewPictures {
    Q_OBJECT
public:
    /// A hidden window of its own beside `dialog`, which it closes with; the selection is
    /// read from `exchangePath` when the first figure comes.
    explicit PreviewWindowQt(std::u16string exchangePath, QWidget *dialog = nullptr);
    /// Placed beside the dialog inside its screen's free area, shown without taking the focus.
    void Open() override;
    void Close() override { hide(); }
    /// Called when the user has closed the window by its close box.
    void OnClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    /// The picture or the message; the view fits a new picture unless the user has moved it.
    void Show(PreviewContent content);
    /// From any thread: shows the content on the window's thread.
    void Deliver(PreviewContent content) override;
    void ShowPicture(std::shared_ptr<const PictureList> selection,
                     std::shared_ptr<const PictureList> figure) {
        const Box extent =
            PictureExtent(selection ? *selection : PictureList{}, figure ? *figure : PictureList{});
        Show({std::move(selection), std::move(figure), {}, extent});
    }
    void ShowMessage(const std::u16string &message) { Show({nullptr, nullptr, message, {}}); }
    const PreviewView &View() const { return view_; }
    const PreviewContent &Content() const { return content_; }
    /// How many contents have been shown.
    int Shown() const { return shown_; }
    /// The whole picture is in the window's image.
    bool Painted() const { return progress_.Done(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    PreviewContent content_;
    PreviewView view_;
    int shown_ = 0;
    QImage image_;
    PaintProgress progress_;
    QTimer slices_;
    QPointF dragFrom_;
    bool dragging_ = false;
    std::function<void()> closed_;

    /// Paints the picture anew from its first slice.
    void Restart();
    void Slice();
};

/// Draws the selection and the figure as the view places them on a white ground.
void PaintPreview(QPainter &painter, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure);
