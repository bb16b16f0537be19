#include "ui/reference_window.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include "core/cp1252.h"
#include "core/formula_drawing.h"
#include "core/tables.h"
#include "ui/button_icons.h"
#include "ui/qt_canvas.h"

namespace zentora {

namespace {

int ClampLevel(int level) { return std::clamp(level, 1, 3); }

void DrawAt(Canvas& canvas, int x, int y, std::string_view text, void (*draw)(char, Canvas&))
{
    canvas.MoveTo(x, y);
    for (char ch : text) draw(ch, canvas);
}

// Pairs of entries share a line: odd entries on the left, even on the right.
struct Place {
    bool left;
    int row;
};

Place TwelvePixelPlace(int k) { return {k % 2 == 1, k % 2 == 1 ? 12 * k : 12 * (k - 1)}; }

// Every list is drawn from its last row up: a character cell paints its
// background, and a raised sign of the line below would otherwise cover the
// subscript above it (the 3 of NO3 under the minus of OH).

void DrawPositiveIons(Canvas& canvas, int level)
{
    static constexpr int Rows[] = {8, 16, 25};
    for (int i = Rows[level - 1]; i >= 1; --i) {
        const IonRecord& ion = CationTable[i];
        const Place p = TwelvePixelPlace(i);
        DrawAt(canvas, p.left ? 10 : 300, p.row, ion.Symbol, DrawSmallFormulaChar);
        for (int n = 0; n < ion.Charge; ++n) DrawSmallFormulaChar('+', canvas);
        DrawAt(canvas, p.left ? 150 : 430, p.row, ion.Name, DrawSmallFormulaChar);
        if (ion.NeedsRomanNumeral == 1) DrawSmallFormula(RomanNumerals[ion.Charge], canvas);
        DrawSmallFormula("ion", canvas);
    }
}

void DrawNegativeIons(Canvas& canvas, int level)
{
    static constexpr int Rows[] = {12, 24, 37};
    for (int i = Rows[level - 1]; i >= 1; --i) {
        const AnionRecord& ion = AnionTable[i];
        const bool left = i % 2 == 1;
        const int row = left ? 10 * i - 10 : 10 * i - 20;
        DrawAt(canvas, left ? 10 : 300, row, ion.Formula, DrawSmallFormulaChar);
        for (int n = 0; n < ion.Charge; ++n) DrawSmallFormulaChar('-', canvas);
        // Plain text, so that "triiodid(1-)" keeps its digit and sign on the line.
        DrawAt(canvas, left ? 90 : 370, row, ion.Name, DrawSmallTextChar);
        DrawSmallText("ion", canvas);
    }
}

void DrawTrivialNames(Canvas& canvas, int level)
{
    static constexpr int Rows[] = {33, 66, 100};
    std::vector<const MoleculeRecord*> listed;  // numbered k = 1, 2, ... in table order
    for (int i = 1; i <= Rows[level - 1]; ++i)
        if (MoleculeTable[i].NameKind == 2) listed.push_back(&MoleculeTable[i]);
    for (int k = static_cast<int>(listed.size()); k >= 1; --k) {
        const MoleculeRecord& m = *listed[static_cast<std::size_t>(k - 1)];
        const Place p = TwelvePixelPlace(k);
        DrawAt(canvas, p.left ? 10 : 300, p.row, m.Formula, DrawSmallFormulaChar);
        DrawAt(canvas, p.left ? 150 : 430, p.row, m.Name, DrawSmallFormulaChar);
    }
}

}  // namespace

int ReferenceHeightUnit(ReferenceList list, int level)
{
    level = ClampLevel(level);
    switch (list) {
    case ReferenceList::PositiveIons: return 100 * level;
    case ReferenceList::NegativeIons: return 120 * level;
    case ReferenceList::TrivialNames: return 40 * level;
    }
    return 100 * level;
}

const char* ReferenceCaption(ReferenceList list)
{
    switch (list) {
    case ReferenceList::PositiveIons: return "Mulige positive ioner";
    case ReferenceList::NegativeIons: return "Mulige negative ioner";
    case ReferenceList::TrivialNames: return "Mulige stoffer med trivialnavn";
    }
    return "";
}

void DrawReferenceList(Canvas& canvas, ReferenceList list, int level)
{
    level = ClampLevel(level);
    const int h = ReferenceHeightUnit(list, level);

    canvas.SetFontName("Times New Roman");
    canvas.SetFontColor(colors::Black);
    canvas.SetBrushColor(colors::Silver);
    canvas.SetPenColor(colors::Silver);
    canvas.Rectangle(0, 0, ReferenceImageWidth, h + 30);
    canvas.SetPenColor(colors::Black);
    canvas.MoveTo(ReferenceDividerColumn, 0);
    canvas.LineTo(ReferenceDividerColumn, h + 28);

    switch (list) {
    case ReferenceList::PositiveIons: DrawPositiveIons(canvas, level); break;
    case ReferenceList::NegativeIons: DrawNegativeIons(canvas, level); break;
    case ReferenceList::TrivialNames: DrawTrivialNames(canvas, level); break;
    }
}

namespace {

QLabel* HeaderLabel(const char* text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QFrame* HeaderPanel(QWidget* parent, int x, int width)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(x, 0, width, 33);
    return panel;
}

}  // namespace

ReferenceWindow::ReferenceWindow(SharedState& s, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      s_(s)
{
    setObjectName(QStringLiteral("hlp_form"));
    QFont form = font();
    form.setPixelSize(13);
    form.setBold(true);
    setFont(form);

    Panel1 = HeaderPanel(this, 0, 289);
    Label1 = HeaderLabel("Formel", Panel1, 2, 4);
    Label2 = HeaderLabel("Navn", Panel1, 161, 4);
    Panel2 = HeaderPanel(this, 288, 305);
    Label3 = HeaderLabel("Formel", Panel2, 2, 4);
    Label4 = HeaderLabel("Navn", Panel2, 152, 4);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Luk = new QPushButton(StandardButtonIcon(QStyle::SP_DialogOkButton, this), QStringLiteral("OK"), this);
    Luk->setObjectName(QStringLiteral("Luk"));
    Luk->setDefault(true);
    connect(Luk, &QPushButton::clicked, this, &QDialog::accept);

    // A list is drawn when one is asked for: drawing one here would add the
    // time of a whole list to the program's start.
    move(100, 75);
}

ReferenceWindow::~ReferenceWindow() = default;

void ReferenceWindow::Fill(ReferenceList list)
{
    const int level = s_.StartSettings.LevelSetting;
    const int h = ReferenceHeightUnit(list, level);
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(ReferenceCaption(list))));

    // The designed outer height H + 130 less the frame leaves H + 100 inside.
    canvas_ = std::make_unique<QtCanvas>(ReferenceImageWidth, h + 30, colors::Silver);
    DrawReferenceList(*canvas_, list, level);
    Image1->setGeometry(0, 32, ReferenceImageWidth, h + 30);
    Image1->setPixmap(QPixmap::fromImage(canvas_->Image()));
    Luk->setGeometry(260, h + 70, 57, 25);
    setFixedSize(ReferenceImageWidth, h + 100);
}

const QImage& ReferenceWindow::Picture() const
{
    static const QImage none;
    return canvas_ ? canvas_->Image() : none;
}

void ReferenceWindow::RestoreFocus()
{
    const std::function<void()>& target = !s_.ExerciseOpen                ? focus_.NewExercise
                                          : s_.Exercise.CurrentDirection == Direction::NameAsked ? focus_.NameAnswer
                                                                              : focus_.FormulaDialog;
    if (target) target();
}

void ReferenceWindow::ShowList(ReferenceList list)
{
    Fill(list);
    exec();
    RestoreFocus();
}

}  // namespace zentora
