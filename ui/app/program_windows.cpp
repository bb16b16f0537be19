#include "ui/app/program_windows.h"

#include <QAction>
#include <QLineEdit>

namespace zentora {

namespace {

template <class Handler>
void ConnectItem(MainWindow& form1, const char* name, Handler handler)
{
    QAction* item = form1.findChild<QAction*>(QString::fromLatin1(name));
    Q_ASSERT(item);
    QObject::connect(item, &QAction::triggered, &form1, handler);
}

}  // namespace

ProgramWindows CreateProgramWindows(SharedState& s, MainWindowOptions options)
{
    ProgramWindows w;
    w.training = std::make_unique<Training>(s);
    Training& training = *w.training;
    w.history = std::make_unique<HistoryKeeper>(training);
    w.topTenEntries = std::make_unique<TopTenEntries>(s.TopTenList);
    TopTenEntries& entries = *w.topTenEntries;
    w.mainWindow = std::make_unique<MainWindow>(training, options);
    MainWindow* form1 = w.mainWindow.get();
    w.startSettings = new StartSettingsDialog(s, training, *form1, form1);
    w.nameDialog = new NameDialog(training, *form1, form1);
    w.formulaDialog = new FormulaDialog(training, *form1, form1);
    w.topTen = new TopTenDialog(s, training, entries, *form1, form1);
    w.reference = new ReferenceWindow(training, form1);
    ExerciseController& exercises = form1->Exercises();
    exercises.Attach(Direction::NameAsked, *w.nameDialog);
    exercises.Attach(Direction::FormulaAsked, *w.formulaDialog);

    StartSettingsDialog* valg1 = w.startSettings;
    ConnectItem(*form1, "StStartbetingelser1", [valg1] { valg1->chooseSettings(); });

    TopTenDialog* scoreForm = w.topTen;
    form1->showTopTen = [scoreForm] { scoreForm->showAndActivate(); };

    w.FileCommands = std::make_unique<ScoreFileCommands>(s, entries, *form1, form1);
    ScoreFileCommands* files = w.FileCommands.get();
    TopTenEntries* unsaved = &entries;
    form1->hasUnsavedTopTen = [unsaved] { return unsaved->HasUnsavedEntries(); };
    form1->saveTopTen = [files] { return files->saveScoreFile(); };
    ConnectItem(*form1, "AabenScorefil1", [files] { files->openScoreFile(); });
    ConnectItem(*form1, "GemScorefil1", [files] { files->saveScoreFile(); });
    ConnectItem(*form1, "SletScorefil1", [files] { files->deleteScoreFile(); });

    w.Printing = std::make_unique<PrintCommands>(s, *form1, form1);
    PrintCommands* printing = w.Printing.get();
    ConnectItem(*form1, "Vlgprinter1", [printing] { printing->choosePrinter(); });
    ConnectItem(*form1, "PrintTopsoreliste1", [printing] { printing->printTopTen(); });

    w.Review = std::make_unique<ReviewCommands>(training, *printing, form1);
    ReviewCommands* review = w.Review.get();
    review->startPractice = [form1](std::vector<ExerciseRows> exercises) { form1->startPractice(std::move(exercises)); };
    ConnectItem(*form1, "VisTraeningsoversigt1", [review] { review->showReview(); });
    // The review comes when the time is up, before the top ten ("Nyt stof").
    form1->timeIsUp = [review] { review->showAtEnd(); };

    ReferenceWindow* hlp = w.reference;
    hlp->setFocusTargets({[form1] { form1->FocusNewExercise(); }, [&exercises] { exercises.TakeFocus(); },
                          [&exercises] { return exercises.ShownFrame(); }});
    ConnectItem(*form1, "Muligepositiveioner1", [hlp] { hlp->showPositiveIons(); });
    ConnectItem(*form1, "Muligenegativeioner1", [hlp] { hlp->showNegativeIons(); });
    ConnectItem(*form1, "Stoffermedtrivialnavne1", [hlp] { hlp->showTrivialNames(); });

    w.historyCommands = new HistoryCommands(s, *w.history, *form1);
    w.historyCommands->startWeakPractice = [form1](std::vector<ExerciseRows> exercises) {
        form1->startPractice(std::move(exercises), true);
    };
    return w;
}

}  // namespace zentora
