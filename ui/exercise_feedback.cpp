#include "exercise_feedback.h"

#include <QLabel>

#include "for2nav.h"
#include "nav2for.h"
#include "text_codec.h"

namespace zentora {

void ExerciseFeedback::ShowText(int direction, std::string_view message)
{
    const QString text = FromCp1252(message.substr(0, 75));
    if (direction == 1)
        formelTilNavn_.Label4->setText(text);
    else
        navnTilFormel_.Label5->setText(text);
}

bool ExerciseFeedback::MessagePictureVisible() const { return !formelTilNavn_.Image2->isHidden(); }

void ExerciseFeedback::ShowMessagePicture()
{
    formelTilNavn_.Label4->hide();
    formelTilNavn_.Image2->show();
}

void ExerciseFeedback::HideMessagePicture()
{
    formelTilNavn_.Image2->hide();
    formelTilNavn_.Label4->show();
}

Canvas& ExerciseFeedback::MessageCanvas() { return formelTilNavn_.Image2->Canvas(); }

Rect ExerciseFeedback::MessageImageBounds() const { return formelTilNavn_.MessageImageBounds; }

}  // namespace zentora
