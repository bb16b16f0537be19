// The hint beneath the diagnosis: which substance a wrong answer names.

#include <QAccessible>
#include <QTextBrowser>

#include "evaluation/recogniser.h"
#include "evaluation/shown_message.h"
#include "program_fixture.h"
#include "ui/app/help_viewer.h"
#include "ui/training/formula_dialog.h"
#include "ui/training/name_dialog.h"
#include "window_layout.h"

using namespace zentora;
using zentora::testing::InWindow;
using zentora::testing::ShownText;

namespace {

class HintLine : public zentora::testing::ProgramFixture {
protected:
    QLabel* Hint(int direction) const { return direction == 1 ? NameLabel("hintLabel") : FormulaLabel("hintLabel"); }
};

// What a screen reader reads of the label.
QString Spoken(QLabel* label) { return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name); }

// Painted in the calm colour, not greyed out in the settled, disabled dialog.
void ExpectPaintedCalm(QLabel* hint)
{
    const QColor calm(0, 0, 128);
    EXPECT_EQ(hint->palette().color(QPalette::WindowText), calm);
    const QImage picture = hint->grab().toImage();
    bool painted = false;
    for (int y = 0; y < picture.height() && !painted; ++y)
        for (int x = 0; x < picture.width() && !painted; ++x) painted = picture.pixelColor(x, y) == calm;
    EXPECT_TRUE(painted) << qPrintable(hint->text());
}

void ExpectInsideApart(QWidget& dialog, QLabel* hint, std::initializer_list<QLabel*> others)
{
    EXPECT_TRUE(dialog.rect().contains(InWindow(dialog, hint))) << "cut off";
    for (QLabel* other : others) {
        EXPECT_FALSE(InWindow(dialog, hint).intersects(InWindow(dialog, other))) << qPrintable(other->objectName());
        EXPECT_TRUE(dialog.rect().contains(InWindow(dialog, other))) << qPrintable(other->objectName());
    }
}

TEST_F(HintLine, NameAskedShowsTheFormulaOfTheNamedSubstance)
{
    Pose(1, "FeCl3");
    QLabel* hint = Hint(1);
    EXPECT_TRUE(hint->text().isEmpty());

    Answer(QStringLiteral("jern(II)chlorid"));
    ASSERT_FALSE(training().IsSettled());
    // The diagnosis stays where it was, the hint comes beneath it.
    EXPECT_EQ(NameLabel("messageLabel")->text(), QStringLiteral("Galt romertal"));
    EXPECT_EQ(hint->text(), QStringLiteral("Dit svar er navnet på FeCl<sub>2</sub>"));
    EXPECT_TRUE(hint->isVisible());
    ExpectPaintedCalm(hint);
    EXPECT_GT(InWindow(*w.nameDialog, hint).y(), InWindow(*w.nameDialog, NameLabel("messageLabel")).y());
    ExpectInsideApart(*w.nameDialog, hint, {NameLabel("solutionCaptionLabel"), NameLabel("messageLabel"), NameLabel("instructionLabel")});

    // A nonsense answer names nothing: the line goes.
    Answer(QStringLiteral("xq"));
    EXPECT_TRUE(hint->text().isEmpty());

    // The third miss: the solution comes, the hint stays beneath it.
    Answer(QStringLiteral("jern(II)chlorid"));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(NameLabel("messageLabel")->text(), QStringLiteral("jern(III)chlorid"));
    EXPECT_EQ(hint->text(), QStringLiteral("Dit svar er navnet på FeCl<sub>2</sub>"));
    ExpectPaintedCalm(hint);
    NewExercise(1);
    EXPECT_TRUE(hint->text().isEmpty()) << "a new exercise clears the hint";
}

// Where the diagnosis is vague or contradicts the hint, the hint is shown as
// the message, whole and in the message's colour, and its own line stays empty.
TEST_F(HintLine, AVagueDiagnosisGivesItsPlaceToTheHint)
{
    struct Case {
        int direction, substanceType;
        const char* formula;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, 1, "Na2CO3", "soda", "Soda er hverdagsnavnet for Na2CO3; skriv det kemiske navn"},
        {1, 1, "CaCO3", "kalciumkarbonat", "I kemiske navne staves det carbonat, ikke karbonat"},
        {2, 1, "Ni3(PO4)2", "NiPO4", "Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Pose(c.direction, c.formula);
        Answer(QString::fromUtf8(c.typed));
        ASSERT_FALSE(training().IsSettled());
        QLabel* message = c.direction == 1 ? NameLabel("messageLabel") : FormulaLabel("messageLabel");
        EXPECT_EQ(Spoken(message), QString::fromUtf8(c.shown));
        EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_LE(message->heightForWidth(message->width()), message->height()) << "cut off";
        EXPECT_TRUE(Hint(c.direction)->text().isEmpty());
    }
}

// The ions and formulas of a hint or a message are drawn: counts low, charges
// raised with a real minus; a screen reader reads the line as written.
TEST_F(HintLine, ChargesAndCountsAreDrawnAndReadAsWritten)
{
    Pose(2, "NiF2");
    Answer(QStringLiteral("NiF"));
    ASSERT_FALSE(training().IsSettled());
    QLabel* hint = Hint(2);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->textFormat(), Qt::RichText);
    EXPECT_EQ(hint->text(), QString::fromUtf8("Ladningerne Ni<sup>2+</sup> og F<sup>−</sup> går lige op med 1 Ni og 2 F"));
    EXPECT_EQ(Spoken(hint), QString::fromUtf8("Ladningerne Ni 2+ og F 1- går lige op med 1 Ni og 2 F"));
    ExpectPaintedCalm(hint);
    ExpectInsideApart(*w.formulaDialog, hint, {FormulaLabel("messageLabel"), FormulaLabel("instructionLabel")});
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "cut off";

    // In the message's place, in its colour; a new exercise clears it.
    Pose(2, "Ni3(PO4)2");
    Answer(QStringLiteral("NiPO4"));
    QLabel* message = FormulaLabel("messageLabel");
    EXPECT_EQ(message->textFormat(), Qt::RichText);
    EXPECT_TRUE(message->text().contains(QString::fromUtf8("og PO<sub>4</sub><sup>3−</sup> går"))) << qPrintable(message->text());
    EXPECT_EQ(Spoken(message), QString::fromUtf8("Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4"));
    EXPECT_EQ(message->palette().color(QPalette::Text), QColor(Qt::red));
    NewExercise(2);
    EXPECT_TRUE(Spoken(message).isEmpty());
    EXPECT_TRUE(Spoken(hint).isEmpty());

    // Beside the solution after the third miss, and the name dialog's
    // solution in the message's place, read as shown.
    Pose(2, "NiF2");
    for (const char* wrong : {"NiF", "NiF3", "Ni2F"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(training().IsSettled());
    QLabel* last = FormulaLabel("lastDiagnosisLabel");
    const Verdict& verdict = training().Record().Exercises.back().Answers.back().Verdict;
    EXPECT_EQ(Spoken(last), QStringLiteral("Dit svar: ") + fromCp1252(ShownMessage(verdict).view()));
    Pose(1, "FeCl3");
    for (const char* wrong : {"xq", "qx", "xqq"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(Spoken(NameLabel("messageLabel")), QStringLiteral("jern(III)chlorid"));
}

TEST_F(HintLine, NameAskedRightAnswerShowsNone)
{
    Pose(1, "CuSO4");
    Answer(QStringLiteral("kobber(II)sulfit"));
    EXPECT_EQ(Hint(1)->text(), QStringLiteral("Dit svar er navnet på CuSO<sub>3</sub>"));
    Answer(QStringLiteral("kobber(II)sulfat"));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_TRUE(Hint(1)->text().isEmpty());
}

TEST_F(HintLine, FormulaAskedShowsTheNameOfTheWrittenSubstance)
{
    Pose(2, "HCl(aq)");
    QLabel* hint = Hint(2);
    EXPECT_TRUE(hint->text().isEmpty());

    Answer(QStringLiteral("HCl"));
    ASSERT_FALSE(training().IsSettled());
    EXPECT_EQ(FormulaLabel("messageLabel")->text(), QStringLiteral("Saltsyre er en vandig opløsning af hydrogenchlorid"));
    EXPECT_EQ(hint->text(), QStringLiteral("Din formel er formlen for hydrogenchlorid"));
    EXPECT_TRUE(hint->isVisible());
    ExpectPaintedCalm(hint);
    EXPECT_GT(InWindow(*w.formulaDialog, hint).y(), InWindow(*w.formulaDialog, FormulaLabel("messageLabel")).y());
    ExpectInsideApart(*w.formulaDialog, hint, {FormulaLabel("solutionCaptionLabel"), FormulaLabel("messageLabel"), FormulaLabel("instructionLabel")});

    Answer(QStringLiteral("Hq"));
    EXPECT_TRUE(hint->text().isEmpty()) << "nonsense names nothing";

    Answer(QStringLiteral("HCl(aq)"));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_TRUE(hint->text().isEmpty());
}

// After the third miss the solution's picture takes the place of the message
// and its hint.
TEST_F(HintLine, FormulaAskedSolutionClearsTheHint)
{
    Pose(2, "FeCl3");
    Answer(QStringLiteral("FeCl"));
    Answer(QStringLiteral("FeCl2"));
    EXPECT_EQ(Hint(2)->text(), QStringLiteral("Din formel er formlen for jern(II)chlorid"));
    Answer(QStringLiteral("FeCl4"));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_TRUE(Hint(2)->text().isEmpty());
    NewExercise(2);
    EXPECT_TRUE(Hint(2)->text().isEmpty());
}

// The longest sentence a hint may have wraps onto a second line in the
// dialog's font, the link after it, rather than being set smaller or cut; a
// short hint takes one line again.
TEST_F(HintLine, ALongHintWrapsInTheDialogsFont)
{
    Pose(1, "FeCl3");
    AnswerOutcome outcome;
    outcome.Attempt = 1;
    outcome.Verdict.Message = "Galt romertal";
    outcome.Verdict.Diagnosis = Diagnosis::WrongFirstSymbol;
    outcome.Verdict.Hint = AnswerHint{};
    // 75 characters, the most a hint holds.
    const QString longest = QStringLiteral("Po er grundstoffet polonium; O'et i PO4 skal være stort: det er oxygen (O).");
    ASSERT_EQ(longest.size(), 75);
    outcome.Verdict.Hint->Lead = toCp1252(longest);
    w.nameDialog->showOutcome(outcome);
    QApplication::processEvents();
    QLabel* hint = Hint(1);
    const QFontMetrics metrics(hint->font());
    EXPECT_EQ(hint->font().pixelSize(), 17);
    EXPECT_EQ(ShownText(hint), longest);
    ASSERT_GT(metrics.horizontalAdvance(longest), hint->width()) << "the case needs a line too short for it";
    EXPECT_GE(hint->height(), 2 * metrics.lineSpacing());
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()));
    QLabel* link = zentora::testing::Child<QLabel>(*w.nameDialog, "whyLink");
    EXPECT_GT(InWindow(*w.nameDialog, link).x(), InWindow(*w.nameDialog, hint).right());
    EXPECT_TRUE(w.nameDialog->rect().contains(InWindow(*w.nameDialog, link)));

    outcome.Verdict.Hint->Lead = "Kort";
    w.nameDialog->showOutcome(outcome);
    QApplication::processEvents();
    EXPECT_EQ(hint->font().pixelSize(), 17);
    EXPECT_LT(hint->height(), 2 * metrics.lineSpacing());
}


// The page and place the shown help window is at, if one is shown.
QUrl ShownHelpPlace(MainWindow& main)
{
    for (HelpViewer* help : main.findChildren<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly))
        if (help->isVisible()) return zentora::testing::Child<QTextBrowser>(help, "Browser")->source();
    return {};
}

// After a wrong answer a small link beside the hint opens the help at the
// rule; F1 does the same from the dialog's keyboard. Praise has no link.
TEST_F(HintLine, WhyLinkAndF1OpenTheHelpAtTheRule)
{
    struct Case {
        int direction, substanceType;
        const char* formula;
        const char* typed;
        const char* place;  // the help's page#id
    } cases[] = {
        {1, 1, "FeCl3", "jern(II)chlorid", "ionnavne.html#romertal"},
        {1, 1, "NaCl", "natriumklorid", "oversigt.html#stavning"},
        {1, 2, "ClF", "fluorchlorid", "molekylnavne.html#raekkefoelge"},
        {2, 1, "Mg3(PO4)2", "Mg3(Po4)2", "ionzentora.html#store-bogstaver-ion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Pose(c.direction, c.formula);
        QWidget* dialog = c.direction == 1 ? static_cast<QWidget*>(w.nameDialog) : w.formulaDialog;
        QLabel* link = zentora::testing::Child<QLabel>(*dialog, "whyLink");
        EXPECT_FALSE(link->isVisible());
        Answer(QString::fromUtf8(c.typed));
        ASSERT_FALSE(training().IsSettled());
        ASSERT_TRUE(link->isVisible());
        QLabel* hint = Hint(c.direction);
        // After the hint's text, or at the start of its line where the hint
        // took the message's place; inside the dialog.
        const QRect linkPlace = InWindow(*dialog, link), hintPlace = InWindow(*dialog, hint);
        EXPECT_TRUE(dialog->rect().contains(linkPlace));
        if (ShownText(hint).isEmpty())
            EXPECT_EQ(linkPlace.x(), hintPlace.x());
        else
            EXPECT_GT(linkPlace.x(), hintPlace.right());
        EXPECT_LT(std::abs(linkPlace.center().y() - hintPlace.center().y()), 4);

        emit link->linkActivated(QStringLiteral("#"));
        QApplication::processEvents();
        EXPECT_EQ(ShownHelpPlace(*w.mainWindow).toString().section(u'/', -1), QString::fromLatin1(c.place));
        for (HelpViewer* help : w.mainWindow->findChildren<HelpViewer*>()) help->close();

        QWidget* field = c.direction == 1 ? static_cast<QWidget*>(NameEdit()) : static_cast<QWidget*>(Editor());
        // The learner is back in the dialog when the help window closes.
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(field, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(ShownHelpPlace(*w.mainWindow).toString().section(u'/', -1), QString::fromLatin1(c.place));
        for (HelpViewer* help : w.mainWindow->findChildren<HelpViewer*>()) help->close();

        // The right answer: praise, no link.
        Answer(c.direction == 1 ? Name() : Formula());
        ASSERT_TRUE(training().IsSettled());
        EXPECT_FALSE(link->isVisible());
    }
}

// Beside the solution, the last answer is described as it was shown: by the
// hint, where the hint took the place of a vague diagnosis.
TEST_F(HintLine, TheThirdMissSaysWhatWasShownForTheLastAnswer)
{
    Pose(1, "KF");
    for (const char* wrong : {"kaliumfluor", "kaliumflourid", "natriumklorid"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(ShownText(NameLabel("lastDiagnosisLabel")),
              QStringLiteral("Dit svar: Natriumchlorid er NaCl; det staves chlorid, ikke klorid"));
}

// After the third miss the solution is shown and the diagnosis of that last
// attempt stays beside it, where nothing covers it.
TEST_F(HintLine, TheThirdMissKeepsItsDiagnosisBesideTheSolution)
{
    Pose(1, "FeCl3");
    for (const char* wrong : {"jernklorid", "jern(II)chlorid", "jernchlorid"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(training().IsSettled());
    QLabel* last = NameLabel("lastDiagnosisLabel");
    EXPECT_EQ(NameLabel("messageLabel")->text(), QStringLiteral("jern(III)chlorid"));
    ASSERT_TRUE(last->isVisible());
    EXPECT_EQ(ShownText(last), QStringLiteral("Dit svar: Her skal du bruge parenteser og romertal"));
    EXPECT_TRUE(w.nameDialog->rect().contains(InWindow(*w.nameDialog, last)));
    for (QLabel* other : {NameLabel("solutionCaptionLabel"), NameLabel("messageLabel"), NameLabel("hintLabel"), NameLabel("instructionLabel")})
        EXPECT_FALSE(InWindow(*w.nameDialog, last).intersects(InWindow(*w.nameDialog, other))) << qPrintable(other->objectName());
    // Written in full at its size.
    EXPECT_LE(QFontMetrics(last->font()).horizontalAdvance(ShownText(last)), last->width());
    NewExercise(1);
    EXPECT_FALSE(last->isVisible());

    Pose(2, "Mg3(PO4)2");
    for (const char* wrong : {"MgPO4", "Mg3PO4", "Mg3PO42"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(training().IsSettled());
    last = FormulaLabel("lastDiagnosisLabel");
    ASSERT_TRUE(last->isVisible());
    const Verdict& verdict = training().Record().Exercises.back().Answers.back().Verdict;
    EXPECT_EQ(Spoken(last), QStringLiteral("Dit svar: ") + fromCp1252(verdict.Message.view()));
    const QRect lastPlace = InWindow(*w.formulaDialog, last);
    EXPECT_FALSE(lastPlace.intersects(InWindow(*w.formulaDialog, Solution())));
    EXPECT_FALSE(lastPlace.intersects(InWindow(*w.formulaDialog, FormulaLabel("instructionLabel"))));
    EXPECT_TRUE(w.formulaDialog->rect().contains(lastPlace));
    NewExercise(2);
    EXPECT_FALSE(last->isVisible());
}

}  // namespace
