#include "ui/review/printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "core/score_file.h"
#include "ui/app/error_report.h"
#include "exercise/record_summary.h"
#include "ui/review/error_chart.h"
#include "ui/render/formula_text.h"
#include "exercise/record_text.h"
#include "ui/render/text_codec.h"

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
                metrics.elidedText(fromCp1252(entry.Name.view()), Qt::ElideRight, nameRight - nameLeft);
            write(rowFont, nameLeft, nameRight, Qt::AlignLeft, name);
            write(rowFont, nameRight, width, Qt::AlignRight, QString::number(entry.Score));
        }
        y += rowHeight;
    }
}

// Breaks text into lines no wider than width (as measure gives it): at spaces,
// and inside a word only where the word alone is wider than a line.
QStringList WrapLines(const QString& text, qreal width, const std::function<qreal(const QString&)>& measure)
{
    QStringList lines;
    QString line;
    auto place = [&](const QString& word) {
        if (line.isEmpty() || measure((line + word).trimmed()) <= width) {
            line += word;
        } else {
            lines << line.trimmed();
            line = word;
        }
        // A word wider than the line goes on by characters.
        while (line.size() > 1 && measure(line.trimmed()) > width) {
            qsizetype fit = 1;
            while (fit < line.size() && measure(line.left(fit + 1)) <= width) ++fit;
            lines << line.left(fit);
            line = line.mid(fit);
        }
    };
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        end = end < 0 ? text.size() : end + 1;
        place(text.mid(start, end - start));
        start = end;
    }
    if (!line.trimmed().isEmpty() || lines.isEmpty()) lines << line.trimmed();
    return lines;
}

// The review on as many pages as its exercises need: the title, the date, the
// pupil's name (or a line to write it on), the settings and the result, then
// a row per exercise (number, formula, name, the answers typed, how it ended,
// points), then the wrong answers by category as a bar chart. Formulas and
// the answers to a formula exercise have their digits as subscripts; a long
// name or answer goes on over more lines of its row, and every cell of a row
// starts on the same baseline.
void PrintTrainingReview(QPrinter& printer, const TrainingRecord& record, const QDate& date, const QString& pupil,
                         const QString& handedInAs)
{
    printer.setDocName(QString::fromUtf8("ZENTORA træningsoversigt"));
    QPainter painter;
    BeginJob(painter, printer);
    painter.setPen(Qt::black);
    const int width = printer.width();
    const int height = printer.height();
    qreal y = 0;

    // Lines of text from y, wrapped to the width of the text block.
    auto paragraph = [&](const QFont& font, const QString& text) {
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        for (const QString& line : WrapLines(text, width, [&](const QString& t) { return metrics.horizontalAdvance(t); })) {
            painter.drawText(QPointF(0, y + metrics.ascent()), line);
            y += metrics.height();
        }
    };

    const RecordSummary summary = Summarise(record);
    const QFont textFont = PrintFont(12, false);
    paragraph(PrintFont(20, true), QString::fromUtf8("Træningsoversigt – Zentora"));
    paragraph(textFont, DanishDate(date));
    // The teacher tells the printouts apart by the name; without one a line to write it on.
    paragraph(PrintFont(14, false), QStringLiteral("Navn: ") +
                                        (pupil.isEmpty() ? QStringLiteral("______________________________") : pupil));
    y += QFontMetricsF(textFont, painter.device()).height();
    for (const std::string& line : SettingsLines(record)) paragraph(textFont, fromCp1252(line));
    // The teacher matches the paper with the file received.
    if (!handedInAs.isEmpty()) paragraph(textFont, QStringLiteral("Afleveret som: ") + handedInAs);
    y += QFontMetricsF(textFont, painter.device()).height();
    paragraph(PrintFont(14, true), fromCp1252(ReviewResultText(summary)));

    const QFont rowFont = PrintFont(10, false);
    const QFont headingFont = PrintFont(10, true);
    const QFontMetricsF metrics(rowFont, painter.device());
    const QFontMetricsF headingMetrics(headingFont, painter.device());
    const qreal lineHeight = metrics.height();
    const qreal padding = lineHeight / 4;
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("MM"));
    auto textWidth = [&](const QString& text, bool formula) {
        return formula ? formulaTextWidth(text, rowFont, &painter) : metrics.horizontalAdvance(text);
    };

    // Columns: Nr., Formel, Navn, Dine svar, Resultat, Point. The formula and
    // name columns are as wide as their widest entry, within a share of the
    // width; "Dine svar" has the rest.
    qreal formulaWidth = headingMetrics.horizontalAdvance(QStringLiteral("Formel"));
    qreal nameWidth = headingMetrics.horizontalAdvance(QStringLiteral("Navn"));
    for (const RecordedExercise& e : record.Exercises) {
        formulaWidth = std::max(formulaWidth, textWidth(fromCp1252(ShownFormula(e)), true));
        nameWidth = std::max(nameWidth, textWidth(fromCp1252(ShownName(e)), false));
    }
    const qreal numberRight = metrics.horizontalAdvance(QStringLiteral("100."));
    const qreal formulaLeft = numberRight + gap / 2;
    const qreal nameLeft = formulaLeft + std::min(formulaWidth, width * 0.16) + gap;
    const qreal answersLeft = nameLeft + std::min(nameWidth, width * 0.26) + gap;
    const qreal pointsLeft = width - metrics.horizontalAdvance(QStringLiteral("999 af 999"));
    const qreal resultLeft = pointsLeft - gap - metrics.horizontalAdvance(QString::fromUtf8("Rigtigt første gang"));
    const qreal answersWidth = resultLeft - gap - answersLeft;

    auto left = [&](qreal x, qreal baseline, const QString& text) { painter.drawText(QPointF(x, baseline), text); };
    auto right = [&](qreal x, qreal baseline, const QString& text) {
        painter.drawText(QPointF(x - painter.fontMetrics().horizontalAdvance(text), baseline), text);
    };
    auto heading = [&] {
        painter.setFont(headingFont);
        const qreal baseline = y + headingMetrics.ascent();
        right(numberRight, baseline, QStringLiteral("Nr."));
        left(formulaLeft, baseline, QStringLiteral("Formel"));
        left(nameLeft, baseline, QStringLiteral("Navn"));
        left(answersLeft, baseline, QStringLiteral("Dine svar"));
        left(resultLeft, baseline, QStringLiteral("Resultat"));
        right(width, baseline, QStringLiteral("Point"));
        y += headingMetrics.height() + padding;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        y += padding;
    };
    // A page after the first says whose it is and which page.
    int page = 1;
    auto newPage = [&] {
        printer.newPage();
        y = 0;
        ++page;
        paragraph(PrintFont(9, false), QString::fromUtf8("Træningsoversigt, side %1").arg(page) +
                                           (pupil.isEmpty() ? QString() : QString::fromUtf8(" – ") + pupil));
        y += padding * 2;
    };
    y += lineHeight;
    heading();
    const QPen rulePen(Qt::lightGray, 0);
    int number = 0;
    for (const RecordedExercise& e : record.Exercises) {
        ++number;
        const bool formulaAnswers = e.Rows.Direction == Direction::FormulaAsked;
        const QStringList names = WrapLines(fromCp1252(ShownName(e)), answersLeft - gap - nameLeft,
                                            [&](const QString& t) { return textWidth(t, false); });
        const QStringList answers = WrapLines(fromCp1252(AnswersText(e)), answersWidth,
                                              [&](const QString& t) { return textWidth(t, formulaAnswers); });
        const qreal rowHeight = std::max(names.size(), answers.size()) * lineHeight + 2 * padding;
        if (y + rowHeight > height) {
            newPage();
            heading();
        }
        painter.setFont(rowFont);
        const qreal baseline = y + padding + metrics.ascent();
        right(numberRight, baseline, QStringLiteral("%1.").arg(number));
        drawFormulaText(painter, QPointF(formulaLeft, baseline), fromCp1252(ShownFormula(e)), rowFont);
        for (int i = 0; i < names.size(); ++i) left(nameLeft, baseline + i * lineHeight, names[i]);
        for (int i = 0; i < answers.size(); ++i) {
            if (formulaAnswers)
                drawFormulaText(painter, QPointF(answersLeft, baseline + i * lineHeight), answers[i], rowFont);
            else
                left(answersLeft, baseline + i * lineHeight, answers[i]);
        }
        left(resultLeft, baseline, fromCp1252(ResultText(e)));
        right(width, baseline, fromCp1252(PointsCellText(e, record.Practice)));
        y += rowHeight;
        const QPen pen = painter.pen();
        painter.setPen(rulePen);
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.setPen(pen);
    }

    const qreal chartHeight = lineHeight * 14;
    if (y + lineHeight * 3 + chartHeight > height) {
        newPage();
    } else {
        y += lineHeight * 3 / 2;
    }
    paragraph(PrintFont(14, true), QString::fromUtf8("Fejl fordelt på slags"));
    paintErrorChart(painter, QRectF(0, y + lineHeight * 3 / 4, width, chartHeight), summary.ErrorsByCategory,
                    PrintFont(10, false));
}

}  // namespace

std::optional<QString> askPupilName(QWidget* parent, const QString& previous, NameFor purpose)
{
    QInputDialog dialog(parent);
    if (purpose == NameFor::HandIn) {
        dialog.setObjectName(QStringLiteral("NavnPaaAflevering"));
        dialog.setWindowTitle(QString::fromUtf8("Aflever træningen"));
        dialog.setLabelText(QString::fromUtf8("Dit navn (det står i afleveringen og i filens navn):"));
    } else {
        dialog.setObjectName(QStringLiteral("NavnPaaUdskrift"));
        dialog.setWindowTitle(QString::fromUtf8("Udskriv træningsoversigt"));
        dialog.setLabelText(QString::fromUtf8("Dit navn på udskriften (tomt: en linje at skrive det på):"));
    }
    dialog.setTextValue(previous);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuller"));
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(MaxPupilNameLength);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

PrintCommands::PrintCommands(const TopTen& topTen, UserPrompts& prompts)
    : today([] { return QDate::currentDate(); }), topTen_(topTen), prompts_(prompts)
{}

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

void PrintCommands::choosePrinter()
{
    runGuarded([this] { prompts_.setUpPrinter(printer()); }, prompts_);
}

void PrintCommands::printTopTen()
{
    runGuarded(
        [this] {
            if (!prompts_.confirmPrint(printer())) return;
            PrintTopTenList(printer(), topTen_.List(), today());
        },
        prompts_);
}

}  // namespace zentora

namespace zentora {

std::optional<QString> PrintCommands::askPupilName(NameFor purpose)
{
    const std::optional<QString> name = prompts_.askPupilName(pupilName_, purpose);
    if (name) pupilName_ = name->simplified();
    return name ? std::optional<QString>(pupilName_) : std::nullopt;
}

void PrintCommands::printReview(const TrainingRecord& record, const QString& handedInAs)
{
    runGuarded(
        [&] {
            if (!askPupilName(NameFor::Printout)) return;
            if (!prompts_.confirmPrint(printer())) return;
            PrintTrainingReview(printer(), record, today(), pupilName_, handedInAs);
        },
        prompts_);
}

}  // namespace zentora
