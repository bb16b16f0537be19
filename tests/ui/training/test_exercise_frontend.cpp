#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/composing.h"
#include "ui/training/exercise_frontend.h"

using namespace zentora;

namespace {

// A front end that writes down what it is asked to do.
class FakeFrontend : public ExerciseFrontend {
public:
    explicit FakeFrontend(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void showExercise() override { Note("show"), shown = true; }
    void submitAnswer() override { Note("submit"); }
    void showOutcome(const AnswerOutcome&) override { Note("outcome"); }
    void takeFocus() override { Note("focus"); }
    void releaseFocus() override { Note("release"); }
    void allowAnswer(bool allowed) override { Note(allowed ? "allow" : "disallow"); }
    void closeExercise() override { Note("close"), shown = false; }
    QRect shownFrame() const override { return shown ? frame : QRect(); }

    bool shown = false;
    QRect frame;

private:
    void Note(const char* what) { log_.push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>& log_;
};

class Controller : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.attach(Direction::NameAsked, names);
        controller.attach(Direction::FormulaAsked, formulas);
        names.frame = QRect(10, 10, 100, 50);
        formulas.frame = QRect(20, 20, 100, 50);
    }

    Session session{zentora::testing::Seeded(5)};
    std::vector<std::string> log;
    FakeFrontend names{"navn", log}, formulas{"formel", log};
    ExerciseController controller{session};
};

}  // namespace

// Each command reaches the front end of the posed exercise's direction, and
// only that one, whichever direction came before.
TEST_F(Controller, ForwardsEachCommandToThePosedExercisesFrontEnd)
{
    const struct {
        Direction direction;
        const char* posed;
        const char* other;
    } cases[] = {{Direction::FormulaAsked, "formel", "navn"},
                 {Direction::NameAsked, "navn", "formel"},
                 {Direction::NameAsked, "navn", "formel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posed);
        session.PoseExercise({ExerciseKind::Ionic, c.direction, 1, 1, 0});
        log.clear();
        controller.showPosed();
        controller.submitAnswer();
        controller.takeFocus();
        const std::string posed = c.posed, other = c.other;
        EXPECT_EQ(log, (std::vector<std::string>{other + " close", posed + " show", posed + " submit", posed + " focus"}));
        EXPECT_EQ(controller.shownFrame(), (c.direction == Direction::NameAsked ? names : formulas).frame);
    }
}

TEST_F(Controller, WithoutAnOpenExerciseNothingIsSubmitted)
{
    controller.submitAnswer();
    controller.takeFocus();
    EXPECT_TRUE(log.empty());

    session.PoseExercise({ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0});
    controller.showPosed();
    session.Stop();
    log.clear();
    controller.submitAnswer();
    EXPECT_TRUE(log.empty()) << "a stopped exercise takes no answer";

    controller.closeAll();
    controller.releaseFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"navn close", "formel close", "navn release", "formel release"}));
    EXPECT_TRUE(controller.shownFrame().isNull());
}

// The exercise follows the session: it takes answers only while it is open
// with nothing in front of it, and goes when none is open or settled (a
// settled one puts its answer away itself, as it shows the verdict).
TEST_F(Controller, FollowsTheSessionsPhase)
{
    session.PoseExercise({ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0});
    controller.showPosed();
    log.clear();
    controller.follow();
    session.OpenReview();
    controller.follow();
    session.CloseReview();
    controller.follow();
    session.Submit("natriumchlorid");
    controller.follow();
    session.Stop();
    session.NextExercise();
    session.Stop();
    controller.follow();
    EXPECT_EQ(log, (std::vector<std::string>{"navn allow", "navn disallow", "navn allow", "navn close", "formel close"}));
}
