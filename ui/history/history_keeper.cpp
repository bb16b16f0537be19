#include "ui/history/history_keeper.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zentora {

HistoryKeeper::HistoryKeeper(Session& session, UserPrompts& prompts, QObject* parent)
    : QObject(parent), prompts_(prompts)
{
    later = [this](int delayMs, std::function<void()> then) { QTimer::singleShot(delayMs, this, std::move(then)); };
    recording_ = session.Subscribe([this](TrainingEvent event, const TrainingRecord& record) {
        if (!ChangesRecord(event)) return;
        openIfWaiting();
        if (recorder_) recorder_->Record(event, record);
    });
}

HistoryKeeper::~HistoryKeeper() = default;

QString HistoryKeeper::recoveredText(const QString& keptAs)
{
    return QStringLiteral("Filen med din historik var beskadiget og kunne ikke læses. Den er gemt som %1, "
                          "og en ny historik er begyndt.")
        .arg(QDir::toNativeSeparators(keptAs));
}

QString HistoryKeeper::newerSchemaText()
{
    return QStringLiteral("Din historik er skrevet af en nyere udgave af Zentora. Denne udgave lader den være "
                          "og gemmer ingen historik, så længe den kører.");
}

QString HistoryKeeper::unavailableText(const QString& path)
{
    return QStringLiteral("Historikken kan ikke gemmes i %1. Du kan træne som før, men dine svar bliver ikke gemt.")
        .arg(QDir::toNativeSeparators(path));
}

QString HistoryKeeper::writeFailedText()
{
    return QStringLiteral("Historikken kan ikke gemmes længere, måske fordi disken er fuld. Du kan træne videre, "
                          "men dine svar bliver ikke gemt.");
}

void HistoryKeeper::tellOnce(const QString& text, const QString& systemText)
{
    // Once per run: the learner needs to know, not to be reminded.
    if (told_) return;
    told_ = true;
    prompts_.tell(systemText.isEmpty() ? text : text + QStringLiteral("\n\n") + systemText);
}

void HistoryKeeper::openIfWaiting()
{
    if (waiting_) open(pathAfterPaint_);
}

void HistoryKeeper::open(const QString& path)
{
    waiting_ = false;
    recorder_.reset();
    database_.reset();
    HistoryOpenResult result;
    database_ = HistoryDatabase::Open(path, result);
    switch (result.Opening) {
    case HistoryOpening::Opened:
    case HistoryOpening::Created: break;
    case HistoryOpening::Recovered: tellOnce(recoveredText(result.KeptAs), result.SystemText); break;
    case HistoryOpening::NewerSchema: tellOnce(newerSchemaText(), {}); break;
    case HistoryOpening::Unavailable: tellOnce(unavailableText(path), result.SystemText); break;
    }
    if (!database_) return;
    recorder_ = std::make_unique<HistoryRecorder>(*database_);
    recorder_->onFailure = [this](const QString& systemText) { tellOnce(writeFailedText(), systemText); };
}


void HistoryKeeper::openAfterFirstPaint(QWidget* window, const QString& path)
{
    pathAfterPaint_ = path;
    paintedWindow_ = window;
    waiting_ = true;
    qApp->installEventFilter(this);
}

bool HistoryKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // The window's children paint it; any of them counts.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == paintedWindow_) {
        qApp->removeEventFilter(this);
        // Once the program has settled on the screen.
        later(OpenDelayMs, [this] { openIfWaiting(); });
    }
    return false;
}

}  // namespace zentora
