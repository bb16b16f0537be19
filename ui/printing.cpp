#include "printing.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

#include "ui/text_codec.h"

namespace zentora {

namespace {

// The font of the printout, that of the top-ten dialog's name list.
QFont TopTenPrintFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

// Prints the list on one page of printer, positions in the printer's device
// pixels: the heading at 100,100; place i on y 200 + i * LineHeight, with
// LineHeight the height of "De" plus 20; names at x 100; every score ends at
// x NameWidth + 600. Throws ZentoraError when the job cannot start.
void PrintTopTenList(QPrinter& printer, const NumberedTable<TopTenEntry, TopTenEntryCount>& list)
{
    printer.setDocName(QStringLiteral("ZENTORA top-ti-liste"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ZentoraError(QString::fromUtf8("Udskriften kan ikke startes på printeren \"%1\"")
                               .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                    : printer.printerName()));
    // The painter ends the job when it goes out of scope, also after a throw.
    painter.setFont(TopTenPrintFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();

    // Texts are placed by the top-left corner of their cell, as on a canvas.
    auto writeAt = [&](int x, int y, const QString& text) { painter.drawText(x, y + metrics.ascent(), text); };

    writeAt(100, 100, QStringLiteral("De bedstes score er:"));
    // The height of a text is the font's cell height, whatever its letters.
    const int lineHeight = metrics.height() + 20;

    int nameWidth = 0;
    for (int place = 1; place <= 10; ++place)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(FromCp1252(list[place].Name.view())));

    for (int place = 1; place <= 10; ++place) {
        const int y = 200 + place * lineHeight;
        writeAt(100, y, FromCp1252(list[place].Name.view()));
        const QString scoreText = QStringLiteral("%1").arg(list[place].Score, 10);
        writeAt(nameWidth + 600 - metrics.horizontalAdvance(scoreText), y, scoreText);
    }
}

}  // namespace

PrintCommands::PrintCommands(SharedState& state, MainWindowLink& main, QWidget* parent)
    : state_(state), main_(main), parent_(parent)
{
    askPrinterSetup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, dialogParent());
        dialog.setWindowTitle(QString::fromUtf8("Vælg printer"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        // Setting up prints nothing: the confirming button says so.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
        return dialog.exec() == QDialog::Accepted;
    };
    askPrint = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    };
    reportError = [this](const QString& text) { ShowErrorReport(dialogParent(), text); };
}

QPrinter& PrintCommands::printer()
{
    // Made on first use: a QPrinter loads the platform's print support
    // (CUPS and the libraries it needs), which the start does not need.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QWidget* PrintCommands::dialogParent() const { return parent_ ? parent_ : main_.MainWidget(); }

void PrintCommands::choosePrinter()
{
    RunGuarded([this] { askPrinterSetup(printer()); }, reportError);
}

void PrintCommands::printTopTen()
{
    RunGuarded(
        [this] {
            if (!askPrint(printer())) return;
            PrintTopTenList(printer(), state_.TopTenList);
        },
        reportError);
}

}  // namespace zentora
