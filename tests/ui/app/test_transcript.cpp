// The scripted session of tests/transcript through the program's windows, as
// a pupil goes through it: after each step the transcript of what the
// windows show, which must be the library's (tests/transcript/README.md).

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTimer>

#include "program_fixture.h"
#include "tests/exercise/session_transcript.h"
#include "ui/render/formula_line_label.h"
#include "ui/review/review_window.h"
#include "ui/training/training_overview.h"

namespace zentora::testing {
namespace {

std::string Utf8Of(const QString& text) { return text.toStdString(); }

// A label's text as read: rich text as its plain text.
std::string Read(const QLabel* label)
{
    if (!label || !label->isVisibleTo(label->window())) return {};
    // A line with drawn formulas as written ("Ni 2+"), as the page's is read.
    if (const auto* line = qobject_cast<const FormulaLineLabel*>(label)) return Utf8Of(line->spokenText());
    return Utf8Of(label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                      : label->text());
}

// A formula view's drawing as its characters: a formula has no spaces, a
// message drawn with its formula keeps its words apart.
std::string Read(const FormulaView* view, bool formula)
{
    const QString drawn = view->spokenText();
    return Utf8Of(formula ? QString(drawn).remove(QLatin1Char(' ')) : drawn);
}

std::vector<std::vector<std::string>> Rows(const QTableWidget* table, std::initializer_list<int> columns)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column : columns) cells.push_back(Utf8Of(table->item(row, column)->text()));
        rows.push_back(cells);
    }
    return rows;
}

class DesktopTranscript : public ProgramFixture {
protected:
    void SetUp() override
    {
        seed = 2024;
        ProgramFixture::SetUp();
    }

    void Click(QWidget& window, const char* button) { QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton); }

    void Run(const ScriptStep& step)
    {
        if (step.Do == "settings") {
            QTimer::singleShot(0, w.startSettings, [this, step] {
                if (step.Cancel) {
                    QTest::keyClick(w.startSettings, Qt::Key_Escape);
                    return;
                }
                const int first[4] = {1, 7, 4, 10};  // level, substance type, task type, time
                for (int i = 0; i < 4; ++i)
                    Child<QRadioButton>(w.startSettings, QStringLiteral("choiceButton%1").arg(first[i] + step.Choose[static_cast<std::size_t>(i)] - 1))
                        ->setChecked(true);
                Click(*w.startSettings, "okButton");
            });
            Child<QAction>(*w.mainWindow, "startSettings")->trigger();
        } else if (step.Do == "next") {
            Click(*w.mainWindow, "newExerciseButton");
        } else if (step.Do == "answer") {
            // Typed into the emptied field, then Enter.
            Answer(QString::fromStdString(step.Text));
        } else if (step.Do == "stop") {
            Click(*w.mainWindow, "stopButton");
        } else if (step.Do == "review") {
            Child<QAction>(*w.mainWindow, "showReview")->trigger();
        } else if (step.Do == "closeReview") {
            Click(*w.review->window(), "Luk");
        } else if (step.Do == "topTen") {
            Click(*w.mainWindow, "topTenButton");
        } else if (step.Do == "name") {
            auto* name = Child<QLineEdit>(*w.topTen, "nameEdit");
            name->setText(QString::fromStdString(step.Text));
            QTest::keyClick(name, Qt::Key_Return);
        } else if (step.Do == "closeTopTen") {
            Click(*w.topTen, "closeButton");
        } else if (step.Do == "practise") {
            Click(*w.review->window(), "Oev");
        } else if (step.Do == "endPractice") {
            Click(*w.mainWindow, "AfslutOevelse");
        } else if (step.Do == "wait") {
            for (int i = 0; i < step.Seconds; ++i) w.mainWindow->tick();
        }
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // What the windows show: read from the widgets, not from the session
    // (but for the phase, which no window writes out).
    ShownEntry Shown(const std::string& step)
    {
        ShownEntry e;
        e.Step = step;
        e.Phase = PhaseName(session().Phase());
        e.Practice = session().InPractice();
        e.Status = {Read(StatusLabel("timeLeftLabel")), Read(StatusLabel("possibleScoreLabel")),
                    Read(StatusLabel("totalScoreLabel"))};
        const bool nameShown = w.nameDialog->isVisible(), formulaShown = w.formulaDialog->isVisible();
        if (nameShown || formulaShown) {
            QWidget& dialog = nameShown ? static_cast<QWidget&>(*w.nameDialog) : *w.formulaDialog;
            ShownExercise x;
            x.Given = nameShown ? Read(Child<FormulaView>(dialog, "formulaView"), true) : Read(Child<QLabel>(dialog, "nameLabel"));
            x.Instruction = Read(Child<QLabel>(dialog, "instructionLabel"));
            x.Hint = Read(Child<QLabel>(dialog, "hintLabel"));
            x.Why = Child<QLabel>(dialog, "whyLink")->isVisibleTo(&dialog);
            const bool solved = !Read(Child<QLabel>(dialog, "solutionCaptionLabel")).empty();
            if (solved) {
                // The solution takes the message's place; what was wrong stands beneath it.
                std::string last = Read(Child<QLabel>(dialog, "lastDiagnosisLabel"));
                const std::string lead = "Dit svar: ";
                if (last.rfind(lead, 0) == 0) last = last.substr(lead.size());
                x.Message = last;
                x.Solution = nameShown ? Read(Child<QLabel>(dialog, "messageLabel"))
                                       : Read(Child<FormulaView>(dialog, "solutionFormulaView"), true);
            } else {
                // The name dialog draws a message that ends in a formula as a picture.
                auto* picture = dialog.findChild<FormulaView*>(QStringLiteral("messageFormulaView"));
                x.Message = picture && picture->isVisibleTo(&dialog) ? Read(picture, false) : Read(Child<QLabel>(dialog, "messageLabel"));
            }
            e.Exercise = x;
        }
        const QWidget& central = *w.mainWindow->centralWidget();
        e.TableHeading = Read(Child<QLabel>(central, "Overskrift"));
        e.TableRows = Rows(central.findChild<QTableWidget*>(QStringLiteral("Opgaver")),
                           {TrainingTable::Number, TrainingTable::Formula, TrainingTable::Name, TrainingTable::Asked,
                            TrainingTable::Answers, TrainingTable::Result, TrainingTable::Points});
        if (ReviewWindow* review = w.review->window(); review && review->isVisible()) {
            e.Review = ShownReview{Read(Child<QLabel>(*review, "Resultat")), Utf8Of(Child<QPushButton>(*review, "Luk")->text()),
                                   Rows(Child<QTableWidget>(*review, "Opgaver"),
                                        {TrainingTable::Number, TrainingTable::Formula, TrainingTable::Name,
                                         TrainingTable::Result, TrainingTable::Points})};
        }
        if (w.topTen->isVisible())
            e.TopTen = ShownTopTen{Read(Child<QLabel>(*w.topTen, "resultLabel")), Read(Child<QLabel>(*w.topTen, "messageLabel"))};
        return e;
    }
};

TEST_F(DesktopTranscript, TheWindowsShowWhatTheSessionSays)
{
    const Script script = ReadScript(TranscriptFolder() + "session_script.json");
    ASSERT_EQ(script.Seed, seed);
    std::vector<ShownEntry> entries;
    for (const ScriptStep& step : script.Steps) {
        Run(step);
        entries.push_back(Shown(StepName(step)));
    }
    const std::string expected = ReadFile(TranscriptFolder() + "session_transcript.json");
    const std::string shown = FormatTranscript(entries);
    // Entry by entry, so that a difference names its step.
    std::istringstream a(shown), b(expected);
    std::string lineShown, lineExpected;
    int line = 0;
    while (std::getline(a, lineShown) && std::getline(b, lineExpected)) {
        ++line;
        ASSERT_EQ(lineShown, lineExpected) << "line " << line << " of the transcript";
    }
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace zentora::testing
