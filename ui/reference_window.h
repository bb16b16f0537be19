#pragma once
// Hlp_unit: the reference window that lists, for the current level, the
// positive ions, the negative ions or the substances with trivial names, drawn
// in the small formula style.

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "core/canvas.h"
#include "core/shared_state.h"

class QFrame;
class QLabel;
class QPushButton;

namespace zentora {

enum class ReferenceList { PositiveIons, NegativeIons, TrivialNames };

constexpr int ReferenceImageWidth = 593;
constexpr int ReferenceDividerColumn = 287;

// The list's height unit H at a level; the picture is H + 30 high.
int ReferenceHeightUnit(ReferenceList list, int level);
// The window caption of a list, code page 1252.
const char* ReferenceCaption(ReferenceList list);

// Clears the picture to silver, draws the dividing line and every entry of the
// list for the level. Levels outside 1..3 count as the nearest of them.
void DrawReferenceList(Canvas& canvas, ReferenceList list, int level);

// Where the keyboard focus goes when the window has closed; the main window
// supplies the three places.
struct ReferenceFocusTargets {
    std::function<void()> NewExercise;    // the main window's "Nyt stof"
    std::function<void()> NameAnswer;     // Edit1 of the formula-to-name dialog
    std::function<void()> FormulaDialog;  // the name-to-formula dialog
};

class QtCanvas;

// The reference window, made once and reused for all three lists.
class ReferenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReferenceWindow(SharedState& s, QWidget* parent = nullptr);
    ~ReferenceWindow() override;

    void SetFocusTargets(ReferenceFocusTargets targets) { focus_ = std::move(targets); }

    // The three commands of the help menu: fill for LevelSetting, show
    // modally, then move the focus.
    void Muligepositiveioner1Click() { ShowList(ReferenceList::PositiveIons); }
    void Muligenegativeioner1Click() { ShowList(ReferenceList::NegativeIons); }
    void Stoffermedtrivialnavne1Click() { ShowList(ReferenceList::TrivialNames); }

    // Sets caption, sizes and picture for the list at LevelSetting.
    void Fill(ReferenceList list);
    // The focus rule for after the window has closed.
    void RestoreFocus();
    const QImage& Picture() const;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Luk = nullptr;

private:
    void ShowList(ReferenceList list);

    SharedState& s_;
    ReferenceFocusTargets focus_;
    std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace zentora
