#include "ui/app/main_window.h"

#include "ui/app/help_viewer.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/app/about_dialog.h"
#include "ui/render/accessibility.h"
#include "ui/app/button_icons.h"
#include "ui/app/message_boxes.h"
#include "ui/training/training_overview.h"

namespace zentora {

namespace {

QFont MainFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}

QPushButton* ToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, int x,
                        int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setFont(MainFont());
    b->setGeometry(x, 0, width, 41);
    // Enter on a focused toolbar button presses it, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

template <class Label = QLabel>
QLabel* StatusPanel(QWidget* parent, const char* name, int width, QFrame::Shadow shadow)
{
    auto* l = new Label(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(MainFont());
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | shadow);
    if (width > 0) l->setFixedWidth(width);
    return l;
}

QString InsertModeText(bool insertMode) { return insertMode ? QStringLiteral("Indsæt") : QStringLiteral("Overskriv"); }

}  // namespace

MainWindow::MainWindow(Training& training, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), training_(training), exercises_(training)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zentora"));
    setGeometry(425, 48, 589, 505);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* panel6 = new QFrame(central);
    panel6->setObjectName(QStringLiteral("Panel6"));
    panel6->setFixedHeight(41);
    newButton_ = ToolButton(panel6, "Ny", QStringLiteral("Nyt stof"), QStringLiteral("Vælg nyt stof"), 0, 111);
    topTenButton_ = ToolButton(panel6, "VisTabel", QStringLiteral("Vis top-ti"), QStringLiteral("Skift til top-ti-listen"), 110, 111);
    exitButton_ = ToolButton(panel6, "Button1", QStringLiteral("Afslut"), QStringLiteral("Afslut programmet"), 220, 111);
    okButton_ = ToolButton(panel6, "OK_Kn", QStringLiteral("OK"), QStringLiteral("Test svaret"), 350, 104);
    okButton_->setIcon(StandardButtonIcon(QStyle::SP_DialogOkButton, this));
    stopButton_ = ToolButton(panel6, "Stop_Kn", QStringLiteral("Stop"), QStringLiteral("Stop øvelsen"), 453, 104);
    stopButton_->setIcon(StandardButtonIcon(QStyle::SP_DialogCancelButton, this));
    column->addWidget(panel6);
    // The training so far fills what was an empty surface behind the dialogs.
    overview_ = new TrainingOverview(central);
    column->addWidget(overview_, 1);

    auto* status = new QFrame(central);
    status->setObjectName(QStringLiteral("Status"));
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setFixedHeight(35);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(2, 2, 2, 2);
    modeLabel_ = StatusPanel(status, "Panel4", 121, QFrame::Sunken);
    // The clock: read when asked, not at every second.
    secondsLabel_ = StatusPanel<QuietLabel>(status, "Panel5", 0, QFrame::Sunken);
    // Grows for the longer text once the time is up.
    secondsLabel_->setMinimumWidth(111);
    possibleScoreLabel_ = StatusPanel(status, "Label4", 0, QFrame::Plain);
    possibleScoreLabel_->setFrameStyle(QFrame::NoFrame);
    totalScoreLabel_ = StatusPanel(status, "Label6", 205, QFrame::Plain);
    totalScoreLabel_->setFrameStyle(QFrame::NoFrame);
    row->addWidget(modeLabel_);
    row->addWidget(secondsLabel_);
    row->addWidget(possibleScoreLabel_, 1);
    row->addWidget(totalScoreLabel_);
    column->addWidget(status);
    setCentralWidget(central);
    // Set before the first show: a window that no window manager activates
    // would otherwise show the panels empty.
    ShowStatus();

    connect(newButton_, &QPushButton::clicked, this, &MainWindow::newExercise);
    connect(topTenButton_, &QPushButton::clicked, this, &MainWindow::showTopTenList);
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::confirmExit);
    connect(okButton_, &QPushButton::clicked, this, &MainWindow::checkAnswer);
    connect(stopButton_, &QPushButton::clicked, this, &MainWindow::stopExercise);
    connect(overview_, &TrainingOverview::endPracticeClicked, this, &MainWindow::endPractice);
    overview_->ShowRecord(training_.Record());
    trainingEvents_ = training_.Subscribe([this](TrainingEvent event, const TrainingRecord&) { OnTrainingEvent(event); });

    BuildMenu();

    // The clock runs from the window's creation, also while the About box shows.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("Timer1"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::tick);
    if (training_.ClockRunning()) clock_->start();

    if (options.showAboutBox) ShowAboutBox(nullptr);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) OnApplicationActivated();
    });
    SetAnswerButtonsEnabled(false);
    dialogAnchor_.MainTop = y();
    dialogAnchor_.MainLeft = x();
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

void MainWindow::BuildMenu()
{
    // The items of the other windows are connected where those windows are
    // created (CreateProgramWindows).
    QMenu* filer = menuBar()->addMenu(QStringLiteral("&Filer"));
    filer->setObjectName(QStringLiteral("Filer1"));
    AddItem(filer, "AabenScorefil1", QStringLiteral("Åbn top-ti-fil"), {});
    AddItem(filer, "GemScorefil1", QStringLiteral("Gem top-ti-fil"), {});
    AddItem(filer, "SletScorefil1", QStringLiteral("Slet top-ti-fil"), {});
    filer->addSeparator()->setObjectName(QStringLiteral("N1"));
    AddItem(filer, "Vlgprinter1", QStringLiteral("Vælg printer"), {});
    AddItem(filer, "PrintTopsoreliste1", QStringLiteral("Print top-ti-listen"), {});
    // Wanted from the exercise dialogs too, like the help keys.
    AddItem(filer, "VisTraeningsoversigt1", QString::fromUtf8("Vis træningsoversigt"), QKeySequence(QStringLiteral("Ctrl+R")))
        ->setShortcutContext(Qt::ApplicationShortcut);
    filer->addSeparator()->setObjectName(QStringLiteral("N2"));
    QAction* leave = AddItem(filer, "Forladprogram1", QStringLiteral("Forlad program"), {});
    connect(leave, &QAction::triggered, this, &MainWindow::confirmExit);

    QAction* settings = menuBar()->addAction(QStringLiteral("&Sæt startbetingelser"));
    settings->setObjectName(QStringLiteral("StStartbetingelser1"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hjælp"));
    help->setObjectName(QStringLiteral("Hjlp1"));
    QAction* programmet = AddItem(help, "Programmet1", QStringLiteral("Om brug af programmet"), {});
    connect(programmet, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("programmet")); });
    QAction* generelt = AddItem(help, "Genereltomnavneogzentora1", QStringLiteral("Generelt om navne og formler"), {});
    connect(generelt, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("oversigt")); });
    QAction* navngivning = AddItem(help, "Navngivning1", QStringLiteral("Navngivning"), QKeySequence(QStringLiteral("Ctrl+N")));
    connect(navngivning, &QAction::triggered, this, &MainWindow::showNamingHelp);
    QAction* formel = AddItem(help, "Formelskrivning1", QStringLiteral("Formelskrivning"), QKeySequence(QStringLiteral("Ctrl+F")));
    connect(formel, &QAction::triggered, this, &MainWindow::showFormulaWritingHelp);
    QAction* why = AddItem(help, "Hvorfor1", QStringLiteral("Hvorfor? Reglen bag dit svar"), QKeySequence(Qt::Key_F1));
    connect(why, &QAction::triggered, this, &MainWindow::showAnswerHelp);
    QAction* positive = AddItem(help, "Muligepositiveioner1", QStringLiteral("Mulige positive ioner"), QKeySequence(QStringLiteral("Ctrl+K")));
    QAction* negative = AddItem(help, "Muligenegativeioner1", QStringLiteral("Mulige negative ioner"), QKeySequence(QStringLiteral("Ctrl+A")));
    QAction* trivial = AddItem(help, "Stoffermedtrivialnavne1", QStringLiteral("Stoffer med trivialnavne"), QKeySequence(QStringLiteral("Ctrl+T")));
    // Help and the lists are wanted most while an exercise dialog has the
    // keyboard, so their keys work from every window of the program.
    for (QAction* item : {navngivning, formel, why, positive, negative, trivial}) item->setShortcutContext(Qt::ApplicationShortcut);
    QAction* about = AddItem(help, "OmZENTORA1", QStringLiteral("Om ZENTORA"), {});
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

QString TimeLeftText(int secondsLeft, bool clockRunning)
{
    if (!clockRunning && secondsLeft <= 0) return QStringLiteral("Tiden er gået – tryk Nyt stof");
    const int seconds = std::max(secondsLeft, 0);
    return QStringLiteral("Tid: %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void MainWindow::ShowStatus()
{
    modeLabel_->setText(InsertModeText(insertMode_));
    ShowTotalScore();
    ShowPossibleScore(training_.PossibleScore());
    ShowTimeLeft();
}

void MainWindow::ShowTimeLeft()
{
    if (const PracticeRound* round = training_.Practice()) {
        const QString left = round->Finished() ? QStringLiteral("slut") : QStringLiteral("%1 tilbage").arg(round->Left());
        secondsLabel_->setText(QString::fromUtf8("Øvelse: ") + left);
        overview_->ShowPractice(static_cast<int>(round->Left()), static_cast<int>(round->Total()));
        return;
    }
    secondsLabel_->setText(TimeLeftText(training_.SecondsLeft(), training_.ClockRunning()));
    overview_->ShowTimeLeft(training_.SecondsLeft(), training_.ClockRunning());
}

void MainWindow::ShowTotalScore()
{
    totalScoreLabel_->setText(QStringLiteral("Totalscore: ") + QString::number(training_.TotalScore()));
    overview_->ShowPoints(training_.TotalScore(), training_.TotalPossible());
}

void MainWindow::ShowTrainingRestarted()
{
    if (training_.ClockRunning()) clock_->start();
    ShowStatus();
}

void MainWindow::ShowPossibleScore(int points)
{
    if (training_.InPractice()) {
        possibleScoreLabel_->setText(QString::fromUtf8("Øvelse uden point"));
        return;
    }
    possibleScoreLabel_->setText(QStringLiteral("Mulig score nu: ") + QString::number(points));
}

QPoint MainWindow::BelowToolbar() const
{
    const auto* toolbar = findChild<QFrame*>(QStringLiteral("Panel6"));
    return toolbar->mapToGlobal(QPoint(0, toolbar->height()));
}

void MainWindow::ShowStatusMessage(const QString& text)
{
    // The status frame's panels are all taken: Qt's status bar shows the
    // message below them and goes again with it.
    QStatusBar* bar = statusBar();
    if (bar->objectName().isEmpty()) {
        bar->setObjectName(QStringLiteral("StatusMessage"));
        connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& shown) { bar->setVisible(!shown.isEmpty()); });
    }
    bar->showMessage(text, 5000);
    bar->show();
}

void MainWindow::ToggleInsertMode()
{
    insertMode_ = !insertMode_;
    modeLabel_->setText(InsertModeText(insertMode_));
}

void MainWindow::SetAnswerButtonsEnabled(bool enabled)
{
    okButton_->setEnabled(enabled);
    stopButton_->setEnabled(enabled);
}

void MainWindow::FocusNewExercise()
{
    activateWindow();
    newButton_->setFocus();
}

void MainWindow::ShowHelp(const QString& key) { ShowHelpTopic(this, key); }

void MainWindow::StopExercise()
{
    if (stopButton_->isEnabled()) stopExercise();
}

bool MainWindow::OpenMenu(int key)
{
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    for (QAction* item : menuBar()->actions()) {
        if (!item->isVisible() || QKeySequence::mnemonic(item->text()) != pressed) continue;
        if (QMenu* menu = item->menu()) {
            // A popup under its title: the exercise dialog stays the active
            // window, and gets the keys back when the menu closes.
            const QRect title = menuBar()->actionGeometry(item);
            menu->popup(menuBar()->mapToGlobal(title.bottomLeft()));
        } else {
            item->trigger();
        }
        return true;
    }
    return false;
}

void MainWindow::ShowTopTen()
{
    if (showTopTen) showTopTen();
}

void MainWindow::OnActivated()
{
    if (!positionRecorded_) {
        // The dialogs' anchor follows the main window from where it is first shown.
        positionRecorded_ = true;
        dialogAnchor_.MainTop = y();
        dialogAnchor_.MainLeft = x();
    }
    ShowStatus();
    newButton_->setFocus();
    exercises_.ReleaseFocus();
}

void MainWindow::OnApplicationActivated()
{
    if (!training_.IsOpen()) return;
    // The pupil came back to another window of the program (the help, the
    // review): it keeps the focus and stays in front.
    if (QWidget* active = QApplication::activeWindow(); active && active != this) return;
    exercises_.TakeFocus();
}

void MainWindow::newExercise()
{
    switch (training_.NewExercise()) {
    case NewExerciseResult::TimeIsUp:
        stopExercise();
        ShowTopTen();
        return;
    case NewExerciseResult::PracticeOver:
        ResumeTraining();
        return;
    case NewExerciseResult::Posed: break;
    }
    SetAnswerButtonsEnabled(true);
    ShowPossibleScore(training_.PossibleScore());
    exercises_.ShowPosed();
}

void MainWindow::checkAnswer()
{
    if (!okButton_->isEnabled()) return;  // only an open exercise is tested
    exercises_.SubmitAnswer();
}

void MainWindow::stopExercise()
{
    exercises_.CloseAll();
    SetAnswerButtonsEnabled(false);
    ShowPossibleScore(0);
    FocusNewExercise();
    training_.Stop();
}

void MainWindow::showTopTenList()
{
    stopExercise();
    // The top ten belongs to the training: a practice round ends first.
    if (training_.InPractice()) {
        training_.EndPractice();
        ShowTrainingRestarted();
    }
    ShowTopTen();
}

void MainWindow::tick()
{
    // The training says what the tick did (OnTrainingEvent).
    training_.Tick();
}

void MainWindow::startPractice(std::vector<ExerciseRows> exercises, bool weakSubstances)
{
    stopExercise();
    // The training's clock waits for the round.
    clock_->stop();
    training_.StartPractice(std::move(exercises), weakSubstances);
    newExercise();
}

void MainWindow::endPractice()
{
    if (!training_.InPractice()) return;
    training_.EndPractice();
    ResumeTraining();
}

void MainWindow::ResumeTraining()
{
    exercises_.CloseAll();
    SetAnswerButtonsEnabled(false);
    ShowTrainingRestarted();
    FocusNewExercise();
    if (!training_.ClockRunning()) ShowTopTen();
}

void MainWindow::OnTrainingEvent(TrainingEvent event)
{
    switch (event) {
    case TrainingEvent::ClockTicked: ShowTimeLeft(); return;
    case TrainingEvent::TimeUp:
        clock_->stop();
        if (timeIsUp) timeIsUp();
        return;
    case TrainingEvent::Settled: return;  // shown with the answer
    case TrainingEvent::PracticeEnded:
        // However the round ended (also by new settings), nothing of it stays open.
        overview_->ShowRecord(training_.CurrentRecord());
        overview_->ShowTraining();
        exercises_.CloseAll();
        SetAnswerButtonsEnabled(false);
        break;
    default: overview_->ShowRecord(training_.CurrentRecord()); break;
    }
    ShowTotalScore();
    ShowTimeLeft();
    if (const PracticeRound* round = training_.Practice(); round && round->Finished())
        overview_->ShowFinished();
}

bool MainWindow::AgreesToExit(bool alwaysAsk)
{
    const bool unsaved = hasUnsavedTopTen && hasUnsavedTopTen();
    if (!unsaved && !alwaysAsk) return true;
    switch (AskBeforeExit(this, unsaved)) {
    case ExitChoice::Stay: return false;
    case ExitChoice::SaveThenExit: return saveTopTen && saveTopTen();
    case ExitChoice::Exit: return true;
    }
    return false;
}

void MainWindow::confirmExit()
{
    if (!AgreesToExit(true)) return;
    exitAgreed_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // After the exit question of the menu and the toolbar, nothing more is asked.
    if (!std::exchange(exitAgreed_, false) && !AgreesToExit(false)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showAbout() { ShowAboutBox(nullptr); }

void MainWindow::showNamingHelp()
{
    ShowHelp(training_.Kind() == ExerciseKind::Ionic ? QStringLiteral("ionnavne") : QStringLiteral("molekylnavne"));
}

void MainWindow::showFormulaWritingHelp()
{
    ShowHelp(training_.Kind() == ExerciseKind::Ionic ? QStringLiteral("ionzentora") : QStringLiteral("molekylzentora"));
}

void MainWindow::showAnswerHelp() { ShowHelp(exercises_.HelpTopic()); }

bool MainWindow::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) OnActivated();
    return result;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // OK_Kn is the default button and Stop_Kn the cancel button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && okButton_->isEnabled()) {
        okButton_->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && stopButton_->isEnabled()) {
        stopButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zentora
