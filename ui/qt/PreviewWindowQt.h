// The preview window with Qt Widgets: shows the picture or, in its place, a message; the
// wheel zooms at the cursor, a drag moves, a double click fits. Draws what it is handed.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "render/PictureModel.h"
#include "render/PreviewView.h"

class PreviewWindowQt : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindowQt(QWidget *parent = nullptr);
    /// The selection (grey) under the figure; the view fits them unless the user has moved it.
    void ShowPicture(std::shared_ptr<const PictureList> selection,
                     std::shared_ptr<const PictureList> figure);
    /// A message in place of the picture.
    void ShowMessage(const std::u16string &message);
    const PreviewView &View() const { return view_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<const PictureList> selection_, figure_;
    std::u16string message_;
    PreviewView view_;
    QPointF dragFrom_;
    bool dragging_ = false;
};

/// Draws the selection and the figure as the view places them on a white ground.
void PaintPreview(QPainter &painter, const PreviewView &view, const PictureList *selection,
                  const PictureList *figure);
