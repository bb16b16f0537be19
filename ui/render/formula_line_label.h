#pragma once
// A label that shows a line of the program's text with its formulas and ions
// drawn (formulaLineHtml: Ni²⁺, PO₄³⁻), and gives assistive technology the
// line as written ("Ni 2+ og PO4 3-"): the drawing's own plain text would be
// read as "Ni2+ og PO43−".

#include <QLabel>
#include <QString>

#include <string_view>

namespace zentora {

class FormulaLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit FormulaLineLabel(QWidget* parent = nullptr);

    // A line of the program's text, code page 1252.
    void setLine(std::string_view line);
    // A line the caller drew itself, and the same line as written.
    void setLine(const QString& html, const QString& written);

    // What a screen reader reads: the line as written while it is shown;
    // after another setText or clear, the plain text of what is shown.
    QString spokenText() const;

private:
    QString html_, written_;
};

}  // namespace zentora
