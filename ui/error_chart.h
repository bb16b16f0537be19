#pragma once
// The wrong answers of a training by category, as horizontal bars: the Danish
// category on the left, a bar with its count, and a whole-number axis below.
// Painted by hand rather than with Qt Charts: the same routine draws the
// window and the printed page, and nothing more is loaded at start.

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <array>

#include "evaluation/error_categories.h"

class QPainter;

namespace zentora {

using ErrorCounts = std::array<int, AllErrorCategories.size()>;

// The axis's step and end: whole numbers, at most about six steps, ending at or
// above the largest count (at least 1).
struct AxisScale {
    int step = 1;
    int end = 1;
};
AxisScale ScaleFor(int largest);

// Paints the chart into area with font; with no errors at all it says so.
void PaintErrorChart(QPainter& painter, const QRectF& area, const ErrorCounts& counts, const QFont& font);

class ErrorChart : public QWidget {
    Q_OBJECT
public:
    explicit ErrorChart(QWidget* parent = nullptr);
    void SetCounts(const ErrorCounts& counts);
    const ErrorCounts& Counts() const { return counts_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ErrorCounts counts_{};
};

}  // namespace zentora
