#pragma once
// The whole program built as main() builds it, without the About box, from a
// fixed seed, with the main window shown on the offscreen platform. Its
// prompts are answered by a fake; the session can be read and commanded
// directly where a test only prepares what it looks at.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/formula_drawing.h"
#include "evaluation/recogniser.h"
#include "tests/ui/fake_prompts.h"
#include "tests/ui/find_child.h"
#include "ui/app/program_windows.h"
#include "ui/render/text_codec.h"

namespace zentora::testing {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup.random.Seed(seed);
        if (setup.startDirectory.empty()) setup.startDirectory = "/tmp/Elev";
        w = createProgramWindows(setup, {.showAboutBox = false}, givenPrompts);
        w.mainWindow->show();
        QApplication::processEvents();
        // The clock is driven by hand in the tests.
        Clock()->stop();
        Clock()->start(3600 * 1000);
    }

    Session& session() { return *w.session; }
    const Training& training() const { return w.session->Training(); }

    // The settings of the exercises to come: the direction (1 name asked, 2
    // formula asked) and the substance type, chosen as the start settings do.
    void UseSettings(int direction, int substanceType = 1)
    {
        StartSettingsRecord chosen = session().Settings();
        chosen.TaskTypeSetting = static_cast<std::uint8_t>(direction);
        chosen.SubstanceTypeSetting = static_cast<std::uint8_t>(substanceType);
        if (chosen == session().Settings()) return;
        session().OpenSettings();
        session().ChangeSettings(chosen);
    }

    // "Nyt stof" with the given direction (1 name asked, 2 formula asked).
    void NewExercise(int direction, int substanceType = 1)
    {
        UseSettings(direction, substanceType);
        QTest::mouseClick(Button("newExerciseButton"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The exercise of the formula posed in the dialog of the direction (1 name
    // asked, 2 formula asked), as "Nyt stof" poses one; the settings stay.
    void Pose(int direction, const char* formula)
    {
        auto rows = RecogniseFormula(formula);
        ASSERT_TRUE(rows.has_value()) << formula;
        rows->Direction = direction == 1 ? Direction::NameAsked : Direction::FormulaAsked;
        session().PoseExercise(*rows);
        QApplication::processEvents();
        ASSERT_EQ(training().Formula(), formula);
    }

    // The main window's controls.
    QPushButton* Button(const char* name) const { return Child<QPushButton>(*w.mainWindow, name); }
    QLabel* StatusLabel(const char* name) const { return Child<QLabel>(*w.mainWindow->centralWidget(), name); }
    QTimer* Clock() const { return Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly); }
    // The name dialog's controls.
    QLineEdit* NameEdit() const { return Child<QLineEdit>(*w.nameDialog, "answerEdit"); }
    QLabel* NameLabel(const char* name) const { return Child<QLabel>(*w.nameDialog, name); }
    // The formula dialog's controls.
    QLabel* FormulaLabel(const char* name) const { return Child<QLabel>(*w.formulaDialog, name); }
    FormulaEditor* Editor() const { return Child<FormulaEditor>(*w.formulaDialog, "formulaEditor"); }
    FormulaView* Solution() const { return Child<FormulaView>(*w.formulaDialog, "solutionFormulaView"); }
    QTimer* Blink() const { return Editor()->blinkTimer(); }

    QString Formula() const { return fromCp1252(training().Formula()); }
    QString Name() const { return fromCp1252(ComposedName(training().Exercise()).view()); }

    // Answers in the open dialog by typing and Enter.
    void Answer(const QString& text)
    {
        if (training().Direction() == Direction::NameAsked) {
            NameEdit()->setText(text);
            QTest::keyClick(NameEdit(), Qt::Key_Return);
        } else {
            QTest::keyClick(w.formulaDialog, Qt::Key_Home);
            while (!w.formulaDialog->typedFormula().empty()) QTest::keyClick(w.formulaDialog, Qt::Key_Delete);
            QTest::keyClicks(w.formulaDialog, text);
            QTest::keyClick(w.formulaDialog, Qt::Key_Return);
        }
        // Activation requests are queued; let them arrive as they would.
        QApplication::processEvents();
    }

    // A fixture may set the seed and the start directory before SetUp.
    std::uint32_t seed = 4711;
    ProgramSetup setup;
    FakePrompts prompts;
    // What the program prompts through; a fixture may give another before SetUp.
    UserPrompts* givenPrompts = &prompts;
    ProgramWindows w;
};

}  // namespace zentora::testing
