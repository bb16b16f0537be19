#include "ui/training/training_overview.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/render/accessibility.h"
#include "exercise/record_summary.h"
#include "ui/render/formula_text.h"
#include "exercise/record_text.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

template <class Label>
Label* StyledTextLabel(Label* label, const char* name, int pixelSize, bool bold)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

}  // namespace

QLabel* textLabel(QWidget* parent, const char* name, int pixelSize, bool bold)
{
    return StyledTextLabel(new QLabel(parent), name, pixelSize, bold);
}

namespace {

// Items whose text is a formula carry this role set.
constexpr int FormulaRole = Qt::UserRole + 1;

// Draws formula cells with their digits as subscripts; every other cell as usual.
class FormulaDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.data(FormulaRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString formula = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setClipRect(text);
        painter->setPen(opt.palette.color(QPalette::Text));
        const QFontMetricsF metrics(opt.font);
        // The baseline of the other cells' text: the subscripts hang below it.
        const qreal baseline = text.top() + (text.height() + metrics.ascent() - metrics.descent()) / 2;
        drawFormulaText(*painter, QPointF(text.left() + 2, baseline), elidedFormula(formula, opt.font, text.width() - 4, painter), opt.font);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.data(FormulaRole).toBool())
            size.setWidth(static_cast<int>(formulaTextWidth(index.data().toString(), option.font)) + 12);
        return size;
    }
};

QColor ResultColor(ExerciseResult result)
{
    switch (result) {
    case ExerciseResult::RightFirstTime: return QColor(0, 128, 0);
    case ExerciseResult::RightLater: return QColor(150, 100, 0);
    case ExerciseResult::SolutionShown:
    case ExerciseResult::Stopped: return QColor(190, 0, 0);
    case ExerciseResult::Open: break;
    }
    return Qt::black;
}

template <class Label = QLabel>
Label* PanelLabel(QWidget* parent, const char* name, int pixelSize, bool bold)
{
    Label* label = StyledTextLabel(new Label(parent), name, pixelSize, bold);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Each wrong answer with what it was told, one a line, as rich text: a line
// is not wrapped, and a typed "<" stays a character.
QString VerdictsHtml(const std::string& verdicts)
{
    if (verdicts.empty()) return {};
    QStringList lines;
    std::size_t start = 0;
    while (start <= verdicts.size()) {
        const std::size_t end = std::min(verdicts.find('\n', start), verdicts.size());
        lines << formulaLineHtml(std::string_view(verdicts).substr(start, end - start));
        start = end + 1;
    }
    return QStringLiteral("<p style=\"white-space:nowrap\">") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

// The exercise dialogs' width and a margin.
constexpr int DialogReserve = 575;


}  // namespace

TrainingTable::TrainingTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Formel"), QStringLiteral("Navn"),
                               QStringLiteral("Spurgt"), QStringLiteral("Dine svar"), QStringLiteral("Resultat"),
                               QStringLiteral("Point")});
    setItemDelegate(new FormulaDelegate(this));
    // Shown only: the keyboard stays with the exercise dialogs.
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 12);
    fitColumns(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TrainingTable::fitColumns(bool fit)
{
    horizontalHeader()->setSectionResizeMode(fit ? QHeaderView::ResizeToContents : QHeaderView::Interactive);
    // The texts of any length share what is left.
    horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(Answers, QHeaderView::Stretch);
}

void TrainingTable::showRecord(const TrainingRecord& record)
{
    // Fitted to their contents after each cell, the columns would measure
    // every row again for each one: a long training would slow each answer.
    fitColumns(false);
    setRowCount(static_cast<int>(record.Exercises.size()));
    int row = 0;
    for (const RecordedExercise& e : record.Exercises) {
        const bool formulaAsked = e.Rows.Direction == Direction::FormulaAsked;
        // The answer asked for is not to be read off beside the dialog: the library leaves it out.
        const ExerciseRowText text = RowText(record, static_cast<std::size_t>(row));
        auto set = [&](int column, const std::string& cp1252, bool formula = false) {
            auto* cell = new QTableWidgetItem(fromCp1252(cp1252));
            cell->setData(FormulaRole, formula);
            setItem(row, column, cell);
            return cell;
        };
        set(Number, text.Number)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        set(Formula, text.Formula, true);
        set(Name, text.Name);
        set(Asked, text.Asked);
        QTableWidgetItem* answers = set(Answers, text.Answers, formulaAsked);
        // What the pupil was told, its formulas drawn; read as written.
        const std::string told = VerdictsText(e);
        answers->setToolTip(VerdictsHtml(told));
        answers->setData(Qt::AccessibleDescriptionRole, fromCp1252(told));
        set(Result, text.Result)->setForeground(ResultColor(e.Result));
        QTableWidgetItem* points = set(Points, text.Points);
        points->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (record.Practice) points->setForeground(QColor(90, 90, 90));
        ++row;
    }
    fitColumns(true);
    if (row > 0) scrollToItem(item(row - 1, 0));
}

TrainingOverview::TrainingOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Traeningen"));
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);

    // The exercise dialogs stand at the left below the toolbar: the table
    // goes beside them, the clock and the points beneath them.
    auto* reserve = new QVBoxLayout;
    reserve->addSpacerItem(new QSpacerItem(DialogReserve, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Stilling"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMinimumWidth(240);
    panel->setMaximumWidth(DialogReserve);
    auto* grid = new QGridLayout(panel);
    // All in the main window's own font: the start loads no other.
    timeCaption_ = PanelLabel(panel, "TidTekst", 17, true);
    time_ = PanelLabel<QuietLabel>(panel, "Tid", 17, true);
    time_->setCaption(timeCaption_);
    pointsCaption_ = PanelLabel(panel, "PointTekst", 17, true);
    points_ = PanelLabel<QuietLabel>(panel, "Point", 17, true);
    points_->setCaption(pointsCaption_);
    firstTime_ = PanelLabel(panel, "FoersteGang", 17, true);
    for (QLabel* caption : {timeCaption_, pointsCaption_, firstTime_}) {
        QPalette pal = caption->palette();
        pal.setColor(QPalette::WindowText, QColor(70, 70, 70));
        caption->setPalette(pal);
    }
    endPractice_ = new QPushButton(QString::fromUtf8("Afslut øvelsen"), panel);
    endPractice_->setObjectName(QStringLiteral("AfslutOevelse"));
    // The one control here the keyboard reaches: a Tab stop of the main window.
    endPractice_->setFocusPolicy(Qt::StrongFocus);
    endPractice_->setAutoDefault(true);
    endPractice_->hide();
    grid->addWidget(timeCaption_, 0, 0);
    grid->addWidget(time_, 1, 0);
    grid->addWidget(pointsCaption_, 0, 1);
    grid->addWidget(points_, 1, 1);
    grid->addWidget(firstTime_, 2, 0, 1, 2);
    grid->addWidget(endPractice_, 3, 0, 1, 2, Qt::AlignHCenter);
    reserve->addWidget(panel);
    row->addLayout(reserve);

    auto* right = new QVBoxLayout;
    heading_ = PanelLabel(this, "Overskrift", 17, true);
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    right->addWidget(heading_);
    right->addStretch(1);
    right_ = right;
    row->addLayout(right, 1);
    connect(endPractice_, &QPushButton::clicked, this, &TrainingOverview::endPracticeClicked);

    timeCaption_->setText(QStringLiteral("Tid tilbage"));
    pointsCaption_->setText(QStringLiteral("Point"));
    showRecord(TrainingRecord{}, {});
}

void TrainingOverview::showRecord(const TrainingRecord& record, const std::string& heading)
{
    heading_->setText(fromCp1252(heading));
    if (!table_ && !record.Exercises.empty()) {
        // Made with the first exercise: the start shows no table.
        table_ = new TrainingTable(this);
        table_->setObjectName(QStringLiteral("Opgaver"));
        table_->setMinimumWidth(320);
        delete right_->takeAt(1);
        right_->addWidget(table_, 1);
    }
    if (table_) table_->showRecord(record);
    const RecordSummary summary = Summarise(record);
    firstTime_->setText(summary.Exercises == 0 ? QString() : fromCp1252(FirstTimeText(summary)));
}

void TrainingOverview::showStatus(const Session& session)
{
    const Training& training = session.Training();
    const bool practice = session.InPractice();
    const StatusTexts status = session.Status();
    endPractice_->setVisible(practice);
    timeCaption_->setText(practice            ? QString::fromUtf8("Øvelse")
                          : training.Timed() ? QStringLiteral("Tid tilbage")
                                             : QStringLiteral("Tid"));
    pointsCaption_->setText(practice ? QString() : QStringLiteral("Point"));
    // The label is read only when asked; the last minute and the time up are
    // said as the session's clock tells them (MainWindow::tick).
    time_->setText(fromCp1252(status.Clock));
    if (practice) {
        points_->setText(fromCp1252(status.PossibleScore));
        return;
    }
    points_->setText(QStringLiteral("%1 af %2").arg(training.TotalScore()).arg(training.TotalPossible()));
}

}  // namespace zentora
