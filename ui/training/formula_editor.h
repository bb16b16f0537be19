#pragma once
// The formula field of the name-to-formula dialog: the typed formula drawn
// with subscripts and charge signs, and a blinking caret. A key repaints only
// what it changed: the caret's strip, or the text from the changed character
// to the right edge; nothing left of the caret. A text wider than the field
// scrolls sideways to keep the caret in view, as a line edit does; a scroll
// repaints the whole inner area. Ctrl+A and Shift with the moving keys select.
// Assistive technology reads it as an editable text and hears every change of
// the text and every move of the caret (ui/render/accessibility.h).

#include <QString>
#include <QWidget>

#include <array>

#include "ui/render/canvas_fonts.h"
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
    // The frame's width: the text is clipped to the area inside it.
    static constexpr int FrameWidth = 3;
    static constexpr QRect innerArea() { return QRect(FrameWidth, FrameWidth, FieldWidth - 2 * FrameWidth, FieldHeight - 2 * FrameWidth); }
    // The caret never goes right of this column: the text scrolls left
    // instead. The same margin as on the left.
    static constexpr int CaretRight = FieldWidth - TextLeft;

    const FormulaBuffer::Text& text() const { return buffer_.text(); }
    int caret() const { return buffer_.caret(); }
    // The column the caret line is drawn on, in the field as shown.
    int caretColumn() const { return caretColumn_; }
    // How far the text is scrolled left: 0 while it fits.
    int scrollOffset() const { return offset_; }
    bool hasSelection() const { return buffer_.hasSelection(); }
    int selectionStart() const { return buffer_.selectionStart(); }
    int selectionEnd() const { return buffer_.selectionEnd(); }
    // The width of ch as the field draws it.
    int charWidth(char ch) const;
    // The column of the boundary before position, in the field as shown.
    int columnOf(int position) const { return columnOf(position, offset_); }

    // Empty, the caret at the start, shown and blinking.
    void clear();
    // Ctrl+A: the whole text, the caret at its end.
    void selectAll();
    // The characters from anchor to caret selected (none when they are
    // equal), each clamped to the text; for assistive technology.
    void select(int anchor, int caret);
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
    // Its objectName is "blinkTimer".
    QTimer* blinkTimer() const { return blink_; }

signals:
    void submitted();                  // Enter
    void insertModeToggleRequested();  // Insert
    void characterRefused(const QString& notice);  // a character the program cannot read, not typed

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    // One beat of the blink: the caret's strip alone is repainted.
    void blinkCaret();

private:
    // The selection and the scroll at one moment, to repaint what changed.
    struct Shown {
        int start, end, offset;
    };
    Shown snapshot() const { return {buffer_.selectionStart(), buffer_.selectionEnd(), offset_}; }
    // What assistive technology was last told, and the report of what changed since.
    void reportChange();

    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void typeCharacter(char ch);
    // The buffer's caret moved: the text scrolls if the caret left the
    // field, and the caret is shown at its new column.
    void caretMoved();
    // Repaints the selection as it was and as it is, if it changed.
    void selectionChangedSince(const Shown& before);
    // The offset that keeps the caret in view, changing the current one as
    // little as possible.
    int offsetForCaret() const;
    // Column in the field as shown of the boundary before position.
    int columnOf(int position, int offset) const;
    // The columns of characters from..to-1 with room for their glyphs, the
    // inner area's height.
    QRect span(int from, int to, int offset) const;
    // The text changed from column on; first is the character there before
    // the change and after it (0 for none), whose glyphs may reach left.
    void textChangedFrom(int column, char before, char after);
    QRect caretStrip(int column) const;
    int leftOverhang(char ch) const;
    void measure(char ch) const;

    FormulaBuffer buffer_;
    CharSet accepted_;
    bool insertMode_ = true;
    bool caretShown_ = false;
    int caretColumn_ = TextLeft;
    int offset_ = 0;
    QTimer* blink_;
    mutable CanvasFonts fonts_;
    // Per code page 1252 byte, measured once: width and left overhang.
    mutable std::array<int, 256> widths_;
    mutable std::array<int, 256> overhangs_;
    QString reportedText_;
    int reportedCaret_ = 0, reportedSelectionStart_ = 0, reportedSelectionEnd_ = 0;
};

}  // namespace zentora
