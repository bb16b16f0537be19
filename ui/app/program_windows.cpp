#include "ui/app/program_windows.h"

#include <QAction>
#include <QLineEdit>

namespace zentora {

ProgramWindows createProgramWindows(SharedState& s, MainWindowOptions options, UserPrompts* given)
{
    ProgramWindows w;
    if (!given) w.prompts = std::make_unique<DialogPrompts>();
    UserPrompts& prompts = given ? *given : *w.prompts;
    w.training = std::make_unique<Training>(s);
    Training& training = *w.training;
    w.history = std::make_unique<HistoryKeeper>(training, prompts);
    w.topTenEntries = std::make_unique<TopTenEntries>(s.TopTenList);
    TopTenEntries& entries = *w.topTenEntries;
    w.mainWindow = std::make_unique<MainWindow>(training, options);
    MainWindow* form1 = w.mainWindow.get();
    if (w.prompts) w.prompts->setMainWindow(form1);
    w.startSettings = new StartSettingsDialog(s, training, *form1, form1);
    w.nameDialog = new NameDialog(training, *form1, form1);
    w.formulaDialog = new FormulaDialog(training, *form1, form1);
    w.topTen = new TopTenDialog(s, training, entries, *form1, form1);
    w.reference = new ReferenceWindow(training, form1);
    ExerciseController& exercises = form1->exercises();
    const MenuActions& menu = form1->menuActions();
    exercises.attach(Direction::NameAsked, *w.nameDialog);
    exercises.attach(Direction::FormulaAsked, *w.formulaDialog);

    StartSettingsDialog* valg1 = w.startSettings;
    QObject::connect(menu.startSettings, &QAction::triggered, form1, [valg1] { valg1->chooseSettings(); });

    QObject::connect(form1, &MainWindow::topTenRequested, w.topTen, &TopTenDialog::showAndActivate);

    w.FileCommands = std::make_unique<ScoreFileCommands>(s, entries, *form1, prompts);
    ScoreFileCommands* files = w.FileCommands.get();
    form1->setUnsavedTopTen(files);
    QObject::connect(menu.openTopTenFile, &QAction::triggered, form1, [files] { files->openScoreFile(); });
    QObject::connect(menu.saveTopTenFile, &QAction::triggered, form1, [files] { files->saveScoreFile(); });
    QObject::connect(menu.deleteTopTenFile, &QAction::triggered, form1, [files] { files->deleteScoreFile(); });

    w.Printing = std::make_unique<PrintCommands>(s, prompts);
    PrintCommands* printing = w.Printing.get();
    QObject::connect(menu.choosePrinter, &QAction::triggered, form1, [printing] { printing->choosePrinter(); });
    QObject::connect(menu.printTopTen, &QAction::triggered, form1, [printing] { printing->printTopTen(); });

    w.Review = std::make_unique<ReviewCommands>(training, *printing, form1);
    ReviewCommands* review = w.Review.get();
    QObject::connect(review, &ReviewCommands::practiceRequested, form1,
                     [form1](std::vector<ExerciseRows> exercises) { form1->startPractice(std::move(exercises)); });
    QObject::connect(menu.showReview, &QAction::triggered, form1, [review] { review->showReview(); });
    // The review comes when the time is up, before the top ten ("Nyt stof").
    QObject::connect(form1, &MainWindow::timeIsUp, form1, [review] { review->showAtEnd(); });

    ReferenceWindow* hlp = w.reference;
    hlp->setFocusTargets({[form1] { form1->focusNewExercise(); }, [&exercises] { exercises.takeFocus(); },
                          [&exercises] { return exercises.shownFrame(); }});
    QObject::connect(menu.positiveIons, &QAction::triggered, form1, [hlp] { hlp->showPositiveIons(); });
    QObject::connect(menu.negativeIons, &QAction::triggered, form1, [hlp] { hlp->showNegativeIons(); });
    QObject::connect(menu.trivialNames, &QAction::triggered, form1, [hlp] { hlp->showTrivialNames(); });

    w.historyCommands = new HistoryCommands(s, *w.history, *form1, prompts, menu.helpMenu);
    QObject::connect(w.historyCommands, &HistoryCommands::weakPracticeRequested, form1,
                     [form1](std::vector<ExerciseRows> exercises) { form1->startPractice(std::move(exercises), true); });
    return w;
}

}  // namespace zentora
