#pragma once
// The font of the main window's toolbar and status panels and of the
// exercise dialogs: Arial bold with a character height of 17 pixels.

#include <QFont>

namespace zentora {

QFont programFont();

}  // namespace zentora
