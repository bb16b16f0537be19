#include "formula_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include "core/formula_drawing.h"
#include "evaluation/evaluate.h"
#include "text_codec.h"

namespace zentora {

FormulaDialog::FormulaDialog(SharedState& state, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(state, main, parent)
{
    setObjectName(QStringLiteral("NavnTilFormel"));
    setWindowTitle(QStringLiteral("Skriv formlen"));
    setFocusPolicy(Qt::StrongFocus);

    Label1 = MakeLabel(this, "Label1", 16, 4, QStringLiteral("Navnet for stoffet er"), Qt::black);
    Stofnavn = MakeLabel(this, "Stofnavn", 16, 34, QStringLiteral("Stofnavn"), QColor(0, 128, 0));
    Label3 = MakeLabel(this, "Label3", 16, 64, QStringLiteral("Skriv formlen for stoffet"), Qt::black);
    Image1 = new FormulaEditor(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(16, 88);
    setFocusProxy(Image1);
    Label4 = MakeLabel(this, "Label4", 16, 184, QString(), QColor(0, 128, 0));
    Label5 = MakeLabel(this, "Label5", 18, 220, QString(), Qt::red);
    // The longest messages need a second line at this width.
    Label5->setWordWrap(true);
    Label5->resize(Label5->width(), 44);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2 = new FormulaView(265, 81, colors::Silver, this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->move(16, 208);
    Label2 = MakeLabel(this, "Label2", 18, 306, QStringLiteral("Label2"), Qt::black);
    Timer1 = Image1->blinkTimer();
    connect(Image1, &FormulaEditor::submitted, this, &FormulaDialog::TestAnswer);
    connect(Image1, &FormulaEditor::insertModeToggleRequested, this, &FormulaDialog::ToggleInsertMode);

    QtCanvas& c2 = Image2->Canvas();
    c2.SetBrushColor(colors::Silver);
    c2.SetPenColor(colors::Silver);
    c2.SetFontName("Times New Roman");
    c2.SetFontColor(colors::Red);

    PrepareExercise();
    Timer1->stop();  // the dialog is hidden until the first exercise of its kind
    PlaceAtAnchor();
}

void FormulaDialog::PrepareExercise()
{
    Image1->setAcceptedChars(s.DigitsAndSigns | EditorTextChars | UpperLetters | LowerLetters);
    Image1->setInsertMode(s.InsertMode);
    Image1->clear();
    Image2->hide();
    Label5->show();
    Label4->clear();
    Label5->clear();
    const ExerciseRecord& e = s.Exercise;
    Stofnavn->setText(FromCp1252(e.NameKind == 2 ? e.ExerciseName.view() : ComposedName(e).view()));
    Label2->setText(QStringLiteral("Tryk <RETUR> for at teste svaret"));
}

void FormulaDialog::ToggleInsertMode()
{
    s.InsertMode = !s.InsertMode;
    Image1->setInsertMode(s.InsertMode);
    main_.SetModeText(s.InsertMode ? QStringLiteral("Indsæt") : QStringLiteral("Overskriv"));
}

void FormulaDialog::keyPressEvent(QKeyEvent* event)
{
    // The editor takes every key, so nothing comes back here.
    if (Image1->isEnabled()) QCoreApplication::sendEvent(Image1, event);
    event->accept();
}

void FormulaDialog::TestAnswer()
{
    Image1->stopBlinking();
    Image1->hideCaret();
    const ShortString<75> answer = Image1->text();
    s.AttemptCount += 1;
    s.CaretPosition = Image1->caret();
    if (feedback_) EvaluateAnswer(s, *feedback_, answer.view());

    if (s.ExerciseSettled) {
        s.TotalScore += s.PossibleScore;
    } else if (s.AttemptCount >= 3) {
        s.PossibleScore = 0;
        Label4->setText(QStringLiteral("Den rigtige formel er:"));
        Label5->hide();
        Image2->show();
        QtCanvas& c = Image2->Canvas();
        c.Rectangle(0, 0, SolutionBounds.right, SolutionBounds.bottom);
        c.MoveTo(EditorLeft, 0);
        for (char ch : s.Exercise.ExerciseFormula.view()) DrawFormulaChar(ch, c);
        s.ExerciseSettled = true;
    } else {
        main_.SetPossibleScoreText(QString::number(s.PossibleScore));
        Image1->placeAtError(answer, s.CaretPosition);
        Image1->startBlinking();
    }
    if (s.ExerciseSettled) SettleExercise(Label2);
}

void FormulaDialog::FocusAnswer()
{
    Image1->showCaret();
    Image1->startBlinking();
    setFocus();
}

void FormulaDialog::showEvent(QShowEvent* event)
{
    ExerciseDialog::showEvent(event);
    if (event->spontaneous()) return;
    setEnabled(true);
    PrepareExercise();
    activateWindow();
    setFocus();
}

}  // namespace zentora
