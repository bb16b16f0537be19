#pragma once
// The pictures of the standard OK, Cancel, Help and Close buttons.

#include <QIcon>
#include <QStyle>

namespace zentora {

// Qt's own button pictures, read from Qt's resources only when a button is
// first painted, and only in the size it is painted at. QStyle::standardIcon
// would first look each name up in the desktop's icon theme (under X11 that
// parses the theme's whole index, some ten milliseconds before the first
// window) and decode the picture in three sizes for every button, also for
// the windows that are created hidden at start-up. Other pictures, or a Qt
// without these resources, come from the style as before.
QIcon StandardButtonIcon(QStyle::StandardPixmap which, const QWidget* widget);

}  // namespace zentora
