#pragma once
// The wrong answers of a training by category, as horizontal bars: the Danish
// category on the left, a bar with its count, and a whole-number axis below.
// Painted by the program's bar routine (charts.h): the same routine draws the
// window and the printed page.

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <array>

#include "ui/render/charts.h"
#include "evaluation/error_categories.h"

class QPainter;

namespace zentora {

using ErrorCounts = std::array<int, AllErrorCategories.size()>;

// The counts as bars: a category's bar only where it has errors.
BarChartData errorBars(const ErrorCounts& counts);

// Paints the chart into area with font; with no errors at all it says so.
void paintErrorChart(QPainter& painter, const QRectF& area, const ErrorCounts& counts, const QFont& font);

class ErrorChart : public QWidget {
    Q_OBJECT
public:
    explicit ErrorChart(QWidget* parent = nullptr);
    void setCounts(const ErrorCounts& counts);
    const ErrorCounts& counts() const { return counts_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorCounts counts_{};
};

}  // namespace zentora
