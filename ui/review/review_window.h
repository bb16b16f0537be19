#pragma once
// The review of a training: the result and the settings, every exercise with
// the answers typed, the wrong answers by category as a bar chart, and the
// way on: print it, practise the missed substances, or close it. Made on
// first use (ReviewCommands): the program does not need it at start.

#include <QDialog>
#include <QObject>

#include <vector>

#include "exercise/training.h"

class QLabel;
class QPushButton;

namespace zentora {

class ErrorChart;
class PrintCommands;
class TrainingTable;

class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReviewWindow(QWidget* parent = nullptr);

    // The record to show; practising: a practice round runs, so none starts here.
    void showRecord(const TrainingRecord& record, bool practising);

signals:
    // "Udskriv" and "Øv de stoffer, du missede".
    void printRequested();
    void practiseRequested();

private:
    QLabel *result_, *settings_;
    TrainingTable* table_;
    ErrorChart* chart_;
    QPushButton *printButton_, *practiseButton_, *closeButton_;
};

// Opens the review from the menu and when the time is up, and starts the
// practice round from it.
class ReviewCommands : public QObject {
    Q_OBJECT
public:
    ReviewCommands(Training& training, PrintCommands& printing, QWidget* parent);

    // "Vis træningsoversigt".
    void showReview();
    // The time is up: the review shows, before the top ten, without taking
    // the keyboard from an exercise still open (it still scores).
    void showAtEnd();
    // Null until first shown.
    ReviewWindow* window() const { return window_; }

signals:
    // "Øv de stoffer, du missede": a practice round of these exercises (the
    // main window poses them).
    void practiceRequested(std::vector<ExerciseRows> exercises);

private:
    ReviewWindow& madeWindow();
    void refresh();

    Training& training_;
    Subscription following_;
    PrintCommands& printing_;
    QWidget* parent_;
    ReviewWindow* window_ = nullptr;
};

}  // namespace zentora
