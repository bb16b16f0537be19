#pragma once
// The reference window of the help menu: the positive ions, the negative ions
// or the substances with trivial names of the current level, as drawn by
// core/reference_lists.h.

#include <QDialog>
#include <QRect>
#include <functional>

#include "core/reference_lists.h"
#include "exercise/training.h"

class QLabel;
class QPushButton;

namespace zentora {

// Where the keyboard focus goes when the window has closed; the main window
// supplies the places.
struct ReferenceFocusTargets {
    std::function<void()> newExercise;     // the main window's "Nyt stof"
    std::function<void()> exerciseAnswer;  // the answer of the open exercise
    // The frame of the exercise dialog that is open, for placing the list
    // beside it; an empty rectangle when none is.
    std::function<QRect()> exerciseFrame;
};

// Where a window of the given size goes so that it does not cover the
// exercise: right of it, else left of it, else below it, else above it, inside
// the screen's area. Without an exercise it keeps its place.
QPoint placeBeside(const QRect& exercise, const QSize& size, const QRect& screen, const QPoint& usual);

// Made once and reused for all three lists.
class ReferenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReferenceWindow(const Training& training, QWidget* parent = nullptr);

    void setFocusTargets(ReferenceFocusTargets targets) { focus_ = std::move(targets); }

    // The three commands of the help menu: draw the list for LevelSetting and
    // show it without blocking the other windows. During an exercise it goes
    // beside the exercise dialog, which keeps the keyboard; closing it gives
    // the focus back to where the training is.
    void showPositiveIons() { showList(ReferenceList::PositiveIons); }
    void showNegativeIons() { showList(ReferenceList::NegativeIons); }
    void showTrivialNames() { showList(ReferenceList::TrivialNames); }

private:
    void showList(ReferenceList list);
    // Sets caption, sizes and picture for the list at LevelSetting.
    void fill(ReferenceList list);
    // The picture of the list shown, at the window's pixel ratio.
    void drawPicture();
    void restoreFocus();

    const Training& training_;
    ReferenceFocusTargets focus_;
    QLabel* picture_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPoint usualPlace_{100, 75};
    ReferenceList shown_ = ReferenceList::PositiveIons;
};

}  // namespace zentora
