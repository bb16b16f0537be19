#pragma once
// What assistive technology (a screen reader) learns of the program's own
// widgets: the formula pictures read as their text, the formula editor as an
// editable text with a caret, the feedback on an answer spoken when it
// appears, and the clock read when asked rather than at every second.

#include <QLabel>
#include <QPointer>
#include <QString>

class QAccessibleEvent;
class QWidget;

namespace zentora {

// Registers the accessible interfaces of FormulaView and FormulaEditor; the
// widgets call it, more calls do nothing.
void installAccessibleInterfaces();

// Every event the program's own widgets send to assistive technology goes
// through notify(). An observer sees them whether or not a screen reader is
// listening (Qt passes none on while none is, as on the offscreen platform);
// the tests watch through it. nullptr removes it.
using AccessibilityObserver = void (*)(QAccessibleEvent* event);
void setAccessibilityObserver(AccessibilityObserver observer);
void notify(QAccessibleEvent& event);

// The widget shows new feedback to be read out now (a message, a hint, the
// solution): it joins its window's next announcement; nothing for an empty
// one. A screen reader reads only what has the focus or what announces
// itself, and a label's new text does neither.
void announce(QWidget* widget);
// Sends what Announce gathered for the window as one announcement: a hidden
// object of the role Notification, named by the feedback in the order the
// window shows it (top to bottom), is shown; a screen reader reads such an
// object when it appears, without the focus on it. Call it before the focus
// moves, or the focus is read first; what is not sent so goes when the event
// loop next turns, after the answer is shown and the caret has moved (a
// reader speaks the character at a moved caret, which would cut it off).
void sendAnnouncement(QWidget* window);
// Announces a text of the program's own at once, from the active window (the
// one the pupil works in), or else from the given widget's window.
void announceText(QWidget* widget, const QString& text);

// A label whose text changes often (the clock, the points): assistive
// technology reads its current text, after its caption's, when it asks, but
// is not told of each change, so a screen reader is not interrupted every
// second.
class QuietLabel : public QLabel {
    Q_OBJECT
public:
    explicit QuietLabel(QWidget* parent = nullptr);
    // The label that says what the figure is ("Tid tilbage"), read before it.
    void setCaption(QLabel* caption) { caption_ = caption; }
    // What a screen reader reads: the caption and the text.
    QString spokenText() const;

private:
    QPointer<QLabel> caption_;
};

// The editor's state as assistive technology sees it, to report what a key
// changed.
struct EditorSnapshot {
    QString text;
    int caret = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
};
// Sends the events for the change from before to now: the text inserted,
// removed or replaced, the selection, the caret's new position.
void reportEditorChange(QWidget* editor, const EditorSnapshot& before, const EditorSnapshot& now);

}  // namespace zentora
