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
#include "ui/render/program_font.h"
#include "ui/review/review_text.h"
#include "ui/training/training_overview.h"

namespace zentora {

namespace {

// A toolbar button at least as large as first designed; a longer caption or
// a larger font widens it.
QPushButton* ToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setFont(programFont());
    b->setMinimumSize(width, 41);
    // Enter on a focused toolbar button presses it, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

// A panel of the status line at least as wide as first designed, and never
// narrower than its text: a longer text widens the panel, and the window.
template <class Label>
class StatusText : public Label {
public:
    StatusText(QWidget* parent, int designedWidth) : Label(parent), designedWidth_(designedWidth) {}
    QSize minimumSizeHint() const override { return Label::minimumSizeHint().expandedTo(QSize(designedWidth_, 0)); }
    QSize sizeHint() const override { return Label::sizeHint().expandedTo(QSize(designedWidth_, 0)); }

private:
    int designedWidth_;
};

template <class Label = QLabel>
QLabel* StatusPanel(QWidget* parent, const char* name, int width, QFrame::Shadow shadow)
{
    auto* l = new StatusText<Label>(parent, width);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(programFont());
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | shadow);
    return l;
}

QString InsertModeText(bool insertMode) { return insertMode ? QStringLiteral("Indsæt") : QStringLiteral("Overskriv"); }

}  // namespace

MainWindow::MainWindow(Training& training, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), training_(training), exercises_(training)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Zentora"));
    setGeometry(425, 48, 589, 505);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    toolbar_ = new QFrame(central);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    // The training's three buttons side by side, then after a gap the two
    // that answer an exercise.
    auto* tools = new QHBoxLayout(toolbar_);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    newButton_ = ToolButton(toolbar_, "newExerciseButton", QStringLiteral("Nyt stof"), QStringLiteral("Vælg nyt stof"), 110);
    topTenButton_ = ToolButton(toolbar_, "topTenButton", QStringLiteral("Vis top-ti"), QStringLiteral("Skift til top-ti-listen"), 110);
    exitButton_ = ToolButton(toolbar_, "exitButton", QStringLiteral("Afslut"), QStringLiteral("Afslut programmet"), 111);
    okButton_ = ToolButton(toolbar_, "okButton", QStringLiteral("OK"), QStringLiteral("Test svaret"), 103);
    okButton_->setIcon(standardButtonIcon(QStyle::SP_DialogOkButton, this));
    stopButton_ = ToolButton(toolbar_, "stopButton", QStringLiteral("Stop"), QStringLiteral("Stop øvelsen"), 104);
    stopButton_->setIcon(standardButtonIcon(QStyle::SP_DialogCancelButton, this));
    for (QPushButton* b : {newButton_, topTenButton_, exitButton_}) tools->addWidget(b);
    tools->addSpacing(19);
    tools->addWidget(okButton_);
    tools->addWidget(stopButton_);
    tools->addStretch(1);
    column->addWidget(toolbar_);
    // The training so far fills what was an empty surface behind the dialogs.
    overview_ = new TrainingOverview(central);
    column->addWidget(overview_, 1);

    auto* status = new QFrame(central);
    status->setObjectName(QStringLiteral("statusPanel"));
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setMinimumHeight(35);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(2, 2, 2, 2);
    modeLabel_ = StatusPanel(status, "insertModeLabel", 121, QFrame::Sunken);
    // The clock: read when asked, not at every second.
    // Grows for the longer text once the time is up.
    secondsLabel_ = StatusPanel<QuietLabel>(status, "timeLeftLabel", 111, QFrame::Sunken);
    possibleScoreLabel_ = StatusPanel(status, "possibleScoreLabel", 0, QFrame::Plain);
    possibleScoreLabel_->setFrameStyle(QFrame::NoFrame);
    totalScoreLabel_ = StatusPanel(status, "totalScoreLabel", 205, QFrame::Plain);
    totalScoreLabel_->setFrameStyle(QFrame::NoFrame);
    row->addWidget(modeLabel_);
    row->addWidget(secondsLabel_);
    row->addWidget(possibleScoreLabel_, 1);
    row->addWidget(totalScoreLabel_);
    column->addWidget(status);
    setCentralWidget(central);
    // Set before the first show: a window that no window manager activates
    // would otherwise show the panels empty.
    showStatus();

    connect(newButton_, &QPushButton::clicked, this, &MainWindow::newExercise);
    connect(topTenButton_, &QPushButton::clicked, this, &MainWindow::showTopTenList);
    connect(exitButton_, &QPushButton::clicked, this, &MainWindow::confirmExit);
    connect(okButton_, &QPushButton::clicked, this, &MainWindow::checkAnswer);
    connect(stopButton_, &QPushButton::clicked, this, &MainWindow::stopExercise);
    connect(overview_, &TrainingOverview::endPracticeClicked, this, &MainWindow::endPractice);
    overview_->showRecord(training_.Record());
    trainingEvents_ = training_.Subscribe([this](TrainingEvent event, const TrainingRecord&) { onTrainingEvent(event); });

    buildMenu();

    // The clock runs from the window's creation, also while the About box shows.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("clock"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::tick);
    if (training_.ClockRunning()) clock_->start();

    if (options.showAboutBox) showAboutBox(nullptr);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) onApplicationActivated();
    });
    setAnswerButtonsEnabled(false);
    dialogAnchor_.MainTop = y();
    dialogAnchor_.MainLeft = x();
}

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

}  // namespace

void MainWindow::buildMenu()
{
    MenuActions& a = actions_;
    QMenu* file = a.fileMenu = menuBar()->addMenu(QStringLiteral("&Filer"));
    file->setObjectName(QStringLiteral("fileMenu"));
    a.openTopTenFile = AddItem(file, "openTopTenFile", QStringLiteral("Åbn top-ti-fil"));
    a.saveTopTenFile = AddItem(file, "saveTopTenFile", QStringLiteral("Gem top-ti-fil"));
    a.deleteTopTenFile = AddItem(file, "deleteTopTenFile", QStringLiteral("Slet top-ti-fil"));
    file->addSeparator();
    a.choosePrinter = AddItem(file, "choosePrinter", QStringLiteral("Vælg printer"));
    a.printTopTen = AddItem(file, "printTopTen", QStringLiteral("Print top-ti-listen"));
    // Wanted from the exercise dialogs too, like the help keys.
    a.showReview = AddItem(file, "showReview", QString::fromUtf8("Vis træningsoversigt"), QKeySequence(QStringLiteral("Ctrl+R")));
    a.showReview->setShortcutContext(Qt::ApplicationShortcut);
    file->addSeparator();
    a.exitProgram = AddItem(file, "exitProgram", QStringLiteral("Forlad program"));
    connect(a.exitProgram, &QAction::triggered, this, &MainWindow::confirmExit);

    a.startSettings = menuBar()->addAction(QStringLiteral("&Sæt startbetingelser"));
    a.startSettings->setObjectName(QStringLiteral("startSettings"));

    QMenu* help = a.helpMenu = menuBar()->addMenu(QStringLiteral("&Hjælp"));
    help->setObjectName(QStringLiteral("helpMenu"));
    a.programHelp = AddItem(help, "programHelp", QStringLiteral("Om brug af programmet"));
    connect(a.programHelp, &QAction::triggered, this, [this] { showHelp(QStringLiteral("programmet")); });
    a.namesAndFormulasHelp = AddItem(help, "namesAndFormulasHelp", QStringLiteral("Generelt om navne og formler"));
    connect(a.namesAndFormulasHelp, &QAction::triggered, this, [this] { showHelp(QStringLiteral("oversigt")); });
    a.namingHelp = AddItem(help, "namingHelp", QStringLiteral("Navngivning"), QKeySequence(QStringLiteral("Ctrl+N")));
    connect(a.namingHelp, &QAction::triggered, this, &MainWindow::showNamingHelp);
    a.formulaWritingHelp = AddItem(help, "formulaWritingHelp", QStringLiteral("Formelskrivning"), QKeySequence(QStringLiteral("Ctrl+F")));
    connect(a.formulaWritingHelp, &QAction::triggered, this, &MainWindow::showFormulaWritingHelp);
    a.answerHelp = AddItem(help, "answerHelp", QStringLiteral("Hvorfor? Reglen bag dit svar"), QKeySequence(Qt::Key_F1));
    connect(a.answerHelp, &QAction::triggered, this, &MainWindow::showAnswerHelp);
    a.positiveIons = AddItem(help, "positiveIons", QStringLiteral("Mulige positive ioner"), QKeySequence(QStringLiteral("Ctrl+K")));
    a.negativeIons = AddItem(help, "negativeIons", QStringLiteral("Mulige negative ioner"), QKeySequence(QStringLiteral("Ctrl+A")));
    a.trivialNames = AddItem(help, "trivialNames", QStringLiteral("Stoffer med trivialnavne"), QKeySequence(QStringLiteral("Ctrl+T")));
    // Help and the lists are wanted most while an exercise dialog has the
    // keyboard, so their keys work from every window of the program.
    for (QAction* item : {a.namingHelp, a.formulaWritingHelp, a.answerHelp, a.positiveIons, a.negativeIons, a.trivialNames})
        item->setShortcutContext(Qt::ApplicationShortcut);
    a.about = AddItem(help, "about", QStringLiteral("Om ZENTORA"));
    connect(a.about, &QAction::triggered, this, &MainWindow::showAbout);
}

QString timeLeftText(int secondsLeft, bool clockRunning)
{
    if (!clockRunning && secondsLeft <= 0) return QStringLiteral("Tiden er gået – tryk Nyt stof");
    return QStringLiteral("Tid: ") + clockText(secondsLeft);
}

void MainWindow::showStatus()
{
    modeLabel_->setText(InsertModeText(insertMode_));
    showTotalScore();
    showPossibleScore(training_.PossibleScore());
    showTimeLeft();
}

void MainWindow::showTimeLeft()
{
    if (const PracticeRound* round = training_.Practice()) {
        const QString left = round->Finished() ? QStringLiteral("slut") : QStringLiteral("%1 tilbage").arg(round->Left());
        secondsLabel_->setText(QString::fromUtf8("Øvelse: ") + left);
        overview_->showPractice(static_cast<int>(round->Left()), static_cast<int>(round->Total()));
        return;
    }
    secondsLabel_->setText(timeLeftText(training_.SecondsLeft(), training_.ClockRunning()));
    overview_->showTimeLeft(training_.SecondsLeft(), training_.ClockRunning());
}

void MainWindow::showTotalScore()
{
    totalScoreLabel_->setText(QStringLiteral("Totalscore: ") + QString::number(training_.TotalScore()));
    overview_->showPoints(training_.TotalScore(), training_.TotalPossible());
}

void MainWindow::showTrainingRestarted()
{
    if (training_.ClockRunning()) clock_->start();
    showStatus();
}

void MainWindow::showPossibleScore(int points)
{
    if (training_.InPractice()) {
        possibleScoreLabel_->setText(QString::fromUtf8("Øvelse uden point"));
        return;
    }
    possibleScoreLabel_->setText(QStringLiteral("Mulig score nu: ") + QString::number(points));
}

QPoint MainWindow::belowToolbar() const
{
    return toolbar_->mapToGlobal(QPoint(0, toolbar_->height()));
}

void MainWindow::showStatusMessage(const QString& text)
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

void MainWindow::toggleInsertMode()
{
    insertMode_ = !insertMode_;
    modeLabel_->setText(InsertModeText(insertMode_));
}

void MainWindow::setAnswerButtonsEnabled(bool enabled)
{
    okButton_->setEnabled(enabled);
    stopButton_->setEnabled(enabled);
}

void MainWindow::focusNewExercise()
{
    activateWindow();
    newButton_->setFocus();
}

void MainWindow::showHelp(const QString& key) { showHelpTopic(this, key); }

void MainWindow::stopOpenExercise()
{
    if (stopButton_->isEnabled()) stopExercise();
}

bool MainWindow::openMenu(int key)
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

void MainWindow::onActivated()
{
    if (!positionRecorded_) {
        // The dialogs' anchor follows the main window from where it is first shown.
        positionRecorded_ = true;
        dialogAnchor_.MainTop = y();
        dialogAnchor_.MainLeft = x();
        // A window manager's title bar and a larger font push the toolbar
        // down: the dialogs start below it, never over OK and Stop.
        const int top = belowToolbar().y();
        if (top > dialogAnchor_.DialogTop) {
            dialogAnchor_.DialogTop = top;
            dialogAnchor_.Moves += 1;
        }
    }
    showStatus();
    newButton_->setFocus();
    exercises_.releaseFocus();
}

void MainWindow::onApplicationActivated()
{
    if (!training_.IsOpen()) return;
    // The pupil came back to another window of the program (the help, the
    // review): it keeps the focus and stays in front.
    if (QWidget* active = QApplication::activeWindow(); active && active != this) return;
    exercises_.takeFocus();
}

void MainWindow::newExercise()
{
    switch (training_.NewExercise()) {
    case NewExerciseResult::TimeIsUp:
        stopExercise();
        emit topTenRequested();
        return;
    case NewExerciseResult::PracticeOver:
        resumeTraining();
        return;
    case NewExerciseResult::Posed: break;
    }
    setAnswerButtonsEnabled(true);
    showPossibleScore(training_.PossibleScore());
    exercises_.showPosed();
}

void MainWindow::checkAnswer()
{
    if (!okButton_->isEnabled()) return;  // only an open exercise is tested
    exercises_.submitAnswer();
}

void MainWindow::stopExercise()
{
    exercises_.closeAll();
    setAnswerButtonsEnabled(false);
    showPossibleScore(0);
    focusNewExercise();
    training_.Stop();
}

void MainWindow::showTopTenList()
{
    stopExercise();
    // The top ten belongs to the training: a practice round ends first.
    if (training_.InPractice()) {
        training_.EndPractice();
        showTrainingRestarted();
    }
    emit topTenRequested();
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
    resumeTraining();
}

void MainWindow::resumeTraining()
{
    exercises_.closeAll();
    setAnswerButtonsEnabled(false);
    showTrainingRestarted();
    focusNewExercise();
    if (!training_.ClockRunning()) emit topTenRequested();
}

void MainWindow::onTrainingEvent(TrainingEvent event)
{
    switch (event) {
    case TrainingEvent::ClockTicked: showTimeLeft(); return;
    case TrainingEvent::TimeUp:
        clock_->stop();
        emit timeIsUp();
        return;
    case TrainingEvent::Settled: return;  // shown with the answer
    case TrainingEvent::PracticeEnded:
        // However the round ended (also by new settings), nothing of it stays open.
        overview_->showRecord(training_.CurrentRecord());
        overview_->showTraining();
        exercises_.closeAll();
        setAnswerButtonsEnabled(false);
        break;
    default: overview_->showRecord(training_.CurrentRecord()); break;
    }
    showTotalScore();
    showTimeLeft();
    if (const PracticeRound* round = training_.Practice(); round && round->Finished())
        overview_->showFinished();
}

bool MainWindow::agreesToExit(bool alwaysAsk)
{
    const bool unsaved = unsavedTopTen_ && unsavedTopTen_->hasUnsavedNames();
    if (!unsaved && !alwaysAsk) return true;
    switch (askBeforeExit(this, unsaved)) {
    case ExitChoice::Stay: return false;
    case ExitChoice::SaveThenExit: return unsavedTopTen_ && unsavedTopTen_->saveNames();
    case ExitChoice::Exit: return true;
    }
    return false;
}

void MainWindow::confirmExit()
{
    if (!agreesToExit(true)) return;
    exitAgreed_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // After the exit question of the menu and the toolbar, nothing more is asked.
    if (!std::exchange(exitAgreed_, false) && !agreesToExit(false)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showAbout() { showAboutBox(nullptr); }

void MainWindow::showNamingHelp()
{
    showHelp(training_.Kind() == ExerciseKind::Ionic ? QStringLiteral("ionnavne") : QStringLiteral("molekylnavne"));
}

void MainWindow::showFormulaWritingHelp()
{
    showHelp(training_.Kind() == ExerciseKind::Ionic ? QStringLiteral("ionzentora") : QStringLiteral("molekylzentora"));
}

void MainWindow::showAnswerHelp() { showHelp(exercises_.helpTopic()); }

bool MainWindow::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) onActivated();
    return result;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button and Stop the cancel button.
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
