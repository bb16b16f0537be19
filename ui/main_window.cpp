// Before any Qt header: Qt defines "slots" as a macro.
#include "core/text_primitives.h"
#include "main_window.h"

#include "help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "button_icons.h"
#include "exercise/composer.h"
#include "name_dialog.h"
#include "formula_dialog.h"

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

QLabel* StatusPanel(QWidget* parent, const char* name, const QString& text, int width, QFrame::Shadow shadow)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(MainFont());
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | shadow);
    if (width > 0) l->setFixedWidth(width);
    return l;
}

}  // namespace

MainWindow::MainWindow(SharedState& state, MainWindowOptions options, QWidget* parent) : QMainWindow(parent), s(state)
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
    Ny = ToolButton(panel6, "Ny", QStringLiteral("Nyt stof"), QStringLiteral("Vælg nyt stof"), 0, 111);
    VisTabel = ToolButton(panel6, "VisTabel", QStringLiteral("Vis top10"), QStringLiteral("Skift til Topscorer-listen"), 110, 111);
    Button1 = ToolButton(panel6, "Button1", QStringLiteral("Afslut"), QStringLiteral("Afslut programmet"), 220, 111);
    OK_Kn = ToolButton(panel6, "OK_Kn", QStringLiteral("OK"), QStringLiteral("Test svaret"), 350, 104);
    OK_Kn->setIcon(StandardButtonIcon(QStyle::SP_DialogOkButton, this));
    Stop_Kn = ToolButton(panel6, "Stop_Kn", QStringLiteral("Stop"), QStringLiteral("Afbryd træningen"), 453, 104);
    Stop_Kn->setIcon(StandardButtonIcon(QStyle::SP_DialogCancelButton, this));
    column->addWidget(panel6);
    column->addStretch(1);

    auto* status = new QFrame(central);
    status->setObjectName(QStringLiteral("Status"));
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setFixedHeight(35);
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(2, 2, 2, 2);
    Panel4 = StatusPanel(status, "Panel4", QStringLiteral("Panel4"), 121, QFrame::Sunken);
    Panel5 = StatusPanel(status, "Panel5", QStringLiteral("Panel5"), 111, QFrame::Sunken);
    Label4 = StatusPanel(status, "Label4", QStringLiteral("Label4"), 0, QFrame::Plain);
    Label4->setFrameStyle(QFrame::NoFrame);
    Label6 = StatusPanel(status, "Label6", QStringLiteral("Label6"), 205, QFrame::Plain);
    Label6->setFrameStyle(QFrame::NoFrame);
    row->addWidget(Panel4);
    row->addWidget(Panel5);
    row->addWidget(Label4, 1);
    row->addWidget(Label6);
    column->addWidget(status);
    setCentralWidget(central);

    connect(Ny, &QPushButton::clicked, this, &MainWindow::NyClick);
    connect(VisTabel, &QPushButton::clicked, this, &MainWindow::VisTabelClick);
    connect(Button1, &QPushButton::clicked, this, &MainWindow::Forladprogram1Click);
    connect(OK_Kn, &QPushButton::clicked, this, &MainWindow::OK_KnClick);
    connect(Stop_Kn, &QPushButton::clicked, this, &MainWindow::Stop_KnClick);

    BuildMenu();

    // The clock runs from the window's creation, also while the About box shows.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    Timer1->start();

    // FormCreate
    if (options.showAboutBox) ShowAboutBox(nullptr);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) AppOnActivate();
    });
    SetAnswerButtonsEnabled(false);
    s.MainTop = y();
    s.MainLeft = x();
    std::string directory = s.ScoreDirectory.str();
    LowerCaseOutsideBrackets(directory);
    s.ScoreDirectory = directory;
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
    AddItem(filer, "AabenScorefil1", QStringLiteral("Åbn Scorefil"), {});
    AddItem(filer, "GemScorefil1", QStringLiteral("Gem Scorefil"), {});
    AddItem(filer, "SletScorefil1", QStringLiteral("Slet Scorefil"), {});
    filer->addSeparator()->setObjectName(QStringLiteral("N1"));
    AddItem(filer, "Vlgprinter1", QStringLiteral("Vælg printer"), {});
    AddItem(filer, "PrintTopsoreliste1", QStringLiteral("Print Topsoreliste"), {});
    filer->addSeparator()->setObjectName(QStringLiteral("N2"));
    QAction* leave = AddItem(filer, "Forladprogram1", QStringLiteral("Forlad program"), {});
    connect(leave, &QAction::triggered, this, &MainWindow::Forladprogram1Click);

    QAction* settings = menuBar()->addAction(QStringLiteral("&Sæt startbetingelser"));
    settings->setObjectName(QStringLiteral("StStartbetingelser1"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hjælp"));
    help->setObjectName(QStringLiteral("Hjlp1"));
    QAction* programmet = AddItem(help, "Programmet1", QStringLiteral("Om brug af programmet"), {});
    connect(programmet, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("programmet")); });
    QAction* generelt = AddItem(help, "Genereltomnavneogzentora1", QStringLiteral("Generelt om navne og zentora"), {});
    connect(generelt, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("oversigt")); });
    QAction* navngivning = AddItem(help, "Navngivning1", QStringLiteral("Navngivning"), QKeySequence(QStringLiteral("Ctrl+N")));
    connect(navngivning, &QAction::triggered, this, &MainWindow::Navngivning1Click);
    QAction* formel = AddItem(help, "Formelskrivning1", QStringLiteral("Formelskrivning"), QKeySequence(QStringLiteral("Ctrl+F")));
    connect(formel, &QAction::triggered, this, &MainWindow::Formelskrivning1Click);
    AddItem(help, "Muligepositiveioner1", QStringLiteral("Mulige positive ioner"), QKeySequence(QStringLiteral("Ctrl+K")));
    AddItem(help, "Muligenegativeioner1", QStringLiteral("Mulige negative ioner"), QKeySequence(QStringLiteral("Ctrl+A")));
    AddItem(help, "Stoffermedtrivialnavne1", QStringLiteral("Stoffer med trivialnavne"), QKeySequence(QStringLiteral("Ctrl+T")));
    QAction* about = AddItem(help, "OmZENTORA1", QStringLiteral("Om ZENTORA"), {});
    connect(about, &QAction::triggered, this, &MainWindow::OmZENTORA1Click);
}

void MainWindow::SetExerciseDialogs(NameDialog* nameDialog, FormulaDialog* formulaDialog)
{
    nameDialog_ = nameDialog;
    formulaDialog_ = formulaDialog;
}

bool MainWindow::ClockRunning() const { return Timer1->isActive(); }
void MainWindow::StartClock() { Timer1->start(); }
void MainWindow::SetModeText(const QString& text) { Panel4->setText(text); }
void MainWindow::SetSecondsText(const QString& text) { Panel5->setText(text); }
void MainWindow::SetPossibleScoreText(const QString& text) { Label4->setText(text); }
void MainWindow::SetTotalScoreText(const QString& text) { Label6->setText(text); }

void MainWindow::SetAnswerButtonsEnabled(bool enabled)
{
    OK_Kn->setEnabled(enabled);
    Stop_Kn->setEnabled(enabled);
}

void MainWindow::FocusNewExercise()
{
    activateWindow();
    Ny->setFocus();
}

void MainWindow::ShowHelp(const QString& key) { ShowHelpTopic(this, key); }

void MainWindow::ShowTopTen()
{
    if (showTopTen) showTopTen();
}

void MainWindow::FormActivate()
{
    if (!positionRecorded_) {
        // The dialogs' anchor follows the main window from where it is first shown.
        positionRecorded_ = true;
        s.MainTop = y();
        s.MainLeft = x();
    }
    Panel4->setText(s.InsertMode ? QStringLiteral("Indsæt") : QStringLiteral("Overskriv"));
    Label6->setText(QStringLiteral("Totalscore:   ") + QString::number(s.TotalScore));
    Label4->setText(QStringLiteral("Mulig score nu:   ") + QString::number(s.PossibleScore));
    Panel5->setText(QString::number(s.SecondsLeft));
    Ny->setFocus();
    if (formulaDialog_ && formulaDialog_->isVisible()) {
        formulaDialog_->EraseCaret();
        formulaDialog_->StopBlink();
    }
}

void MainWindow::AppOnActivate()
{
    if (!s.ExerciseOpen) return;
    if (s.Exercise.CurrentDirection == 1) {
        if (nameDialog_) nameDialog_->FocusEdit();
    } else if (formulaDialog_) {
        formulaDialog_->activateWindow();
        formulaDialog_->setFocus();
    }
}

void MainWindow::NyClick()
{
    if (!Timer1->isActive()) {
        Stop_KnClick();
        ShowTopTen();
        return;
    }
    SetAnswerButtonsEnabled(true);
    StartNewExercise(s);
    Label4->setText(QStringLiteral("Mulig score nu:   ") + QString::number(s.PossibleScore));
    if (!nameDialog_ || !formulaDialog_) return;
    if (s.Exercise.CurrentDirection == 1) {
        formulaDialog_->StopBlink();
        formulaDialog_->hide();
        if (nameDialog_->isVisible()) {
            nameDialog_->setEnabled(true);
            nameDialog_->PrepareExercise();
            nameDialog_->FocusEdit();
        } else {
            nameDialog_->show();
        }
    } else {
        nameDialog_->hide();
        if (formulaDialog_->isVisible()) {
            formulaDialog_->setEnabled(true);
            formulaDialog_->PrepareExercise();
            formulaDialog_->activateWindow();
            formulaDialog_->setFocus();
        } else {
            formulaDialog_->show();
        }
    }
}

void MainWindow::OK_KnClick()
{
    if (!OK_Kn->isEnabled()) return;  // only an open exercise is tested
    if (nameDialog_ && nameDialog_->isVisible())
        nameDialog_->TestAnswer();
    else if (formulaDialog_)
        formulaDialog_->TestAnswer();
}

void MainWindow::Stop_KnClick()
{
    if (nameDialog_ && nameDialog_->isVisible()) {
        nameDialog_->hide();
    } else if (formulaDialog_) {
        formulaDialog_->StopBlink();
        formulaDialog_->hide();
    }
    SetAnswerButtonsEnabled(false);
    Label4->setText(QStringLiteral("Mulig score nu:   0"));
    FocusNewExercise();
    s.ExerciseOpen = false;
}

void MainWindow::VisTabelClick()
{
    Stop_KnClick();
    ShowTopTen();
}

void MainWindow::Timer1Timer()
{
    s.SecondsLeft -= 1;
    Panel5->setText(QString::number(s.SecondsLeft));
    if (s.SecondsLeft <= 0) Timer1->stop();
}

void MainWindow::Forladprogram1Click()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bekræft"),
                    QStringLiteral("Dette vil afbryde programmet. Vil du stoppe, tryk <Yes>, vil du fortsætte, tryk <No>"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ExitQuestion"));
    // The text names the buttons; their captions must agree with it.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes) close();
}

void MainWindow::OmZENTORA1Click() { ShowAboutBox(nullptr); }

void MainWindow::Navngivning1Click()
{
    ShowHelp(s.Exercise.CurrentKind == 1 ? QStringLiteral("ionnavne") : QStringLiteral("molekylnavne"));
}

void MainWindow::Formelskrivning1Click()
{
    ShowHelp(s.Exercise.CurrentKind == 1 ? QStringLiteral("ionzentora") : QStringLiteral("molekylzentora"));
}

bool MainWindow::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return result;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // OK_Kn is the default button and Stop_Kn the cancel button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OK_Kn->isEnabled()) {
        OK_Kn->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && Stop_Kn->isEnabled()) {
        Stop_Kn->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zentora
