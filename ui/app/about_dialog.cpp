#include "ui/app/about_dialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "ui/app/button_icons.h"
#include "ui/render/formula_view.h"

namespace zentora {

namespace {

// The box was laid out for 120 pixels per inch; this screen has 96.
int S(int v) { return (v * 4 + 2) / 5; }

QLabel* AboutLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(S(17));
    f.setBold(true);
    label->setFont(f);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("Vedrørende programmet ZENTORA"));
    setFixedSize(S(505), S(356));

    auto* background = new QFrame(this);
    background->setObjectName(QStringLiteral("background"));
    background->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    background->setGeometry(S(8), S(8), S(483), S(283));

    auto* panel1 = new QFrame(background);
    panel1->setObjectName(QStringLiteral("logoPanel"));
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1->setGeometry(S(16), S(16), S(165), S(125));

    logo_ = new FormulaView(S(150), S(108), colors::Red, panel1);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->move(S(8), S(8));

    AboutLabel(background, "productNameLabel", QStringLiteral("Programmet ZENTORA"), S(210), S(18));
    AboutLabel(background, "versionLabel", QStringLiteral("Version 4,1"), S(210), S(41));
    AboutLabel(background, "yearLabel", QStringLiteral("2001"), S(210), S(88));
    QLabel* comments = AboutLabel(
        background, "commentsLabel",
        QStringLiteral("Programmet bruges til træning af navngivning og formelskrivning i uorganisk kemi"), S(16), S(170));
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    comments->setGeometry(S(16), S(170), S(392), S(38) + 6);

    auto* ok = new QPushButton(standardButtonIcon(QStyle::SP_DialogOkButton, this), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // The button takes the system's font: a larger one widens it rather
    // than cutting "OK", and the box grows beneath it.
    const QFontMetrics metrics(ok->font());
    const QSize needed(metrics.horizontalAdvance(ok->text()) + ok->iconSize().width() + 24, metrics.height() + 12);
    const QSize okSize = needed.expandedTo(QSize(S(81), S(35)));
    ok->setGeometry(S(210) + (S(81) - okSize.width()) / 2, S(306), okSize.width(), okSize.height());
    setFixedSize(S(505), std::max(S(356), ok->geometry().bottom() + 1 + S(15)));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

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
