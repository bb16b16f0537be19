#pragma once
// The program's questions in message boxes. Their buttons get Danish captions
// here, so that they read the same with or without Qt's translations.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zentora {

// Gives the standard buttons of box their Danish captions: Ja, Nej, OK,
// Annuller, Gem.
void setDanishButtonTexts(QMessageBox& box);

// A question with "Ja" (the default) and "Nej"; true for "Ja".
bool askYesNo(QWidget* parent, const QString& title, const QString& text);

enum class ExitChoice { Stay, Exit, SaveThenExit };

// The exit question (object name "ExitQuestion"). A plain Ja/Nej question,
// or, while the top-ten list holds names not yet saved, "Gem", "Afslut uden
// at gemme" and "Annuller".
ExitChoice askBeforeExit(QWidget* parent, bool unsavedTopTenEntries);

}  // namespace zentora
