#include "ui/render/formula_line_label.h"

#include <QTextDocumentFragment>

#include "ui/render/accessibility.h"
#include "ui/render/formula_text.h"
#include "ui/render/text_codec.h"

namespace zentora {

FormulaLineLabel::FormulaLineLabel(QWidget* parent) : QLabel(parent)
{
    installAccessibleInterfaces();
    setTextFormat(Qt::RichText);
}

void FormulaLineLabel::setLine(std::string_view line) { setLine(formulaLineHtml(line), fromCp1252(line)); }

void FormulaLineLabel::setLine(const QString& html, const QString& written)
{
    html_ = html;
    written_ = written;
    setText(html);
}

QString FormulaLineLabel::spokenText() const
{
    if (!html_.isEmpty() && text() == html_) return written_;
    if (textFormat() == Qt::PlainText) return text();
    return QTextDocumentFragment::fromHtml(text()).toPlainText();
}

}  // namespace zentora
