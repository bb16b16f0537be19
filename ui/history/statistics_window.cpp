#include "ui/history/statistics_window.h"

#include <QKeyEvent>

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/render/charts.h"
#include "ui/render/formula_text.h"
#include "ui/render/text_codec.h"
#include "history/csv_export.h"

namespace zentora {

namespace {

QWidget* Empty(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* ResultsChart(const HistoryStatistics& st)
{
    if (st.Trainings.empty()) return Empty(QStringLiteral("Her kommer dine resultater, når du har trænet."));
    LineChartData data;
    for (const TrainingResult& t : st.Trainings) {
        // Written by hand: a format string costs more over thousands of trainings.
        const QDate day = t.Started.toLocalTime().date();
        data.labels << QString::number(day.day()) + QLatin1Char('/') + QString::number(day.month()) + QLatin1Char(' ') +
                           QString::number(day.year());
        data.values.push_back(t.Percent);
    }
    data.scale = {25, 100};
    data.suffix = QStringLiteral(" %");
    data.xTitle = QStringLiteral("Træninger i den rækkefølge, du har taget dem");
    data.yTitle = QStringLiteral("Point i procent");
    auto* chart = new LineChart(QStringLiteral("Point i procent af de mulige, træning for træning"));
    chart->setObjectName(QStringLiteral("ResultatGraf"));
    chart->setData(std::move(data));
    return chart;
}

QWidget* FirstAttemptChart(const HistoryStatistics& st)
{
    const struct {
        QString label;
        SuccessRate rate;
    } groups[] = {
        {QStringLiteral("Niveau 1"), st.ByLevel[0]},
        {QStringLiteral("Niveau 2"), st.ByLevel[1]},
        {QStringLiteral("Niveau 3"), st.ByLevel[2]},
        {QStringLiteral("Ionforbindelser"), st.ByKind[0]},
        {QStringLiteral("Molekylforbindelser"), st.ByKind[1]},
        {QStringLiteral("Skriv navnet"), st.ByDirection[0]},
        {QStringLiteral("Skriv formlen"), st.ByDirection[1]},
    };
    BarChartData data;
    bool any = false;
    for (const auto& g : groups) {
        data.labels << QStringLiteral("%1 (%2 svar)").arg(g.label).arg(g.rate.Answers);
        // A group without answers has no percentage, not 0 %.
        data.values.push_back(g.rate.Answers > 0 ? std::optional<double>(g.rate.Percent()) : std::nullopt);
        any = any || g.rate.Answers > 0;
    }
    if (!any) return Empty(QStringLiteral("Her kommer dit første forsøg, når du har trænet."));
    data.scale = {25, 100};
    data.suffix = QStringLiteral(" %");
    data.groupStarts = {0, 3, 5};  // level, substance type, task type
    data.colour = QColor(0, 114, 178);
    auto* chart = new BarChart(QStringLiteral("Rigtigt svar i første forsøg"));
    chart->setObjectName(QStringLiteral("FoersteForsoegGraf"));
    chart->setData(std::move(data));
    return chart;
}

QWidget* MostMissedTable(const HistoryStatistics& st)
{
    if (st.MostMissed.empty()) return Empty(QStringLiteral("Du har ikke svaret forkert på noget endnu."));
    auto* table = new QTableWidget(static_cast<int>(st.MostMissed.size()), 5);
    table->setObjectName(QStringLiteral("OftestForkertTabel"));
    table->setHorizontalHeaderLabels({QStringLiteral("Formel"), QStringLiteral("Navn"), QStringLiteral("Opgave"),
                                      QStringLiteral("Forkerte svar"), QStringLiteral("Oftest denne fejl")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->setWordWrap(true);
    for (int row = 0; row < static_cast<int>(st.MostMissed.size()); ++row) {
        const MissedSubstance& m = st.MostMissed[static_cast<std::size_t>(row)];
        auto* formula = new QLabel(formulaHtml(m.Formula));
        formula->setTextFormat(Qt::RichText);
        formula->setContentsMargins(6, 0, 6, 0);
        table->setCellWidget(row, 0, formula);
        // The plain text too, for the table's own readers.
        table->setItem(row, 0, new QTableWidgetItem(m.Formula));
        table->item(row, 0)->setForeground(Qt::transparent);
        table->setItem(row, 1, new QTableWidgetItem(m.Name));
        table->setItem(row, 2, new QTableWidgetItem(m.Rows.Direction == Direction::FormulaAsked
                                                        ? QStringLiteral("Skriv formlen")
                                                        : QStringLiteral("Skriv navnet")));
        auto* misses = new QTableWidgetItem(QString::number(m.Misses));
        misses->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 3, misses);
        table->setItem(row, 4, new QTableWidgetItem(m.Message));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    table->resizeRowsToContents();
    // A formula with subscripts is taller than plain text; every row takes its height.
    int height = 0;
    for (int row = 0; row < table->rowCount(); ++row) height = std::max(height, table->rowHeight(row));
    for (int row = 0; row < table->rowCount(); ++row) table->setRowHeight(row, height);
    return table;
}

constexpr std::size_t WeeksShown = 26;

// Distinct for every category, and told apart by most colour-blind eyes too.
QColor CategoryColour(ErrorCategory c)
{
    switch (c) {
    case ErrorCategory::Names: return QColor(0, 114, 178);
    case ErrorCategory::RomanNumerals: return QColor(230, 159, 0);
    case ErrorCategory::Prefixes: return QColor(0, 158, 115);
    case ErrorCategory::CountsAndBrackets: return QColor(213, 94, 0);
    case ErrorCategory::CapitalLetters: return QColor(204, 121, 167);
    case ErrorCategory::Spelling: return QColor(86, 180, 233);
    case ErrorCategory::Other: return QColor(140, 140, 140);
    }
    return Qt::gray;
}

QWidget* CategoriesChart(const HistoryStatistics& st)
{
    if (st.CategoriesByWeek.empty()) return Empty(QStringLiteral("Her kommer dine fejltyper, når du har svaret forkert."));
    const std::size_t from = st.CategoriesByWeek.size() > WeeksShown ? st.CategoriesByWeek.size() - WeeksShown : 0;
    StackedChartData data;
    for (ErrorCategory c : AllErrorCategories) {
        data.series << fromCp1252(CategoryLabel(c));
        data.colours.push_back(CategoryColour(c));
    }
    for (std::size_t w = from; w < st.CategoriesByWeek.size(); ++w) {
        const CategoryWeek& week = st.CategoriesByWeek[w];
        data.columns << QStringLiteral("uge %1").arg(week.Monday.weekNumber());
        data.counts.emplace_back(week.Misses.begin(), week.Misses.end());
    }
    auto* chart = new StackedChart(from > 0 ? QStringLiteral("Forkerte svar efter fejltype, uge for uge (de seneste %1 uger)").arg(WeeksShown)
                                            : QStringLiteral("Forkerte svar efter fejltype, uge for uge"));
    chart->setObjectName(QStringLiteral("FejltypeGraf"));
    chart->setData(std::move(data));
    return chart;
}

}  // namespace

void StatisticsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

StatisticsWindow::StatisticsWindow(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts)
{
    setObjectName(QStringLiteral("Statistik"));
    setWindowTitle(QStringLiteral("Statistik"));
    resize(UsualSize);
    auto* column = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("StatistikOversigt"));
    column->addWidget(summary_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("StatistikFaner"));
    column->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(QStringLiteral("&Eksportér svarene til regneark (CSV) …"), this);
    exportButton->setObjectName(QStringLiteral("EksporterKnap"));
    auto* close = new QPushButton(QStringLiteral("&Luk"), this);
    close->setObjectName(QStringLiteral("LukKnap"));
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &StatisticsWindow::exportAnswers);
    connect(tabs_, &QTabWidget::currentChanged, this, &StatisticsWindow::fillPage);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void StatisticsWindow::fitInto(const QRect& available, const QMargins& frame)
{
    const QRect inside = available.marginsRemoved(frame);
    const QSize size = UsualSize.boundedTo(inside.size()).expandedTo(minimumSizeHint());
    QRect area(QPoint(), size);
    area.moveCenter(inside.center());
    // Never above or left of the free area: its title bar stays within reach.
    area.moveLeft(std::max(area.left(), inside.left()));
    area.moveTop(std::max(area.top(), inside.top()));
    setGeometry(area);
}

void StatisticsWindow::refresh(const HistoryDatabase* database)
{
    database_ = database;
    statistics_ = database ? ComputeStatistics(*database) : HistoryStatistics{};
    rebuild();
}

void StatisticsWindow::rebuild()
{
    const int current = std::max(tabs_->currentIndex(), 0);
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0) {
        QWidget* page = tabs_->widget(0);
        tabs_->removeTab(0);
        delete page;
    }
    // Each page is drawn when it is first shown: a chart costs.
    for (const QString& title : {QStringLiteral("Resultater"), QStringLiteral("Første forsøg"),
                                 QStringLiteral("Oftest forkert"), QStringLiteral("Fejltyper")}) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        tabs_->addTab(page, title);
    }
    tabs_->setCurrentIndex(current);
    fillPage(current);
    summary_->setText(!database_ ? QStringLiteral("Der er ingen historik i denne omgang.")
                                 : QStringLiteral("%1 svar i %2 træninger.")
                                       .arg(statistics_.AnswerCount)
                                       .arg(statistics_.Trainings.size()));
}

void StatisticsWindow::fillPage(int index)
{
    QWidget* page = tabs_->widget(index);
    if (!page || !page->layout() || page->layout()->count() > 0) return;
    using Make = QWidget* (*)(const HistoryStatistics&);
    const Make makers[] = {ResultsChart, FirstAttemptChart, MostMissedTable, CategoriesChart};
    page->layout()->addWidget(makers[index](statistics_));
}

void StatisticsWindow::exportAnswers()
{
    if (!database_) return;
    const QString path = prompts_.chooseFile(FileDialogRequest::forSaving(
        QStringLiteral("Eksportér svarene"), QStringLiteral("Kommaseparerede filer (*.csv)"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QStringLiteral("zentora-svar.csv")));
    if (path.isEmpty()) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        prompts_.reportError(QStringLiteral("Svarene kunne ikke eksporteres til %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    try {
        WriteAnswersCsv(*database_, file);
    } catch (const HistoryError& e) {
        file.cancelWriting();
        prompts_.reportError(QStringLiteral("Svarene kunne ikke eksporteres til %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what())));
        return;
    }
    if (!file.commit())
        prompts_.reportError(QStringLiteral("Svarene kunne ikke eksporteres til %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
}

}  // namespace zentora
