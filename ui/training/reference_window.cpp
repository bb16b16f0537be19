#include "ui/training/reference_window.h"

#include <QBoxLayout>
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

// A header over one half of the list: "Formel" and "Navn" over the columns
// the picture draws them in (nameColumn from the half's left edge). The left
// half ends at the picture's dividing line.
QFrame* HeaderPanel(const char* name, const char* formulaName, const char* nameName, int nameColumn, int width,
                    QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMinimumSize(width, 33);
    auto* row = new QHBoxLayout(panel);
    const int frame = panel->frameWidth();
    row->setContentsMargins(2 - frame, 4 - frame, 0, 0);
    row->setSpacing(0);
    auto* formula = new QLabel(QStringLiteral("Formel"), panel);
    formula->setObjectName(QString::fromLatin1(formulaName));
    auto* names = new QLabel(QStringLiteral("Navn"), panel);
    names->setObjectName(QString::fromLatin1(nameName));
    formula->setMinimumWidth(nameColumn - 2);
    row->addWidget(formula, 0, Qt::AlignTop);
    row->addWidget(names, 0, Qt::AlignTop);
    row->addStretch(1);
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

    // The two headers side by side, the list's picture beneath them and the
    // OK button under the dividing line; the window takes their size.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(0, 0, 0, 5);
    column->setSpacing(0);
    auto* headers = new QHBoxLayout;
    headers->setSpacing(0);
    constexpr int leftWidth = ReferenceDividerColumn + 1;
    headers->addWidget(HeaderPanel("leftHeader", "leftFormulaHeading", "leftNameHeading", 161, leftWidth, this));
    headers->addWidget(HeaderPanel("rightHeader", "rightFormulaHeading", "rightNameHeading", 152,
                                   ReferenceImageWidth - leftWidth, this));
    column->addLayout(headers);

    auto* picture = new ReferencePicture(this);
    picture->onRatioChanged = [this] { drawPicture(); };
    picture_ = picture;
    picture_->setObjectName(QStringLiteral("listPicture"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(picture_);
    column->addSpacing(7);

    okButton_ = new QPushButton(standardButtonIcon(QStyle::SP_DialogOkButton, this), QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("closeButton"));
    okButton_->setDefault(true);
    okButton_->setMinimumSize(57, 25);
    // Centred under the dividing line: the room on either side as the halves' widths.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(leftWidth);
    buttonRow->addWidget(okButton_);
    buttonRow->addStretch(ReferenceImageWidth - leftWidth);
    column->addLayout(buttonRow);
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

    shown_ = list;
    picture_->setFixedSize(ReferenceImageWidth, h + 30);
    drawPicture();
    layout()->activate();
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
