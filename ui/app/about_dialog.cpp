#include "ui/app/about_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/app/button_icons.h"
#include "ui/render/formula_view.h"

namespace zentora {

namespace {

// The box was laid out for 120 pixels per inch; this screen has 96.
int S(int v) { return (v * 4 + 2) / 5; }

QLabel* AboutLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(S(17));
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Vedrørende programmet ZENTORA"));

    // The sunken background with the logo and the texts, the OK button
    // centred beneath it; the box takes the size its parts need.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(S(8), S(8), S(505) - S(8) - S(483), S(15));
    column->setSpacing(S(306) - S(8) - S(283));

    auto* background = new QFrame(this);
    background->setObjectName(QStringLiteral("background"));
    background->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    background->setMinimumSize(S(483), S(283));
    column->addWidget(background);

    auto* logoPanel = new QFrame(background);
    logoPanel->setObjectName(QStringLiteral("logoPanel"));
    logoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* logoRow = new QVBoxLayout(logoPanel);
    // Inside the panel's frame line: the logo 8 (at 120 ppi) from its edge.
    const int frame = logoPanel->frameWidth();
    logoRow->setContentsMargins(S(8) - frame, S(8) - frame, S(165) - S(8) - S(150) - frame,
                                S(125) - S(8) - S(108) - frame);
    logo_ = new FormulaView(S(150), S(108), colors::Red, logoPanel);
    logo_->setObjectName(QStringLiteral("logo"));
    logoRow->addWidget(logo_);

    QLabel* product = AboutLabel(background, "productNameLabel", QStringLiteral("Programmet ZENTORA"));
    QLabel* version = AboutLabel(background, "versionLabel", QStringLiteral("Version 4,1"));
    QLabel* year = AboutLabel(background, "yearLabel", QStringLiteral("2001"));
    QLabel* comments = AboutLabel(
        background, "commentsLabel",
        QStringLiteral("Programmet bruges til træning af navngivning og formelskrivning i uorganisk kemi"));
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The lines break where they did in the box's first design; a larger
    // font takes more lines, not a wider box.
    comments->setMinimumWidth(S(392));
    QSizePolicy wrapped(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrapped.setHeightForWidth(true);
    comments->setSizePolicy(wrapped);

    // The texts' tops where the old box had them, a line apart.
    const int line = product->sizeHint().height();
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, S(18) - S(16), 0, 0);
    texts->setSpacing(std::max(0, S(41) - S(18) - line));
    texts->addWidget(product);
    texts->addWidget(version);
    // Spacing comes on both sides of the gap: the rest of the gap above the year.
    texts->addSpacing(S(88) - S(41) - (S(41) - S(18)));
    texts->addWidget(year);
    texts->addStretch(1);

    auto* grid = new QGridLayout(background);
    const int edge = S(16) - background->frameWidth();
    grid->setContentsMargins(edge, edge, S(483) - S(16) - S(392) - background->frameWidth(), edge);
    grid->setHorizontalSpacing(S(210) - S(16) - S(165));
    grid->setVerticalSpacing(S(170) - S(16) - S(125));
    grid->addWidget(logoPanel, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addLayout(texts, 0, 1);
    grid->addWidget(comments, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The button takes the system's font: a larger one widens it rather
    // than cutting "OK", and the box grows beneath it.
    auto* ok = new QPushButton(standardButtonIcon(QStyle::SP_DialogOkButton, this), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setMinimumSize(S(81), S(35));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    drawLogo();
}

void AboutDialog::drawLogo()
{
    QtCanvas& c = logo_->canvas();
    const QSize size = c.size();
    c.SetBrushColor(colors::Red);
    c.SetPenColor(colors::Black);
    c.SetPenWidth(1);
    c.Rectangle(0, 0, size.width(), size.height());
    c.SetFontName("Arial");
    c.SetFontBold(false);
    c.SetFontColor(colors::Yellow);
    c.SetFontSize(40);
    const int w1 = c.TextWidth("H");
    c.TextOut(10, 10, "H");
    c.SetFontSize(24);
    const int w2 = c.TextWidth("2");
    c.TextOut(w1 + 10, 40, "2");
    c.SetFontSize(40);
    c.TextOut(w1 + w2 + 10, 10, "O");
}

bool AboutDialog::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) drawLogo();
    return QDialog::event(e);
}

void showAboutBox(QWidget* parent)
{
    AboutDialog box(parent);
    box.exec();
}

}  // namespace zentora
