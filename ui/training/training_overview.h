#pragma once
// The training so far: a table of the exercises posed (the formula drawn with
// its subscripts, the name, what was asked, the answers typed, how it ended,
// the points) and, in the main window, the time left and the points beside
// it. Nothing here takes the keyboard: the exercise dialogs keep it.

#include <QTableWidget>
#include <QWidget>

#include "exercise/session.h"

class QLabel;
class QVBoxLayout;
class QPushButton;

namespace zentora {

class QuietLabel;

// A plain-text label in Arial of the given pixel size, as the overview and
// the review write their figures.
QLabel* textLabel(QWidget* parent, const char* name, int pixelSize, bool bold);

class TrainingTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { Number, Formula, Name, Asked, Answers, Result, Points, ColumnCount };

    explicit TrainingTable(QWidget* parent = nullptr);
    // One row per exercise, in order; the last in view.
    void showRecord(const TrainingRecord& record);

private:
    // The short columns fitted to their contents (true), or left as they are.
    void fitColumns(bool fit);
};

class TrainingOverview : public QWidget {
    Q_OBJECT
public:
    explicit TrainingOverview(QWidget* parent = nullptr);

    // The table of the record under its heading.
    void showRecord(const TrainingRecord& record, const std::string& heading);
    // The clock ("4:59", that the time is up, or that there is no time limit)
    // and the points; in a practice round how many substances are left, and
    // the button that ends it.
    void showStatus(const Session& session);

signals:
    // "Afslut øvelsen".
    void endPracticeClicked();

private:
    TrainingTable* table_ = nullptr;
    QVBoxLayout* right_ = nullptr;
    QLabel *heading_, *timeCaption_, *pointsCaption_, *firstTime_;
    // They change every second or at every answer: read when asked.
    QuietLabel *time_, *points_;
    QPushButton* endPractice_;
};

}  // namespace zentora
