#pragma once
// Printing the top-ten list: "Vælg printer" chooses the printer and its
// settings, "Print Topscoreliste" prints a title, the date and places 1 to 10
// on one page across the width of the text block: numbers, names, and the
// scores right-aligned at its right edge. The review of a training prints
// through the same printer: title, date, the pupil's name, settings, result,
// every exercise and the wrong answers by category.

#include <QDate>
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>

#include "core/shared_state.h"
#include "exercise/training_record.h"
#include "ui/app/error_report.h"
#include "ui/app/main_window_link.h"

class QWidget;

namespace zentora {

class PrintCommands {
public:
    PrintCommands(SharedState& state, MainWindowLink& main, QWidget* parent = nullptr);

    // "Vælg printer": the printer set-up dialog; its choice holds for later prints.
    void choosePrinter();
    // "Print Topscoreliste": the print dialog, then the page if confirmed.
    void printTopTen();
    // "Udskriv" in the review: the pupil's name for the page, the print
    // dialog, then the review if both are confirmed.
    void printReview(const TrainingRecord& record);

    // The printer both commands use (tests point it at a PDF file), made on
    // first use.
    QPrinter& printer();

    // Seams: the two dialogs (true = confirmed), the name on the review (none
    // when cancelled; it proposes the name given last), the general error
    // report and the date printed on the page (today).
    std::function<bool(QPrinter&)> askPrinterSetup;
    std::function<bool(QPrinter&)> askPrint;
    std::function<std::optional<QString>(const QString& previous)> askPupilName;
    ErrorReporter reportError;
    std::function<QDate()> today;

private:
    QWidget* dialogParent() const;

    SharedState& state_;
    MainWindowLink& main_;
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
    QString pupilName_;
};

constexpr int MaxPupilNameLength = 40;

// The small question for the name on the printed review (object name
// "NavnPaaUdskrift"); none when cancelled.
std::optional<QString> askPupilName(QWidget* parent, const QString& previous);

}  // namespace zentora
