#pragma once
// A main window stand-in for the dialogs of the top-ten list and the start
// settings: it records what they do to the clock, the status bar and the help.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/main_window_link.h"

namespace zentora::testing {

class FakeMainWindowLink : public MainWindowLink {
public:
    QWidget window;
    QPoint position{40, 30};
    bool clockRunning = true;
    int clockStarts = 0;
    QString modeText = QStringLiteral("Panel4");
    QString secondsText = QStringLiteral("Panel5");
    QString possibleScoreText = QStringLiteral("Label4");
    QString totalScoreText = QStringLiteral("Label6");
    bool answerButtonsEnabled = false;
    int newExerciseFocusCount = 0;
    QStringList helpKeys;

    // Forgets what was recorded, as if the main window had just started.
    void Reset()
    {
        clockRunning = true;
        clockStarts = 0;
        modeText = QStringLiteral("Panel4");
        secondsText = QStringLiteral("Panel5");
        possibleScoreText = QStringLiteral("Label4");
        totalScoreText = QStringLiteral("Label6");
        newExerciseFocusCount = 0;
        helpKeys.clear();
    }

    QWidget* MainWidget() override { return &window; }
    QPoint MainPosition() const override { return position; }
    bool ClockRunning() const override { return clockRunning; }
    void StartClock() override
    {
        clockRunning = true;
        ++clockStarts;
    }
    void SetModeText(const QString& text) override { modeText = text; }
    void SetSecondsText(const QString& text) override { secondsText = text; }
    void SetPossibleScoreText(const QString& text) override { possibleScoreText = text; }
    void SetTotalScoreText(const QString& text) override { totalScoreText = text; }
    void SetAnswerButtonsEnabled(bool enabled) override { answerButtonsEnabled = enabled; }
    void FocusNewExercise() override { ++newExerciseFocusCount; }
    void ShowHelp(const QString& key) override { helpKeys << key; }
};

}  // namespace zentora::testing
