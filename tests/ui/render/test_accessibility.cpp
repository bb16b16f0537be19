// What a screen reader learns of an exercise, read through Qt's accessibility
// interface on the real widgets: the formula pictures as text, the formula
// field as an editable text with its caret, the feedback announced when it
// appears, and the clock read when asked. Events are caught as they go to Qt:
// under the offscreen platform Qt has no bridge and passes none on, even to
// an update handler. tests/ui/atspi_feedback.py hears them on a real bus.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QScreen>

#include <vector>

#include "evaluation/recogniser.h"
#include "program_fixture.h"
#include "ui/render/accessibility.h"
#include "ui/training/formula_dialog.h"
#include "ui/training/name_dialog.h"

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
    QString focus;  // the object name of the widget with the focus then
};

std::vector<Seen> seen;

void Record(QAccessibleEvent* event)
{
    Seen s;
    s.type = event->type();
    s.object = event->object();
    if (QAccessibleInterface* iface = event->accessibleInterface()) s.name = iface->text(QAccessible::Name);
    if (QWidget* focus = QApplication::focusWidget()) s.focus = focus->objectName();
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
        setAccessibilityObserver(Record);
        ProgramFixture::SetUp();
        seen.clear();
    }
    void TearDown() override { setAccessibilityObserver(nullptr); }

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

    // The texts announced, in order: a window's notification object shown.
    static std::vector<Seen> Announcements()
    {
        std::vector<Seen> found;
        for (const Seen& s : seen)
            if (s.type == QAccessible::ObjectShow && s.object->objectName() == QLatin1String("LiveFeedback")) found.push_back(s);
        return found;
    }
    static QStringList Announced()
    {
        QStringList texts;
        for (const Seen& s : Announcements()) texts << s.name;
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
    FormulaView* formula = Child<FormulaView>(*w.nameDialog, "formulaView");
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
    session().PoseExercise(*rows);
    w.nameDialog->prepareExercise();
    QApplication::processEvents();
    int changes = 0;
    for (const Seen& s : seen) changes += s.type == QAccessible::NameChanged && s.object == formula;
    EXPECT_EQ(NameOf(formula), QStringLiteral("CuCl2"));
    EXPECT_EQ(changes, 1);
}

TEST_F(Accessibility, AWrongNameAnnouncesTheMessageThenTheHintAsOneNotification)
{
    Pose(1, "FeCl3");
    Answer(QStringLiteral("jern(II)chlorid"));
    ASSERT_FALSE(training().IsSettled());
    const QString message = NameLabel("messageLabel")->text();
    ASSERT_FALSE(message.isEmpty());
    // One announcement, the message first: two would cut each other off. The
    // hint is rich text with a subscript; it is read as plain text.
    const QString hint = QStringLiteral("Dit svar er navnet på FeCl2");
    ASSERT_EQ(Announced().size(), 1);
    EXPECT_TRUE(Announced()[0].startsWith(message)) << qPrintable(Announced()[0]);
    EXPECT_TRUE(Announced()[0].endsWith(hint)) << qPrintable(Announced()[0]);
    EXPECT_EQ(NameOf(NameLabel("hintLabel")), hint);

    // The object a screen reader reads it from: a notification, never drawn,
    // showing for assistive technology with the text as its name.
    QObject* live = Announcements()[0].object;
    QAccessibleInterface* notification = Iface(live);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), Announced()[0]);
    EXPECT_FALSE(notification->state().invisible);
    EXPECT_FALSE(notification->state().focusable);
    EXPECT_TRUE(static_cast<QWidget*>(live)->isHidden());
    EXPECT_EQ(static_cast<QWidget*>(live)->window(), w.nameDialog);

    // The next answer: hidden, named anew while hidden (a reader's cache of
    // names then holds the new text), shown again.
    seen.clear();
    Answer(QStringLiteral("jern(III)chlorat"));
    ASSERT_FALSE(training().IsSettled());
    std::vector<QAccessible::Event> onLive;
    for (const Seen& e : seen)
        if (e.object == live) onLive.push_back(e.type);
    EXPECT_EQ(onLive, std::vector<QAccessible::Event>({QAccessible::ObjectHide, QAccessible::NameChanged, QAccessible::ObjectShow}));
    ASSERT_EQ(Announced().size(), 1);
    EXPECT_TRUE(Announced()[0].startsWith(NameLabel("messageLabel")->text())) << qPrintable(Announced()[0]);

    // The right name: the praise, said before the focus goes to "Nyt stof".
    seen.clear();
    Answer(Name());
    ASSERT_TRUE(training().IsSettled());
    EXPECT_EQ(Announced(), QStringList({NameLabel("messageLabel")->text()}));
    EXPECT_EQ(Announcements()[0].focus, QStringLiteral("answerEdit"));
    EXPECT_EQ(QApplication::focusWidget(), Button("newExerciseButton"));
}

// Charges drawn raised (Ni²⁺, F⁻) are announced as written, not as the
// drawing's plain text ("Ni2+ og F−") and never as its markup.
TEST_F(Accessibility, DrawnChargesAreReadAsWritten)
{
    Pose(2, "NiF2");
    Answer(QStringLiteral("NiF"));
    ASSERT_FALSE(training().IsSettled());
    const QString hint = QString::fromUtf8("Ladningerne Ni 2+ og F 1- går lige op med 1 Ni og 2 F");
    QLabel* hintLabel = FormulaLabel("hintLabel");
    ASSERT_TRUE(hintLabel->text().contains(QStringLiteral("<sup>")));
    EXPECT_EQ(Iface(hintLabel)->role(), QAccessible::StaticText);
    EXPECT_EQ(NameOf(hintLabel), hint);
    ASSERT_EQ(Announced().size(), 1);
    EXPECT_EQ(Announced()[0], NameOf(FormulaLabel("messageLabel")) + QStringLiteral(". ") + hint);
}

TEST_F(Accessibility, AMessageDrawnAsAFormulaIsAnnouncedFromItsPicture)
{
    NewExercise(1);
    ASSERT_EQ(training().Kind(), ExerciseKind::Ionic);
    const QString other = training().Exercise().FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    seen.clear();
    Answer(other + fromCp1252(training().Exercise().SecondPrefix.view()) + fromCp1252(training().Exercise().SecondName.view()));
    FormulaView* messagePicture = Child<FormulaView>(*w.nameDialog, "messageFormulaView");
    ASSERT_FALSE(messagePicture->isHidden());
    // The message first; a hint may follow on its line.
    const QStringList announced = Announced();
    ASSERT_EQ(announced.size(), 1);
    const QString message = NameOf(messagePicture);
    EXPECT_TRUE(announced[0].startsWith(message)) << qPrintable(announced[0]);
    // The message ends in the right symbol, read as it is written.
    EXPECT_TRUE(message.endsWith(fromCp1252(training().Exercise().FirstSymbol.view()))) << qPrintable(message);
}

TEST_F(Accessibility, TheSolutionIsAnnouncedAfterTheThirdMiss)
{
    // Read as the dialog shows it, top to bottom: the solution, then what
    // was wrong with the last answer; before the focus goes to "Nyt stof".
    Pose(1, "NaCl");
    Answer(QStringLiteral("xq"));
    Answer(QStringLiteral("qx"));
    seen.clear();
    Answer(QStringLiteral("xqq"));
    ASSERT_TRUE(training().IsSettled());
    ASSERT_EQ(Announced().size(), 1);
    const QString said = Announced()[0];
    EXPECT_TRUE(said.startsWith(QStringLiteral("Det rigtige svar er: ") + Name() + QStringLiteral(". Dit svar: "))) << qPrintable(said);
    EXPECT_TRUE(said.contains(NameOf(NameLabel("lastDiagnosisLabel")))) << qPrintable(said);
    EXPECT_EQ(Announcements()[0].focus, QStringLiteral("answerEdit"));
    EXPECT_EQ(QApplication::focusWidget(), Button("newExerciseButton"));

    Pose(2, "NaCl");
    Answer(QStringLiteral("Xe"));
    Answer(QStringLiteral("Kr"));
    seen.clear();
    Answer(QStringLiteral("Rn"));
    ASSERT_TRUE(training().IsSettled());
    ASSERT_EQ(Announced().size(), 1);
    EXPECT_TRUE(Announced()[0].startsWith(QStringLiteral("Den rigtige formel er: NaCl. Dit svar: "))) << qPrintable(Announced()[0]);
    EXPECT_EQ(NameOf(Solution()), QStringLiteral("NaCl"));
    EXPECT_EQ(QApplication::focusWidget(), Button("newExerciseButton"));
}

TEST_F(Accessibility, TheFormulaFieldIsAnEditableTextNamedByItsPrompt)
{
    Pose(2, "Fe(OH)3");
    QAccessibleInterface* field = Iface(Editor());
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().editable);
    EXPECT_TRUE(field->state().focusable);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Skriv formlen for stoffet"));
    EXPECT_EQ(field->text(QAccessible::Description), QStringLiteral("Navnet for stoffet er: ") + Name());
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
        // The text is told by the text events; a value event has no numeric
        // value behind it, and the bridge refuses it with a warning.
        EXPECT_TRUE(Of(QAccessible::ValueChanged).empty());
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
    ASSERT_FALSE(training().IsSettled());
    // Said once the answer is shown, after the caret has moved to the error:
    // a reader speaks the character at a caret, and would cut it off.
    EXPECT_TRUE(Announced().empty());
    QApplication::processEvents();
    ASSERT_EQ(Announced().size(), 1);
    EXPECT_TRUE(Announced()[0].startsWith(FormulaLabel("messageLabel")->text())) << qPrintable(Announced()[0]);
    EXPECT_TRUE(Announced()[0].endsWith(QStringLiteral("Din formel er formlen for hydrogenchlorid"))) << qPrintable(Announced()[0]);
}

TEST_F(Accessibility, TheCaretIsReportedWhereItGoesAfterAWrongFormula)
{
    Pose(2, "NaCl");
    QTest::keyClicks(w.formulaDialog, QStringLiteral("NaCL"));
    seen.clear();
    QTest::keyClick(w.formulaDialog, Qt::Key_Return);
    ASSERT_FALSE(training().IsSettled());
    ASSERT_LT(Editor()->caret(), 4);
    const auto moved = Of(QAccessible::TextCaretMoved);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back().cursor, Editor()->caret());
}

TEST_F(Accessibility, TheClockIsReadWhenAskedAndSaysItsLastMinuteOnce)
{
    NewExercise(2);
    QLabel* overviewTime = StatusLabel("Tid");
    QLabel* statusTime = StatusLabel("timeLeftLabel");
    w.mainWindow->tick();
    // The current time, with what it is, whenever a screen reader asks.
    EXPECT_EQ(NameOf(overviewTime), QStringLiteral("Tid tilbage ") + overviewTime->text());
    EXPECT_EQ(overviewTime->text(), QStringLiteral("4:59"));
    EXPECT_EQ(NameOf(statusTime), QStringLiteral("Tid: 4:59"));
    EXPECT_EQ(NameOf(StatusLabel("Point")), QStringLiteral("Point ") + StatusLabel("Point")->text());
    for (int i = 0; i < 5; ++i) w.mainWindow->tick();
    EXPECT_EQ(NameOf(statusTime), QStringLiteral("Tid: 4:54"));
    EXPECT_TRUE(Announced().empty());

    // The last minute is said once, from the window the pupil works in.
    while (training().SecondsLeft() > 62) w.mainWindow->tick();
    seen.clear();
    for (int i = 0; i < 5; ++i) w.mainWindow->tick();
    ASSERT_EQ(Announced(), QStringList({QStringLiteral("1 minut tilbage")}));
    EXPECT_EQ(static_cast<QWidget*>(Announcements()[0].object)->window(), QApplication::activeWindow());

    // And the end of the time.
    while (training().SecondsLeft() > 1) w.mainWindow->tick();
    seen.clear();
    w.mainWindow->tick();
    EXPECT_TRUE(Announced().contains(QString::fromUtf8("Tiden er gået"))) << qPrintable(Announced().join(" | "));
}

// Without a time limit the clock says so where it is read, and however long
// the pupil takes it announces nothing.
TEST_F(Accessibility, WithoutATimeLimitTheClockSaysSoAndAnnouncesNothing)
{
    StartSettingsRecord untimed = session().Settings();
    untimed.TimeSetting = NoTimeLimit;
    session().OpenSettings();
    session().ChangeSettings(untimed);
    NewExercise(2);
    seen.clear();
    for (int i = 0; i < 20 * 60; ++i) w.mainWindow->tick();
    QLabel* overviewTime = StatusLabel("Tid");
    EXPECT_EQ(overviewTime->text(), QString::fromUtf8("Uden tidsgrænse"));
    EXPECT_EQ(NameOf(overviewTime), QString::fromUtf8("Tid Uden tidsgrænse"));
    EXPECT_EQ(NameOf(StatusLabel("timeLeftLabel")), QString::fromUtf8("Uden tidsgrænse"));
    EXPECT_TRUE(Announced().empty()) << qPrintable(Announced().join(" | "));
    EXPECT_EQ(session().Phase(), SessionPhase::ExerciseOpen);
}

}  // namespace
