#include "formula_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

#include "core/formula_drawing.h"
#include "text_codec.h"

namespace zentora {

FormulaDialog::FormulaDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(state, training, main, parent), Buffer(state.CaretPosition)
{
    setObjectName(QStringLiteral("NavnTilFormel"));
    setWindowTitle(QStringLiteral("Skriv formlen"));
    setFocusPolicy(Qt::StrongFocus);

    Label1 = MakeLabel(this, "Label1", 16, 4, QStringLiteral("Navnet for stoffet er"), Qt::black);
    Stofnavn = MakeLabel(this, "Stofnavn", 16, 34, QStringLiteral("Stofnavn"), QColor(0, 128, 0));
    Label3 = MakeLabel(this, "Label3", 16, 64, QStringLiteral("Skriv formlen for stoffet"), Qt::black);
    Image1 = new FormulaView(393, 87, colors::White, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(16, 88);
    Image1->setCursor(Qt::IBeamCursor);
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
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &FormulaDialog::Timer1Timer);
    connect(Image1, &FormulaView::mouseReleased, this, [this](QPoint p, Qt::MouseButton) { Image1MouseUp(p.x()); });

    QtCanvas& c2 = Image2->Canvas();
    c2.SetBrushColor(colors::Silver);
    c2.SetPenColor(colors::Silver);
    c2.SetFontName("Times New Roman");
    c2.SetFontColor(colors::Red);
    QtCanvas& c1 = Image1->Canvas();
    c1.SetBrushColor(colors::White);
    c1.SetPenWidth(3);
    c1.SetPenColor(colors::Black);
    c1.SetFontName("Times New Roman");
    c1.SetFontColor(colors::Black);

    PrepareExercise();
    Timer1->stop();  // the dialog is hidden until the first exercise of its kind
    PlaceAtAnchor();
}

void FormulaDialog::CaretLine(Color color)
{
    // The caret is a 3-pixel line; hiding it puts back what it covered, so the
    // edges of the letters beside it stay whole.
    QtCanvas& c = Image1->Canvas();
    const int x = c.PenPos().x;
    const bool shownHere = caretShown_ && caretColumn_ == x;
    const QRect strip(x - 1, 20, 3, 40);
    c.SetPenColor(color);
    if (color == colors::White && shownHere) {
        c.Paste(strip.topLeft(), caretUnder_);
    } else {
        if (color == colors::Black && !shownHere) caretUnder_ = c.Copy(strip);
        c.MoveTo(x, 20);
        c.LineTo(x, 60);
    }
    caretShown_ = color == colors::Black;
    caretColumn_ = x;
    c.MoveTo(x, 0);
}

void FormulaDialog::DrawCaret() { CaretLine(colors::Black); }
void FormulaDialog::EraseCaret() { CaretLine(colors::White); }

void FormulaDialog::Timer1Timer()
{
    CaretLine(Image1->Canvas().PenColor() == colors::Black ? colors::White : colors::Black);
}

void FormulaDialog::PrepareExercise()
{
    Buffer.Clear();
    QtCanvas& c = Image1->Canvas();
    c.SetPenColor(colors::Black);
    caretShown_ = false;
    c.Rectangle(0, 0, EditorBounds.right, EditorBounds.bottom);
    c.MoveTo(EditorLeft, 0);
    DrawCaret();
    Image2->hide();
    Label5->show();
    Label4->clear();
    Label5->clear();
    Timer1->start();
    const ExerciseRecord& e = s.Exercise;
    Stofnavn->setText(FromCp1252(e.NameKind == 2 ? e.ExerciseName.view() : ComposedName(e).view()));
    FormulaKeys = s.DigitsAndSigns | EditorTextChars | UpperLetters | LowerLetters;
    Label2->setText(QStringLiteral("Tryk <RETUR> for at teste svaret"));
}

int FormulaDialog::Width(char ch) { return FormulaCharWidth(ch, Image1->Canvas()); }

void FormulaDialog::WipeFrom(int x)
{
    // Drawn in the pen colour, white after EraseCaret: the frame stays.
    QtCanvas& c = Image1->Canvas();
    const Color pen = c.PenColor();
    c.SetPenColor(colors::White);
    c.Rectangle(x, 3, EditorBounds.right - 3, EditorBounds.bottom - 3);
    c.SetPenColor(pen);
}

void FormulaDialog::RedrawTail(std::size_t from, int x)
{
    QtCanvas& c = Image1->Canvas();
    c.MoveTo(x, 0);
    const ShortString<75>& text = Buffer.text();
    for (std::size_t i = from; i < text.size(); ++i) DrawFormulaChar(text[i], c);
}

void FormulaDialog::FormKeyPress(char ch)
{
    QtCanvas& c = Image1->Canvas();
    const int x0 = c.PenPos().x;  // the caret's column
    const FormulaBuffer::Typed typed = Buffer.Type(ch, FormulaKeys, s.InsertMode);
    if (typed == FormulaBuffer::Typed::Ignored) return;
    Timer1->stop();
    EraseCaret();
    if (typed == FormulaBuffer::Typed::Appended) {
        DrawFormulaChar(ch, c);
    } else {
        WipeFrom(x0);
        RedrawTail(static_cast<std::size_t>(s.CaretPosition - 1), x0);
        c.MoveTo(x0 + Width(ch), 0);
    }
    DrawCaret();
    Timer1->start();
}

void FormulaDialog::FormKeyDown(int key)
{
    QtCanvas& c = Image1->Canvas();
    const int x = c.PenPos().x;
    const auto width = [this](char ch) { return Width(ch); };
    switch (key) {
    case Qt::Key_Backspace:
        if (const auto removed = Buffer.Backspace()) {
            const int w = Width(*removed);
            EraseCaret();
            WipeFrom(x - w);
            RedrawTail(static_cast<std::size_t>(s.CaretPosition), x - w);
            c.MoveTo(x - w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SubmitAnswer();
        break;
    case Qt::Key_End: {
        Buffer.End();
        const int column = Buffer.CaretColumn(EditorLeft, width);
        EraseCaret();
        c.MoveTo(column, 0);
        DrawCaret();
        break;
    }
    case Qt::Key_Home:
        Buffer.Home();
        EraseCaret();
        c.MoveTo(EditorLeft, 0);
        DrawCaret();
        break;
    case Qt::Key_Left:
        if (const auto passed = Buffer.Left()) {
            const int w = Width(*passed);
            EraseCaret();
            c.MoveTo(x - w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Right:
        if (const auto passed = Buffer.Right()) {
            const int w = Width(*passed);
            EraseCaret();
            c.MoveTo(x + w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Insert:
        main_.ToggleInsertMode();
        break;
    case Qt::Key_Delete:
        if (Buffer.Delete()) {
            EraseCaret();
            WipeFrom(x);
            RedrawTail(static_cast<std::size_t>(s.CaretPosition), x);
            c.MoveTo(x, 0);
            DrawCaret();
        }
        break;
    default:
        break;
    }
}

void FormulaDialog::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    const std::string typed = ToCp1252(event->text());
    if (typed.size() == 1) FormKeyPress(typed[0]);
    event->accept();
}

void FormulaDialog::Image1MouseUp(int X)
{
    Timer1->stop();
    EraseCaret();
    const int column = Buffer.PlaceAt(X, EditorLeft, [this](char ch) { return Width(ch); });
    Image1->Canvas().MoveTo(column, 0);
    DrawCaret();
    Timer1->start();
}

void FormulaDialog::SubmitAnswer()
{
    Timer1->stop();
    EraseCaret();
    const ShortString<75> answer = Buffer.text();
    const AnswerOutcome outcome = training_.SubmitAnswer(answer.view());
    ShowMessage(Label5, outcome.Verdict);

    if (outcome.SolutionShown) {
        Label4->setText(QStringLiteral("Den rigtige formel er:"));
        Label5->hide();
        Image2->show();
        QtCanvas& c = Image2->Canvas();
        c.Rectangle(0, 0, SolutionBounds.right, SolutionBounds.bottom);
        c.MoveTo(EditorLeft, 0);
        for (char ch : s.Exercise.ExerciseFormula.view()) DrawFormulaChar(ch, c);
        Buffer.Normalise();
    } else if (!outcome.Settled) {
        main_.SetPossibleScoreText(QString::number(s.PossibleScore));
        Buffer.PlaceAtError(answer);
        const int column = Buffer.CaretColumn(EditorLeft, [this](char ch) { return Width(ch); });
        Image1->Canvas().MoveTo(column, 0);
        DrawCaret();
        Timer1->start();
    }
    if (outcome.Settled) SettleExercise(Label2);
}

void FormulaDialog::FocusAnswer()
{
    DrawCaret();
    Timer1->start();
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
