#pragma once
// The start settings dialog. Four pages of three radio buttons choose level,
// task type, substance type and time; closing the dialog, however it closes,
// restarts the training clock when nothing has been scored yet or when the
// time was changed. The settings chosen with OK are kept for the next run.

#include <QDialog>

#include <array>
#include <cstdint>

#include "core/exercise_record.h"
#include "exercise/training.h"
#include "ui/app/main_window_link.h"

class QRadioButton;
class QShowEvent;
class QTabWidget;

namespace zentora {

// The start settings the last run chose with OK, from Qt's settings store
// (organisation and application "ZENTORA"). A value that is missing or
// outside 1..3 keeps the one given.
void loadStartSettings(StartSettingsRecord& settings);
void saveStartSettings(const StartSettingsRecord& settings);

class StartSettingsDialog : public QDialog {
    Q_OBJECT

public:
    StartSettingsDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    // The main window's menu item "&Sæt startbetingelser": checks the buttons
    // of the current settings, shows the dialog modally, then applies the
    // clock-reset rule and hands the focus to "Nyt stof".
    void chooseSettings();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "OK": the checked buttons become the settings, also for the next run.
    void applyChoice();
    void showHelp();
    void checkCurrentSettings();
    void centreOnScreen();
    // RadioButton1 .. RadioButton12.
    QRadioButton* radioButton(int number) const { return radio_.at(number - 1); }

    SharedState& state_;
    Training& training_;
    MainWindowLink& main_;
    QTabWidget* pages_ = nullptr;
    std::array<QRadioButton*, 12> radio_{};
};

}  // namespace zentora
