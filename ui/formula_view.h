#pragma once
// Shows a QtCanvas as an image control, repainting only what the canvas
// reports as changed, and reports mouse-button releases with the position.

#include <QWidget>

#include "qt_canvas.h"

namespace zentora {

class FormulaView : public QWidget {
    Q_OBJECT
public:
    FormulaView(int width, int height, Color background, QWidget* parent = nullptr);

    QtCanvas& Canvas() { return canvas_; }
    const QImage& Image() const { return canvas_.Image(); }

signals:
    void mouseReleased(QPoint pos, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QtCanvas canvas_;
};

}  // namespace zentora
