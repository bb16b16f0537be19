#include "formula_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <string>

#include "core/formula_drawing.h"
#include "painter_canvas.h"
#include "text_codec.h"

namespace zentora {

namespace {

constexpr std::string_view FontName = "Times New Roman";
// A character is drawn when its cell comes this close to the area repainted:
// glyphs reach at most 2 pixels outside their cells.
constexpr int PaintMargin = 4;

}  // namespace

FormulaEditor::FormulaEditor(QWidget* parent) : QWidget(parent)
{
    setFixedSize(FieldWidth, FieldHeight);
    // paintEvent covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    widths_.fill(-1);
    overhangs_.fill(0);
    blink_ = new QTimer(this);
    blink_->setObjectName(QStringLiteral("Timer1"));
    blink_->setInterval(500);
    connect(blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        update(CaretStrip(caretColumn_));
    });
}

void FormulaEditor::Measure(char ch)
{
    const auto i = static_cast<unsigned char>(ch);
    if (widths_[i] >= 0) return;
    PainterCanvas measure(nullptr, fonts_);
    measure.SetFontName(FontName);
    widths_[i] = FormulaCharWidth(ch, measure);
    overhangs_[i] = measure.LeftOverhang(std::string_view(&ch, 1));
}

int FormulaEditor::charWidth(char ch)
{
    Measure(ch);
    return widths_[static_cast<unsigned char>(ch)];
}

int FormulaEditor::LeftOverhang(char ch)
{
    Measure(ch);
    return overhangs_[static_cast<unsigned char>(ch)];
}

QRect FormulaEditor::CaretStrip(int column) const { return QRect(column - 1, CaretTop, 3, CaretBottom - CaretTop); }

void FormulaEditor::showCaret()
{
    caretShown_ = true;
    update(CaretStrip(caretColumn_));
}

void FormulaEditor::hideCaret()
{
    if (!caretShown_) return;
    caretShown_ = false;
    update(CaretStrip(caretColumn_));
}

void FormulaEditor::startBlinking() { blink_->start(); }
void FormulaEditor::stopBlinking() { blink_->stop(); }

void FormulaEditor::CaretMoved()
{
    const int column = buffer_.CaretColumn(TextLeft, [this](char ch) { return charWidth(ch); });
    if (column != caretColumn_) {
        hideCaret();
        caretColumn_ = column;
    }
    showCaret();
}

void FormulaEditor::TextChangedFrom(int column, char before, char after)
{
    // From the caret's left pixel, or further where a glyph reaches left of
    // its cell.
    int reach = 1;
    for (char ch : {before, after})
        if (ch != 0) reach = std::max(reach, LeftOverhang(ch));
    const int left = column - reach;
    update(QRect(left, 0, width() - left, height()));
}

void FormulaEditor::clear()
{
    buffer_.Clear();
    hideCaret();
    caretColumn_ = TextLeft;
    update();
    showCaret();
    startBlinking();
}

void FormulaEditor::placeAtError(const FormulaBuffer::Text& answerAsTyped, int evaluationCaret)
{
    buffer_.PlaceAtError(answerAsTyped, evaluationCaret);
    CaretMoved();
}

void FormulaEditor::Typed(char ch)
{
    const std::size_t at = static_cast<std::size_t>(buffer_.caret());
    const char before = at < buffer_.size() ? buffer_.text()[at] : 0;
    if (buffer_.Type(ch, accepted_, insertMode_) == FormulaBuffer::Typed::Ignored) return;
    stopBlinking();
    TextChangedFrom(caretColumn_, before, ch);
    CaretMoved();
    startBlinking();
}

void FormulaEditor::KeyDown(int key)
{
    const auto at = [this](int position) {
        return position < static_cast<int>(buffer_.size()) ? buffer_.text()[static_cast<std::size_t>(position)] : 0;
    };
    switch (key) {
    case Qt::Key_Backspace:
        if (const auto removed = buffer_.Backspace()) {
            TextChangedFrom(caretColumn_ - charWidth(*removed), *removed, at(buffer_.caret()));
            CaretMoved();
        }
        break;
    case Qt::Key_Delete:
        if (const auto removed = buffer_.Delete()) {
            TextChangedFrom(caretColumn_, *removed, at(buffer_.caret()));
            CaretMoved();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit submitted();
        break;
    case Qt::Key_Insert:
        emit insertModeToggleRequested();
        break;
    case Qt::Key_Home:
        buffer_.Home();
        CaretMoved();
        break;
    case Qt::Key_End:
        buffer_.End();
        CaretMoved();
        break;
    case Qt::Key_Left:
        if (buffer_.Left()) CaretMoved();
        break;
    case Qt::Key_Right:
        if (buffer_.Right()) CaretMoved();
        break;
    default:
        break;
    }
}

void FormulaEditor::keyPressEvent(QKeyEvent* event)
{
    // A key may both act and type (Space); the editor takes every key.
    KeyDown(event->key());
    const std::string typed = ToCp1252(event->text());
    if (typed.size() == 1) Typed(typed[0]);
    event->accept();
}

void FormulaEditor::mouseReleaseEvent(QMouseEvent* event)
{
    stopBlinking();
    buffer_.PlaceAt(event->position().toPoint().x(), TextLeft, [this](char ch) { return charWidth(ch); });
    CaretMoved();
    startBlinking();
    QWidget::mouseReleaseEvent(event);
}

void FormulaEditor::paintEvent(QPaintEvent* event)
{
    // A fresh drawing of the field, clipped to the area asked for: the frame,
    // the characters from the left, the caret last.
    QPainter p(this);
    PainterCanvas c(&p, fonts_);
    c.SetBrushColor(colors::White);
    c.SetPenColor(colors::Black);
    c.SetPenWidth(3);
    c.SetFontName(FontName);
    c.SetFontColor(colors::Black);
    c.Rectangle(0, 0, FieldWidth, FieldHeight);
    const QRect area = event->rect();
    int x = TextLeft;
    for (char ch : buffer_.text().view()) {
        if (x - PaintMargin > area.right()) break;
        const int w = charWidth(ch);
        if (x + w + PaintMargin > area.left()) {
            c.MoveTo(x, 0);
            DrawFormulaChar(ch, c);
        }
        x += w;
    }
    if (caretShown_) {
        c.MoveTo(caretColumn_, CaretTop);
        c.LineTo(caretColumn_, CaretBottom);
    }
}

}  // namespace zentora
