#pragma once
// The program's general error report. An event handler that can fail (file
// input and output, printing) runs inside RunGuarded: whatever it throws ends
// that handler, its text is shown in a message box, and the program goes on
// with the next event. Nothing may be thrown through Qt's event loop.

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

class QWidget;

namespace zentora {

class UserPrompts;

// A failure with a text for the user (UTF-8): a Danish sentence that says what
// happened and what it means for the user's work, then, after an empty line,
// the system's own text when there is one.
class ZentoraError : public std::runtime_error {
public:
    explicit ZentoraError(const QString& sentence, const QString& systemText = {});
    QString text() const;
};

using ErrorReporter = std::function<void(const QString& text)>;

// The message box of the report: title "ZENTORA", a stop icon, one OK button.
void showErrorReport(QWidget* parent, const QString& text);

// Runs handler; returns false when it threw, after report got the error's text.
// A failure that is no ZentoraError gets a Danish sentence before its own text.
bool runGuarded(const std::function<void()>& handler, const ErrorReporter& report);
// The same, reporting in the message box above.
bool runGuarded(QWidget* parent, const std::function<void()>& handler);
// The same, reporting through prompts' error report.
bool runGuarded(const std::function<void()>& handler, UserPrompts& prompts);

}  // namespace zentora
