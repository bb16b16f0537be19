#include "ui/render/formula_view.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "ui/render/accessibility.h"

namespace zentora {

FormulaView::FormulaView(int width, int height, Color background, QWidget* parent)
    : QWidget(parent), canvas_(width, height, background, devicePixelRatioF())
{
    installAccessibleInterfaces();
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.onChanged = [this](const QRect& r) {
        update(r);
        // A formula is drawn a character at a time: assistive technology
        // hears of the new text once, when the drawing is done.
        if (spokenChangePending_) return;
        spokenChangePending_ = true;
        QTimer::singleShot(0, this, [this] {
            spokenChangePending_ = false;
            const QString now = spokenText();
            if (now == spoken_) return;
            spoken_ = now;
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            notify(changed);
        });
    };
}

void FormulaView::paintEvent(QPaintEvent* event)
{
    // The window may have moved to a screen of another scale: the picture is
    // drawn again at the new ratio rather than enlarged.
    canvas_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(this);
    const QRect r = event->rect();
    const qreal ratio = canvas_.devicePixelRatio();
    const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    p.drawImage(QRectF(r), canvas_.image(), source);
}

}  // namespace zentora
