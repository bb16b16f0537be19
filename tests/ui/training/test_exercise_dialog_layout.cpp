// The exercise dialogs are laid out from their parts: with the longest
// message, hint and last diagnosis, and with a larger font, every text is
// shown whole, inside the dialog, and no part lies over another.

#include "core/composition.h"
#include "core/formula_drawing.h"
#include "core/tables.h"
#include "program_fixture.h"
#include "ui/training/formula_dialog.h"
#include "ui/training/name_dialog.h"
#include "window_layout.h"

using namespace zentora;
using zentora::testing::ExpectLaidOutWhole;
using zentora::testing::InWindow;
using zentora::testing::ShownText;

namespace {

// 75 characters each, the most a message and a hint hold.
const char* const LongestMessage = "Her skal du bruge parenteser og romertal, fordi metallet kan have flere lad";
const char* const LongestHint = "Po er grundstoffet polonium; O'et i PO4 skal være stort: det er oxygen (O).";

class ExerciseDialogLayout : public zentora::testing::ProgramFixture {
protected:
    ExerciseDialog& Dialog(int direction) const
    {
        return direction == 1 ? static_cast<ExerciseDialog&>(*w.nameDialog) : static_cast<ExerciseDialog&>(*w.formulaDialog);
    }

    // A miss with the longest message and the longest hint, each on its own line.
    static AnswerOutcome LongestMiss(int attempt)
    {
        AnswerOutcome outcome;
        outcome.Attempt = attempt;
        outcome.Verdict.Message = LongestMessage;
        outcome.Verdict.Diagnosis = Diagnosis::WrongFirstSymbol;
        outcome.Verdict.Hint = AnswerHint{};
        outcome.Verdict.Hint->Kind = HintKind::OtherSubstance;
        outcome.Verdict.Hint->Lead = toCp1252(QString::fromUtf8(LongestHint));
        outcome.Verdict.Caret = 1;
        if (attempt == 3) outcome.Settled = outcome.SolutionShown = true;
        return outcome;
    }
};

TEST_F(ExerciseDialogLayout, LongestTextsAreShownWholeAtEveryFontSize)
{
    struct Case {
        int direction;
        const char* formula;  // a long name in the formula-asked dialog
        int pixelSize;
    } cases[] = {
        {1, "Fe2(SO4)3", 17}, {2, "Fe2(SO4)3", 17},
        {1, "Fe2(SO4)3", 28}, {2, "(NH4)2HPO4", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << ", " << c.pixelSize << " px");
        Pose(c.direction, c.formula);
        ExerciseDialog& dialog = Dialog(c.direction);
        QFont font = programFont();
        font.setPixelSize(c.pixelSize);
        dialog.setFont(font);

        dialog.showOutcome(LongestMiss(1));
        QLabel* hint = zentora::testing::Child<QLabel>(dialog, "hintLabel");
        QLabel* link = zentora::testing::Child<QLabel>(dialog, "whyLink");
        ASSERT_EQ(ShownText(hint), QString::fromUtf8(LongestHint));
        ASSERT_TRUE(link->isVisible());
        EXPECT_EQ(hint->font().pixelSize(), c.pixelSize) << "the hint keeps the dialog's size";
        ExpectLaidOutWhole(dialog, "the longest message and hint");
        // The link after the hint: to its right, on its line.
        EXPECT_GE(InWindow(dialog, link).left(), InWindow(dialog, hint).right());
        EXPECT_GE(link->geometry().center().y(), hint->geometry().top());
        EXPECT_LE(link->geometry().center().y(), hint->geometry().bottom());

        dialog.showOutcome(LongestMiss(3));
        QLabel* last = zentora::testing::Child<QLabel>(dialog, "lastDiagnosisLabel");
        ASSERT_TRUE(last->isVisible());
        EXPECT_EQ(ShownText(last), QStringLiteral("Dit svar: ") + QString::fromLatin1(LongestMessage));
        EXPECT_EQ(last->font().pixelSize(), c.pixelSize) << "the last diagnosis keeps the dialog's size";
        ExpectLaidOutWhole(dialog, "the longest last diagnosis");

        dialog.setFont(programFont());
        NewExercise(c.direction);
    }
}

// At the program's font the dialog keeps its size from the empty exercise
// to the solution while the message takes at most two lines, and the hint
// and the last diagnosis what they take for an ordinary answer: nothing
// jumps while the learner answers.
TEST_F(ExerciseDialogLayout, TheDialogKeepsItsSizeThroughAnExercise)
{
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        Pose(direction, "FeCl3");
        ExerciseDialog& dialog = Dialog(direction);
        QApplication::processEvents();
        const QSize posed = dialog.size();
        EXPECT_EQ(posed.width(), 562);
        for (int attempt : {1, 3}) {
            AnswerOutcome outcome = LongestMiss(attempt);
            outcome.Verdict.Hint->Lead = "Dit svar er navnet på ";
            outcome.Verdict.Hint->Formula = "FeCl2";
            if (attempt == 3) outcome.Verdict.Message = "Her skal du bruge parenteser og romertal";
            dialog.showOutcome(outcome);
            QApplication::processEvents();
            ASSERT_FALSE(zentora::testing::Child<QLabel>(dialog, "messageLabel")->text().isEmpty());
            EXPECT_EQ(dialog.size(), posed) << "attempt " << attempt;
        }
    }
}

}  // namespace

// The solution picture is drawn, not laid out: every formula the program can
// pose must fit it as the dialog draws it, from the editor's column.
TEST(SolutionPicture, HoldsEveryFormula)
{
    std::vector<ExerciseRows> all;
    for (int cation = 1; cation <= CationRowCount; ++cation)
        for (int anion = AnionTable.FirstRow; anion <= AnionTable.LastRow; ++anion)
            all.push_back({ExerciseKind::Ionic, Direction::FormulaAsked, cation, anion, 0});
    for (int molecule = MoleculeTable.FirstRow; molecule <= MoleculeTable.LastRow; ++molecule)
        all.push_back({ExerciseKind::Molecular, Direction::FormulaAsked, 0, 0, molecule});
    QtCanvas canvas(FormulaDialog::SolutionBounds.right, FormulaDialog::SolutionBounds.bottom, colors::Silver);
    canvas.SetFontName("Times New Roman");
    int widest = 0;
    std::string widestFormula;
    for (const ExerciseRows& rows : all) {
        ExerciseRecord e;
        PoseExerciseRecord(e, rows);
        if (e.ExerciseFormula.empty()) continue;
        canvas.MoveTo(FormulaDialog::EditorLeft, 0);
        for (char ch : e.ExerciseFormula.view()) DrawFormulaChar(ch, canvas);
        if (canvas.PenPos().x > widest) {
            widest = canvas.PenPos().x;
            widestFormula = std::string(e.ExerciseFormula.view());
        }
    }
    EXPECT_LE(widest, FormulaDialog::SolutionBounds.right) << widestFormula;
}
