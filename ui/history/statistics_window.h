#pragma once
// "Statistik": the learner's results over time, the first-attempt success by
// level, substance type and task type, the substances missed most often with
// their most frequent error, and the error types week by week; and the
// answers exported as CSV for a teacher's spreadsheet, the charts painted by
// the program (charts.h). Made on first use.

#include <QWidget>

#include "history/history_database.h"
#include "history/statistics.h"
#include "ui/app/user_prompts.h"

class QLabel;
class QTabWidget;

namespace zentora {

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // The export's file dialog and its failures go to prompts.
    explicit StatisticsWindow(UserPrompts& prompts, QWidget* parent = nullptr);

    // Computes the figures anew from the history (none: an empty window).
    void refresh(const HistoryDatabase* database);
    const HistoryStatistics& statistics() const { return statistics_; }

    // Its usual size where that fits in available (a screen's free area),
    // smaller where not, and placed wholly inside it; frame is the room the
    // window manager's frame takes around it.
    void fitInto(const QRect& available, const QMargins& frame);
    static constexpr QSize UsualSize{900, 620};

public slots:
    void exportAnswers();

protected:
    // Escape closes it, as it closes every other window of the program.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void fillPage(int index);

    UserPrompts& prompts_;
    const HistoryDatabase* database_ = nullptr;
    HistoryStatistics statistics_;
    QTabWidget* tabs_;
    QLabel* summary_;
};

}  // namespace zentora
