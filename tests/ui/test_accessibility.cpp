// What a screen reader learns of an exercise, read through Qt's accessibility
// interface on the real widgets: the formula pictures as text, the formula
// field as an editable text with its caret, and the feedback announced when
// it appears. Events are caught as they go to Qt: under the offscreen
// platform Qt has no bridge and passes none on, even to an update handler.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QScreen>

#include <vector>

#include "evaluation/recogniser.h"
#include "program_fixture.h"
#include "ui/accessibility.h"
#include "ui/formula_dialog.h"
#include "ui/name_dialog.h"

using namespace zentora;
using zentora::testing::Child;

namespace {

// One event as the bridge saw it, copied: the event itself is gone after.
struct Seen {
    QAccessible::Event type;
    QObject* object;
    QString name;     // the object's accessible name at that moment
    int cursor = -1;  // caret events
    int position = -1;
    QString inserted, removed;
    int selectionStart = -1, selectionEnd = -1;
};

std::vector<Seen> seen;

void Record(QAccessibleEvent* event)
{
    Seen s;
    s.type = event->type();
    s.object = event->object();
    if (QAccessibleInterface* iface = event->accessibleInterface()) s.name = iface->text(QAccessible::Name);
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        s.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        s.position = e->changePosition();
        s.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        s.position = e->changePosition();
        s.removed = e->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        s.position = e->changePosition();
        s.inserted = e->textInserted();
        s.removed = e->textRemoved();
        break;
    }
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        s.selectionStart = e->selectionStart();
        s.selectionEnd = e->selectionEnd();
        break;
    }
    default:
        break;
    }
    seen.push_back(s);
}

class Accessibility : public zentora::testing::ProgramFixture {
protected:
    void SetUp() override
    {
        SetAccessibilityObserver(Record);
        ProgramFixture::SetUp();
        seen.clear();
    }
    void TearDown() override { SetAccessibilityObserver(nullptr); }

    void Pose(int direction, const char* formula)
    {
        ProgramFixture::Pose(direction, formula);
        seen.clear();
    }

    static QAccessibleInterface* Iface(QObject* o)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
        EXPECT_NE(iface, nullptr) << qPrintable(o->objectName());
        return iface;
    }
    static QString NameOf(QObject* o) { return Iface(o)->text(QAccessible::Name); }

    // The texts announced (Alert), in order.
    static QStringList Announced()
    {
        QStringList texts;
        for (const Seen& s : seen)
            if (s.type == QAccessible::Alert) texts << s.name;
        return texts;
    }
    static std::vector<Seen> Of(QAccessible::Event type)
    {
        std::vector<Seen> found;
        for (const Seen& s : seen)
            if (s.type == type) found.push_back(s);
        return found;
    }
};

TEST_F(Accessibility, TheFormulaShownIsReadAsTextWithTheNameField)
{
    Pose(1, "Fe(OH)3");
    FormulaView* formula = Child<FormulaView>(*w.nameDialog, "Image1");
    QAccessibleInterface* picture = Iface(formula);
    EXPECT_EQ(picture->role(), QAccessible::StaticText);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Fe(OH)3"));
    // The field says what goes into it and which formula it is about.
    QAccessibleInterface* field = Iface(NameEdit());
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Skriv navnet for stoffet"));
    EXPECT_EQ(field->text(QAccessible::Description), QStringLiteral("Formlen for stoffet er: Fe(OH)3"));

    // The next formula: one change of the picture's name, not one per character.
    auto rows = RecogniseFormula("CuCl2");
    ASSERT_TRUE(rows.has_value());
    rows->Direction = Direction::NameAsked;
    w.training->PoseExercise(*rows);
    w.nameDialog->PrepareExercise();
    QApplication::processEvents();
    int changes = 0;
    for (const Seen& s : seen) changes += s.type == QAccessible::NameChanged && s.object == formula;
    EXPECT_EQ(NameOf(formula), QStringLiteral("CuCl2"));
    EXPECT_EQ(changes, 1);
}

TEST_F(Accessibility, AWrongNameAnnouncesTheMessageThenTheHint)
{
    Pose(1, "FeCl3");
    Answer(QStringLiteral("jern(II)chlorid"));
    ASSERT_FALSE(s.ExerciseSettled);
    const QString message = NameLabel("Label4")->text();
    ASSERT_FALSE(message.isEmpty());
    // The hint is rich text with a subscript; it is read as plain text.
    EXPECT_EQ(Announced(), QStringList({message, QStringLiteral("Dit svar er navnet på FeCl2")}));
    EXPECT_EQ(NameOf(NameLabel("HintLine")), QStringLiteral("Dit svar er navnet på FeCl2"));

    // The right name: the praise.
    seen.clear();
    Answer(Name());
    ASSERT_TRUE(s.ExerciseSettled);
    EXPECT_EQ(Announced(), QStringList({NameLabel("Label4")->text()}));
}

TEST_F(Accessibility, AMessageDrawnAsAFormulaIsAnnouncedFromItsPicture)
{
    NewExercise(1);
    ASSERT_EQ(s.Exercise.CurrentKind, ExerciseKind::Ionic);
    const QString other = s.Exercise.FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    seen.clear();
    Answer(other + FromCp1252(s.Exercise.SecondPrefix.view()) + FromCp1252(s.Exercise.SecondName.view()));
    FormulaView* image2 = Child<FormulaView>(*w.nameDialog, "Image2");
    ASSERT_FALSE(image2->isHidden());
    // The message first; a hint may follow on its line.
    const QStringList announced = Announced();
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced[0], NameOf(image2));
    for (const Seen& s : seen)
        if (s.type == QAccessible::Alert) {
            EXPECT_EQ(s.object, image2);
            break;
        }
    // The message ends in the right symbol, read as it is written.
    EXPECT_TRUE(announced[0].endsWith(FromCp1252(s.Exercise.FirstSymbol.view()))) << qPrintable(announced[0]);
    for (const Seen& s : seen) EXPECT_FALSE(s.type == QAccessible::Alert && s.object == NameLabel("Label4"));
}

TEST_F(Accessibility, TheSolutionIsAnnouncedAfterTheThirdMiss)
{
    Pose(1, "NaCl");
    for (const char* wrong : {"xq", "xqq", "xqqq"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(s.ExerciseSettled);
    const QStringList announced = Announced();
    ASSERT_GE(announced.size(), 2);
    EXPECT_EQ(announced.mid(announced.size() - 2), QStringList({QStringLiteral("Det rigtige svar er"), Name()}));

    seen.clear();
    Pose(2, "NaCl");
    for (const char* wrong : {"Xe", "Xe2", "Xe3"}) Answer(QString::fromLatin1(wrong));
    ASSERT_TRUE(s.ExerciseSettled);
    EXPECT_EQ(Announced().mid(Announced().size() - 2), QStringList({QStringLiteral("Den rigtige formel er:"), QStringLiteral("NaCl")}));
    EXPECT_EQ(NameOf(Solution()), QStringLiteral("NaCl"));
}

TEST_F(Accessibility, TheFormulaFieldIsAnEditableTextNamedByItsPrompt)
{
    Pose(2, "Fe(OH)3");
    QAccessibleInterface* field = Iface(Editor());
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().editable);
    EXPECT_TRUE(field->state().focusable);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Skriv formlen for stoffet"));
    EXPECT_EQ(field->text(QAccessible::Description), QStringLiteral("Navnet for stoffet er ") + Name());
    ASSERT_NE(field->textInterface(), nullptr);
    EXPECT_EQ(field->textInterface()->characterCount(), 0);
}

TEST_F(Accessibility, TypingAndMovingInTheFormulaFieldAreReported)
{
    Pose(2, "Fe(OH)3");
    QAccessibleTextInterface* text = Iface(Editor())->textInterface();
    ASSERT_NE(text, nullptr);

    QTest::keyClicks(w.formulaDialog, QStringLiteral("H2O"));
    const auto inserted = Of(QAccessible::TextInserted);
    ASSERT_EQ(inserted.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(inserted[i].position, i);
        EXPECT_EQ(inserted[i].inserted, QStringLiteral("H2O").mid(i, 1));
    }
    EXPECT_EQ(Iface(Editor())->text(QAccessible::Value), QStringLiteral("H2O"));
    EXPECT_EQ(text->text(0, 3), QStringLiteral("H2O"));
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(Of(QAccessible::TextCaretMoved).back().cursor, 3);

    // Each key: what it reports of the text, and where the caret goes.
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        QAccessible::Event textEvent;  // QAccessible::InvalidEvent: the text stays
        int position;
        const char* removed;
        const char* inserted;
        int caret;
        const char* value;
    };
    const Step steps[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier, nullptr, QAccessible::InvalidEvent, -1, "", "", 2, "H2O"},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, nullptr, QAccessible::InvalidEvent, -1, "", "", 1, "H2O"},
        {"a character over the selection", Qt::Key_unknown, Qt::NoModifier, "3", QAccessible::TextUpdated, 1, "2", "3", 2, "H3O"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, nullptr, QAccessible::TextRemoved, 1, "3", "", 1, "HO"},
        {"Home", Qt::Key_Home, Qt::NoModifier, nullptr, QAccessible::InvalidEvent, -1, "", "", 0, "HO"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, nullptr, QAccessible::TextRemoved, 0, "H", "", 0, "O"},
        {"End", Qt::Key_End, Qt::NoModifier, nullptr, QAccessible::InvalidEvent, -1, "", "", 1, "O"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        seen.clear();
        if (step.typed) {
            QKeyEvent press(QEvent::KeyPress, step.key, step.modifiers, QString::fromLatin1(step.typed));
            QApplication::sendEvent(w.formulaDialog, &press);
        } else {
            QTest::keyClick(w.formulaDialog, step.key, step.modifiers);
        }
        std::vector<Seen> changes;
        for (QAccessible::Event t : {QAccessible::TextInserted, QAccessible::TextRemoved, QAccessible::TextUpdated})
            for (const Seen& s : Of(t)) changes.push_back(s);
        if (step.textEvent == QAccessible::InvalidEvent) {
            EXPECT_TRUE(changes.empty());
        } else {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].type, step.textEvent);
            EXPECT_EQ(changes[0].position, step.position);
            EXPECT_EQ(changes[0].removed, QString::fromLatin1(step.removed));
            EXPECT_EQ(changes[0].inserted, QString::fromLatin1(step.inserted));
        }
        const auto moved = Of(QAccessible::TextCaretMoved);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.back().cursor, step.caret);
        EXPECT_EQ(text->cursorPosition(), step.caret);
        EXPECT_EQ(Iface(Editor())->text(QAccessible::Value), QString::fromLatin1(step.value));
    }
}

TEST_F(Accessibility, ScreenReaderCanPlaceTheCaretAndSelectInTheFormulaField)
{
    Pose(2, "Fe(OH)3");
    QTest::keyClicks(w.formulaDialog, QStringLiteral("NaCl"));
    QAccessibleTextInterface* text = Iface(Editor())->textInterface();
    ASSERT_NE(text, nullptr);

    text->setCursorPosition(1);
    EXPECT_EQ(Editor()->caret(), 1);
    EXPECT_FALSE(Editor()->hasSelection());

    seen.clear();
    text->setSelection(0, 1, 3);
    EXPECT_EQ(Editor()->selectionStart(), 1);
    EXPECT_EQ(Editor()->selectionEnd(), 3);
    EXPECT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
    const auto selected = Of(QAccessible::TextSelectionChanged);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(std::make_pair(selected.back().selectionStart, selected.back().selectionEnd), std::make_pair(1, 3));

    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // Out of range: clamped to the text.
    text->setCursorPosition(99);
    EXPECT_EQ(Editor()->caret(), 4);

    // Each character's box lies in the field, left to right, and a point in a
    // box gives that character back.
    const QRect field(Editor()->mapToGlobal(QPoint(0, 0)), Editor()->size());
    int previousRight = field.left();
    for (int i = 0; i < 4; ++i) {
        const QRect box = text->characterRect(i);
        EXPECT_TRUE(field.contains(box)) << i;
        EXPECT_GE(box.left(), previousRight) << i;
        previousRight = box.right();
        EXPECT_EQ(text->offsetAtPoint(box.center()), i);
    }
    EXPECT_TRUE(text->characterRect(4).isEmpty());
    EXPECT_EQ(text->offsetAtPoint(field.topLeft()), -1);
}

TEST_F(Accessibility, AWrongFormulaIsAnnouncedWithItsHint)
{
    Pose(2, "HCl(aq)");
    QTest::keyClicks(w.formulaDialog, QStringLiteral("HCl"));
    seen.clear();
    QTest::keyClick(w.formulaDialog, Qt::Key_Return);
    ASSERT_FALSE(s.ExerciseSettled);
    EXPECT_EQ(Announced(), QStringList({FormulaLabel("Label5")->text(), QStringLiteral("Din formel er formlen for hydrogenchlorid")}));
}

TEST_F(Accessibility, TheCaretIsReportedWhereItGoesAfterAWrongFormula)
{
    Pose(2, "NaCl");
    QTest::keyClicks(w.formulaDialog, QStringLiteral("NaCL"));
    seen.clear();
    QTest::keyClick(w.formulaDialog, Qt::Key_Return);
    ASSERT_FALSE(s.ExerciseSettled);
    ASSERT_LT(Editor()->caret(), 4);
    const auto moved = Of(QAccessible::TextCaretMoved);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back().cursor, Editor()->caret());
}

}  // namespace
