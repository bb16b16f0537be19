#include "nav2for.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

#include "core/formula_drawing.h"
#include "evaluation/evaluate.h"
#include "text_codec.h"

namespace zentora {

TNavnTilFormel::TNavnTilFormel(SharedState& state, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(state, main, parent)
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
    connect(Timer1, &QTimer::timeout, this, &TNavnTilFormel::Timer1Timer);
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

void TNavnTilFormel::CaretLine(Color color)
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

void TNavnTilFormel::DrawCaret() { CaretLine(colors::Black); }
void TNavnTilFormel::EraseCaret() { CaretLine(colors::White); }

void TNavnTilFormel::Timer1Timer()
{
    CaretLine(Image1->Canvas().PenColor() == colors::Black ? colors::White : colors::Black);
}

void TNavnTilFormel::PrepareExercise()
{
    FormulaBuffer.clear();
    s.CaretPosition = 0;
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

int TNavnTilFormel::WidthAt(int index) { return FormulaCharWidth(FormulaBuffer[static_cast<std::size_t>(index)], Image1->Canvas()); }

void TNavnTilFormel::WipeFrom(int x)
{
    // Drawn in the pen colour, white after EraseCaret: the frame stays.
    QtCanvas& c = Image1->Canvas();
    const Color pen = c.PenColor();
    c.SetPenColor(colors::White);
    c.Rectangle(x, 3, EditorBounds.right - 3, EditorBounds.bottom - 3);
    c.SetPenColor(pen);
}

void TNavnTilFormel::RedrawTail(int x)
{
    QtCanvas& c = Image1->Canvas();
    c.MoveTo(x, 0);
    for (std::size_t i = static_cast<std::size_t>(s.CaretPosition); i < FormulaBuffer.size(); ++i)
        DrawFormulaChar(FormulaBuffer[i], c);
}

void TNavnTilFormel::FormKeyPress(char ch)
{
    if (!InSet(FormulaKeys, ch)) return;
    const std::size_t pos = static_cast<std::size_t>(s.CaretPosition);
    const bool atEnd = pos == FormulaBuffer.size();
    // A full buffer takes nothing more at its end.
    if (atEnd && FormulaBuffer.size() == FormulaBuffer.Capacity) return;
    QtCanvas& c = Image1->Canvas();
    Timer1->stop();
    EraseCaret();
    const int x0 = c.PenPos().x;
    if (atEnd) {
        DrawFormulaChar(ch, c);
        FormulaBuffer.append(ch);
    } else {
        WipeFrom(x0);
        if (s.InsertMode)
            FormulaBuffer.insert(pos, std::string_view(&ch, 1));
        else
            FormulaBuffer.slot(pos) = ch;
        RedrawTail(x0);
        c.MoveTo(x0 + FormulaCharWidth(ch, c), 0);
    }
    DrawCaret();
    Timer1->start();
    s.CaretPosition += 1;
}

void TNavnTilFormel::FormKeyDown(int key)
{
    QtCanvas& c = Image1->Canvas();
    const int x = c.PenPos().x;
    const int length = static_cast<int>(FormulaBuffer.size());
    switch (key) {
    case Qt::Key_Backspace:
        if (s.CaretPosition > 0) {
            const int w = WidthAt(s.CaretPosition - 1);
            FormulaBuffer.erase(static_cast<std::size_t>(s.CaretPosition - 1), 1);
            EraseCaret();
            WipeFrom(x - w);
            s.CaretPosition -= 1;
            RedrawTail(x - w);
            c.MoveTo(x - w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TestAnswer();
        break;
    case Qt::Key_End: {
        int column = EditorLeft;
        for (int i = 0; i < length; ++i) column += WidthAt(i);
        EraseCaret();
        s.CaretPosition = length;
        c.MoveTo(column, 0);
        DrawCaret();
        break;
    }
    case Qt::Key_Home:
        EraseCaret();
        s.CaretPosition = 0;
        c.MoveTo(EditorLeft, 0);
        DrawCaret();
        break;
    case Qt::Key_Left:
        if (s.CaretPosition >= 1) {
            const int w = WidthAt(s.CaretPosition - 1);
            EraseCaret();
            s.CaretPosition -= 1;
            c.MoveTo(x - w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Right:
        if (s.CaretPosition < length) {
            const int w = WidthAt(s.CaretPosition);
            EraseCaret();
            s.CaretPosition += 1;
            c.MoveTo(x + w, 0);
            DrawCaret();
        }
        break;
    case Qt::Key_Insert:
        s.InsertMode = !s.InsertMode;
        main_.SetModeText(s.InsertMode ? QStringLiteral("Indsæt") : QStringLiteral("Overskriv"));
        break;
    case Qt::Key_Delete:
        if (s.CaretPosition < length) {
            FormulaBuffer.erase(static_cast<std::size_t>(s.CaretPosition), 1);
            EraseCaret();
            WipeFrom(x);
            RedrawTail(x);
            c.MoveTo(x, 0);
            DrawCaret();
        }
        break;
    default:
        break;
    }
}

void TNavnTilFormel::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    const std::string typed = ToCp1252(event->text());
    if (typed.size() == 1) FormKeyPress(typed[0]);
    event->accept();
}

void TNavnTilFormel::Image1MouseUp(int X)
{
    Timer1->stop();
    EraseCaret();
    const int length = static_cast<int>(FormulaBuffer.size());
    int right = EditorLeft, left = -100, i = 0;
    while (right < X && i <= length) {
        left = right;
        i += 1;
        if (i <= length) right += WidthAt(i - 1);
    }
    int column = right, position = i;
    if (X - left < right - X) {
        column = left;
        position = i - 1;
    }
    s.CaretPosition = std::min(position, length);
    Image1->Canvas().MoveTo(column, 0);
    DrawCaret();
    Timer1->start();
}

void TNavnTilFormel::TestAnswer()
{
    Timer1->stop();
    EraseCaret();
    const ShortString<75> answer = FormulaBuffer;
    s.AttemptCount += 1;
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
        int leading = 0;
        while (leading < static_cast<int>(answer.size()) && answer[static_cast<std::size_t>(leading)] == ' ') ++leading;
        const int length = static_cast<int>(answer.size());
        s.CaretPosition = std::clamp(s.CaretPosition + leading - 1, 0, length);
        int column = EditorLeft;
        for (int i = 0; i < s.CaretPosition; ++i) column += FormulaCharWidth(answer[static_cast<std::size_t>(i)], Image1->Canvas());
        Image1->Canvas().MoveTo(column, 0);
        DrawCaret();
        Timer1->start();
    }
    if (s.ExerciseSettled) SettleExercise(Label2);
}

void TNavnTilFormel::FocusAnswer()
{
    DrawCaret();
    Timer1->start();
    setFocus();
}

void TNavnTilFormel::showEvent(QShowEvent* event)
{
    ExerciseDialog::showEvent(event);
    if (event->spontaneous()) return;
    setEnabled(true);
    PrepareExercise();
    activateWindow();
    setFocus();
}

}  // namespace zentora
