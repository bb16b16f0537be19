#pragma once
// Where the evaluation shows what it has to say. The two exercise dialogs
// implement it; tests record it.

#include <string_view>

#include "core/canvas.h"

namespace zentora {

class Feedback {
public:
    virtual ~Feedback() = default;

    // Plain text in the feedback place of the dialog of the given direction:
    // 1 the formula-to-name dialog's Label4, 2 the name-to-formula dialog's Label5.
    virtual void ShowText(int direction, std::string_view message) = 0;

    // The formula-to-name dialog's message picture (Image2), used for messages
    // that end in a symbol drawn as a formula.
    virtual bool MessagePictureVisible() const = 0;
    // Hides Label4 and shows the picture.
    virtual void ShowMessagePicture() = 0;
    // Hides the picture and shows Label4 again.
    virtual void HideMessagePicture() = 0;
    virtual Canvas& MessageCanvas() = 0;
    virtual Rect MessageImageBounds() const = 0;
};

}  // namespace zentora
