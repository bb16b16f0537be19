#pragma once
// The user's side of the program's prompts in tests: answers given in
// advance, and what was asked, told, warned and reported, kind by kind and in
// order.

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/app/user_prompts.h"

namespace zentora::testing {

// Answers taken in turn; once they are used up, otherwise.
template <typename T>
struct Answers {
    std::deque<T> queued;
    T otherwise{};

    T next()
    {
        T answer = queued.empty() ? otherwise : queued.front();
        if (!queued.empty()) queued.pop_front();
        return answer;
    }
};

class FakePrompts : public UserPrompts {
public:
    Answers<bool> yesNo{{}, true};
    Answers<QString> files;                      // "": cancelled
    Answers<bool> printerSetUps{{}, true};
    Answers<bool> prints{{}, true};
    Answers<std::optional<QString>> pupilNames;  // none: cancelled
    // What the user changes in "Vælg printer" before confirming it.
    std::function<void(QPrinter&)> printerChoice;
    // What happens while the file dialog is open (other programs at work).
    std::function<void()> whileChoosingFile;

    QStringList questions, told, warnings, errors;
    std::vector<FileDialogRequest> fileRequests;
    QStringList proposedNames;  // what each name question proposed
    std::vector<NameFor> nameQuestions;  // and what for
    std::vector<QPrinter*> printersSetUp, printersConfirmed;

    bool askYesNo(const QString& question) override
    {
        questions << question;
        return yesNo.next();
    }
    void tell(const QString& text) override { told << text; }
    void warn(const QString& text) override { warnings << text; }
    void reportError(const QString& text) override { errors << text; }
    QString chooseFile(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (whileChoosingFile) whileChoosingFile();
        return files.next();
    }
    bool setUpPrinter(QPrinter& printer) override
    {
        printersSetUp.push_back(&printer);
        const bool confirmed = printerSetUps.next();
        if (confirmed && printerChoice) printerChoice(printer);
        return confirmed;
    }
    bool confirmPrint(QPrinter& printer) override
    {
        printersConfirmed.push_back(&printer);
        return prints.next();
    }
    std::optional<QString> askPupilName(const QString& previous, NameFor purpose) override
    {
        proposedNames << previous;
        nameQuestions.push_back(purpose);
        return pupilNames.next();
    }
};

}  // namespace zentora::testing
