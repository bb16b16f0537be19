#pragma once
// What the other windows may do to the main window: its clock, its status
// texts, its toolbar buttons, its position and the help calls.

#include <QPoint>
#include <QString>

class QWidget;

namespace zentora {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    virtual QWidget* MainWidget() = 0;
    virtual QPoint MainPosition() const = 0;  // left, top

    virtual bool ClockRunning() const = 0;  // the clock Timer1 is enabled
    virtual void StartClock() = 0;          // enables Timer1

    // The status bar: Panel4 (editing mode), Panel5 (seconds left),
    // Label4 (possible score), Label6 (total score).
    virtual void SetModeText(const QString& text) = 0;
    virtual void SetSecondsText(const QString& text) = 0;
    virtual void SetPossibleScoreText(const QString& text) = 0;
    virtual void SetTotalScoreText(const QString& text) = 0;

    // The toolbar: OK_Kn and Stop_Kn together, and the focus on Ny.
    virtual void SetAnswerButtonsEnabled(bool enabled) = 0;
    virtual void FocusNewExercise() = 0;

    // Opens the help file at a topic key.
    virtual void ShowHelp(const QString& key) = 0;
};

}  // namespace zentora
