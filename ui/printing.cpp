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
#include "exercise/record_summary.h"
#include "ui/error_chart.h"
#include "ui/formula_text.h"
#include "ui/review_text.h"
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

// Starts painting on printer; throws ZentoraError when the job cannot start.
void BeginJob(QPainter& painter, QPrinter& printer)
{
    if (!painter.begin(&printer))
        throw ZentoraError(QString::fromUtf8("Udskriften kan ikke startes på printeren \"%1\"")
                               .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                    : printer.printerName()));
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
    BeginJob(painter, printer);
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

// The review on as many pages as its exercises need: the title, the date, the
// settings and the result, then a row per exercise (number, formula with its
// subscripts, name, the answers typed, how it ended, points), then the wrong
// answers by category as a bar chart.
void PrintTrainingReview(QPrinter& printer, const TrainingRecord& record, const QDate& date)
{
    printer.setDocName(QString::fromUtf8("ZENTORA træningsoversigt"));
    QPainter painter;
    BeginJob(painter, printer);
    painter.setPen(Qt::black);
    const int width = printer.width();
    const int height = printer.height();
    int y = 0;

    auto write = [&](const QFont& font, int left, int right, int flags, const QString& text) {
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        painter.drawText(QRect(left, y, right - left, metrics.height()), flags | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, right - left));
        return metrics.height();
    };

    const RecordSummary summary = Summarise(record);
    y += write(PrintFont(20, true), 0, width, Qt::AlignLeft, QString::fromUtf8("Træningsoversigt – Zentora"));
    y += write(PrintFont(12, false), 0, width, Qt::AlignLeft, DanishDate(date));
    y += write(PrintFont(12, false), 0, width, Qt::AlignLeft, QString());
    for (const QString& line : SettingsLines(record.Settings)) y += write(PrintFont(12, false), 0, width, Qt::AlignLeft, line);
    y += write(PrintFont(12, false), 0, width, Qt::AlignLeft, QString());
    y += write(PrintFont(14, true), 0, width, Qt::AlignLeft,
               QStringLiteral("Resultat: ") + PointsText(summary) + QStringLiteral(", ") + FirstTimeText(summary));

    const QFont rowFont = PrintFont(10, false);
    const QFont headingFont = PrintFont(10, true);
    painter.setFont(rowFont);
    const QFontMetrics metrics = painter.fontMetrics();
    const int rowHeight = metrics.height() * 3 / 2;
    const int gap = metrics.horizontalAdvance(QStringLiteral("M"));
    // Columns: Nr., Formel, Navn, Dine svar, Resultat, Point.
    const int numberRight = metrics.horizontalAdvance(QStringLiteral("100."));
    const int formulaLeft = numberRight + gap;
    const int nameLeft = formulaLeft + width * 14 / 100;
    const int answersLeft = nameLeft + width * 26 / 100;
    const int pointsLeft = width - metrics.horizontalAdvance(QStringLiteral("100 af 100"));
    const int resultLeft = pointsLeft - 2 * gap - metrics.horizontalAdvance(QString::fromUtf8("Rigtigt første gang"));

    auto heading = [&] {
        const int h = write(headingFont, 0, numberRight, Qt::AlignRight, QStringLiteral("Nr."));
        write(headingFont, formulaLeft, nameLeft - gap, Qt::AlignLeft, QStringLiteral("Formel"));
        write(headingFont, nameLeft, answersLeft - gap, Qt::AlignLeft, QStringLiteral("Navn"));
        write(headingFont, answersLeft, resultLeft - gap, Qt::AlignLeft, QStringLiteral("Dine svar"));
        write(headingFont, resultLeft, pointsLeft - gap, Qt::AlignLeft, QStringLiteral("Resultat"));
        write(headingFont, pointsLeft, width, Qt::AlignRight, QStringLiteral("Point"));
        y += h + h / 4;
        painter.drawLine(0, y, width, y);
        y += h / 4;
    };
    y += rowHeight;
    heading();
    int number = 0;
    for (const RecordedExercise& e : record.Exercises) {
        if (y + rowHeight > height) {
            printer.newPage();
            y = 0;
            heading();
        }
        ++number;
        write(rowFont, 0, numberRight, Qt::AlignRight, QStringLiteral("%1.").arg(number));
        painter.setFont(rowFont);
        const int baseline = y + (rowHeight + metrics.ascent() - metrics.descent()) / 2 - rowHeight / 4;
        DrawFormulaText(painter, QPointF(formulaLeft, baseline), FromCp1252(e.Formula), rowFont);
        write(rowFont, nameLeft, answersLeft - gap, Qt::AlignLeft, FromCp1252(e.Name));
        write(rowFont, answersLeft, resultLeft - gap, Qt::AlignLeft, AnswersText(e));
        write(rowFont, resultLeft, pointsLeft - gap, Qt::AlignLeft, ResultText(e));
        if (e.Result != ExerciseResult::Open)
            write(rowFont, pointsLeft, width, Qt::AlignRight, QStringLiteral("%1 af %2").arg(e.PointsEarned).arg(e.PointsPossible));
        y += rowHeight;
    }

    const int chartHeight = metrics.height() * 14;
    if (y + rowHeight * 2 + chartHeight > height) {
        printer.newPage();
        y = 0;
    } else {
        y += rowHeight;
    }
    y += write(PrintFont(14, true), 0, width, Qt::AlignLeft, QString::fromUtf8("Fejl fordelt på slags"));
    PaintErrorChart(painter, QRectF(0, y + rowHeight / 2, width, chartHeight), summary.ErrorsByCategory, PrintFont(10, false));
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

namespace zentora {

void PrintCommands::printReview(const TrainingRecord& record)
{
    RunGuarded(
        [&] {
            if (!askPrint(printer())) return;
            PrintTrainingReview(printer(), record, today());
        },
        reportError);
}

}  // namespace zentora
