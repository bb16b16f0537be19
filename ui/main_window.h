#pragma once
// MainWindow, the main window: toolbar, menu, status bar, the training clock and
// the exercise cycle ("Nyt stof", OK, Stop, "Vis top10").

#include <QMainWindow>

#include <functional>

#include "core/shared_state.h"
#include "ui/main_window_link.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace zentora {

class NameDialog;
class FormulaDialog;

struct MainWindowOptions {
    // Widget tests and screenshots start without the modal About box.
    bool showAboutBox = true;
};

class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    MainWindow(SharedState& state, MainWindowOptions options = {}, QWidget* parent = nullptr);

    void SetExerciseDialogs(NameDialog* nameDialog, FormulaDialog* formulaDialog);

    // MainWindowLink
    QWidget* MainWidget() override { return this; }
    QPoint MainPosition() const override { return pos(); }
    bool ClockRunning() const override;
    void StartClock() override;
    void SetModeText(const QString& text) override;
    void SetSecondsText(const QString& text) override;
    void SetPossibleScoreText(const QString& text) override;
    void SetTotalScoreText(const QString& text) override;
    void SetAnswerButtonsEnabled(bool enabled) override;
    void FocusNewExercise() override;
    void ShowHelp(const QString& key) override;

    // Shows the top-ten dialog (modeless).
    std::function<void()> showTopTen;
    virtual void ShowTopTen();

    void NyClick();
    void VisTabelClick();
    void OK_KnClick();
    void Stop_KnClick();
    void Timer1Timer();
    void Forladprogram1Click();
    void OmZENTORA1Click();
    void Navngivning1Click();
    void Formelskrivning1Click();

    QPushButton *Ny, *VisTabel, *Button1, *OK_Kn, *Stop_Kn;
    QLabel *Panel4, *Panel5, *Label4, *Label6;
    QTimer* Timer1;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void FormActivate();
    void AppOnActivate();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut);

    SharedState& s;
    NameDialog* nameDialog_ = nullptr;
    FormulaDialog* formulaDialog_ = nullptr;
    bool positionRecorded_ = false;
};

}  // namespace zentora
