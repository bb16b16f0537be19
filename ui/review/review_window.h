#pragma once
// The review of a training: the result and the settings, every exercise with
// the answers typed, the wrong answers by category as a bar chart, and the
// way on: print it, hand it in as a file, practise the missed substances, or
// close it (on to the top ten at the end of a training). It shows while the session's phase is
// the review; made on first use (ReviewCommands): the program does not need
// it at start.

#include <QDialog>
#include <QObject>

#include <vector>

#include "exercise/session.h"
#include "ui/app/user_prompts.h"

class QLabel;
class QPushButton;

namespace zentora {

class ErrorChart;
class HandInCommands;
class PrintCommands;
class TrainingTable;

class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReviewWindow(QWidget* parent = nullptr);

    // What the session's review shows now.
    void showReview(const Session& session);

signals:
    // "Udskriv", "Aflever", "Øv de stoffer, du missede" and the close button
    // (also Escape).
    void printRequested();
    void handInRequested();
    void practiseRequested();
    void closeRequested();

protected:
    void reject() override { emit closeRequested(); }

private:
    QLabel *result_, *settings_;
    TrainingTable* table_;
    ErrorChart* chart_;
    QPushButton *printButton_, *handInButton_, *practiseButton_, *closeButton_;
};

// Shows the review while the session's phase is the review (asked for from
// the menu, or when the time is up), and sends its commands to the session.
class ReviewCommands : public QObject {
    Q_OBJECT
public:
    // The question before a practice round pauses the training goes to prompts.
    ReviewCommands(Session& session, PrintCommands& printing, HandInCommands& handIn, UserPrompts& prompts,
                   QWidget* parent);

    // "Vis træningsoversigt".
    void showReview();
    // Shown and in front when the session's phase becomes the review, hidden
    // when it leaves it.
    void followSession();
    // Null until first shown.
    ReviewWindow* window() const { return window_; }

private:
    ReviewWindow& madeWindow();
    void handIn();
    void practise();

    Session& session_;
    Subscription following_;
    PrintCommands& printing_;
    HandInCommands& handIn_;
    UserPrompts& prompts_;
    QWidget* parent_;
    ReviewWindow* window_ = nullptr;
};

}  // namespace zentora
