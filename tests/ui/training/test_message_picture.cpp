// Messages that name a symbol are drawn in the message picture of the formula-to-name
// dialog, with the symbol's digits as subscripts; the next test or the next
// exercise shows the message label again.

#include "program_fixture.h"

using namespace zentora;

namespace {

using MessagePicture = zentora::testing::ProgramFixture;

TEST_F(MessagePicture, WrongCationNameIsDrawnInRedAndTheMessageLabelIsHidden)
{
    NewExercise(1);
    ASSERT_EQ(training().Kind(), ExerciseKind::Ionic);
    const QString other = training().Exercise().FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    Answer(other + fromCp1252(training().Exercise().SecondPrefix.view()) + fromCp1252(training().Exercise().SecondName.view()));
    ASSERT_FALSE(training().IsSettled());
    FormulaView* messagePicture = zentora::testing::Child<FormulaView>(*w.nameDialog, "messageFormulaView");
    QLabel* messageLabel = NameLabel("messageLabel");
    EXPECT_FALSE(messagePicture->isHidden());
    EXPECT_TRUE(messageLabel->isHidden());
    // Red bold text, starting at the picture's left edge, on silver.
    const QImage& picture = messagePicture->image();
    int reds = 0, firstRedColumn = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == Qt::red) {
                ++reds;
                firstRedColumn = std::min(firstRedColumn, x);
            }
    EXPECT_GT(reds, 50);
    EXPECT_LT(firstRedColumn, 4);
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(192, 192, 192));

    // The next test shows the message label again.
    Answer(QStringLiteral("xq"));
    EXPECT_TRUE(messagePicture->isHidden());
    EXPECT_FALSE(messageLabel->isHidden());

    // As does a new exercise after a drawn message.
    NewExercise(1);
    Answer(QStringLiteral("xq") + fromCp1252(training().Exercise().SecondName.view()));
    NewExercise(1);
    EXPECT_TRUE(messagePicture->isHidden());
    EXPECT_FALSE(messageLabel->isHidden());
    EXPECT_TRUE(messageLabel->text().isEmpty());
}

}  // namespace
