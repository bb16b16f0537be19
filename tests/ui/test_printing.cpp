// Printing the top-ten list, through the same code path as on paper but into
// a PDF file whose text pdftotext reads back with its layout.

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "core/shared_state.h"
#include "score_test_support.h"
#include "ui/printing.h"

namespace zentora {
namespace {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InitialiseSharedState(state, 5, "/tmp");
        pdf = dir.filePath("topti.pdf");
        commands.printer().setOutputFormat(QPrinter::PdfFormat);
        commands.printer().setOutputFileName(pdf);
        commands.askPrint = [this](QPrinter&) {
            ++printDialogs;
            return confirm;
        };
        commands.reportError = [this](const QString& text) { errors << text; };
    }

    // The printed text, one entry per line, as laid out on the page.
    QStringList PrintedLines()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return {};
        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(process.waitForFinished());
        QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines;
    }

    void SkipWithoutPdftotext()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    }

    QTemporaryDir dir;
    QString pdf;
    SharedState state;
    testing::FakeMainWindowLink link;
    PrintCommands commands{state, link};
    bool confirm = true;
    int printDialogs = 0;
    QStringList errors;
};

TEST_F(PrintingTest, HeadingAndTenPlacesWithScoresEndingInOneColumn)
{
    SkipWithoutPdftotext();
    const char* names[] = {"S\xF8ren \xC5g\xE5rd", "Ida", "Bo", "Margrethe Wilhelmsen", "\xC6" "blemand"};
    const std::int32_t scores[] = {1234, 987, 55, 7, -3};
    for (int i = 0; i < 5; ++i) {
        state.TopTenList[i + 1].Name = names[i];
        state.TopTenList[i + 1].Score = scores[i];
    }
    state.TopTenList[11].Name = "Reserven";
    state.TopTenList[11].Score = 2;

    commands.printTopTen();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    const QStringList lines = PrintedLines();
    ASSERT_EQ(lines.size(), 11) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0].trimmed(), "De bedstes score er:");
    const QString expectedNames[] = {QString::fromUtf8("Søren Ågård"), "Ida", "Bo", "Margrethe Wilhelmsen",
                                     QString::fromUtf8("Æblemand")};
    const QString expectedScores[] = {"1234", "987", "55", "7", "-3", "0", "0", "0", "0", "0"};
    const qsizetype end = lines[1].trimmed().size() + (lines[1].size() - lines[1].trimmed().size());
    const qsizetype nameColumn = lines[1].indexOf(expectedNames[0]);
    for (int i = 0; i < 10; ++i) {
        const QString line = lines[i + 1];
        SCOPED_TRACE(line.toStdString());
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(words.last(), expectedScores[i]);
        if (i < 5) {
            EXPECT_EQ(line.indexOf(expectedNames[i]), nameColumn);
        } else {
            EXPECT_EQ(words.size(), 1);  // an empty place prints no name
        }
        // Every score ends in the same column.
        EXPECT_EQ(line.size(), end);
    }
    EXPECT_FALSE(lines.join('\n').contains("Reserven"));
}

TEST_F(PrintingTest, EmptyListPrintsHeadingAndTenNoughtsInOneColumn)
{
    SkipWithoutPdftotext();
    commands.printTopTen();
    const QStringList lines = PrintedLines();
    ASSERT_EQ(lines.size(), 11) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0].trimmed(), "De bedstes score er:");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(lines[i].trimmed(), "0");
        EXPECT_EQ(lines[i].size(), lines[1].size());
    }
}

TEST_F(PrintingTest, CancellingThePrintDialogPrintsNothing)
{
    confirm = false;
    commands.printTopTen();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintingTest, AJobThatCannotStartIsReported)
{
    commands.printer().setOutputFileName(dir.filePath("mangler/topti.pdf"));
    commands.printTopTen();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Udskriften kan ikke startes")) << errors[0].toStdString();
}

TEST_F(PrintingTest, PrinterSetupKeepsItsChoiceForLaterPrinting)
{
    commands.askPrinterSetup = [](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    commands.choosePrinter();
    QPageLayout::Orientation used = QPageLayout::Portrait;
    commands.askPrint = [&](QPrinter& printer) {
        used = printer.pageLayout().orientation();
        return false;
    };
    commands.printTopTen();
    EXPECT_EQ(used, QPageLayout::Landscape);
}

}  // namespace
}  // namespace zentora
