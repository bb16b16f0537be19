// The verdict's colour in both exercise dialogs: praise and accepted
// alternatives in the dialogs' green, diagnoses and the solution in red.

#include "program_fixture.h"

using namespace zentora;

namespace {

using MessageColours = zentora::testing::ProgramFixture;

const QColor Green(0, 128, 0);
const QColor Red(Qt::red);

// The label's text colour, as set and as painted.
void ExpectShownIn(QLabel* label, const QColor& colour)
{
    ASSERT_FALSE(label->text().isEmpty());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour) << qPrintable(label->text());
    const QImage picture = label->grab().toImage();
    bool painted = false;
    for (int y = 0; y < picture.height() && !painted; ++y)
        for (int x = 0; x < picture.width() && !painted; ++x) painted = picture.pixelColor(x, y) == colour;
    EXPECT_TRUE(painted) << qPrintable(label->text());
}

TEST_F(MessageColours, WrongIsRedRightIsGreenInBothDialogs)
{
    // Twice each, so that every colour follows the other one.
    for (int direction : {1, 2, 1, 2}) {
        SCOPED_TRACE(direction);
        NewExercise(direction);
        QLabel* message = direction == 1 ? NameLabel("messageLabel") : FormulaLabel("messageLabel");
        Answer(QStringLiteral("xq"));
        ASSERT_FALSE(training().IsSettled());
        ExpectShownIn(message, Red);
        Answer(direction == 1 ? Name() : Formula());
        ASSERT_TRUE(training().IsSettled());
        ExpectShownIn(message, Green);
    }
}

TEST_F(MessageColours, AnAcceptedOtherNameIsGreen)
{
    // An ionic compound whose name with counts differs from the program's name.
    for (int tries = 0; tries < 100; ++tries) {
        NewExercise(1);
        if (!training().Exercise().ExerciseName.empty() && fromCp1252(training().Exercise().ExerciseName.view()) != Name()) break;
    }
    const QString other = fromCp1252(training().Exercise().ExerciseName.view());
    ASSERT_NE(other, Name());
    Answer(other);
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(NameLabel("messageLabel")->text(), QStringLiteral("Ja, det navn kan også bruges"));
    ExpectShownIn(NameLabel("messageLabel"), Green);
}

// After a green praise, a third miss whose message is drawn on the picture
// still writes the solution in red.
TEST_F(MessageColours, TheSolutionStaysRedAfterAnEarlierPraise)
{
    NewExercise(1);
    Answer(Name());
    ExpectShownIn(NameLabel("messageLabel"), Green);

    NewExercise(1);
    ASSERT_EQ(training().Kind(), ExerciseKind::Ionic);
    const QString otherMetal =
        training().Exercise().FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    const QString wrong =
        otherMetal + fromCp1252(training().Exercise().SecondPrefix.view()) + fromCp1252(training().Exercise().SecondName.view());
    for (const QString& suffix : {QString(), QStringLiteral("x"), QStringLiteral("xx")}) Answer(wrong + suffix);
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(NameLabel("solutionCaptionLabel")->text(), QStringLiteral("Det rigtige svar er:"));
    EXPECT_EQ(NameLabel("messageLabel")->text(), Name());
    ExpectShownIn(NameLabel("messageLabel"), Red);
}

}  // namespace
