// A line of the program's text with its formulas and ions drawn: the rich
// text a label shows, and what a screen reader reads of the label.

#include <QAccessible>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "ui/render/accessibility.h"
#include "ui/render/formula_line_label.h"
#include "ui/render/formula_text.h"

using namespace zentora;

namespace {

TEST(FormulaLine, DrawsTheIonsAndFormulasTheLibraryMarks)
{
    const struct {
        const char* line;  // code page 1252
        const char* html;  // UTF-8
    } cases[] = {
        // A charge raised whole with a real minus; a charge of 1 as its sign alone.
        {"Ladningerne Ni 2+ og F 1- g\xE5r lige op med 1 Ni og 2 F",
         "Ladningerne Ni<sup>2+</sup> og F<sup>\u2212</sup> går lige op med 1 Ni og 2 F"},
        {"Ladningerne Ni 2+ og PO4 3- g\xE5r lige op med 3 Ni og 2 PO4",
         "Ladningerne Ni<sup>2+</sup> og PO<sub>4</sub><sup>3\u2212</sup> går lige op med 3 Ni og 2 PO<sub>4</sub>"},
        {"Ladningerne Li 1+ og S 2- g\xE5r lige op med 2 Li og 1 S",
         "Ladningerne Li<sup>+</sup> og S<sup>2\u2212</sup> går lige op med 2 Li og 1 S"},
        // A charge right after the formula.
        {"Ionen NH4+ hedder ammonium; ammoniak er molekylet NH3",
         "Ionen NH<sub>4</sub><sup>+</sup> hedder ammonium; ammoniak er molekylet NH<sub>3</sub>"},
        {"NH4+/NH3", "NH<sub>4</sub><sup>+</sup>/NH<sub>3</sub>"},
        {"Din formel er formlen for Fe2O3", "Din formel er formlen for Fe<sub>2</sub>O<sub>3</sub>"},
        // Symbols used as words, numerals and a lone charge stay text.
        {"III er ladningen 3+, ikke antallet af Fe", "III er ladningen 3+, ikke antallet af Fe"},
        // A typed answer quoted in the line is text, never markup.
        {"<b>NaCl</b> & <sub>Fe2O3", "&lt;b&gt;NaCl&lt;/b&gt; &amp; &lt;sub&gt;Fe<sub>2</sub>O<sub>3</sub>"},
        {"\"Na<Cl\" 2+", "&quot;Na&lt;Cl&quot; 2+"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString html = formulaLineHtml(c.line);
        EXPECT_EQ(html, QString::fromUtf8(c.html));
    }
}

// What Qt makes of it: the charge raised, the count lowered, the quoted
// markup shown as the characters typed.
TEST(FormulaLine, QtDrawsTheChargeRaisedAndTheMarkupAsCharacters)
{
    QTextDocument doc;
    doc.setHtml(formulaLineHtml("<i>x</i> PO4 3-"));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("<i>x</i> PO43\u2212"));
    QTextCursor cursor(&doc);
    const auto formatAt = [&](int position) {
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    const auto alignmentAt = [&](int position) { return formatAt(position).verticalAlignment(); };
    const int four = static_cast<int>(doc.toPlainText().indexOf(u'4', 9));
    EXPECT_EQ(alignmentAt(four - 1), QTextCharFormat::AlignNormal);  // O
    EXPECT_EQ(alignmentAt(four), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(alignmentAt(four + 1), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(alignmentAt(four + 2), QTextCharFormat::AlignSuperScript);
    EXPECT_FALSE(formatAt(3).fontItalic()) << "the x of <i>x</i>";
}

QString NameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

TEST(FormulaLineLabel, ReadsAsWrittenWhileTheLineIsShown)
{
    FormulaLineLabel label;
    EXPECT_EQ(label.textFormat(), Qt::RichText);
    label.setLine("Ladningerne Ni 2+ og F 1- g\xE5r lige op");
    EXPECT_EQ(label.text(), QString::fromUtf8("Ladningerne Ni<sup>2+</sup> og F<sup>\u2212</sup> går lige op"));
    EXPECT_EQ(NameOf(&label), QString::fromUtf8("Ladningerne Ni 2+ og F 1- går lige op"));

    // Drawn by the caller, read as the caller wrote it.
    label.setLine(QStringLiteral("Dit svar er navnet på NiCl<sub>2</sub>"), QStringLiteral("Dit svar er navnet på NiCl2"));
    EXPECT_EQ(NameOf(&label), QStringLiteral("Dit svar er navnet på NiCl2"));

    // Set otherwise since, the label is read as it shows, never as markup.
    label.clear();
    EXPECT_TRUE(NameOf(&label).isEmpty());
    label.setText(QStringLiteral("Fe<sub>2</sub>O<sub>3</sub>"));
    EXPECT_EQ(NameOf(&label), QStringLiteral("Fe2O3"));
    // A name given by hand comes first, as for any widget.
    label.setAccessibleName(QStringLiteral("Jernoxid"));
    EXPECT_EQ(NameOf(&label), QStringLiteral("Jernoxid"));
}

}  // namespace
