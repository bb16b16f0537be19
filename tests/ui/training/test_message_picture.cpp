// Messages that name a symbol are drawn on Image2 of the formula-to-name
// dialog, with the symbol's digits as subscripts; the next test or the next
// exercise shows Label4 again.

#include "program_fixture.h"

using namespace zentora;

namespace {

using MessagePicture = zentora::testing::ProgramFixture;

TEST_F(MessagePicture, WrongCationNameIsDrawnInRedAndLabel4IsHidden)
{
    NewExercise(1);
    ASSERT_EQ(s.Exercise.CurrentKind, ExerciseKind::Ionic);
    const QString other = s.Exercise.FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    Answer(other + fromCp1252(s.Exercise.SecondPrefix.view()) + fromCp1252(s.Exercise.SecondName.view()));
    ASSERT_FALSE(w.training->IsSettled());
    FormulaView* image2 = zentora::testing::Child<FormulaView>(*w.nameDialog, "Image2");
    QLabel* label4 = NameLabel("Label4");
    EXPECT_FALSE(image2->isHidden());
    EXPECT_TRUE(label4->isHidden());
    // Red bold text, starting at the picture's left edge, on silver.
    const QImage& picture = image2->image();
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

    // The next test shows Label4 again.
    Answer(QStringLiteral("xq"));
    EXPECT_TRUE(image2->isHidden());
    EXPECT_FALSE(label4->isHidden());

    // As does a new exercise after a drawn message.
    NewExercise(1);
    Answer(QStringLiteral("xq") + fromCp1252(s.Exercise.SecondName.view()));
    NewExercise(1);
    EXPECT_TRUE(image2->isHidden());
    EXPECT_FALSE(label4->isHidden());
    EXPECT_TRUE(label4->text().isEmpty());
}

}  // namespace
