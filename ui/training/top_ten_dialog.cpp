#include "ui/training/top_ten_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

#include "core/score_file.h"
#include "ui/app/button_icons.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

enum Column { Place, Name, Points, ColumnCount };

// The row of a place just entered: a light yellow that the selection does not
// hide when the focus moves on.
const QColor EnteredRowColour(0xFF, 0xF0, 0x9C);

// The list as first designed: 449 x 249 pixels.
constexpr int ListWidth = 449;
constexpr int ListHeight = 249;

QTableWidget* MakeList(QWidget* parent)
{
    auto* list = new QTableWidget(10, ColumnCount, parent);
    list->setObjectName(QStringLiteral("TopTenTable"));
    list->setAccessibleName(QStringLiteral("Top-ti-listen"));
    list->setHorizontalHeaderLabels({QStringLiteral("Plads"), QStringLiteral("Navn"), QStringLiteral("Point")});
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setShowGrid(false);
    list->setFrameStyle(QFrame::NoFrame);
    list->setWordWrap(false);
    // Tab leaves the list for the next control instead of walking its cells.
    list->setTabKeyNavigation(false);
    list->setTextElideMode(Qt::ElideRight);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Text, Qt::black);
    list->setPalette(palette);

    QHeaderView* header = list->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    const QFontMetrics metrics(parent->font());
    header->resizeSection(Place, metrics.horizontalAdvance(QStringLiteral("Plads")) + 24);
    header->resizeSection(Points, metrics.horizontalAdvance(QStringLiteral("Point")) + 40);
    // Ten rows below the header fill the list without a scroll bar; a larger
    // font makes the rows and the list taller.
    const int headerHeight = header->sizeHint().height();
    const int rowHeight = std::max((ListHeight - headerHeight) / 10, metrics.height() + 4);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->setMinimumSize(ListWidth, std::max(ListHeight, headerHeight + 10 * rowHeight));
    list->horizontalHeaderItem(Place)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    list->horizontalHeaderItem(Name)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeaderItem(Points)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return list;
}

}  // namespace

TopTenDialog::TopTenDialog(Session& session, MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session), main_(main)
{
    setObjectName(QStringLiteral("topTenDialog"));
    setWindowTitle(QStringLiteral("Top-ti-listen"));
    setModal(false);

    QFont formFont(QStringLiteral("Arial"));
    formFont.setPixelSize(15);
    formFont.setBold(true);
    setFont(formFont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    // The heading and the list with the buttons beside it, beneath them the
    // result, the message and the name field. The lines that come and go keep
    // their room, so the dialog does not change size while it is open.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(8, 2, 5, 35);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(7);
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(2);
    top->addLayout(listColumn);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 94, 31, 0);
    buttons->setSpacing(15);
    top->addLayout(buttons);
    column->addLayout(top);
    column->addSpacing(3);

    auto textLine = [this, column](const char* name) {
        auto* line = new QLabel(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setWordWrap(true);
        line->setMinimumHeight(20);
        // As wide as the list and the buttons; a longer text takes another line.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        policy.setRetainSizeWhenHidden(true);
        line->setSizePolicy(policy);
        column->addWidget(line);
        return line;
    };
    resultLine_ = textLine("resultLabel");
    messageLine_ = textLine("messageLabel");

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setMaxLength(25);
    // Room for the longest name, as first designed.
    nameEdit_->setMinimumSize(385, 26);
    QSizePolicy keepRoom = nameEdit_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    nameEdit_->setSizePolicy(keepRoom);
    column->addWidget(nameEdit_, 0, Qt::AlignLeft);

    auto makeButton = [this, buttons](const QString& name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* button = new QPushButton(standardButtonIcon(icon, this), caption, this);
        button->setObjectName(name);
        button->setMinimumSize(73, 33);
        buttons->addWidget(button);
        return button;
    };
    okButton_ = makeButton(QStringLiteral("okButton"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    closeButton_ = makeButton(QStringLiteral("closeButton"), QStringLiteral("Luk"), QStyle::SP_DialogCancelButton);
    QPushButton* help = makeButton(QStringLiteral("helpButton"), QString::fromUtf8("&Hjælp"), QStyle::SP_DialogHelpButton);
    buttons->addStretch(1);
    okButton_->setDefault(true);

    connect(okButton_, &QPushButton::clicked, this, &TopTenDialog::accept);
    connect(closeButton_, &QPushButton::clicked, this, &TopTenDialog::reject);
    connect(help, &QPushButton::clicked, this, &TopTenDialog::showHelp);

    // Made last, so that Tab reaches the list after the buttons.
    auto* heading = new QLabel(QStringLiteral("De bedstes score er:"), this);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setMinimumHeight(20);
    list_ = MakeList(this);
    heading->setBuddy(list_);
    listColumn->addWidget(heading);
    listColumn->addWidget(list_);

    following_ = session_.Subscribe([this](TrainingEvent event, const TrainingRecord&) {
        if (event == TrainingEvent::PhaseChanged) followSession();
    });
}

void TopTenDialog::followSession()
{
    const bool wanted = session_.Phase() == SessionPhase::TopTen;
    if (wanted == isVisible()) return;
    if (!wanted) {
        list_->clearSelection();
        hide();
        return;
    }
    nameEdit_->clear();
    refresh();
    show();
    raise();
    activateWindow();
}

bool TopTenDialog::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && isVisible()) refresh();
    return handled;
}

void TopTenDialog::refresh()
{
    move(main_.belowToolbar());
    const TopTenView shown = session_.TopTenShown();
    resultLine_->setText(fromCp1252(shown.ResultLine));
    messageLine_->setText(fromCp1252(shown.MessageLine));
    messageLine_->setVisible(!shown.MessageLine.empty());
    nameEdit_->setVisible(shown.NameWanted);
    showList(shown.EnteredPlace);
    // A button that had the focus when the dialog was last closed would
    // otherwise still be drawn as the default; Enter enters the name, or
    // closes the list once it is in.
    closeButton_->setDefault(false);
    okButton_->setDefault(true);
    switch (session_.Controls().Keyboard) {
    case KeyboardPlace::TopTenName: nameEdit_->setFocus(); break;
    case KeyboardPlace::TopTenList: markEnteredPlace(shown.EnteredPlace); break;
    default: closeButton_->setFocus(); break;
    }
}

void TopTenDialog::showList(int enteredPlace)
{
    auto set = [this, enteredPlace](int row, int column, const QString& text, Qt::Alignment alignment) {
        auto* cell = new QTableWidgetItem(text);
        cell->setTextAlignment(alignment | Qt::AlignVCenter);
        if (row + 1 == enteredPlace) cell->setBackground(EnteredRowColour);
        list_->setItem(row, column, cell);
    };
    for (int place = 1; place <= 10; ++place) {
        const TopTenEntry& entry = session_.TopTenList().List()[place];
        // A long name ends in "…" on screen; a screen reader gets all of it.
        set(place - 1, Place, QStringLiteral("%1.").arg(place), Qt::AlignRight);
        set(place - 1, Name, fromCp1252(entry.Name.view()), Qt::AlignLeft);
        set(place - 1, Points, IsEmptyPlace(entry) ? QString() : QString::number(entry.Score), Qt::AlignRight);
    }
    if (enteredPlace == 0) list_->clearSelection();
}

void TopTenDialog::markEnteredPlace(int place)
{
    list_->setCurrentCell(place - 1, Name);
    list_->selectRow(place - 1);
    list_->setFocus();
}

void TopTenDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter in the name field enters the name, whichever button is the default.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && nameEdit_->hasFocus()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TopTenDialog::accept()
{
    if (session_.Controls().EnterTopTenName) {
        // Shown until the pupil closes it, the name marked; or the refusal of an empty name.
        session_.EnterTopTenName(toCp1252(nameEdit_->text()));
        refresh();
        return;
    }
    session_.CloseTopTen();
}

void TopTenDialog::reject() { session_.CloseTopTen(); }

void TopTenDialog::showHelp() { main_.showHelp(QStringLiteral("topscore")); }

}  // namespace zentora
