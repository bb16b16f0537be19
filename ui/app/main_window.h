#pragma once
// The main window: toolbar, menu, status bar, and the buttons that drive a
// training ("Nyt stof", OK, Stop, "Vis top-ti"). The rules live in the
// session: this window sends its commands, and shows its status, enables its
// buttons and places the keyboard from what the session says.

#include <QMainWindow>

#include <vector>

#include "exercise/session.h"
#include "ui/training/exercise_frontend.h"
#include "ui/app/main_window_link.h"

class QAction;
class QFrame;
class QMenu;
class QLabel;
class QPushButton;
class QTimer;

namespace zentora {

class TrainingOverview;

// The menu's commands. The main window makes them and handles its own; the
// other windows' commands are connected where those windows are made
// (createProgramWindows).
struct MenuActions {
    QMenu* fileMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* openTopTenFile = nullptr;
    QAction* saveTopTenFile = nullptr;
    QAction* deleteTopTenFile = nullptr;
    QAction* choosePrinter = nullptr;
    QAction* printTopTen = nullptr;
    QAction* showReview = nullptr;
    QAction* exitProgram = nullptr;
    QAction* startSettings = nullptr;
    QAction* programHelp = nullptr;
    QAction* namesAndFormulasHelp = nullptr;
    QAction* namingHelp = nullptr;
    QAction* formulaWritingHelp = nullptr;
    QAction* answerHelp = nullptr;
    QAction* positiveIons = nullptr;
    QAction* negativeIons = nullptr;
    QAction* trivialNames = nullptr;
    QAction* about = nullptr;
};

struct MainWindowOptions {
    // Widget tests and screenshots start without the modal About box.
    bool showAboutBox = true;
};

class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    MainWindow(Session& session, MainWindowOptions options = {}, QWidget* parent = nullptr);

    // The exercise front ends, the posed exercise's one first in line.
    ExerciseController& exercises() { return exercises_; }
    const MenuActions& menuActions() const { return actions_; }

    // The exit question offers to save the top-ten list while it holds names
    // not yet saved.
    void setUnsavedTopTen(UnsavedTopTen* topTen) { unsavedTopTen_ = topTen; }

    // MainWindowLink
    QWidget* mainWidget() override { return this; }
    QPoint mainPosition() const override { return pos(); }
    QPoint belowToolbar() const override;
    void showStatusMessage(const QString& text) override;
    void toggleInsertMode() override;
    bool insertMode() const override { return insertMode_; }
    DialogAnchor& exerciseDialogAnchor() override { return dialogAnchor_; }
    void placeKeyboard() override;
    void showHelp(const QString& key) override;
    bool openMenu(int key) override;

public slots:
    void newExercise();
    void checkAnswer();
    void stopExercise();
    void showTopTenList();
    // "Afslut øvelsen": back to the training, or to the top ten once its time is up.
    void endPractice();
    void confirmExit();
    void showAbout();
    void showNamingHelp();
    void showFormulaWritingHelp();
    // F1: the rule behind the last answer in the exercise dialog.
    void showAnswerHelp();
    // One second of the training's clock.
    void tick();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Closing by the window's own button (Alt+F4) asks as "Afslut" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // The status line and the overview's clock and points, as the session says.
    void showStatus();
    // The table of the training so far under the session's heading.
    void showTable();
    // The buttons and menu items the session's phase allows.
    void enableCommands();
    void onActivated();
    void onApplicationActivated();
    void onSessionEvent(TrainingEvent event);
    void placeKeyboardIfHere();
    // Asks before the program ends; true when it may end.
    bool agreesToExit();

    Session& session_;
    ExerciseController exercises_;
    UnsavedTopTen* unsavedTopTen_ = nullptr;
    MenuActions actions_;
    DialogAnchor dialogAnchor_;
    bool insertMode_ = true;
    bool positionRecorded_ = false;
    bool exitAgreed_ = false;

    QFrame* toolbar_;
    QPushButton *newButton_, *topTenButton_, *exitButton_, *okButton_, *stopButton_;
    QLabel *modeLabel_, *secondsLabel_, *possibleScoreLabel_, *totalScoreLabel_;
    QTimer* clock_;
    TrainingOverview* overview_;
    Subscription sessionEvents_;
};

}  // namespace zentora
