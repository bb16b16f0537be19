#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

#include "formula_editor.h"
#include "formula_view.h"
#include "text_codec.h"

namespace zentora {

namespace {

// A formula picture reads as the text drawn on it.
class AccessibleFormulaView : public QAccessibleWidget {
public:
    explicit AccessibleFormulaView(FormulaView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const FormulaView*>(widget())->SpokenText();
        return QAccessibleWidget::text(t);
    }
};

// The formula field as a one-line text field: its text, caret and selection.
class AccessibleFormulaEditor : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleFormulaEditor(FormulaEditor* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return Text();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !editor()->hasSelection()) return;
        *startOffset = editor()->selectionStart();
        *endOffset = editor()->selectionEnd();
    }
    int selectionCount() const override { return editor()->hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) editor()->select(editor()->caret(), editor()->caret());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) editor()->select(startOffset, endOffset);
    }
    int cursorPosition() const override { return editor()->caret(); }
    void setCursorPosition(int position) override { editor()->select(position, position); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(editor()->text().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount()) return {};
        const QRect inner = FormulaEditor::InnerArea();
        const int left = editor()->columnOf(offset), right = editor()->columnOf(offset + 1);
        return QRect(editor()->mapToGlobal(QPoint(left, inner.top())), QSize(right - left, inner.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const int x = editor()->mapFromGlobal(point).x();
        for (int i = 0; i < characterCount(); ++i)
            if (x < editor()->columnOf(i + 1)) return x < editor()->columnOf(i) ? -1 : i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}  // the field keeps the caret in view itself
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }

private:
    FormulaEditor* editor() const { return static_cast<FormulaEditor*>(widget()); }
    QString Text() const { return FromCp1252(editor()->text().view()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(FormulaView::staticMetaObject.className()))
        if (auto* view = qobject_cast<FormulaView*>(object)) return new AccessibleFormulaView(view);
    if (className == QLatin1String(FormulaEditor::staticMetaObject.className()))
        if (auto* editor = qobject_cast<FormulaEditor*>(object)) return new AccessibleFormulaEditor(editor);
    return nullptr;
}

AccessibilityObserver observer = nullptr;

// Whether anyone hears the events: building them costs a little on each key.
bool Heard() { return observer || QAccessible::isActive(); }

}  // namespace

void SetAccessibilityObserver(AccessibilityObserver o) { observer = o; }

void Notify(QAccessibleEvent& event)
{
    if (observer) observer(&event);
    QAccessible::updateAccessibility(&event);
}

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void Announce(QWidget* widget)
{
    if (!widget || !Heard()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || iface->text(QAccessible::Name).isEmpty()) return;
    QAccessibleEvent alert(widget, QAccessible::Alert);
    Notify(alert);
}

void ReportEditorChange(QWidget* editor, const EditorSnapshot& before, const EditorSnapshot& now)
{
    if (!Heard()) return;
    if (before.text != now.text) {
        // The changed stretch: what lies between the common start and end.
        const qsizetype shorter = std::min(before.text.size(), now.text.size());
        qsizetype head = 0;
        while (head < shorter && before.text[head] == now.text[head]) ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && before.text[before.text.size() - 1 - tail] == now.text[now.text.size() - 1 - tail])
            ++tail;
        const QString removed = before.text.mid(head, before.text.size() - head - tail);
        const QString inserted = now.text.mid(head, now.text.size() - head - tail);
        const int at = static_cast<int>(head);
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent e(editor, at, inserted);
            Notify(e);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent e(editor, at, removed);
            Notify(e);
        } else {
            QAccessibleTextUpdateEvent e(editor, at, removed, inserted);
            Notify(e);
        }
        QAccessibleValueChangeEvent value(editor, now.text);
        Notify(value);
    }
    if (before.selectionStart != now.selectionStart || before.selectionEnd != now.selectionEnd) {
        QAccessibleTextSelectionEvent e(editor, now.selectionStart, now.selectionEnd);
        e.setCursorPosition(now.caret);
        Notify(e);
    }
    if (before.caret != now.caret || before.text != now.text) {
        QAccessibleTextCursorEvent e(editor, now.caret);
        Notify(e);
    }
}

}  // namespace zentora
