#include "ui/render/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <vector>

#include "ui/training/formula_editor.h"
#include "ui/render/formula_line_label.h"
#include "ui/render/formula_view.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

// A formula picture reads as the text drawn on it.
class AccessibleFormulaView : public QAccessibleWidget {
public:
    explicit AccessibleFormulaView(FormulaView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const FormulaView*>(widget())->spokenText();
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
        const QRect inner = FormulaEditor::innerArea();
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
    QString Text() const { return fromCp1252(editor()->text().view()); }
};

// The object a window's feedback is announced from: never drawn, shown only
// to assistive technology, named by what it announces.
class LiveFeedback : public QWidget {
    Q_OBJECT
public:
    explicit LiveFeedback(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("LiveFeedback"));
        setFocusPolicy(Qt::NoFocus);
        // Hidden for Qt, so that showing the window does not show it too; its
        // showing state is its own (see AccessibleLiveFeedback).
        hide();
    }

    void Gather(QWidget* widget)
    {
        gathered_.erase(std::remove(gathered_.begin(), gathered_.end(), widget), gathered_.end());
        gathered_.emplace_back(widget);
        if (sendQueued_) return;
        sendQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { Send(); }, Qt::QueuedConnection);
    }

    // The gathered widgets' texts as the window shows them now, top to
    // bottom: a label set again since (the solution over the message) is
    // read as it is, a hidden one not at all.
    void Send()
    {
        sendQueued_ = false;
        std::vector<QWidget*> shown;
        for (const QPointer<QWidget>& w : gathered_)
            if (w && w->isVisibleTo(window())) shown.push_back(w);
        gathered_.clear();
        const auto place = [this](const QWidget* w) {
            const QPoint p = w->mapTo(window(), QPoint(0, 0));
            return std::make_pair(p.y(), p.x());
        };
        std::stable_sort(shown.begin(), shown.end(), [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
        QStringList texts;
        for (QWidget* w : shown) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            const QString text = iface ? iface->text(QAccessible::Name).simplified() : QString();
            if (!text.isEmpty() && !texts.contains(text)) texts << text;
        }
        if (!texts.isEmpty()) Show(Joined(texts));
    }

    // Hidden first if it still shows the last announcement: a screen reader
    // reads the object when it turns to showing. The new name is told while
    // it is hidden, so that a reader's cache of names holds it when it shows.
    void Show(const QString& text)
    {
        if (showing_) {
            showing_ = false;
            QAccessibleEvent hidden(this, QAccessible::ObjectHide);
            notify(hidden);
        }
        if (text != text_) {
            text_ = text;
            QAccessibleEvent named(this, QAccessible::NameChanged);
            notify(named);
        }
        showing_ = true;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        notify(shown);
    }

    const QString& Text() const { return text_; }
    bool Showing() const { return showing_; }

private:
    // "Forkert endelse" and "Dit svar er ..." as two sentences; "Det rigtige
    // svar er" and the name as one.
    static QString Joined(const QStringList& texts)
    {
        QString all = texts.first();
        for (qsizetype i = 1; i < texts.size(); ++i) {
            const QChar last = all.back();
            const bool sentenceEnds = last == u'.' || last == u'!' || last == u'?' || last == u':';
            all += !sentenceEnds && texts[i].front().isUpper() ? QStringLiteral(". ") : QStringLiteral(" ");
            all += texts[i];
        }
        return all;
    }

    std::vector<QPointer<QWidget>> gathered_;
    QString text_;
    bool showing_ = false;
    bool sendQueued_ = false;
};

class AccessibleLiveFeedback : public QAccessibleWidget {
public:
    explicit AccessibleLiveFeedback(LiveFeedback* live) : QAccessibleWidget(live, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return live()->Text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = !live()->Showing();
        return s;
    }

private:
    LiveFeedback* live() const { return static_cast<LiveFeedback*>(widget()); }
};

class AccessibleQuietLabel : public QAccessibleWidget {
public:
    explicit AccessibleQuietLabel(QuietLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return static_cast<const QuietLabel*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

// A line with drawn formulas reads as it is written.
class AccessibleFormulaLineLabel : public QAccessibleWidget {
public:
    explicit AccessibleFormulaLineLabel(FormulaLineLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const FormulaLineLabel*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(FormulaView::staticMetaObject.className()))
        if (auto* view = qobject_cast<FormulaView*>(object)) return new AccessibleFormulaView(view);
    if (className == QLatin1String(FormulaEditor::staticMetaObject.className()))
        if (auto* editor = qobject_cast<FormulaEditor*>(object)) return new AccessibleFormulaEditor(editor);
    if (className == QLatin1String(LiveFeedback::staticMetaObject.className()))
        if (auto* live = qobject_cast<LiveFeedback*>(object)) return new AccessibleLiveFeedback(live);
    if (className == QLatin1String(QuietLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<QuietLabel*>(object)) return new AccessibleQuietLabel(label);
    if (className == QLatin1String(FormulaLineLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<FormulaLineLabel*>(object)) return new AccessibleFormulaLineLabel(label);
    return nullptr;
}

AccessibilityObserver observer = nullptr;

// Whether anyone hears the events: building them costs a little on each key.
bool Heard() { return observer || QAccessible::isActive(); }

LiveFeedback* LiveFeedbackOf(QWidget* window)
{
    if (auto* live = window->findChild<LiveFeedback*>(QString(), Qt::FindDirectChildrenOnly)) return live;
    installAccessibleInterfaces();
    return new LiveFeedback(window);
}

}  // namespace

void setAccessibilityObserver(AccessibilityObserver o) { observer = o; }

void notify(QAccessibleEvent& event)
{
    if (observer) observer(&event);
    QAccessible::updateAccessibility(&event);
}

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void announce(QWidget* widget)
{
    if (!widget || !Heard()) return;
    LiveFeedbackOf(widget->window())->Gather(widget);
}

void sendAnnouncement(QWidget* window)
{
    if (!window || !Heard()) return;
    if (auto* live = window->findChild<LiveFeedback*>(QString(), Qt::FindDirectChildrenOnly)) live->Send();
}

void announceText(QWidget* widget, const QString& text)
{
    if (!Heard() || text.isEmpty()) return;
    QWidget* window = QApplication::activeWindow();
    if (!window && widget) window = widget->window();
    if (!window) return;
    LiveFeedback* live = LiveFeedbackOf(window);
    live->Send();
    live->Show(text);
}

QuietLabel::QuietLabel(QWidget* parent) : QLabel(parent)
{
    installAccessibleInterfaces();
    // Any accessible name keeps QLabel::setText from reporting each new
    // text; the interface reads SpokenText instead of it.
    setAccessibleName(QStringLiteral(" "));
}

QString QuietLabel::spokenText() const
{
    if (caption_ && !caption_->text().isEmpty()) return caption_->text() + QLatin1Char(' ') + text();
    return text();
}

void reportEditorChange(QWidget* editor, const EditorSnapshot& before, const EditorSnapshot& now)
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
            notify(e);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent e(editor, at, removed);
            notify(e);
        } else {
            QAccessibleTextUpdateEvent e(editor, at, removed, inserted);
            notify(e);
        }
        // No value event: the bridge takes those only from a numeric value
        // (and warns at every key); the text events say it all.
    }
    if (before.selectionStart != now.selectionStart || before.selectionEnd != now.selectionEnd) {
        QAccessibleTextSelectionEvent e(editor, now.selectionStart, now.selectionEnd);
        e.setCursorPosition(now.caret);
        notify(e);
    }
    if (before.caret != now.caret || before.text != now.text) {
        QAccessibleTextCursorEvent e(editor, now.caret);
        notify(e);
    }
}

}  // namespace zentora

#include "accessibility.moc"
