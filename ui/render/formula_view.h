#pragma once
// Shows a QtCanvas as an image control, repainting only what the canvas
// reports as changed. The picture is kept at the screen's pixel ratio, and
// assistive technology reads what was drawn on it as text.

#include <QWidget>

#include "ui/render/qt_canvas.h"

namespace zentora {

class FormulaView : public QWidget {
    Q_OBJECT
public:
    FormulaView(int width, int height, Color background, QWidget* parent = nullptr);

    QtCanvas& canvas() { return canvas_; }
    const QImage& image() const { return canvas_.image(); }
    // What a screen reader says for the picture: the formula or message
    // drawn on it, e.g. "Fe(OH)3".
    QString spokenText() const { return canvas_.drawnText().simplified(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QtCanvas canvas_;
    QString spoken_;
    bool spokenChangePending_ = false;
};

}  // namespace zentora
