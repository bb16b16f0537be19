#pragma once
// Shows a QtCanvas as an image control, repainting only what the canvas
// reports as changed.

#include <QWidget>

#include "qt_canvas.h"

namespace zentora {

class FormulaView : public QWidget {
    Q_OBJECT
public:
    FormulaView(int width, int height, Color background, QWidget* parent = nullptr);

    QtCanvas& Canvas() { return canvas_; }
    const QImage& Image() const { return canvas_.Image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QtCanvas canvas_;
};

}  // namespace zentora
