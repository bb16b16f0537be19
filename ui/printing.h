#pragma once
// Printing the top-ten list: "Vælg printer" chooses the printer and its
// settings, "Print Topsoreliste" prints the heading and places 1 to 10 on one
// page, names left and scores right-aligned.

#include <QPrinter>

#include <functional>
#include <memory>

#include "core/shared_state.h"
#include "ui/error_report.h"
#include "ui/main_window_link.h"

class QFont;
class QWidget;

namespace zentora {

// The font of the printout, that of the top-ten dialog's name list.
QFont TopTenPrintFont();

// Prints the list on one page of printer, positions in the printer's device
// pixels: the heading at 100,100; place i on y 200 + i * LineHeight, with
// LineHeight the height of "De" plus 20; names at x 100; every score ends at
// x NameWidth + 600. Throws ZentoraError when the job cannot start.
void PrintTopTenList(QPrinter& printer, const NumberedTable<TopTenEntry, TopTenEntryCount>& list);

class PrintCommands {
public:
    PrintCommands(SharedState& state, MainWindowLink& main, QWidget* parent = nullptr);

    // "Vælg printer": the printer set-up dialog; its choice holds for later prints.
    void choosePrinter();
    // "Print Topsoreliste": the print dialog, then the page if confirmed.
    void printTopTen();

    // The printer both commands use (tests point it at a PDF file), made on
    // first use.
    QPrinter& printer();

    // Seams: the two dialogs (true = confirmed) and the general error report.
    std::function<bool(QPrinter&)> askPrinterSetup;
    std::function<bool(QPrinter&)> askPrint;
    ErrorReporter reportError;

private:
    QWidget* dialogParent() const;

    SharedState& state_;
    MainWindowLink& main_;
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace zentora
