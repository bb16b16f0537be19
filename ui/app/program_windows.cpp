#include "ui/app/program_windows.h"

#include <QAction>

#include "ui/app/command_line.h"

namespace zentora {

ProgramWindows createProgramWindows(const ProgramSetup& setup, MainWindowOptions options, UserPrompts* given)
{
    ProgramWindows w;
    if (!given) w.prompts = std::make_unique<DialogPrompts>();
    UserPrompts& prompts = given ? *given : *w.prompts;
    w.session = std::make_unique<Session>(setup.random, setup.settings, setup.clocks);
    Session& session = *w.session;
    w.history = std::make_unique<HistoryKeeper>(session, prompts);
    w.mainWindow = std::make_unique<MainWindow>(session, options);
    MainWindow* mainWindow = w.mainWindow.get();
    if (w.prompts) w.prompts->setMainWindow(mainWindow);
    w.startSettings = new StartSettingsDialog(session, *mainWindow, mainWindow);
    w.nameDialog = new NameDialog(session, *mainWindow, mainWindow);
    w.formulaDialog = new FormulaDialog(session, *mainWindow, mainWindow);
    w.topTen = new TopTenDialog(session, *mainWindow, mainWindow);
    w.reference = new ReferenceWindow(session.Training(), mainWindow);
    ExerciseController& exercises = mainWindow->exercises();
    const MenuActions& menu = mainWindow->menuActions();
    exercises.attach(Direction::NameAsked, *w.nameDialog);
    exercises.attach(Direction::FormulaAsked, *w.formulaDialog);

    StartSettingsDialog* settings = w.startSettings;
    QObject::connect(menu.startSettings, &QAction::triggered, mainWindow, [settings] { settings->chooseSettings(); });

    w.fileCommands = std::make_unique<ScoreFileCommands>(session.TopTenList(), setup.startDirectory, *mainWindow, prompts);
    ScoreFileCommands* files = w.fileCommands.get();
    mainWindow->setUnsavedTopTen(files);
    QObject::connect(menu.openTopTenFile, &QAction::triggered, mainWindow, [files] { files->openScoreFile(); });
    QObject::connect(menu.saveTopTenFile, &QAction::triggered, mainWindow, [files] { files->saveScoreFile(); });
    QObject::connect(menu.deleteTopTenFile, &QAction::triggered, mainWindow, [files] { files->deleteScoreFile(); });

    w.printing = std::make_unique<PrintCommands>(session.TopTenList(), prompts);
    PrintCommands* printing = w.printing.get();
    QObject::connect(menu.choosePrinter, &QAction::triggered, mainWindow, [printing] { printing->choosePrinter(); });
    QObject::connect(menu.printTopTen, &QAction::triggered, mainWindow, [printing] { printing->printTopTen(); });

    // The seed is the source's state before the session drew from its copy.
    w.handIn = std::make_unique<HandInCommands>(HandInSource{setup.random.State(), QStringLiteral("Zentora ") + programVersion()},
                                                setup.startDirectory, *printing, *mainWindow, prompts);
    w.review = std::make_unique<ReviewCommands>(session, *printing, *w.handIn, prompts, mainWindow);
    ReviewCommands* review = w.review.get();
    QObject::connect(menu.showReview, &QAction::triggered, mainWindow, [review] { review->showReview(); });

    ReferenceWindow* hlp = w.reference;
    hlp->setFocusTargets({[mainWindow] { mainWindow->placeKeyboard(); }, [mainWindow] { mainWindow->placeKeyboard(); },
                          [&exercises] { return exercises.shownFrame(); }});
    QObject::connect(menu.positiveIons, &QAction::triggered, mainWindow, [hlp] { hlp->showPositiveIons(); });
    QObject::connect(menu.negativeIons, &QAction::triggered, mainWindow, [hlp] { hlp->showNegativeIons(); });
    QObject::connect(menu.trivialNames, &QAction::triggered, mainWindow, [hlp] { hlp->showTrivialNames(); });

    w.historyCommands = new HistoryCommands(session, *w.history, *mainWindow, prompts, menu.helpMenu);
    return w;
}

}  // namespace zentora
