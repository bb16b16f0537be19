#include "exercise_feedback.h"

#include <QLabel>

#include "name_dialog.h"
#include "formula_dialog.h"
#include "text_codec.h"

namespace zentora {

void ExerciseFeedback::ShowText(int direction, std::string_view message)
{
    const QString text = FromCp1252(message.substr(0, 75));
    if (direction == 1)
        nameDialog_.Label4->setText(text);
    else
        formulaDialog_.Label5->setText(text);
}

bool ExerciseFeedback::MessagePictureVisible() const { return !nameDialog_.Image2->isHidden(); }

void ExerciseFeedback::ShowMessagePicture()
{
    nameDialog_.Label4->hide();
    nameDialog_.Image2->show();
}

void ExerciseFeedback::HideMessagePicture()
{
    nameDialog_.Image2->hide();
    nameDialog_.Label4->show();
}

Canvas& ExerciseFeedback::MessageCanvas() { return nameDialog_.Image2->Canvas(); }

Rect ExerciseFeedback::MessageImageBounds() const { return nameDialog_.MessageImageBounds; }

}  // namespace zentora
