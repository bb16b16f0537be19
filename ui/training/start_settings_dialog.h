#pragma once
// The start settings dialog. Four pages of radio buttons choose level, task
// type, substance type and time (three each, and "Uden tidsgrænse" for the time). OK hands the choice to the session
// (which decides whether the training starts again) and keeps it for the next
// run; Annuller, Escape and the window's close change nothing.

#include <QDialog>

#include <array>
#include <cstdint>

#include "core/exercise_record.h"
#include "exercise/session.h"
#include "ui/app/main_window_link.h"

class QRadioButton;
class QShowEvent;
class QTabWidget;

namespace zentora {

// The start settings the last run chose with OK, from Qt's settings store
// (organisation and application "ZENTORA"). A value that is missing or
// outside 1..3 (1..4 for the time) keeps the one given.
void loadStartSettings(StartSettingsRecord& settings);
void saveStartSettings(const StartSettingsRecord& settings);

class StartSettingsDialog : public QDialog {
    Q_OBJECT

public:
    StartSettingsDialog(Session& session, MainWindowLink& main, QWidget* parent = nullptr);

    // The main window's menu item "&Sæt startbetingelser": checks the buttons
    // of the current settings, shows the dialog modally, hands the choice or
    // the cancel to the session, and gives the keyboard back where it belongs.
    void chooseSettings();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "OK": the checked buttons become the settings, also for the next run.
    void applyChoice();
    // Only the checked button of a page is a Tab stop, so that Tab lands on
    // the choice and the arrow keys change it.
    void keepChoiceInTabChain(int page);
    void showHelp();
    void checkCurrentSettings();
    void centreOnScreen();
    // RadioButton1 .. RadioButton13 (the time page's fourth).
    QRadioButton* radioButton(int number) const { return radio_.at(number - 1); }

    Session& session_;
    MainWindowLink& main_;
    StartSettingsRecord chosen_;
    QTabWidget* pages_ = nullptr;
    std::array<QRadioButton*, 13> radio_{};
};

}  // namespace zentora
