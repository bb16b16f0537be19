#include "ui/app/button_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>

// Outside the namespace, as Q_INIT_RESOURCE requires. Referencing the
// resource also keeps it when the static library is linked.
static void InitialiseButtonPictures() { Q_INIT_RESOURCE(button_icons); }

namespace zentora {

namespace {

class LazyPictureEngine : public QIconEngine {
public:
    LazyPictureEngine(QString pattern, QList<int> sides) : pattern_(std::move(pattern)), sides_(std::move(sides)) {}

    QIconEngine* clone() const override { return new LazyPictureEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = Side(size);
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = Side(size);
        auto key = std::make_pair(side, mode);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        QPixmap picture(pattern_.arg(side));
        if (mode != QIcon::Normal && !picture.isNull()) {
            // As QIcon makes them: greyed when disabled, highlighted when selected.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        cache_.emplace(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        painter->drawPixmap(rect, picture);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : sides_) sizes << QSize(side, side);
        return sizes;
    }

    QString key() const override { return QStringLiteral("zentora-lazy-picture"); }

private:
    // The smallest side that is at least as large as asked for, else the largest.
    int Side(const QSize& size) const
    {
        const int want = std::max(size.width(), size.height());
        for (int side : sides_)
            if (side >= want) return side;
        return sides_.back();
    }

    QString pattern_;
    QList<int> sides_;
    std::map<std::pair<int, QIcon::Mode>, QPixmap> cache_;
};

}  // namespace

QIcon lazyPictureIcon(const QString& pattern, const QList<int>& sides)
{
    return QIcon(new LazyPictureEngine(pattern, sides));
}

QIcon standardButtonIcon(QStyle::StandardPixmap which, const QWidget* widget)
{
    const char* name = nullptr;
    switch (which) {
    case QStyle::SP_DialogOkButton: name = "ok"; break;
    case QStyle::SP_DialogCancelButton: name = "cancel"; break;
    case QStyle::SP_DialogHelpButton: name = "help"; break;
    case QStyle::SP_DialogCloseButton: name = "close"; break;
    default: break;
    }
    if (name) {
        static const bool registered = (InitialiseButtonPictures(), true);
        Q_UNUSED(registered);
        return lazyPictureIcon(QStringLiteral(":/zentora/icons/%1-").arg(QLatin1String(name)) + QStringLiteral("%1.png"),
                               {16, 32, 64});
    }
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->standardIcon(which, nullptr, widget);
}

}  // namespace zentora
