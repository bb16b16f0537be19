#include "history_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "error_report.h"
#include "message_boxes.h"
#include "statistics_window.h"

namespace zentora {

HistoryCommands::HistoryCommands(SharedState& state, HistoryKeeper& keeper, QMainWindow& main)
    : QObject(&main), s(state), keeper_(keeper), main_(main)
{
    auto* menu = new QMenu(QStringLiteral("S&tatistik"), main.menuBar());
    menu->setObjectName(QStringLiteral("Statistik1"));
    QAction* before = nullptr;
    if (auto* help = main.menuBar()->findChild<QMenu*>(QStringLiteral("Hjlp1"))) before = help->menuAction();
    main.menuBar()->insertMenu(before, menu);

    auto item = [&](const char* name, const QString& caption, void (HistoryCommands::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] {
            keeper_.OpenIfWaiting();
            RunGuarded(&main_, [this, slot] { (this->*slot)(); });
        });
    };
    item("VisStatistik1", QStringLiteral("Vis statistik"), &HistoryCommands::showStatistics);
    item("OevSvageStoffer1", QStringLiteral("Øv svage stoffer"), &HistoryCommands::practiseWeakSubstances);
    menu->addSeparator();
    item("SletHistorik1", QStringLiteral("Slet historik …"), &HistoryCommands::deleteHistory);

    askYesNo = [this](const QString& text) { return AskYesNo(&main_, QStringLiteral("Bekræft"), text); };
    tell = [this](const QString& text) { ShowHistoryMessage(&main_, text); };
}

void HistoryCommands::showStatistics()
{
    if (!window_) window_ = new StatisticsWindow(&main_);
    window_->Refresh(keeper_.Database());
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HistoryCommands::practiseWeakSubstances()
{
    HistoryDatabase* db = keeper_.Database();
    if (!db) {
        tell(QStringLiteral("Der er ingen historik i denne omgang, så programmet ved ikke, hvilke stoffer du skal øve."));
        return;
    }
    const std::vector<SubstanceBox> boxes = db->Boxes();
    std::vector<ExerciseRows> chosen = SelectWeakSubstances(boxes, s.StartSettings, s.Random, WeakPracticeSize);
    if (chosen.empty()) {
        tell(QStringLiteral("Der er ingen svage stoffer at øve lige nu med de valgte startbetingelser. "
                            "Træn videre, så kommer de stoffer, du har svaret forkert på, igen her."));
        return;
    }
    if (startWeakPractice) startWeakPractice(std::move(chosen));
}

void HistoryCommands::deleteHistory()
{
    HistoryDatabase* db = keeper_.Database();
    if (!db) {
        tell(QStringLiteral("Der er ingen historik at slette i denne omgang."));
        return;
    }
    if (!askYesNo(QStringLiteral("Vil du slette hele din historik: alle træninger, alle svar og statistikken? "
                                 "Det kan ikke fortrydes. Top-ti-listen bliver, som den er.")))
        return;
    try {
        db->DeleteAll();
    } catch (const HistoryError& e) {
        throw ZentoraError(QStringLiteral("Historikken kunne ikke slettes."), QString::fromUtf8(e.what()));
    }
    if (window_) window_->Refresh(db);
}

}  // namespace zentora
