#pragma once
// Sco_unit: the top-ten dialog TopTenDialog. It ends a training: reports the
// points earned against the points possible, shows places 1 to 10 of the
// top-ten list, takes a name when the score beats one of them, and restarts
// the training. Modeless; everything is recomputed whenever it becomes active.

#include <QDialog>

#include <cstdint>

#include "core/shared_state.h"
#include "exercise/training.h"
#include "ui/main_window_link.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zentora {

class TopTenDialog : public QDialog {
    Q_OBJECT

public:
    TopTenDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    // Shows the dialog without making it modal and makes it the active window
    // (also when it is already open), which recomputes it. For "Vis top10" and
    // for "Nyt stof" after the time is up.
    void Show();

    void FormActivate();
    void OK_KnapClick();
    void AnnullerClick();
    void HlpClick();

    // Sets QualifiesForTopTen; the place is meaningful only when it is true.
    int FindTopTenPosition();
    // A name entered, or the time up: the training starts again.
    void ResetTraining(bool nameEntered);

    bool QualifiesForTopTen() const { return qualifiesForTopTen_; }
    int TopTenPosition() const { return topTenPosition_; }

    QTextEdit* Memo1 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OK_Knap = nullptr;
    QPushButton* Annuller = nullptr;
    QPushButton* Hlp = nullptr;

    // Escape and any close request act as "Luk".
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    void CloseForm();

    SharedState& state_;
    Training& training_;
    MainWindowLink& main_;
    bool qualifiesForTopTen_ = false;
    std::int32_t topTenPosition_ = 0;
};

}  // namespace zentora
