#pragma once
// The top-ten dialog. It ends a training: reports the points earned against
// the points possible, shows places 1 to 10 of the top-ten list as one table
// (place, name, points), takes a name when the score beats one of them, and
// restarts the training when it closes. Modeless; everything is recomputed
// whenever it becomes active. A name just entered stays marked in the list
// until the dialog is closed.

#include <QDialog>

#include <cstdint>

#include "core/exercise_record.h"
#include "core/top_ten_entries.h"
#include "exercise/training.h"
#include "ui/app/main_window_link.h"

class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zentora {

class TopTenDialog : public QDialog {
    Q_OBJECT

public:
    TopTenDialog(SharedState& state, Training& training, TopTenEntries& entries, MainWindowLink& main,
                 QWidget* parent = nullptr);

    // Shows the dialog without making it modal and makes it the active window
    // (also when it is already open), which recomputes it. For "Vis top10" and
    // for "Nyt stof" after the time is up.
    void showAndActivate();

    // Whether the result shown beats a place of the list, and that place
    // (meaningful only when it does).
    bool qualifiesForTopTen() const { return qualifiesForTopTen_; }
    int topTenPosition() const { return topTenPosition_; }

    // The place of the name entered while the dialog is open; 0 when none is.
    int enteredPlace() const { return enteredPlace_; }

    // "OK": enters the name when the result qualifies and keeps the list
    // shown with it marked; otherwise (or the second time) closes.
    void accept() override;
    // "Luk", Escape and any close request.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Recomputes the result lines and the list on activation.
    void refresh();
    void showList();
    // The entered name's row: highlighted, selected and given the focus.
    void markEnteredPlace();
    void showHelp();
    // Sets qualifiesForTopTen_; the place is meaningful only when it is true.
    int findTopTenPosition();
    // A name entered, or the time up: the training starts again.
    void resetTraining(bool nameEntered);
    void dismiss();

    SharedState& state_;
    Training& training_;
    TopTenEntries& entries_;
    MainWindowLink& main_;
    bool qualifiesForTopTen_ = false;
    std::int32_t topTenPosition_ = 0;
    int enteredPlace_ = 0;

    QTableWidget* list_ = nullptr;
    QLabel* resultLine_ = nullptr;
    QLabel* messageLine_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace zentora
