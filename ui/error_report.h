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

// A failure with a text for the user (UTF-8).
class ZentoraError : public std::runtime_error {
public:
    explicit ZentoraError(const QString& text);
    QString text() const;
};

using ErrorReporter = std::function<void(const QString& text)>;

// The message box of the report: title "ZENTORA", a stop icon, one OK button.
void ShowErrorReport(QWidget* parent, const QString& text);

// Runs handler; returns false when it threw, after report got the error's text.
bool RunGuarded(const std::function<void()>& handler, const ErrorReporter& report);
// The same, reporting in the message box above.
bool RunGuarded(QWidget* parent, const std::function<void()>& handler);

}  // namespace zentora
