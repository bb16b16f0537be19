#pragma once
// The program's history: opened after the main window's first paint (so the
// start is not kept waiting), written from the training's record, and one
// message when it cannot be kept: a damaged file, a newer program's file, a
// directory that takes no files, a disk that fills.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "exercise/session.h"
#include "history/history_database.h"
#include "history/history_recorder.h"
#include "ui/app/user_prompts.h"

class QWidget;

namespace zentora {

class HistoryKeeper : public QObject {
    Q_OBJECT
public:
    // Listens to the session's trainings from now on; writes once the
    // history is open. What cannot be kept is told through prompts.
    HistoryKeeper(Session& session, UserPrompts& prompts, QObject* parent = nullptr);
    ~HistoryKeeper() override;

    // Opens the history at path now.
    void open(const QString& path = DefaultHistoryPath());
    // Opens it a little after window's first paint, so that the start is not
    // kept waiting, or before that when the training or a menu needs it.
    void openAfterFirstPaint(QWidget* window, const QString& path = DefaultHistoryPath());
    // Opens it now if it waits to be opened.
    void openIfWaiting();
    static constexpr int OpenDelayMs = 1000;

    // Null without history (not yet open, or it cannot be kept).
    HistoryDatabase* database() { return database_.get(); }

    // Runs then after delayMs on the event loop (a single-shot timer by
    // default; tests run it when they choose).
    std::function<void(int delayMs, std::function<void()> then)> later;

    // The texts of the messages (Danish).
    static QString recoveredText(const QString& keptAs);
    static QString newerSchemaText();
    static QString unavailableText(const QString& path);
    static QString writeFailedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellOnce(const QString& text, const QString& systemText);

    UserPrompts& prompts_;
    Subscription recording_;
    std::unique_ptr<HistoryDatabase> database_;
    std::unique_ptr<HistoryRecorder> recorder_;
    bool told_ = false;
    QString pathAfterPaint_;
    QWidget* paintedWindow_ = nullptr;
    bool waiting_ = false;
};

}  // namespace zentora
