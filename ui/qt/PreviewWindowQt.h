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

#include "ui/PreviewWindowBase.h"

class PreviewWindowQt : public QWidget, public PreviewWindowBase {
    Q_OBJECT
public:
    /// A hidden window of its own beside `dialog`, which it closes with; the selection is
    /// read from `exchangePath` when the first figure comes.
    explicit PreviewWindowQt(std::u16string exchangePath, QWidget *dialog = nullptr);
    /// Placed beside the dialog inside its screen's free area, shown without taking the focus.
    void Open() override;
    void Close() override { hide(); }
    /// From any thread: shows the content on the window's thread.
    void Deliver(PreviewContent content) override;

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
    QImage image_;
    QTimer slices_;
    QPointF dragFrom_;
    bool dragging_ = false;

    void Restart() override;
    void Slice();
};

/// Draws the selection and the figure as the view places them on a white ground.
void PaintPreview(QPainter &painter, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure);
