// Renders the main window and each dialog to PNG files from a fixed seed, for
// the README: `make screenshots` (on a screen of 1280 x 800, so that a list fits
// beside an exercise).
//
//   zentora_screenshots DIR [--font-points N]
//
// On a scaled screen (QT_SCALE_FACTOR=2) every window is written again, the
// names ending in _200 (the printout is paper, not screen: only at 100 %).
// --font-points sets the application's font, as a larger system font would.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QAction>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <initializer_list>
#include <optional>

#include "core/cp1252.h"
#include "core/top_ten.h"
#include "evaluation/recogniser.h"
#include "ui/app/about_dialog.h"
#include "ui/training/reference_window.h"
#include "ui/history/statistics_window.h"
#include "ui/training/top_ten_dialog.h"
#include "ui/app/program_windows.h"
#include "ui/render/text_codec.h"
#include "ui/review/review_window.h"
#include "ui/review/printing.h"
#include "tests/support/generated_history.h"
#include "tests/ui/fake_prompts.h"

using namespace zentora;

namespace {

struct RenderOptions {
    QString suffix;  // before ".png": the screen's scale when it is not 100 %
};
RenderOptions options;

bool Save(const QImage& image, const QString& dir, const char* name)
{
    QString file = QLatin1String(name);
    file.insert(file.lastIndexOf(QLatin1Char('.')), options.suffix);
    const QString path = dir + QLatin1Char('/') + file;
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window with the other windows drawn where they stand.
QImage Composite(MainWindow& main, std::initializer_list<QWidget*> windows)
{
    QRect area = main.geometry();
    for (QWidget* window : windows) area |= window->geometry();
    // At the screen's scale, so that nothing is shrunk to fit.
    const qreal ratio = main.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::darkGray);
    QPainter p(&image);
    p.drawPixmap(main.pos() - area.topLeft(), main.grab());
    for (QWidget* window : windows) p.drawPixmap(window->pos() - area.topLeft(), window->grab());
    return image;
}

QImage Composite(MainWindow& main, QWidget& dialog) { return Composite(main, {&dialog}); }

// An exercise dialog beside the main window, or alone; at 200 % always alone
// (the main window has pictures of its own there).
bool SaveExercise(MainWindow& main, QWidget& dialog, const QString& dir, const char* name, bool alone = false)
{
    return Save(alone || !options.suffix.isEmpty() ? dialog.grab().toImage() : Composite(main, dialog), dir, name);
}

// The modal box that act() opens, grabbed and then answered by Escape.
QImage GrabModalBox(const std::function<void()>& act)
{
    QImage shot;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shot = box->grab().toImage();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    act();
    return shot;
}

// The review on paper: printed to a PDF file with a pupil's name (and the
// file it was handed in as), its first page rendered by pdftoppm
// (poppler-utils) at 80 dpi.
bool SavePrintedReview(PrintCommands& printing, const TrainingRecord& record, const QString& handedInAs,
                       const QString& dir, const char* name)
{
    if (!options.suffix.isEmpty()) return true;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "pdftoppm (poppler-utils) missing: %s not rendered\n", name);
        return true;
    }
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("review.pdf"));
    printing.printer().setOutputFormat(QPrinter::PdfFormat);
    printing.printer().setOutputFileName(pdf);
    printing.today = [] { return QDate(2026, 3, 5); };
    printing.printReview(record, handedInAs);
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                            pdf, files.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished() || render.exitCode() != 0) {
        std::fprintf(stderr, "pdftoppm failed on %s\n", qPrintable(pdf));
        return false;
    }
    return Save(QImage(files.filePath(QStringLiteral("page.png"))), dir, name);
}

// The settings of the exercises to come, as the start settings change them.
void UseSettings(Session& session, int level, int taskType, int substanceType)
{
    StartSettingsRecord chosen = session.Settings();
    chosen.LevelSetting = static_cast<std::uint8_t>(level);
    chosen.TaskTypeSetting = static_cast<std::uint8_t>(taskType);
    chosen.SubstanceTypeSetting = static_cast<std::uint8_t>(substanceType);
    session.OpenSettings();
    session.ChangeSettings(chosen);
}

ProgramSetup Setup()
{
    ProgramSetup setup;
    setup.random.Seed(20011);
    setup.startDirectory = "/home/elev";
    return setup;
}

// A training of its own: the main window with a few exercises answered (some
// wrong, with hints), the review with its chart, and a practice round.
bool RenderTrainingReview(const QString& dir)
{
    // The printout is made with a pupil's name, its dialogs answered.
    zentora::testing::FakePrompts prompts;
    prompts.pupilNames.otherwise = QString::fromUtf8("Ida Sørensen");
    ProgramSetup setup = Setup();
    // The day of the printout, which the hand-in's name carries.
    setup.clocks.Wall = [] { return std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{10}; };
    ProgramWindows w = createProgramWindows(setup, {.showAboutBox = false}, &prompts);
    Session& session = *w.session;
    w.mainWindow->setGeometry(0, 0, 1180, 660);
    w.mainWindow->show();
    QApplication::processEvents();
    auto* nameEdit = w.nameDialog->findChild<QLineEdit*>(QStringLiteral("answerEdit"));
    FormulaDialog& editor = *w.formulaDialog;
    // Formula (UTF-8), direction, then the answers typed.
    struct Posing {
        const char* formula;
        Direction direction;
        std::initializer_list<const char*> answers;
    } posings[] = {
        {"NaCl", Direction::NameAsked, {"natriumchlorid"}},
        {"FeCl3", Direction::NameAsked, {"jern(II)chlorid", "jern(III)chlorid"}},
        {"CO2", Direction::NameAsked, {"kuldioxid, eller er det carbonmonoxid? Det husker jeg ikke helt", "carbondioxid"}},
        {"Mg3(PO4)2", Direction::FormulaAsked, {"Mg3(Po4)2", "Mg2(PO4)3", "MgPO4"}},
        {"CuSO4", Direction::FormulaAsked, {"CuSO4"}},
        {"HCl(aq)", Direction::FormulaAsked, {"HCl"}},
    };
    for (const Posing& p : posings) {
        // The level is raised during the training: the review shows both.
        if (p.direction == Direction::FormulaAsked && session.Settings().LevelSetting == 1) UseSettings(session, 2, 1, 1);
        auto rows = RecogniseFormula(p.formula);
        if (!rows) return false;
        rows->Direction = p.direction;
        session.PoseExercise(*rows);
        QApplication::processEvents();
        for (const char* answer : p.answers) {
            if (p.direction == Direction::NameAsked) {
                nameEdit->setText(QString::fromUtf8(answer));
                QTest::keyClick(nameEdit, Qt::Key_Return);
            } else {
                QTest::keyClick(&editor, Qt::Key_Home);
                while (!editor.typedFormula().empty()) QTest::keyClick(&editor, Qt::Key_Delete);
                QTest::keyClicks(&editor, QString::fromUtf8(answer));
                QTest::keyClick(&editor, Qt::Key_Return);
            }
            QApplication::processEvents();
        }
    }
    while (session.Training().SecondsLeft() > 131) w.mainWindow->tick();
    QApplication::processEvents();
    bool ok = Save(Composite(*w.mainWindow, editor), dir, "traening_undervejs.png");

    // The time is up: the review with its chart.
    while (!session.TimeIsUp()) w.mainWindow->tick();
    QApplication::processEvents();
    ReviewWindow* review = w.review->window();
    if (!review) return false;
    review->move(40, 20);
    ok &= Save(review->grab().toImage(), dir, "traeningsoversigt.png");
    // Handed in first, so the printout names the file.
    QTemporaryDir handIns;
    prompts.whileChoosingFile = [&] { prompts.files.queued = {handIns.filePath(prompts.fileRequests.back().presetName)}; };
    w.handIn->handIn(session.ReviewRecord());
    ok &= SavePrintedReview(*w.printing, session.ReviewRecord(), w.handIn->handedInAs(session.ReviewRecord()), dir,
                            "traeningsoversigt_udskrift.png");

    // The practice round of the missed substances, one missed again.
    review->findChild<QPushButton*>(QStringLiteral("Oev"))->click();
    QApplication::processEvents();
    if (session.Training().Direction() == Direction::NameAsked) {
        nameEdit->setText(QStringLiteral("natriumchlorid"));
        QTest::keyClick(nameEdit, Qt::Key_Return);
        QApplication::processEvents();
        ok &= Save(Composite(*w.mainWindow, *w.nameDialog), dir, "oevelse.png");
    } else {
        QTest::keyClicks(&editor, QStringLiteral("NaCl"));
        QTest::keyClick(&editor, Qt::Key_Return);
        QApplication::processEvents();
        ok &= Save(Composite(*w.mainWindow, editor), dir, "oevelse.png");
    }
    return ok;
}

}  // namespace

// "Statistik" over a generated history of twelve weeks, each page.
bool RenderStatistics(ProgramWindows& w, const QString& dir)
{
    QTemporaryDir files;
    w.history->open(files.path() + QStringLiteral("/historik.sqlite"));
    if (!w.history->database()) return false;
    testing::GenerateHistory(*w.history->database(), 2500, QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC), 40);
    w.mainWindow->findChild<QAction*>(QStringLiteral("showStatistics"))->trigger();
    QWidget* window = w.historyCommands->statisticsWindow();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("StatistikFaner"));
    bool ok = true;
    const char* names[] = {"statistik_resultater.png", "statistik_foerste_forsoeg.png", "statistik_oftest_forkert.png",
                           "statistik_fejltyper.png"};
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        ok &= Save(window->grab().toImage(), dir, names[page]);
    }
    window->close();
    return ok;
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString dir = QStringLiteral("docs/screenshots");
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--font-points") && i + 1 < args.size()) {
            QFont font = QApplication::font();
            font.setPointSize(args[++i].toInt());
            QApplication::setFont(font);
        } else {
            dir = args[i];
        }
    }
    const qreal ratio = app.devicePixelRatio();
    if (ratio != 1.0) options.suffix = QStringLiteral("_%1").arg(qRound(ratio * 100));
    QDir().mkpath(dir);

    ProgramWindows w = createProgramWindows(Setup(), {.showAboutBox = false});
    Session& session = *w.session;
    const Training& training = session.Training();
    w.mainWindow->setGeometry(0, 0, 1180, 660);
    w.mainWindow->show();
    QApplication::processEvents();
    bool ok = true;

    {
        AboutDialog about;
        about.show();
        QApplication::processEvents();
        ok &= Save(about.grab().toImage(), dir, "about.png");
    }

    // Formula given, name asked: a wrong answer, then a second one.
    w.mainWindow->newExercise();
    QApplication::processEvents();
    auto* nameEdit = w.nameDialog->findChild<QLineEdit*>(QStringLiteral("answerEdit"));
    QTest::keyClicks(nameEdit, QStringLiteral("kaliumcarbonat"));
    ok &= SaveExercise(*w.mainWindow, *w.nameDialog, dir, "formel_til_navn.png");
    // A wrong cation name: the message ends in the symbol, drawn as a formula.
    const ExerciseRecord& posed = training.Exercise();
    const QString other = posed.FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    nameEdit->setText(other + fromCp1252(posed.SecondPrefix.view()) + fromCp1252(posed.SecondName.view()));
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, *w.nameDialog, dir, "formel_til_navn_fejl.png");
    // The right name: praise in green.
    nameEdit->setText(fromCp1252(ComposedName(training.Exercise()).view()));
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, *w.nameDialog, dir, "formel_til_navn_rigtigt.png");

    // Ctrl+K during an exercise: the list of positive ions beside the dialog,
    // which keeps the keyboard.
    w.mainWindow->newExercise();
    QApplication::processEvents();
    QTest::keyClicks(nameEdit, QStringLiteral("jern"));
    QTest::keyClick(nameEdit, Qt::Key_K, Qt::ControlModifier);
    QApplication::processEvents();
    ok &= Save(Composite(*w.mainWindow, {w.nameDialog, w.reference}), dir, "opslag_under_opgaven.png");
    ok &= Save(w.reference->grab().toImage(), dir, "positive_ioner.png");
    w.reference->accept();

    // Name given, formula asked: typing with the caret inside the formula.
    UseSettings(session, 1, 2, 2);
    w.mainWindow->newExercise();
    QApplication::processEvents();
    FormulaDialog& editor = *w.formulaDialog;
    QTest::keyClicks(&editor, QString::fromLatin1(training.Exercise().ExerciseFormula.str().c_str()));
    QTest::keyClick(&editor, Qt::Key_Left);
    ok &= SaveExercise(*w.mainWindow, editor, dir, "navn_til_formel.png");
    for (int i = 0; i < 3; ++i) QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClicks(&editor, QStringLiteral("Xe"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(&editor, Qt::Key_Return);
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, editor, dir, "navn_til_formel_loesning.png");

    // A long answer scrolls inside the field; Shift+Left selects.
    w.mainWindow->newExercise();
    QApplication::processEvents();
    QTest::keyClicks(&editor, QStringLiteral("K4Fe(CN)6Ca3(PO4)2Al2(SO4)3NaHCO3Mg(OH)2CuSO4Fe2O3KMnO4"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor.focusProxy(), Qt::Key_Left, Qt::ShiftModifier);
    ok &= SaveExercise(*w.mainWindow, editor, dir, "navn_til_formel_lang.png", true);

    // Wrong answers that name another substance: the hint beneath the
    // diagnosis. Posed by formula, in both directions.
    auto pose = [&](const char* formula, Direction direction) {
        auto rows = RecogniseFormula(formula);
        if (!rows) return false;
        rows->Direction = direction;
        session.PoseExercise(*rows);
        QApplication::processEvents();
        return true;
    };
    ok &= pose("HCl(aq)", Direction::FormulaAsked);
    QTest::keyClicks(&editor, QStringLiteral("HCl"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, editor, dir, "navn_til_formel_hint.png");
    ok &= pose("FeCl3", Direction::NameAsked);
    nameEdit->setText(QStringLiteral("jern(II)chlorid"));
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, *w.nameDialog, dir, "formel_til_navn_hint.png");
    // The third miss: the solution, and beneath it what was wrong.
    for (int i = 0; i < 2; ++i) {
        nameEdit->setText(QStringLiteral("jernchlorid"));
        QTest::keyClick(nameEdit, Qt::Key_Return);
    }
    QApplication::processEvents();
    ok &= SaveExercise(*w.mainWindow, *w.nameDialog, dir, "formel_til_navn_loesning.png");

    // The start settings show the points the scoring gives.
    w.startSettings->show();
    w.startSettings->findChild<QTabWidget*>(QStringLiteral("settingsPages"))->setCurrentIndex(1);
    QApplication::processEvents();
    ok &= Save(w.startSettings->grab().toImage(), dir, "startindstillinger.png");
    w.startSettings->hide();

    // The time is up: the status bar says so, the review comes, and after it
    // the top ten below the toolbar, with a long name and empty places.
    TopTenTable list{};
    list[1].Name = Utf8ToCp1252("Margrethe Alexandrine Wilhelmsen-Kristensen fra Vestre Skole 3.b");
    list[1].Score = 12500;
    list[2].Name = Utf8ToCp1252("Søren Ågård");
    list[2].Score = 9800;
    list[3].Name = Utf8ToCp1252("Ida");
    list[3].Score = 10;
    session.TopTenList().Load(list);
    while (!session.TimeIsUp()) w.mainWindow->tick();
    QApplication::processEvents();
    if (ReviewWindow* review = w.review->window()) review->hide();
    ok &= Save(w.mainWindow->grab().toImage(), dir, "tiden_er_gaaet.png");
    session.CloseReview();
    QApplication::processEvents();
    ok &= Save(Composite(*w.mainWindow, *w.topTen), dir, "top_ti.png");
    // A name entered with Enter: the list stays, the new place marked.
    auto* name = w.topTen->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    QTest::keyClicks(name, QStringLiteral("Bo"));
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    ok &= Save(Composite(*w.mainWindow, *w.topTen), dir, "top_ti_navn_skrevet.png");

    // Leaving with names not saved.
    session.CloseTopTen();
    QApplication::processEvents();
    ok &= Save(GrabModalBox([&] { w.mainWindow->confirmExit(); }), dir, "afslut_med_navne_ikke_gemt.png");

    ok &= RenderTrainingReview(dir);
    ok &= RenderStatistics(w, dir);
    return ok ? 0 : 1;
}
