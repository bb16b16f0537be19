#pragma once
// The formula field of the name-to-formula dialog: the typed formula drawn
// with subscripts and charge signs, and a blinking caret. A key repaints only
// what it changed: the caret's strip, or the text from the changed character
// to the right edge; nothing left of the caret.

#include <QWidget>

#include <array>

#include "canvas_fonts.h"
#include "core/charset.h"
#include "core/formula_buffer.h"

class QTimer;

namespace zentora {

class FormulaEditor : public QWidget {
    Q_OBJECT
public:
    explicit FormulaEditor(QWidget* parent = nullptr);

    static constexpr int FieldWidth = 393, FieldHeight = 87;
    static constexpr int TextLeft = 20;  // column of the first character
    static constexpr int CaretTop = 20, CaretBottom = 60;

    const FormulaBuffer::Text& text() const { return buffer_.text(); }
    int caret() const { return buffer_.caret(); }
    // The column the caret line is drawn on.
    int caretColumn() const { return caretColumn_; }
    // The width of ch as the field draws it.
    int charWidth(char ch);

    // Empty, the caret at the start, shown and blinking.
    void clear();
    void setAcceptedChars(const CharSet& accepted) { accepted_ = accepted; }
    void setInsertMode(bool insert) { insertMode_ = insert; }
    bool insertMode() const { return insertMode_; }
    // After a wrong answer (see FormulaBuffer::PlaceAtError): the caret goes
    // before the first wrong character and is shown.
    void placeAtError(const FormulaBuffer::Text& answerAsTyped, int evaluationCaret);

    void showCaret();
    void hideCaret();
    bool caretShown() const { return caretShown_; }
    void startBlinking();
    void stopBlinking();
    // Its objectName is "Timer1".
    QTimer* blinkTimer() const { return blink_; }

signals:
    void submitted();                  // Enter
    void insertModeToggleRequested();  // Insert

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void KeyDown(int key);
    void Typed(char ch);
    // The buffer's caret moved: the caret is shown at its new column.
    void CaretMoved();
    // The text changed from column on; first is the character there before
    // the change and after it (0 for none), whose glyphs may reach left.
    void TextChangedFrom(int column, char before, char after);
    QRect CaretStrip(int column) const;
    int LeftOverhang(char ch);
    void Measure(char ch);

    FormulaBuffer buffer_;
    CharSet accepted_;
    bool insertMode_ = true;
    bool caretShown_ = false;
    int caretColumn_ = TextLeft;
    QTimer* blink_;
    CanvasFonts fonts_;
    // Per code page 1252 byte, measured once: width and left overhang.
    std::array<int, 256> widths_;
    std::array<int, 256> overhangs_;
};

}  // namespace zentora
