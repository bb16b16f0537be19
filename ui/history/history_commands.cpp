#include "ui/history/history_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "ui/app/error_report.h"
#include "exercise/record_text.h"
#include "ui/render/text_codec.h"
#include "ui/history/statistics_window.h"

namespace zentora {

HistoryCommands::HistoryCommands(Session& session, HistoryKeeper& keeper, QMainWindow& main, UserPrompts& prompts,
                                 QMenu* before)
    : QObject(&main), session_(session), keeper_(keeper), main_(main), prompts_(prompts)
{
    auto* menu = new QMenu(QStringLiteral("S&tatistik"), main.menuBar());
    menu->setObjectName(QStringLiteral("statisticsMenu"));
    main.menuBar()->insertMenu(before ? before->menuAction() : nullptr, menu);

    auto item = [&](const char* name, const QString& caption, void (HistoryCommands::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] {
            keeper_.openIfWaiting();
            runGuarded([this, slot] { (this->*slot)(); }, prompts_);
        });
    };
    item("showStatistics", QStringLiteral("Vis statistik"), &HistoryCommands::showStatistics);
    item("practiseWeakSubstances", QStringLiteral("Øv svage stoffer"), &HistoryCommands::practiseWeakSubstances);
    menu->addSeparator();
    item("deleteHistory", QStringLiteral("Slet historik …"), &HistoryCommands::deleteHistory);
}

void HistoryCommands::showStatistics()
{
    const bool first = !window_;
    if (!window_) window_ = new StatisticsWindow(prompts_, &main_);
    window_->refresh(keeper_.database());
    if (first) {
        // On the main window's screen, inside its free area also at 200 %; the
        // main window's frame tells how much the window manager adds.
        const QScreen* screen = main_.screen();
        const QRect frame = main_.frameGeometry(), inner = main_.geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        if (screen) window_->fitInto(screen->availableGeometry(), margins);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HistoryCommands::practiseWeakSubstances()
{
    HistoryDatabase* db = keeper_.database();
    if (!db) {
        prompts_.tell(QStringLiteral("Der er ingen historik i denne omgang, så programmet ved ikke, hvilke stoffer du skal øve."));
        return;
    }
    // Not while the review, the top ten or the start settings are open.
    if (!session_.Controls().PractiseWeak) return;
    const std::vector<SubstanceBox> boxes = db->Boxes();
    const DueCount due = CountDue(boxes, session_.Settings());
    const std::size_t chosen = std::min(WeakRoundSize, due.WithinSettings);
    prompts_.tell(weakPracticeText(due, chosen, session_.Settings()));
    if (chosen == 0) return;
    const bool agreed = !session_.Controls().PracticeAsksFirst || prompts_.askYesNo(fromCp1252(Session::PauseQuestion()));
    session_.PractiseWeak(boxes, WeakRoundSize, agreed);
}

QString HistoryCommands::weakPracticeText(const DueCount& due, std::size_t chosen, const StartSettingsRecord& settings)
{
    // The round draws from the level, substance type and task type; the time does not count in it.
    QStringList lines;
    for (const std::string& line : SettingsLines(settings)) lines << fromCp1252(line);
    lines.removeLast();
    const QString drawnFrom = QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    QString text;
    if (due.WithinSettings == 0) {
        text = QStringLiteral("Der er ingen svage stoffer at øve lige nu med disse startbetingelser:") + drawnFrom;
        if (due.OutsideSettings > 0)
            text += due.OutsideSettings == 1 ? QStringLiteral("\n\n1 stof skal øves med andre startbetingelser.")
                                             : QStringLiteral("\n\n%1 stoffer skal øves med andre startbetingelser.")
                                                   .arg(due.OutsideSettings);
        return text + QStringLiteral("\n\nTræn videre, så kommer de stoffer, du har svaret forkert på, igen her.");
    }
    text = (due.WithinSettings == 1 ? QStringLiteral("1 stof skal øves nu med disse startbetingelser:")
                                    : QStringLiteral("%1 stoffer skal øves nu med disse startbetingelser:").arg(due.WithinSettings)) +
           drawnFrom;
    if (chosen < due.WithinSettings)
        text += QStringLiteral("\n\nDu får %1 af dem, de svageste først.").arg(chosen);
    else if (chosen > 1)
        text += QStringLiteral("\n\nDu får dem alle, de svageste først.");
    if (due.OutsideSettings > 0)
        text += due.OutsideSettings == 1 ? QStringLiteral("\n\n1 stof mere skal øves med andre startbetingelser.")
                                         : QStringLiteral("\n\n%1 stoffer mere skal øves med andre startbetingelser.")
                                               .arg(due.OutsideSettings);
    return text;
}

void HistoryCommands::deleteHistory()
{
    HistoryDatabase* db = keeper_.database();
    if (!db) {
        prompts_.tell(QStringLiteral("Der er ingen historik at slette i denne omgang."));
        return;
    }
    if (!prompts_.askYesNo(QStringLiteral("Vil du slette hele din historik: alle træninger, alle svar og statistikken? "
                                          "Det kan ikke fortrydes. Top-ti-listen bliver, som den er.")))
        return;
    try {
        db->DeleteAll();
    } catch (const HistoryError& e) {
        throw ZentoraError(QStringLiteral("Historikken kunne ikke slettes."), QString::fromUtf8(e.what()));
    }
    if (window_) window_->refresh(db);
}

}  // namespace zentora
