#pragma once
// What assistive technology (a screen reader) learns of the program's own
// widgets: the formula pictures read as their text, the formula editor as an
// editable text with a caret, and a new message on a feedback line spoken
// when it appears.

#include <QString>

class QAccessibleEvent;
class QWidget;

namespace zentora {

// Registers the accessible interfaces of FormulaView and FormulaEditor; the
// widgets call it, more calls do nothing.
void InstallAccessibleInterfaces();

// Every event the program's own widgets send to assistive technology goes
// through Notify. An observer sees them whether or not a screen reader is
// listening (Qt passes none on while none is, as on the offscreen platform);
// the tests watch through it. nullptr removes it.
using AccessibilityObserver = void (*)(QAccessibleEvent* event);
void SetAccessibilityObserver(AccessibilityObserver observer);
void Notify(QAccessibleEvent& event);

// Tells assistive technology that the widget shows a new message to be read
// out now (the feedback on an answer); nothing for an empty one.
void Announce(QWidget* widget);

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
void ReportEditorChange(QWidget* editor, const EditorSnapshot& before, const EditorSnapshot& now);

}  // namespace zentora
