#pragma once
// Everything the program asks the user or tells them in a box of its own: a
// Ja/Nej question, a message, a warning, the error report, a file, the
// printer and the pupil's name on a printout or a hand-in. The program shows dialogs
// (DialogPrompts); tests answer in advance and read what was said.

#include <QFileDialog>
#include <QString>

#include <optional>

class QPrinter;

namespace zentora {

// What a file dialog is asked to show; the answer is the chosen full path, or
// an empty text when the user cancelled.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString presetName;
    QString directory;
    QString defaultSuffix;           // save only
    QString acceptLabel;             // the caption of the button that confirms
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool confirmOverwrite = false;   // save only

    // A save dialog: any name, "Gem", asks before it overwrites a file.
    static FileDialogRequest forSaving(const QString& title, const QString& filter, const QString& directory,
                                       const QString& presetName)
    {
        FileDialogRequest r;
        r.title = title;
        r.filter = filter;
        r.presetName = presetName;
        r.directory = directory;
        r.acceptLabel = QStringLiteral("Gem");
        r.fileMode = QFileDialog::AnyFile;
        r.acceptMode = QFileDialog::AcceptSave;
        r.confirmOverwrite = true;
        return r;
    }
};

// What the pupil's name is asked for: the question says where it goes.
enum class NameFor { Printout, HandIn };

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // A question with "Ja" (the default) and "Nej"; true for "Ja".
    virtual bool askYesNo(const QString& question) = 0;
    // An information box titled "ZENTORA".
    virtual void tell(const QString& text) = 0;
    // A warning box: the user's choice was refused.
    virtual void warn(const QString& text) = 0;
    // The general error report (title "ZENTORA", a stop icon).
    virtual void reportError(const QString& text) = 0;
    // The chosen path; "" when cancelled.
    virtual QString chooseFile(const FileDialogRequest& request) = 0;
    // The printer set-up and the print dialog; true when confirmed. Their
    // choices stay in printer.
    virtual bool setUpPrinter(QPrinter& printer) = 0;
    virtual bool confirmPrint(QPrinter& printer) = 0;
    // The pupil's name on the printed review or the hand-in, proposing
    // previous; none when cancelled.
    virtual std::optional<QString> askPupilName(const QString& previous, NameFor purpose) = 0;
};

}  // namespace zentora
