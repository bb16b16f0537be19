#pragma once
// The top-ten dialog. It shows what the session says of the training's
// result (the points earned against the points possible, whether the score
// takes a place), places 1 to 10 of the top-ten list as one table (place,
// name, points), and takes a name. It shows itself while the session's phase
// is the top ten, and hands OK and "Luk" to the session, which ends the
// training where its rules say. A name just entered stays marked in the list
// until the dialog is closed.

#include <QDialog>


#include "exercise/session.h"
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
    TopTenDialog(Session& session, MainWindowLink& main, QWidget* parent = nullptr);

    // Shown and made the active window when the session's phase becomes the
    // top ten; hidden when it leaves it.
    void followSession();

    // "OK": enters the name when the result takes a place and keeps the list
    // shown with it marked; otherwise (or the second time) closes.
    void accept() override;
    // "Luk", Escape and any close request.
    void reject() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The result lines, the name field and the list as the session says, the
    // keyboard where it belongs.
    void refresh();
    void showList(int enteredPlace);
    // The entered name's row: selected and given the focus.
    void markEnteredPlace(int place);
    void showHelp();

    Session& session_;
    MainWindowLink& main_;
    Subscription following_;

    QTableWidget* list_ = nullptr;
    QLabel* resultLine_ = nullptr;
    QLabel* messageLine_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace zentora
