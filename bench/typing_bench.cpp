// Typing into the formula editor through the real dialog: one key event and
// the repaint it causes, offscreen. The same on a QLineEdit is the reference.
// Each case also records what the key repainted on the editor widget: the
// area, the area left of the caret (none may be), and the characters whose
// cells lie in it, which the repaint has to draw.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/formula_drawing.h"
#include "core/exercise_record.h"
#include "exercise/training.h"
#include "ui/training/formula_dialog.h"
#include "ui/app/program_windows.h"
#include "ui/render/qt_canvas.h"

namespace zentora {
namespace {

// 20 characters: large letters, subscripts and brackets.
constexpr char Formula20[] = "Ca3(PO4)2Al2(SO4)3Na";
constexpr int Middle = 10;
// Typing at the end: the end of the first 11 characters, inside the field.
constexpr int EndLength = 11;

// The paint events one key caused on the editor widget.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            paints += 1;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
    void Clear()
    {
        paints = 0;
        painted = QRegion();
    }
    int paints = 0;
    QRegion painted;
};

long Area(const QRegion& region)
{
    long area = 0;
    for (const QRect& r : region) area += static_cast<long>(r.width()) * r.height();
    return area;
}

// Widths as the pictures measure them. Left to the end of the process, like
// every widget here: Qt objects must not outlive the QApplication in static
// destructors.
int Width(char ch)
{
    static QtCanvas& measure = [] () -> QtCanvas& {
        auto* c = new QtCanvas(1, 1);
        c->SetFontName("Times New Roman");
        return *c;
    }();
    return FormulaCharWidth(ch, measure);
}

// The characters from column x on whose cells reach into the 393-pixel field:
// what a repaint of the tail can draw at all (a 20-character formula runs
// past the right edge).
int VisibleTail(std::string_view tail, int x)
{
    int visible = 0;
    for (char ch : tail) {
        if (x - 2 < 393) ++visible;
        x += Width(ch);
    }
    return visible;
}

// The characters whose cells lie partly in the columns repainted.
int CharsIn(std::string_view text, const QRegion& painted)
{
    if (painted.isEmpty()) return 0;
    const QRect box = painted.boundingRect();
    int x = FormulaDialog::EditorLeft, count = 0;
    for (char ch : text) {
        const int w = Width(ch);
        if (x + w > box.left() && x <= box.right()) ++count;
        x += w;
    }
    return count;
}

class Editor {
public:
    Editor()
    {
        ProgramSetup setup;
        setup.random.Seed(20261215);
        setup.settings.TaskTypeSetting = 2;
        MainWindowOptions options;
        options.showAboutBox = false;
        w = createProgramWindows(setup, options);
        w.session->NextExercise();
        dialog = w.formulaDialog;
        field = dialog->findChild<FormulaEditor*>(QStringLiteral("formulaEditor"));
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog)) std::fprintf(stderr, "editor not exposed\n");
        field->installEventFilter(&recorder);
    }

    void Reset(std::string_view text, int caret, bool insert)
    {
        if (!w.mainWindow->insertMode()) w.mainWindow->toggleInsertMode();
        dialog->prepareExercise();
        for (char ch : text) QTest::keyClick(dialog, ch);
        QTest::keyClick(dialog, Qt::Key_Home);
        for (int i = 0; i < caret; ++i) QTest::keyClick(dialog, Qt::Key_Right);
        if (w.mainWindow->insertMode() != insert) w.mainWindow->toggleInsertMode();
        field->setInsertMode(insert);
        QCoreApplication::processEvents();
    }

    // The key, then the repaint it asked for.
    void Key(char ch)
    {
        QTest::keyClick(dialog, ch);
        QCoreApplication::processEvents();
    }
    void Key(Qt::Key key)
    {
        QTest::keyClick(dialog, key);
        QCoreApplication::processEvents();
    }

    ProgramWindows w;
    FormulaDialog* dialog = nullptr;
    FormulaEditor* field = nullptr;
    PaintRecorder recorder;
};

Editor& TheEditor()
{
    static Editor& editor = *new Editor;
    return editor;
}

enum class Edit { TypeAtEnd, InsertMiddle, OverwriteMiddle, BackspaceMiddle, BackspaceEnd };

// The key of each case, then what puts the editor back as it was.
void BM_EditorKey(benchmark::State& state)
{
    const auto edit = static_cast<Edit>(state.range(0));
    Editor& e = TheEditor();
    const std::string full = Formula20;
    switch (edit) {
    case Edit::TypeAtEnd: e.Reset(full.substr(0, EndLength), EndLength, true); break;
    case Edit::InsertMiddle: e.Reset(full, Middle, true); break;
    case Edit::OverwriteMiddle: e.Reset(full, Middle, false); break;
    case Edit::BackspaceMiddle: e.Reset(full, Middle, true); break;
    case Edit::BackspaceEnd: e.Reset(full.substr(0, EndLength + 1), EndLength + 1, true); break;
    }
    const ShortString<75> start = e.dialog->typedFormula();
    const int startCaret = e.field->caret();

    long chars = 0, paints = 0, pixels = 0, leftPixels = 0, tail = 0, visible = 0, keys = 0;
    for (auto _ : state) {
        const int columnBefore = e.dialog->caretColumn();
        const char deleted = startCaret > 0 ? e.dialog->typedFormula()[static_cast<std::size_t>(startCaret - 1)] : ' ';
        e.recorder.Clear();
        switch (edit) {
        case Edit::TypeAtEnd:
        case Edit::InsertMiddle:
        case Edit::OverwriteMiddle: e.Key('S'); break;
        case Edit::BackspaceMiddle:
        case Edit::BackspaceEnd: e.Key(Qt::Key_Backspace); break;
        }
        state.PauseTiming();
        const int columnAfter = e.dialog->caretColumn();
        const std::string_view after = e.dialog->typedFormula().view();
        const QRegion painted = e.recorder.painted;
        chars += CharsIn(after, painted);
        paints += e.recorder.paints;
        pixels += Area(painted);
        // Left of the caret's 3-pixel line where it was and where it is.
        const int caretLeft = std::min(columnBefore, columnAfter) - 1;
        leftPixels += Area(painted.intersected(QRect(0, 0, std::max(caretLeft, 0), 87)));
        // Characters from the caret to the end, the new one included.
        const int from = std::min(e.field->caret(), startCaret);
        tail += static_cast<long>(after.size()) - from;
        visible += VisibleTail(after.substr(static_cast<std::size_t>(from)), std::min(columnBefore, columnAfter));
        ++keys;
        switch (edit) {
        case Edit::TypeAtEnd:
        case Edit::InsertMiddle: e.Key(Qt::Key_Backspace); break;
        case Edit::OverwriteMiddle: e.Key(Qt::Key_Left); break;
        case Edit::BackspaceMiddle:
        case Edit::BackspaceEnd: e.Key(deleted); break;
        }
        state.ResumeTiming();
    }
    if (e.dialog->typedFormula().view() != start.view() && edit != Edit::OverwriteMiddle)
        state.SkipWithError("the editor did not come back to its start");
    if (leftPixels > 0) state.SkipWithError("a key repainted pixels left of the caret");
    const double n = static_cast<double>(std::max(keys, 1L));
    state.counters["chars_drawn"] = chars / n;
    state.counters["tail_chars"] = tail / n;
    state.counters["visible_tail"] = visible / n;
    state.counters["paints"] = paints / n;
    state.counters["painted_px"] = pixels / n;
    state.counters["left_of_caret_px"] = leftPixels / n;
    state.counters["left_of_caret"] = leftPixels > 0 ? 1 : 0;
}
BENCHMARK(BM_EditorKey)->Arg(static_cast<int>(Edit::TypeAtEnd))->Name("BM_EditorKey/end");
BENCHMARK(BM_EditorKey)->Arg(static_cast<int>(Edit::InsertMiddle))->Name("BM_EditorKey/insert_middle");
BENCHMARK(BM_EditorKey)->Arg(static_cast<int>(Edit::OverwriteMiddle))->Name("BM_EditorKey/overwrite_middle");
BENCHMARK(BM_EditorKey)->Arg(static_cast<int>(Edit::BackspaceMiddle))->Name("BM_EditorKey/backspace_middle");
BENCHMARK(BM_EditorKey)->Arg(static_cast<int>(Edit::BackspaceEnd))->Name("BM_EditorKey/backspace_end");

// The reference: the same keys into a plain QLineEdit holding the same text.
void BM_LineEditKey(benchmark::State& state)
{
    static QLineEdit* edit = [] {
        auto* e = new QLineEdit;
        e->resize(393, 40);
        e->show();
        if (!QTest::qWaitForWindowExposed(e)) std::fprintf(stderr, "line edit not exposed\n");
        return e;
    }();
    const bool middle = state.range(0) == 1;
    edit->setText(QString::fromLatin1(Formula20).left(middle ? 20 : EndLength));
    edit->setCursorPosition(middle ? Middle : EndLength);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(edit, 'S');
        QCoreApplication::processEvents();
        state.PauseTiming();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LineEditKey)->Arg(0)->Name("BM_LineEditKey/end");
BENCHMARK(BM_LineEditKey)->Arg(1)->Name("BM_LineEditKey/insert_middle");

}  // namespace
}  // namespace zentora

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
