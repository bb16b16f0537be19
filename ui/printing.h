#pragma once
// Printing the top-ten list: "Vælg printer" chooses the printer and its
// settings, "Print Topscoreliste" prints the heading and places 1 to 10 on one
// page, names left and scores right-aligned.

#include <QPrinter>

#include <functional>
#include <memory>

#include "core/shared_state.h"
#include "ui/error_report.h"
#include "ui/main_window_link.h"

class QWidget;

namespace zentora {

class PrintCommands {
public:
    PrintCommands(SharedState& state, MainWindowLink& main, QWidget* parent = nullptr);

    // "Vælg printer": the printer set-up dialog; its choice holds for later prints.
    void choosePrinter();
    // "Print Topscoreliste": the print dialog, then the page if confirmed.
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
