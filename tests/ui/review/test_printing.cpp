// Printing the top-ten list, through the same code path as on paper but into
// a PDF file whose text pdftotext reads back with its layout and its boxes.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/exercise_record.h"
#include "exercise/training.h"
#include "fake_prompts.h"
#include "tests/support/composing.h"
#include "ui/review/printing.h"
#include "ui/render/text_codec.h"

namespace zentora {
namespace {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("topti.pdf");
        commands.printer().setOutputFormat(QPrinter::PdfFormat);
        commands.printer().setOutputFileName(pdf);
        pupilName = QString::fromUtf8("Søren Ågård");
        commands.today = [] { return QDate(2025, 3, 5); };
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

    struct Word {
        QString text;
        QRectF box;  // in points from the page's top left
    };

    // The printed words with their boxes, as pdftotext -bbox finds them.
    QList<Word> PrintedWords()
    {
        QProcess process;
        process.start("pdftotext", {"-bbox", pdf, "-"});
        EXPECT_TRUE(process.waitForFinished());
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression wordPattern(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        QList<Word> words;
        for (const QRegularExpressionMatch& m : wordPattern.globalMatch(html)) {
            const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
            words.push_back({m.captured(5).replace("&amp;", "&"), QRectF(topLeft, bottomRight)});
        }
        return words;
    }

    void SkipWithoutPdftotext()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    }

    QTemporaryDir dir;
    QString pdf;
    TopTen topTen;
    RandomSource random = testing::Seeded(5);
    testing::FakePrompts prompts;
    PrintCommands commands{topTen, prompts};
    bool& confirm = prompts.prints.otherwise;
    std::optional<QString>& pupilName = prompts.pupilNames.otherwise;
    const QStringList& namesAsked = prompts.proposedNames;  // what each question proposed
    const QStringList& errors = prompts.errors;
    std::size_t PrintDialogs() const { return prompts.printersConfirmed.size(); }
};

TEST_F(PrintingTest, TitleDateAndNumberedPlacesAcrossTheTextBlock)
{
    SkipWithoutPdftotext();
    const std::string longName(75, 'W');
    const char* names[] = {"S\xF8ren \xC5g\xE5rd", "Ida", "Bo", longName.c_str(), "\xC6" "blemand"};
    const std::int32_t scores[] = {1234, 987, 55, 7, -3};
    TopTenTable list{};
    for (int i = 0; i < 5; ++i) {
        list[i + 1].Name = names[i];
        list[i + 1].Score = scores[i];
    }
    list[11].Name = "Reserven";
    list[11].Score = 2;
    topTen.Load(list);

    commands.printTopTen();
    EXPECT_EQ(PrintDialogs(), 1u);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    const QStringList lines = PrintedLines();
    ASSERT_EQ(lines.size(), 13) << lines.join('\n').toStdString();
    const QString expected[] = {
        QString::fromUtf8("Top-ti – Zentora"), "5. marts 2025", "De bedstes score er: Point",
        QString::fromUtf8("1. Søren Ågård 1234"), "2. Ida 987", "3. Bo 55", "", QString::fromUtf8("5. Æblemand -3"),
        "6.", "7.", "8.", "9.", "10.",
    };
    for (int i = 0; i < 13; ++i) {
        if (expected[i].isEmpty()) continue;
        EXPECT_EQ(lines[i].simplified(), expected[i]);
    }
    // The long name ends in an ellipsis before its score.
    const QStringList longLine = lines[6].split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(longLine.size(), 3) << lines[6].toStdString();
    EXPECT_EQ(longLine[0], "4.");
    EXPECT_TRUE(longLine[1].startsWith("WWW") && longLine[1].endsWith(QString::fromUtf8("…"))) << lines[6].toStdString();
    EXPECT_EQ(longLine[2], "7");
    EXPECT_FALSE(lines.join('\n').contains("Reserven"));

    // On the page: from the left edge of the text block to its right edge,
    // scores ending in one column there, in a size that reads from a desk.
    const QRectF block = commands.printer().pageLayout().paintRect(QPageLayout::Point);
    const QList<Word> words = PrintedWords();
    auto word = [&](const QString& text) {
        for (const Word& w : words)
            if (w.text == text) return w;
        ADD_FAILURE() << "no word " << text.toStdString();
        return Word{};
    };
    EXPECT_NEAR(word("Top-ti").box.left(), block.left(), 2.0);
    EXPECT_NEAR(word("10.").box.left(), block.left(), 2.0);
    for (const char* score : {"Point", "1234", "987", "55", "7", "-3"}) {
        SCOPED_TRACE(score);
        EXPECT_NEAR(word(score).box.right(), block.right(), 2.0);
    }
    EXPECT_GE(word("Ida").box.height(), 12.0);
    EXPECT_GE(word("Top-ti").box.height(), 18.0);
    // The places are well apart: a row half as high again as its text at least.
    EXPECT_GE((word("10.").box.top() - word("1.").box.top()) / 9, 1.5 * word("Ida").box.height());
}

TEST_F(PrintingTest, EmptyListPrintsTenNumberedBlankPlaces)
{
    SkipWithoutPdftotext();
    commands.printTopTen();
    const QStringList lines = PrintedLines();
    ASSERT_EQ(lines.size(), 13) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[2].simplified(), "De bedstes score er: Point");
    for (int place = 1; place <= 10; ++place) EXPECT_EQ(lines[place + 2].simplified(), QStringLiteral("%1.").arg(place));
}

TEST_F(PrintingTest, CancellingThePrintDialogPrintsNothing)
{
    confirm = false;
    commands.printTopTen();
    EXPECT_EQ(PrintDialogs(), 1u);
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
    prompts.printerChoice = [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); };
    commands.choosePrinter();
    confirm = false;
    commands.printTopTen();
    ASSERT_EQ(PrintDialogs(), 1u);
    ASSERT_EQ(prompts.printersSetUp.size(), 1u);
    EXPECT_EQ(prompts.printersConfirmed[0], prompts.printersSetUp[0]);
    EXPECT_EQ(prompts.printersConfirmed[0]->pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintingTest, TheReviewPrintsTitleDateSettingsResultEachExerciseAndTheErrorsByCategory)
{
    SkipWithoutPdftotext();
    Training training(random, {2, 3, 3, 2});
    constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    constexpr ExerciseRows FeCl3Formula{ExerciseKind::Ionic, Direction::FormulaAsked, 21, 1, 0};
    constexpr ExerciseRows WaterNamed{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14};
    training.PoseExercise(NaClNamed);
    training.SubmitAnswer("natriumchlorid");
    training.PoseExercise(FeCl3Formula);
    training.SubmitAnswer("fecl3");
    training.SubmitAnswer("FeCl2");
    training.SubmitAnswer("FeCl3");
    training.PoseExercise(WaterNamed);
    training.Stop();
    const TrainingRecord& record = training.Record();
    ASSERT_EQ(record.Exercises.size(), 3u);

    commands.printReview(record);
    EXPECT_EQ(PrintDialogs(), 1u);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    QStringList lines = PrintedLines();
    for (QString& line : lines) line = line.simplified();
    const QString text = lines.join('\n');
    ASSERT_GE(lines.size(), 10) << text.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("Træningsoversigt – Zentora"));
    EXPECT_EQ(lines[1], "5. marts 2025");
    EXPECT_EQ(lines[2], QString::fromUtf8("Navn: Søren Ågård"));
    EXPECT_EQ(namesAsked, QStringList{""});
    const QStringList settings = {"Niveau 2: godt halvdelen af de mulige stoffer", "Stoftype: alle neutrale stoffer",
                                  "Opgavetype: begge veje", "Tid: 10 minutter"};
    for (const QString& line : settings) EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    const RecordedExercise& nacl = record.Exercises[0];
    const RecordedExercise& fecl3 = record.Exercises[1];
    const QString result = QString::fromUtf8("Resultat: %1 af %2 point – 1 af 3 rigtige første gang")
                               .arg(nacl.PointsEarned + fecl3.PointsEarned)
                               .arg(nacl.PointsPossible + fecl3.PointsPossible + record.Exercises[2].PointsPossible);
    EXPECT_TRUE(lines.contains(result)) << result.toStdString() << "\n" << text.toStdString();

    // One row per exercise, in order, each with its answers and how it ended.
    const int heading = lines.indexOf(QRegularExpression("^Nr\\. Formel Navn Dine svar Resultat Point$"));
    ASSERT_GE(heading, 0) << text.toStdString();
    ASSERT_GT(lines.size(), heading + 3);
    const QRegularExpression rows[] = {
        QRegularExpression(QString::fromUtf8("^1\\. NaCl natriumchlorid natriumchlorid Rigtigt første gang %1 af %1$")
                               .arg(nacl.PointsPossible)),
        QRegularExpression(QString::fromUtf8("^2\\. FeCl ?3 jern\\(III\\)chlorid fecl ?3, FeCl ?2, FeCl ?3 Rigtigt senere %1 af %2$")
                               .arg(fecl3.PointsEarned)
                               .arg(fecl3.PointsPossible)),
        QRegularExpression(QString::fromUtf8("^3\\. H ?2 ?O vand Stoppet 0 af %1$").arg(record.Exercises[2].PointsPossible)),
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rows[i].match(lines[heading + 1 + i]).hasMatch()) << lines[heading + 1 + i].toStdString();

    // The chart: its heading, every category, the two wrong answers counted.
    const int chart = lines.indexOf(QString::fromUtf8("Fejl fordelt på slags"));
    ASSERT_GT(chart, heading);
    const QString chartText = lines.mid(chart).join('\n');
    for (const char* label : {"Navne på ioner og grundstoffer", "Romertal", "Talord", "Tal og parenteser",
                              "Store og små bogstaver", "Stavning", "Andet"})
        EXPECT_TRUE(chartText.contains(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(QRegularExpression("Store og sm\u00e5 bogstaver 1").match(chartText).hasMatch()) << chartText.toStdString();
    EXPECT_TRUE(QRegularExpression("Tal og parenteser 1").match(chartText).hasMatch()) << chartText.toStdString();
}

TEST_F(PrintingTest, CancellingTheReviewPrintsNothing)
{
    confirm = false;
    commands.printReview(TrainingRecord{});
    EXPECT_EQ(PrintDialogs(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(errors.isEmpty());

    // Cancelling the name question: not even the print dialog.
    confirm = true;
    pupilName.reset();
    commands.printReview(TrainingRecord{});
    EXPECT_EQ(PrintDialogs(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Settings changed on the way, an answer longer than its column, answers to a
// formula exercise, and no name: all of it on the page, in its column, each
// row's cells on one baseline, the digits of formulas lowered and smaller.
TEST_F(PrintingTest, TheReviewWrapsLongAnswersInTheirColumnAndKeepsTheRowsLinedUp)
{
    SkipWithoutPdftotext();
    pupilName = QString();
    Training training(random, {1, 1, 1, 1});
    constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    constexpr ExerciseRows FeCl3Formula{ExerciseKind::Ionic, Direction::FormulaAsked, 21, 1, 0};
    training.PoseExercise(NaClNamed);
    training.SubmitAnswer("natriumchlorid");
    training.UseSettings({2, 3, 1, 1});  // points earned: the training goes on under new settings
    const std::string word(60, 'x');
    const std::string longAnswers[] = {"natrium med chlor og lidt mere tekst, end der kan st\xE5 p\xE5 en linje her",
                                       word, "natriumkloridd"};
    training.PoseExercise(NaClNamed);
    for (const std::string& a : longAnswers) training.SubmitAnswer(a);
    training.PoseExercise(FeCl3Formula);
    training.SubmitAnswer("Fe3Cl");
    training.SubmitAnswer("FeCl3");
    commands.printReview(training.Record());
    ASSERT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    QStringList lines = PrintedLines();
    for (QString& line : lines) line = line.simplified();
    const QString text = lines.join(' ');
    EXPECT_EQ(lines.value(2), "Navn: ______________________________");
    for (const char* setting : {"Niveau 1: kun de mest almindelige stoffer (opgave 1); niveau 2: godt halvdelen af de "
                                "mulige stoffer (opgave 2–3)",
                                "Stoftype: kun ionforbindelser",
                                "Opgavetype: formel givet, navnet skrives (opgave 1); begge veje (opgave 2–3)",
                                "Tid: 5 minutter"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(setting))) << setting << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("…"))) << "nothing is cut";

    const QList<Word> words = PrintedWords();
    // The first word w below the height below and right of left.
    auto find = [&](const QString& w, qreal below = 0, qreal left = -1) {
        for (const Word& word : words)
            if (word.text == w && word.box.top() > below && word.box.left() > left) return word.box;
        ADD_FAILURE() << "no word " << w.toStdString();
        return QRectF();
    };
    const QRectF answersHeading = find("Dine");
    const QRectF resultHeading = find("Resultat", find("Opgavetype:").bottom());
    const QRectF chartHeading = find("Fejl", answersHeading.bottom());
    // The words of the answers column, in reading order.
    QList<Word> answers;
    for (const Word& w : words)
        if (w.box.top() > answersHeading.bottom() && w.box.bottom() < chartHeading.top() &&
            w.box.left() >= answersHeading.left() - 0.5 && w.box.left() < resultHeading.left() - 1)
            answers << w;
    QString answerText;
    for (const Word& w : answers) {
        EXPECT_LE(w.box.right(), resultHeading.left()) << w.text.toStdString() << " runs into the next column";
        answerText += w.text;
    }
    // Every character of every answer is there, the long ones over more lines.
    QString expected = QString::fromUtf8("natriumchlorid");
    for (const std::string& a : longAnswers) expected += fromCp1252(a) + ",";
    expected += "Fe3Cl,FeCl3";
    expected.remove(' ');
    expected.replace(",natriumkloridd,", ",natriumkloridd");
    EXPECT_EQ(answerText, expected);
    QList<qreal> answerLines;
    for (const Word& w : answers)
        if (!answerLines.contains(std::round(w.box.bottom()))) answerLines << std::round(w.box.bottom());
    EXPECT_GE(answerLines.size(), 5) << "the long answers go on over more lines";

    // Each row: the number, the first line of the name and answers, the result
    // and the points on one baseline, at their headings' left or right edges.
    const QRectF pointsHeading = find("Point", answersHeading.top() - 1);
    const QRectF nameHeading = find("Navn", answersHeading.top() - 1);
    const char* rows[][4] = {{"1.", "natriumchlorid", "natriumchlorid", "Rigtigt"},
                             {"2.", "natriumchlorid", "natrium", "Løsningen"},
                             {"3.", "jern(III)chlorid", "Fe", "Rigtigt"}};
    qreal below = answersHeading.bottom();
    qreal lastRowTop = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        const QRectF number = find(row[0], below);
        const QRectF name = find(QString::fromUtf8(row[1]), below, nameHeading.left() - 1);
        const QRectF answer = find(QString::fromUtf8(row[2]), below, answersHeading.left() - 1);
        const QRectF result = find(QString::fromUtf8(row[3]), below, resultHeading.left() - 1);
        for (const QRectF& cell : {name, answer, result}) EXPECT_NEAR(cell.bottom(), number.bottom(), 0.5);
        EXPECT_NEAR(name.left(), nameHeading.left(), 0.5);
        EXPECT_NEAR(answer.left(), answersHeading.left(), 0.5);
        EXPECT_NEAR(result.left(), resultHeading.left(), 0.5);
        qreal pointsRight = 0;
        for (const Word& w : words)
            if (std::abs(w.box.bottom() - number.bottom()) < 0.5) pointsRight = std::max(pointsRight, w.box.right());
        EXPECT_NEAR(pointsRight, pointsHeading.right(), 0.5);
        below = number.bottom();
        lastRowTop = number.top();
    }

    // The formula exercise's answers, "Fe3Cl" and "FeCl3", with subscripts.
    const QRectF fe = find("Fe", lastRowTop - 1, answersHeading.left() - 1);
    const QRectF three = find("3", lastRowTop - 1, answersHeading.left() - 1);
    EXPECT_LT(three.height(), fe.height() * 0.85);
    EXPECT_GT(three.bottom(), fe.bottom() + 0.5);
}

// Whose pages: a long training goes on over more pages, each saying whose it is.
TEST_F(PrintingTest, ALongReviewSaysWhoseEachPageIs)
{
    SkipWithoutPdftotext();
    pupilName = QStringLiteral("  Ida   Holm ");
    Training training(random);
    constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    for (int i = 0; i < 70; ++i) {
        training.PoseExercise(NaClNamed);
        training.SubmitAnswer("natriumchlorid");
    }
    commands.printReview(training.Record());
    const QString text = PrintedLines().join('\n');
    EXPECT_TRUE(text.contains("Navn: Ida Holm"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Træningsoversigt, side 2 – Ida Holm"))) << text.toStdString();
    EXPECT_TRUE(text.contains("70.")) << text.toStdString();

    // The next print proposes the name given.
    commands.printReview(training.Record());
    EXPECT_EQ(namesAsked.value(1), "Ida Holm");
}

// The question itself: Danish, the last name proposed, Escape cancels.
TEST_F(PrintingTest, TheNameIsAskedInASmallDanishQuestion)
{
    struct RealNameQuestion : testing::FakePrompts {
        std::optional<QString> askPupilName(const QString& previous, NameFor purpose) override
        {
            return zentora::askPupilName(nullptr, previous, purpose);
        }
    } realName;
    PrintCommands printing(topTen, realName);
    printing.printer().setOutputFormat(QPrinter::PdfFormat);
    printing.printer().setOutputFileName(pdf);
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), "NavnPaaUdskrift");
        seen = dialog->windowTitle() + "|" + dialog->labelText() + "|" + dialog->okButtonText() + "|" +
               dialog->cancelButtonText();
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->maxLength(), MaxPupilNameLength);
        QTest::keyClicks(edit, "Bo");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    printing.printReview(TrainingRecord{});
    EXPECT_EQ(seen, QString::fromUtf8("Udskriv træningsoversigt|Dit navn på udskriften (tomt: en linje at skrive det på):|"
                                      "OK|Annuller"));
    EXPECT_EQ(realName.printersConfirmed.size(), 1u);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->textValue(), "Bo");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    printing.printReview(TrainingRecord{});
    EXPECT_EQ(realName.printersConfirmed.size(), 1u);
}

}  // namespace
}  // namespace zentora
