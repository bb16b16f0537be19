#pragma once
// What assistive technology (a screen reader) learns of the program's own
// widgets: the formula pictures read as their text, the formula editor as an
// editable text with a caret, and a new message on a feedback line spoken
// when it appears.

#include <QString>

class QWidget;

namespace zentora {

// Registers the accessible interfaces of FormulaView and FormulaEditor; the
// widgets call it, more calls do nothing.
void InstallAccessibleInterfaces();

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
