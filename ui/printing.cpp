#include "printing.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

#include "core/score_file.h"
#include "ui/text_codec.h"

namespace zentora {

namespace {

QFont PrintFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// "5. marts 2025".
QString DanishDate(const QDate& date)
{
    return QLocale(QLocale::Danish, QLocale::Denmark).toString(date, QStringLiteral("d. MMMM yyyy"));
}

// Prints the list on one page of printer: the title and the date, the
// headings, then places 1 to 10, each a row across the text block: the number
// right-aligned in a narrow column, the name after it (a long one ends in
// "…" before the scores), the score right-aligned at the right edge. An empty
// place shows its number only. Throws ZentoraError when the job cannot start.
void PrintTopTenList(QPrinter& printer, const TopTenTable& list, const QDate& date)
{
    printer.setDocName(QStringLiteral("ZENTORA top-ti-liste"));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ZentoraError(QString::fromUtf8("Udskriften kan ikke startes på printeren \"%1\"")
                               .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                    : printer.printerName()));
    // The painter ends the job when it goes out of scope, also after a throw.
    painter.setPen(Qt::black);
    // The painter's origin is the top left of the text block.
    const int width = printer.width();
    int y = 0;

    // One line of text at y in font, laid out by flags within [left, right).
    auto write = [&](const QFont& font, int left, int right, int flags, const QString& text) {
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        painter.drawText(QRect(left, y, right - left, metrics.height()), flags | Qt::AlignVCenter, text);
        return metrics.height();
    };

    y += write(PrintFont(20, true), 0, width, Qt::AlignLeft, QString::fromUtf8("Top-ti – Zentora"));
    y += write(PrintFont(12, false), 0, width, Qt::AlignLeft, DanishDate(date));

    const QFont rowFont = PrintFont(14, false);
    painter.setFont(rowFont);
    const QFontMetrics metrics = painter.fontMetrics();
    const int rowHeight = metrics.height() * 2;
    const int gap = metrics.horizontalAdvance(QStringLiteral("MM"));
    const int numberRight = metrics.horizontalAdvance(QStringLiteral("10."));
    const int nameLeft = numberRight + gap / 2;
    int scoreWidth = metrics.horizontalAdvance(QStringLiteral("Point"));
    for (int place = 1; place <= 10; ++place)
        scoreWidth = std::max(scoreWidth, metrics.horizontalAdvance(QString::number(list[place].Score)));
    const int nameRight = width - scoreWidth - gap;

    y += rowHeight;
    const QFont headingFont = PrintFont(14, true);
    write(headingFont, nameLeft, nameRight, Qt::AlignLeft, QStringLiteral("De bedstes score er:"));
    const int headingHeight = write(headingFont, nameRight, width, Qt::AlignRight, QStringLiteral("Point"));
    y += headingHeight + headingHeight / 4;
    painter.drawLine(0, y, width, y);
    y += headingHeight / 2;

    for (int place = 1; place <= 10; ++place) {
        const TopTenEntry& entry = list[place];
        write(rowFont, 0, numberRight, Qt::AlignRight, QStringLiteral("%1.").arg(place));
        if (!IsEmptyPlace(entry)) {
            const QString name =
                metrics.elidedText(FromCp1252(entry.Name.view()), Qt::ElideRight, nameRight - nameLeft);
            write(rowFont, nameLeft, nameRight, Qt::AlignLeft, name);
            write(rowFont, nameRight, width, Qt::AlignRight, QString::number(entry.Score));
        }
        y += rowHeight;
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
    today = [] { return QDate::currentDate(); };
}

QPrinter& PrintCommands::printer()
{
    // Made on first use: a QPrinter loads the platform's print support
    // (CUPS and the libraries it needs), which the start does not need.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Margins of an ordinary page; the printer set-up may change them.
        printer_->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    }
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
            PrintTopTenList(printer(), state_.TopTenList, today());
        },
        reportError);
}

}  // namespace zentora
