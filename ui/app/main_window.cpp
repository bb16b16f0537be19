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
#include "ui/render/text_codec.h"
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

MainWindow::MainWindow(Session& session, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), session_(session), exercises_(session)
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
    showTable();
    sessionEvents_ = session_.Subscribe([this](TrainingEvent event, const TrainingRecord&) { onSessionEvent(event); });

    buildMenu();

    // The session's clock counts only while a training runs (not before its
    // first exercise, so not while the About box shows); it hears every second.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("clock"));
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &MainWindow::tick);
    clock_->start();

    if (options.showAboutBox) showAboutBox(nullptr);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) onApplicationActivated();
    });
    enableCommands();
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

    a.startSettings = menuBar()->addAction(QString::fromUtf8("&Sæt startbetingelser"));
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

void MainWindow::showStatus()
{
    modeLabel_->setText(InsertModeText(insertMode_));
    const StatusTexts status = session_.Status();
    secondsLabel_->setText(fromCp1252(status.Time));
    possibleScoreLabel_->setText(fromCp1252(status.PossibleScore));
    totalScoreLabel_->setText(fromCp1252(status.TotalScore));
    overview_->showStatus(session_);
}

void MainWindow::showTable() { overview_->showRecord(session_.Training().CurrentRecord(), session_.TableHeading()); }

void MainWindow::enableCommands()
{
    const SessionControls c = session_.Controls();
    newButton_->setEnabled(c.NextExercise);
    okButton_->setEnabled(c.Submit);
    stopButton_->setEnabled(c.Stop);
    topTenButton_->setEnabled(c.OpenTopTen);
    actions_.startSettings->setEnabled(c.OpenSettings);
    actions_.showReview->setEnabled(c.OpenReview);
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

void MainWindow::placeKeyboard()
{
    switch (session_.Controls().Keyboard) {
    case KeyboardPlace::Answer: exercises_.takeFocus(); return;
    case KeyboardPlace::NextExercise:
        activateWindow();
        newButton_->setFocus();
        return;
    default: return;  // the window in front has it: the review, the top ten, the start settings
    }
}

void MainWindow::showHelp(const QString& key) { showHelpTopic(this, key); }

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
    if (session_.Controls().Keyboard != KeyboardPlace::Answer) {
        newButton_->setFocus();
        exercises_.releaseFocus();
        return;
    }
    // While an exercise is open the keyboard belongs to its answer: a window
    // that closes (a printer dialog, the exit question, the start settings)
    // leaves the main window active, and Enter on "Nyt stof" would throw the
    // exercise away. The hand-over waits until the activation is done, and
    // for a menu the pupil opened with the mouse.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget() || !isActiveWindow()) return;
        if (session_.Controls().Keyboard == KeyboardPlace::Answer) exercises_.takeFocus();
    });
}

void MainWindow::onApplicationActivated()
{
    if (session_.Controls().Keyboard != KeyboardPlace::Answer) return;
    // The pupil came back to another window of the program (the help, the
    // reference lists): it keeps the focus and stays in front.
    if (QWidget* active = QApplication::activeWindow(); active && active != this) return;
    exercises_.takeFocus();
}

void MainWindow::newExercise() { session_.NextExercise(); }

void MainWindow::checkAnswer()
{
    if (!session_.Controls().Submit) return;  // only an open exercise is tested
    exercises_.submitAnswer();
}

void MainWindow::stopExercise() { session_.Stop(); }

void MainWindow::showTopTenList() { session_.OpenTopTen(); }

void MainWindow::tick()
{
    // What the clock tells a pupil who cannot see it, from the window in front.
    announceText(this, fromCp1252(session_.Tick()));
}

void MainWindow::endPractice() { session_.EndPractice(); }

void MainWindow::onSessionEvent(TrainingEvent event)
{
    switch (event) {
    case TrainingEvent::ClockTicked: showStatus(); return;
    case TrainingEvent::ExercisePosed:
        showTable();
        exercises_.showPosed();
        break;
    case TrainingEvent::PhaseChanged:
        // Stopped, left, ended with the time or a round, or a window over it: the exercise follows.
        exercises_.follow();
        enableCommands();
        showStatus();
        placeKeyboardIfHere();
        return;
    case TrainingEvent::TimeUp:
    case TrainingEvent::Settled: break;
    default: showTable(); break;
    }
    showStatus();
}

void MainWindow::placeKeyboardIfHere()
{
    // A window of the session in front (the review, the top ten) takes the
    // keyboard as it shows. When the exercise went (Stop, the time up) or
    // such a window closed, the keyboard comes back to the answer or to "Nyt
    // stof"; a window the pupil opened beside (the help, the lists) keeps it.
    // Looked at once every window has followed the phase.
    QTimer::singleShot(0, this, [this] {
        const KeyboardPlace place = session_.Controls().Keyboard;
        if (place != KeyboardPlace::Answer && place != KeyboardPlace::NextExercise) return;
        const QWidget* active = QApplication::activeWindow();
        if (!active || active == this || !active->isVisible()) placeKeyboard();
    });
}

bool MainWindow::agreesToExit()
{
    const bool unsaved = unsavedTopTen_ && unsavedTopTen_->hasUnsavedNames();
    switch (askBeforeExit(this, unsaved)) {
    case ExitChoice::Stay:
        placeKeyboard();
        return false;
    case ExitChoice::SaveThenExit: return unsavedTopTen_ && unsavedTopTen_->saveNames();
    case ExitChoice::Exit: return true;
    }
    return false;
}

void MainWindow::confirmExit()
{
    if (!agreesToExit()) return;
    exitAgreed_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window's own close (Alt+F4, its title bar) asks as "Afslut" does;
    // after that question nothing more is asked.
    if (!std::exchange(exitAgreed_, false) && !agreesToExit()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showAbout() { showAboutBox(nullptr); }

void MainWindow::showNamingHelp()
{
    showHelp(session_.Training().Kind() == ExerciseKind::Ionic ? QStringLiteral("ionnavne") : QStringLiteral("molekylnavne"));
}

void MainWindow::showFormulaWritingHelp()
{
    showHelp(session_.Training().Kind() == ExerciseKind::Ionic ? QStringLiteral("ionzentora")
                                                               : QStringLiteral("molekylzentora"));
}

void MainWindow::showAnswerHelp() { showHelp(QString::fromStdString(session_.HelpTopic())); }

bool MainWindow::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) onActivated();
    return result;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button and Stop the cancel button.
    const SessionControls c = session_.Controls();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && c.Submit) {
        checkAnswer();
        return;
    }
    if (event->key() == Qt::Key_Escape && c.Stop) {
        stopExercise();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zentora
