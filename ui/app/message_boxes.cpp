#include "ui/app/message_boxes.h"

#include <QAbstractButton>

namespace zentora {

void setDanishButtonTexts(QMessageBox& box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char* caption;
    } captions[] = {
        {QMessageBox::Yes, "Ja"},  {QMessageBox::No, "Nej"},     {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Annuller"}, {QMessageBox::Save, "Gem"},
    };
    for (const auto& c : captions)
        if (QAbstractButton* button = box.button(c.button)) button->setText(QString::fromUtf8(c.caption));
}

bool askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    setDanishButtonTexts(box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

ExitChoice askBeforeExit(QWidget* parent, bool unsavedTopTenEntries)
{
    if (!unsavedTopTenEntries) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Bekræft"),
                        QStringLiteral("Dette vil afbryde programmet. Vil du stoppe, tryk <Ja>, vil du fortsætte, tryk <Nej>"),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(QStringLiteral("ExitQuestion"));
        // The text names the buttons; their captions must agree with it.
        setDanishButtonTexts(box);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? ExitChoice::Exit : ExitChoice::Stay;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bekræft"),
                    QStringLiteral("Top-ti-listen har navne, der ikke er gemt. Vil du gemme listen, før programmet slutter?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("ExitQuestion"));
    setDanishButtonTexts(box);
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Afslut uden at gemme"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return ExitChoice::SaveThenExit;
    case QMessageBox::Discard: return ExitChoice::Exit;
    default: return ExitChoice::Stay;
    }
}

}  // namespace zentora
