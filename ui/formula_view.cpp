#include "formula_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zentora {

FormulaView::FormulaView(int width, int height, Color background, QWidget* parent)
    : QWidget(parent), canvas_(width, height, background)
{
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.onChanged = [this](const QRect& r) { update(r); };
}

void FormulaView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r, canvas_.Image(), r);
}

}  // namespace zentora
