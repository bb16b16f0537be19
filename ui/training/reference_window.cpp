#include "ui/training/reference_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <functional>

#include "ui/app/button_icons.h"
#include "ui/render/qt_canvas.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

QLabel* HeaderLabel(const char* name, const char* text, QWidget* parent, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QFrame* HeaderPanel(const char* name, QWidget* parent, int x, int width)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(x, 0, width, 33);
    return panel;
}

// The list's picture, drawn again when the window comes to a screen of
// another pixel ratio instead of being enlarged.
class ReferencePicture : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onRatioChanged;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!pixmap().isNull() && pixmap().devicePixelRatio() != devicePixelRatioF() && onRatioChanged) onRatioChanged();
        QLabel::paintEvent(event);
    }
};

}  // namespace

ReferenceWindow::ReferenceWindow(const Training& training, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      training_(training)
{
    setObjectName(QStringLiteral("referenceWindow"));
    QFont form = font();
    form.setPixelSize(13);
    form.setBold(true);
    setFont(form);

    QFrame* left = HeaderPanel("leftHeader", this, 0, 289);
    HeaderLabel("leftFormulaHeading", "Formel", left, 2, 4);
    HeaderLabel("leftNameHeading", "Navn", left, 161, 4);
    QFrame* right = HeaderPanel("rightHeader", this, 288, 305);
    HeaderLabel("rightFormulaHeading", "Formel", right, 2, 4);
    HeaderLabel("rightNameHeading", "Navn", right, 152, 4);

    auto* picture = new ReferencePicture(this);
    picture->onRatioChanged = [this] { drawPicture(); };
    picture_ = picture;
    picture_->setObjectName(QStringLiteral("listPicture"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_ = new QPushButton(standardButtonIcon(QStyle::SP_DialogOkButton, this), QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("closeButton"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    setModal(false);
    connect(this, &QDialog::finished, this, &ReferenceWindow::restoreFocus);

    // A list is drawn when one is asked for: drawing one here would add the
    // time of a whole list to the program's start.
    move(usualPlace_);
}

void ReferenceWindow::fill(ReferenceList list)
{
    const int level = training_.Settings().LevelSetting;
    const int h = ReferenceHeightUnit(list, level);
    setWindowTitle(fromCp1252(ReferenceCaption(list)));

    // The designed outer height H + 130 less the frame leaves H + 100 inside.
    shown_ = list;
    picture_->setGeometry(0, 32, ReferenceImageWidth, h + 30);
    drawPicture();
    okButton_->setGeometry(260, h + 70, 57, 25);
    setFixedSize(ReferenceImageWidth, h + 100);
}

void ReferenceWindow::drawPicture()
{
    const int level = training_.Settings().LevelSetting;
    QtCanvas canvas(ReferenceImageWidth, ReferenceHeightUnit(shown_, level) + 30, colors::Silver,
                    picture_->devicePixelRatioF());
    DrawReferenceList(canvas, shown_, level);
    picture_->setPixmap(QPixmap::fromImage(canvas.image()));
}

void ReferenceWindow::restoreFocus()
{
    const std::function<void()>& target = training_.IsOpen() ? focus_.exerciseAnswer : focus_.newExercise;
    if (target) target();
}

QPoint placeBeside(const QRect& exercise, const QSize& size, const QRect& screen, const QPoint& usual)
{
    if (exercise.isEmpty()) return usual;
    constexpr int gap = 8;
    const QPoint candidates[] = {
        {exercise.right() + 1 + gap, exercise.top()},
        {exercise.left() - gap - size.width(), exercise.top()},
        {exercise.left(), exercise.bottom() + 1 + gap},
        {exercise.left(), exercise.top() - gap - size.height()},
    };
    for (const QPoint& p : candidates)
        if (screen.contains(QRect(p, size))) return p;
    // Nowhere free: at the screen's right edge, covering as little as it can.
    return {std::max(screen.left(), screen.right() + 1 - size.width()), exercise.top()};
}

void ReferenceWindow::showList(ReferenceList list)
{
    fill(list);
    const QRect exercise = training_.IsOpen() && focus_.exerciseFrame ? focus_.exerciseFrame() : QRect();
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame adds little to the inner size; the title bar is its largest part.
    const QSize outer = size() + QSize(2, 30);
    move(placeBeside(exercise, outer, area, usualPlace_));
    // During an exercise the learner goes on typing while the list is open.
    setAttribute(Qt::WA_ShowWithoutActivating, !exercise.isEmpty());
    show();
    raise();
    if (exercise.isEmpty()) activateWindow();
}

}  // namespace zentora
