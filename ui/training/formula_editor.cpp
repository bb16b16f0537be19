#include "ui/training/formula_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <string>

#include "ui/render/accessibility.h"
#include "core/formula_drawing.h"
#include "exercise/session.h"
#include "ui/render/painter_canvas.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

constexpr std::string_view FontName = "Times New Roman";
// A character is drawn when its cell comes this close to the area repainted:
// glyphs reach at most 2 pixels outside their cells.
constexpr int PaintMargin = 4;

}  // namespace

FormulaEditor::FormulaEditor(QWidget* parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    setFixedSize(FieldWidth, FieldHeight);
    // paintEvent covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    widths_.fill(-1);
    overhangs_.fill(0);
    blink_ = new QTimer(this);
    blink_->setObjectName(QStringLiteral("blinkTimer"));
    blink_->setInterval(500);
    connect(blink_, &QTimer::timeout, this, &FormulaEditor::blinkCaret);
}

void FormulaEditor::blinkCaret()
{
    caretShown_ = !caretShown_;
    update(caretStrip(caretColumn_));
}

void FormulaEditor::measure(char ch) const
{
    const auto i = static_cast<unsigned char>(ch);
    if (widths_[i] >= 0) return;
    PainterCanvas measure(nullptr, fonts_);
    measure.SetFontName(FontName);
    widths_[i] = FormulaCharWidth(ch, measure);
    overhangs_[i] = measure.leftOverhang(std::string_view(&ch, 1));
}

int FormulaEditor::charWidth(char ch) const
{
    measure(ch);
    return widths_[static_cast<unsigned char>(ch)];
}

int FormulaEditor::leftOverhang(char ch) const
{
    measure(ch);
    return overhangs_[static_cast<unsigned char>(ch)];
}

QRect FormulaEditor::caretStrip(int column) const { return QRect(column - 1, CaretTop, 3, CaretBottom - CaretTop); }

void FormulaEditor::showCaret()
{
    caretShown_ = true;
    update(caretStrip(caretColumn_));
}

void FormulaEditor::hideCaret()
{
    if (!caretShown_) return;
    caretShown_ = false;
    update(caretStrip(caretColumn_));
}

void FormulaEditor::startBlinking() { blink_->start(); }
void FormulaEditor::stopBlinking() { blink_->stop(); }

int FormulaEditor::columnOf(int position, int offset) const
{
    return buffer_.Column(position, TextLeft - offset, [this](char ch) { return charWidth(ch); });
}

QRect FormulaEditor::span(int from, int to, int offset) const
{
    if (from >= to) return {};
    const int left = columnOf(from, offset), right = columnOf(to, offset);
    const QRect inner = innerArea();
    return QRect(left - PaintMargin, inner.top(), right - left + 2 * PaintMargin, inner.height()).intersected(inner);
}

int FormulaEditor::offsetForCaret() const
{
    const int caret = columnOf(buffer_.caret(), 0) - TextLeft;
    const int end = columnOf(static_cast<int>(buffer_.size()), 0) - TextLeft;
    int offset = offset_;
    if (TextLeft + caret - offset > CaretRight) offset = TextLeft + caret - CaretRight;
    // Going back, the caret stops at the first character's usual column, so
    // Home shows the field as it was before any scroll.
    if (caret < offset) offset = caret;
    // A shorter text leaves no empty room on the right while scrolled.
    if (offset > 0 && TextLeft + end - offset < CaretRight) offset = std::max(0, TextLeft + end - CaretRight);
    return offset;
}

void FormulaEditor::caretMoved()
{
    const int offset = offsetForCaret();
    if (offset != offset_) {
        offset_ = offset;
        caretColumn_ = columnOf(buffer_.caret(), offset_);
        update(innerArea());
        showCaret();
        return;
    }
    const int column = columnOf(buffer_.caret(), offset_);
    if (column != caretColumn_) {
        hideCaret();
        caretColumn_ = column;
    }
    showCaret();
}

void FormulaEditor::selectionChangedSince(const Shown& before)
{
    const Shown now = snapshot();
    if (now.start == before.start && now.end == before.end) return;
    update(span(before.start, before.end, before.offset));
    update(span(now.start, now.end, now.offset));
}

void FormulaEditor::textChangedFrom(int column, char before, char after)
{
    // From the caret's left pixel, or further where a glyph reaches left of
    // its cell.
    int reach = 1;
    for (char ch : {before, after})
        if (ch != 0) reach = std::max(reach, leftOverhang(ch));
    const int left = column - reach;
    update(QRect(left, 0, width() - left, height()));
}

void FormulaEditor::reportChange()
{
    const EditorSnapshot before{reportedText_, reportedCaret_, reportedSelectionStart_, reportedSelectionEnd_};
    const EditorSnapshot now{fromCp1252(buffer_.text().view()), buffer_.caret(), buffer_.selectionStart(),
                             buffer_.selectionEnd()};
    reportedText_ = now.text;
    reportedCaret_ = now.caret;
    reportedSelectionStart_ = now.selectionStart;
    reportedSelectionEnd_ = now.selectionEnd;
    reportEditorChange(this, before, now);
}

void FormulaEditor::clear()
{
    buffer_.Clear();
    hideCaret();
    caretColumn_ = TextLeft;
    offset_ = 0;
    update();
    showCaret();
    startBlinking();
    reportChange();
}

void FormulaEditor::placeAtError(const FormulaBuffer::Text& answerAsTyped, int evaluationCaret)
{
    const Shown before = snapshot();
    buffer_.PlaceAtError(answerAsTyped, evaluationCaret);
    selectionChangedSince(before);
    caretMoved();
    reportChange();
}

void FormulaEditor::selectAll()
{
    const Shown before = snapshot();
    buffer_.SelectAll();
    selectionChangedSince(before);
    caretMoved();
    reportChange();
}

void FormulaEditor::select(int anchor, int caret)
{
    const int size = static_cast<int>(buffer_.size());
    anchor = std::clamp(anchor, 0, size);
    caret = std::clamp(caret, 0, size);
    const Shown before = snapshot();
    // The buffer moves its caret only as the keys do.
    buffer_.Home();
    for (int i = 0; i < anchor; ++i) buffer_.Right();
    while (buffer_.caret() < caret) buffer_.Right(true);
    while (buffer_.caret() > caret) buffer_.Left(true);
    selectionChangedSince(before);
    caretMoved();
    reportChange();
}

void FormulaEditor::typeCharacter(char ch)
{
    // A selection is replaced: the text changes from its start.
    const int from = buffer_.selectionStart();
    const char before = from < static_cast<int>(buffer_.size()) ? buffer_.text()[static_cast<std::size_t>(from)] : 0;
    const int column = buffer_.hasSelection() ? columnOf(from, offset_) : caretColumn_;
    if (buffer_.Type(ch, accepted_, insertMode_) == FormulaBuffer::Typed::Ignored) return;
    stopBlinking();
    textChangedFrom(column, before, ch);
    caretMoved();
    startBlinking();
}

void FormulaEditor::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const auto at = [this](int position) {
        return position < static_cast<int>(buffer_.size()) ? buffer_.text()[static_cast<std::size_t>(position)] : 0;
    };
    const bool extend = modifiers & Qt::ShiftModifier;
    const Shown before = snapshot();
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        // Backspace removes the character before the caret, Delete the one
        // after it, either the selection if there is one.
        const int from = buffer_.hasSelection() || key == Qt::Key_Delete ? buffer_.selectionStart() : buffer_.caret() - 1;
        const int column = from >= 0 ? columnOf(from, offset_) : 0;
        const auto removed = key == Qt::Key_Backspace ? buffer_.Backspace() : buffer_.Delete();
        if (removed) {
            textChangedFrom(column, *removed, at(buffer_.caret()));
            caretMoved();
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit submitted();
        break;
    case Qt::Key_Insert:
        emit insertModeToggleRequested();
        break;
    case Qt::Key_Home:
        buffer_.Home(extend);
        selectionChangedSince(before);
        caretMoved();
        break;
    case Qt::Key_End:
        buffer_.End(extend);
        selectionChangedSince(before);
        caretMoved();
        break;
    case Qt::Key_Left:
        buffer_.Left(extend);
        selectionChangedSince(before);
        caretMoved();
        break;
    case Qt::Key_Right:
        buffer_.Right(extend);
        selectionChangedSince(before);
        caretMoved();
        break;
    default:
        break;
    }
}

namespace {

bool IsSelectAll(const QKeyEvent* event)
{
    return event->key() == Qt::Key_A && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

bool FormulaEditor::event(QEvent* event)
{
    // Ctrl+A is also the key of the list of negative ions, which works from
    // every window; in the field it selects, as in any text field. The other
    // keys of the help menu are left to the menu.
    if (event->type() == QEvent::ShortcutOverride && IsSelectAll(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void FormulaEditor::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (IsSelectAll(event)) {
        selectAll();
        return;
    }
    // A key may both act and type (Space); the editor takes every key.
    keyDown(event->key(), event->modifiers());
    if (const std::string notice = Session::ForeignCharacterNotice(event->text().toStdString()); !notice.empty())
        emit characterRefused(QString::fromStdString(notice));
    else if (const std::string typed = toCp1252(event->text()); typed.size() == 1)
        typeCharacter(typed[0]);
    reportChange();
}

void FormulaEditor::mouseReleaseEvent(QMouseEvent* event)
{
    stopBlinking();
    const Shown before = snapshot();
    buffer_.PlaceAt(event->position().toPoint().x(), TextLeft - offset_, [this](char ch) { return charWidth(ch); });
    selectionChangedSince(before);
    caretMoved();
    startBlinking();
    reportChange();
    QWidget::mouseReleaseEvent(event);
}

void FormulaEditor::paintEvent(QPaintEvent* event)
{
    // A fresh drawing of the field, clipped to the area asked for: the frame,
    // the selection's background, the characters from the left, the caret
    // last; all but the frame inside the frame.
    QPainter p(this);
    PainterCanvas c(&p, fonts_);
    c.SetBrushColor(colors::White);
    c.SetPenColor(colors::Black);
    c.SetPenWidth(FrameWidth);
    c.SetFontName(FontName);
    c.SetFontColor(colors::Black);
    c.Rectangle(0, 0, FieldWidth, FieldHeight);
    p.setClipRect(innerArea());
    const QRect area = event->rect();
    const int selStart = buffer_.selectionStart(), selEnd = buffer_.selectionEnd();
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);
    const auto toColor = [](const QColor& q) {
        return Color{static_cast<std::uint8_t>(q.red()), static_cast<std::uint8_t>(q.green()), static_cast<std::uint8_t>(q.blue())};
    };
    if (selStart < selEnd) {
        // The whole height, not only the character cells, which differ.
        const QRect inner = innerArea();
        const int left = columnOf(selStart, offset_), right = columnOf(selEnd, offset_);
        p.fillRect(QRect(left, inner.top(), right - left, inner.height()), highlight);
    }
    int x = TextLeft - offset_;
    int position = 0;
    for (char ch : buffer_.text().view()) {
        if (x - PaintMargin > area.right()) break;
        const int w = charWidth(ch);
        if (x + w + PaintMargin > area.left()) {
            const bool selected = position >= selStart && position < selEnd;
            c.SetBrushColor(selected ? toColor(highlight) : colors::White);
            c.SetFontColor(selected ? toColor(highlightedText) : colors::Black);
            c.MoveTo(x, 0);
            DrawFormulaChar(ch, c);
        }
        x += w;
        ++position;
    }
    if (caretShown_) {
        c.MoveTo(caretColumn_, CaretTop);
        c.LineTo(caretColumn_, CaretBottom);
    }
}

}  // namespace zentora
