#pragma once
// The evaluation's messages go into the two exercise dialogs: direction 1 into
// Label4 of the formula-to-name dialog (or drawn on its Image2), direction 2
// into Label5 of the name-to-formula dialog.

#include "evaluation/feedback.h"

namespace zentora {

class NameDialog;
class FormulaDialog;

class ExerciseFeedback : public Feedback {
public:
    ExerciseFeedback(NameDialog& nameDialog, FormulaDialog& formulaDialog)
        : nameDialog_(nameDialog), formulaDialog_(formulaDialog) {}

    void ShowText(int direction, std::string_view message) override;
    bool MessagePictureVisible() const override;
    void ShowMessagePicture() override;
    void HideMessagePicture() override;
    Canvas& MessageCanvas() override;
    Rect MessageImageBounds() const override;

private:
    NameDialog& nameDialog_;
    FormulaDialog& formulaDialog_;
};

}  // namespace zentora
