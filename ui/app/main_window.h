#pragma once
// The main window: toolbar, menu, status bar, and the buttons that drive a
// training ("Nyt stof", OK, Stop, "Vis top10"). The rules of the training
// live in Training; this window calls it and shows what it returns.

#include <QMainWindow>

#include <functional>
#include <vector>

#include "exercise/training.h"
#include "ui/training/exercise_frontend.h"
#include "ui/app/main_window_link.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace zentora {

class TrainingOverview;

struct MainWindowOptions {
    // Widget tests and screenshots start without the modal About box.
    bool showAboutBox = true;
};

class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    MainWindow(Training& training, MainWindowOptions options = {}, QWidget* parent = nullptr);

    // The exercise front ends, the posed exercise's one first in line.
    ExerciseController& Exercises() { return exercises_; }

    // MainWindowLink
    QWidget* MainWidget() override { return this; }
    QPoint MainPosition() const override { return pos(); }
    QPoint BelowToolbar() const override;
    void ShowTrainingRestarted() override;
    void ShowPossibleScore(int points) override;
    void ShowStatusMessage(const QString& text) override;
    void ToggleInsertMode() override;
    bool InsertMode() const override { return insertMode_; }
    DialogAnchor& ExerciseDialogAnchor() override { return dialogAnchor_; }
    void SetAnswerButtonsEnabled(bool enabled) override;
    void FocusNewExercise() override;
    void ShowHelp(const QString& key) override;
    void StopExercise() override;
    bool OpenMenu(int key) override;

    // Shows the top-ten dialog (modeless).
    std::function<void()> showTopTen;
    // The clock has just run out.
    std::function<void()> timeIsUp;
    // The exit question offers to save the top-ten list while it holds names
    // not yet saved; saveTopTen says whether the list was saved.
    std::function<bool()> hasUnsavedTopTen;
    std::function<bool()> saveTopTen;

public slots:
    void newExercise();
    void checkAnswer();
    void stopExercise();
    void showTopTenList();
    // A practice round of these exercises; its first one is posed at once.
    void startPractice(std::vector<ExerciseRows> exercises, bool weakSubstances = false);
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
    // Closing by the window's own button asks too, while names are not saved.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void ShowStatus();
    void ShowTimeLeft();
    void ShowTotalScore();
    void OnActivated();
    void OnApplicationActivated();
    void ShowTopTen();
    void OnTrainingEvent(TrainingEvent event);
    // The training goes on after a practice round: its clock, or the top ten.
    void ResumeTraining();
    // Asks before the program ends (always, or only while names are not
    // saved); true when it may end.
    bool AgreesToExit(bool alwaysAsk);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut);

    Training& training_;
    ExerciseController exercises_;
    DialogAnchor dialogAnchor_;
    bool insertMode_ = true;
    bool positionRecorded_ = false;
    bool exitAgreed_ = false;

    QPushButton *newButton_, *topTenButton_, *exitButton_, *okButton_, *stopButton_;
    QLabel *modeLabel_, *secondsLabel_, *possibleScoreLabel_, *totalScoreLabel_;
    QTimer* clock_;
    TrainingOverview* overview_;
    Subscription trainingEvents_;
};

// "Tid: 9:58" while the clock runs, and what to do once the time is up.
QString TimeLeftText(int secondsLeft, bool clockRunning);

}  // namespace zentora
