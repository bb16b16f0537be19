#pragma once
// The program's prompts as dialogs, with Danish buttons. They stand over the
// main window; the error report and the file dialog over the window that
// asks (the active one, the main window when none is), and the pupil's name
// over the window it is asked from.

#include "ui/app/user_prompts.h"

class QWidget;

namespace zentora {

class DialogPrompts : public UserPrompts {
public:
    explicit DialogPrompts(QWidget* mainWindow = nullptr) : main_(mainWindow) {}
    // The main window is made after the history, which already prompts.
    void setMainWindow(QWidget* mainWindow) { main_ = mainWindow; }

    bool askYesNo(const QString& question) override;
    void tell(const QString& text) override;
    void warn(const QString& text) override;
    void reportError(const QString& text) override;
    QString chooseFile(const FileDialogRequest& request) override;
    bool setUpPrinter(QPrinter& printer) override;
    bool confirmPrint(QPrinter& printer) override;
    std::optional<QString> askPupilName(const QString& previous, NameFor purpose) override;

private:
    QWidget* activeOrMain() const;

    QWidget* main_;
};

}  // namespace zentora
