#pragma once
// Vlg1: the start settings dialog StartSettingsDialog. Four pages of three radio buttons
// choose level, task type, substance type and time; closing the dialog,
// however it closes, restarts the training clock when nothing has been scored
// yet or when the time was changed.

#include <QDialog>

#include <array>

#include "core/shared_state.h"
#include "exercise/training.h"
#include "ui/main_window_link.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zentora {

class StartSettingsDialog : public QDialog {
    Q_OBJECT

public:
    StartSettingsDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    // Handler of the main window's menu item "&Sæt startbetingelser": checks
    // the buttons of the current settings, shows the dialog modally, then
    // applies the clock-reset rule and hands the focus to "Nyt stof".
    void StStartbetingelser1Click();

    void OK_KnapClick();
    void LukClick();
    void Hlp_KnClick();

    // RadioButton1 .. RadioButton12.
    QRadioButton* RadioButton(int number) const { return radio_.at(number - 1); }

    QTabWidget* PageControl1 = nullptr;
    QPushButton* OK_Knap = nullptr;
    QPushButton* Luk = nullptr;
    QPushButton* Hlp_Kn = nullptr;

private:
    void CheckCurrentSettings();
    void CentreOnScreen();

    SharedState& state_;
    Training& training_;
    MainWindowLink& main_;
    std::array<QRadioButton*, 12> radio_{};
};

}  // namespace zentora
