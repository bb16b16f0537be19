#pragma once
// "Statistik": the learner's results over time, the first-attempt success by
// level, substance type and task type, the substances missed most often with
// their most frequent error, and the error types week by week; and the
// answers exported as CSV for a teacher's spreadsheet, the charts painted by
// the program (charts.h). Made on first use.

#include <QWidget>

#include <functional>

#include "history/history_database.h"
#include "history/statistics.h"

class QLabel;
class QTabWidget;

namespace zentora {

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Computes the figures anew from the history (none: an empty window).
    void refresh(const HistoryDatabase* database);
    const HistoryStatistics& statistics() const { return statistics_; }

    // Its usual size where that fits in available (a screen's free area),
    // smaller where not, and placed wholly inside it; frame is the room the
    // window manager's frame takes around it.
    void fitInto(const QRect& available, const QMargins& frame);
    static constexpr QSize UsualSize{900, 620};

    // The file the export writes ("" for none); a file dialog by default.
    std::function<QString()> askExportPath;
    // Where a failed export is reported; the general error report by default.
    std::function<void(const QString& text)> reportError;

public slots:
    void exportAnswers();

private:
    void rebuild();
    void fillPage(int index);

    const HistoryDatabase* database_ = nullptr;
    HistoryStatistics statistics_;
    QTabWidget* tabs_;
    QLabel* summary_;
};

}  // namespace zentora
