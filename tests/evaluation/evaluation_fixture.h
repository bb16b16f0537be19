#pragma once
// A recording stand-in for the exercise dialogs' feedback places, and a
// fixture that poses real composed exercises.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/shared_state.h"
#include "evaluation/feedback.h"
#include "exercise/composer.h"
#include "tests/support/recording_canvas.h"

namespace zentora::testing {

class RecordingFeedback : public Feedback {
public:
    struct Shown {
        int direction;
        std::string text;
    };
    std::vector<Shown> shown;
    bool pictureVisible = false;
    int pictureShows = 0;
    int pictureHides = 0;
    RecordingCanvas canvas;
    Rect bounds{0, 0, 420, 28};

    void ShowText(int direction, std::string_view message) override
    {
        shown.push_back({direction, std::string(message)});
    }
    bool MessagePictureVisible() const override { return pictureVisible; }
    void ShowMessagePicture() override
    {
        pictureVisible = true;
        ++pictureShows;
    }
    void HideMessagePicture() override
    {
        pictureVisible = false;
        ++pictureHides;
    }
    Canvas& MessageCanvas() override { return canvas; }
    Rect MessageImageBounds() const override { return bounds; }

    std::string LastText() const { return shown.empty() ? std::string() : shown.back().text; }
    // What the user sees now: the picture's text when it is shown, else the last label text.
    std::string Visible() const { return pictureVisible ? canvas.AllText() : LastText(); }
    void Reset()
    {
        shown.clear();
        canvas.Clear();
        pictureShows = pictureHides = 0;
    }
};

// The program's bytes of a text written here in UTF-8.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1252(utf8); }

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiseSharedState(s, 20261215, "/tmp"); }

    // Draws exercises with the real composer at level 3 until the formula
    // comes up, then leaves it open with 10 points.
    void Pose(int kind, int direction, std::string_view formula)
    {
        s.StartSettings.LevelSetting = 3;
        s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
        s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
        for (int i = 0; i < 200000; ++i) {
            StartNewExercise(s);
            if (s.Exercise.ExerciseFormula == formula) {
                s.PossibleScore = 10;
                view.Reset();
                return;
            }
        }
        FAIL() << "the composer never drew " << formula;
    }
    void PoseIonic(int direction, std::string_view formula) { Pose(1, direction, formula); }
    void PoseMolecular(int direction, std::string_view formula) { Pose(2, direction, formula); }

    SharedState s;
    RecordingFeedback view;
};

}  // namespace zentora::testing
