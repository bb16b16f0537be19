#pragma once
// Writes what the training records into the history, answer by answer: the
// training's row at its first answer (a training without answers leaves
// none), then each answer with the training's points in one transaction.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

#include "exercise/training_record.h"
#include "history/history_database.h"

namespace zentora {

class HistoryRecorder {
public:
    using WallClock = std::function<QDateTime()>;

    explicit HistoryRecorder(HistoryDatabase& database, WallClock now = [] { return QDateTime::currentDateTimeUtc(); });

    // The listener for Training::Subscribe.
    void Record(TrainingEvent event, const TrainingRecord& record);

    // False once a write failed: the training goes on, the history stops.
    bool Keeping() const { return keeping_; }
    // Called once, with the database's own text, when a write fails.
    std::function<void(const QString& systemText)> onFailure;

private:
    void Write(const std::function<void()>& write);

    HistoryDatabase& db_;
    WallClock now_;
    std::int64_t training_ = 0;
    std::int64_t resumed_ = 0;  // the training a practice round interrupted
    bool keeping_ = true;
};

}  // namespace zentora
