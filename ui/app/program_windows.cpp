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
    MainWindow* mainWindow = w.mainWindow.get();
    if (w.prompts) w.prompts->setMainWindow(mainWindow);
    w.startSettings = new StartSettingsDialog(s, training, *mainWindow, mainWindow);
    w.nameDialog = new NameDialog(training, *mainWindow, mainWindow);
    w.formulaDialog = new FormulaDialog(training, *mainWindow, mainWindow);
    w.topTen = new TopTenDialog(s, training, entries, *mainWindow, mainWindow);
    w.reference = new ReferenceWindow(training, mainWindow);
    ExerciseController& exercises = mainWindow->exercises();
    const MenuActions& menu = mainWindow->menuActions();
    exercises.attach(Direction::NameAsked, *w.nameDialog);
    exercises.attach(Direction::FormulaAsked, *w.formulaDialog);

    StartSettingsDialog* settings = w.startSettings;
    QObject::connect(menu.startSettings, &QAction::triggered, mainWindow, [settings] { settings->chooseSettings(); });

    QObject::connect(mainWindow, &MainWindow::topTenRequested, w.topTen, &TopTenDialog::showAndActivate);

    w.fileCommands = std::make_unique<ScoreFileCommands>(s, entries, *mainWindow, prompts);
    ScoreFileCommands* files = w.fileCommands.get();
    mainWindow->setUnsavedTopTen(files);
    QObject::connect(menu.openTopTenFile, &QAction::triggered, mainWindow, [files] { files->openScoreFile(); });
    QObject::connect(menu.saveTopTenFile, &QAction::triggered, mainWindow, [files] { files->saveScoreFile(); });
    QObject::connect(menu.deleteTopTenFile, &QAction::triggered, mainWindow, [files] { files->deleteScoreFile(); });

    w.printing = std::make_unique<PrintCommands>(s, prompts);
    PrintCommands* printing = w.printing.get();
    QObject::connect(menu.choosePrinter, &QAction::triggered, mainWindow, [printing] { printing->choosePrinter(); });
    QObject::connect(menu.printTopTen, &QAction::triggered, mainWindow, [printing] { printing->printTopTen(); });

    w.review = std::make_unique<ReviewCommands>(training, *printing, mainWindow);
    ReviewCommands* review = w.review.get();
    QObject::connect(review, &ReviewCommands::practiceRequested, mainWindow,
                     [mainWindow](std::vector<ExerciseRows> exercises) { mainWindow->startPractice(std::move(exercises)); });
    QObject::connect(menu.showReview, &QAction::triggered, mainWindow, [review] { review->showReview(); });
    // The review comes when the time is up, before the top ten ("Nyt stof").
    QObject::connect(mainWindow, &MainWindow::timeIsUp, mainWindow, [review] { review->showAtEnd(); });

    ReferenceWindow* hlp = w.reference;
    hlp->setFocusTargets({[mainWindow] { mainWindow->focusNewExercise(); }, [&exercises] { exercises.takeFocus(); },
                          [&exercises] { return exercises.shownFrame(); }});
    QObject::connect(menu.positiveIons, &QAction::triggered, mainWindow, [hlp] { hlp->showPositiveIons(); });
    QObject::connect(menu.negativeIons, &QAction::triggered, mainWindow, [hlp] { hlp->showNegativeIons(); });
    QObject::connect(menu.trivialNames, &QAction::triggered, mainWindow, [hlp] { hlp->showTrivialNames(); });

    w.historyCommands = new HistoryCommands(s, *w.history, *mainWindow, prompts, menu.helpMenu);
    QObject::connect(w.historyCommands, &HistoryCommands::weakPracticeRequested, mainWindow,
                     [mainWindow](std::vector<ExerciseRows> exercises) { mainWindow->startPractice(std::move(exercises), true); });
    return w;
}

}  // namespace zentora
