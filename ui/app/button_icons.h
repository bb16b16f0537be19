#pragma once
// The pictures of the standard OK, Cancel, Help and Close buttons.

#include <QIcon>
#include <QString>
#include <QStyle>

namespace zentora {

// The program's own pictures for OK, Cancel, Help and Close (ui/app/icons, drawn
// in 16, 32 and 64 pixels), greyed when the button is disabled. They are read
// only when a button is first painted, and only in the size it is painted at:
// QStyle::standardIcon would first look each name up in the desktop's icon
// theme (under X11 that parses the theme's whole index, some ten
// milliseconds before the first window) and decode every size for every
// button, also for the windows that are created hidden at start-up. Other
// pictures come from the style.
QIcon standardButtonIcon(QStyle::StandardPixmap which, const QWidget* widget);

// The pictures pattern.arg(side) for the given sides (ascending), each read
// when it is first painted or asked for; larger sizes are drawn from the
// largest.
QIcon lazyPictureIcon(const QString& pattern, const QList<int>& sides);

}  // namespace zentora
