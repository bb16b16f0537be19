#include "review_text.h"

#include <algorithm>
#include <array>

#include "text_codec.h"

namespace zentora {

QString ResultText(const RecordedExercise& exercise)
{
    switch (exercise.Result) {
    case ExerciseResult::RightFirstTime: return QString::fromUtf8("Rigtigt første gang");
    case ExerciseResult::RightLater: return QStringLiteral("Rigtigt senere");
    case ExerciseResult::SolutionShown: return QString::fromUtf8("Løsningen vist");
    case ExerciseResult::Stopped: return QStringLiteral("Stoppet");
    case ExerciseResult::Open: return exercise.Answers.empty() ? QStringLiteral("Ikke besvaret") : QStringLiteral("I gang");
    }
    return {};
}

QString AskedText(Direction direction) { return direction == Direction::FormulaAsked ? QStringLiteral("formel") : QStringLiteral("navn"); }

QString AnswersText(const RecordedExercise& exercise)
{
    QStringList typed;
    for (const RecordedAnswer& a : exercise.Answers) typed << FromCp1252(a.Typed).trimmed();
    return typed.join(QStringLiteral(", "));
}

QString VerdictsText(const RecordedExercise& exercise)
{
    QStringList lines;
    for (const RecordedAnswer& a : exercise.Answers) {
        if (a.Verdict.Accepted) continue;
        QString line = FromCp1252(a.Typed).trimmed() + QStringLiteral(": ") + FromCp1252(a.Verdict.Message.view());
        if (a.Verdict.Hint) line += QStringLiteral(". ") + FromCp1252(a.Verdict.Hint->Text().view());
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList SettingsLines(const StartSettingsRecord& settings)
{
    static const std::array<const char*, 3> levels = {"kun de mest almindelige stoffer",
                                                      "godt halvdelen af de mulige stoffer",
                                                      "alle de mulige stoffer"};
    static const std::array<const char*, 3> substances = {"kun ionforbindelser", "kun kovalente forbindelser",
                                                          "alle neutrale stoffer"};
    static const std::array<const char*, 3> tasks = {"formel givet, navnet skrives", "navn givet, formlen skrives",
                                                     "begge veje"};
    auto pick = [](const std::array<const char*, 3>& texts, int setting) {
        return QString::fromUtf8(texts[static_cast<std::size_t>(std::clamp(setting, 1, 3) - 1)]);
    };
    return {QStringLiteral("Niveau %1: %2").arg(settings.LevelSetting).arg(pick(levels, settings.LevelSetting)),
            QStringLiteral("Stoftype: ") + pick(substances, settings.SubstanceTypeSetting),
            QStringLiteral("Opgavetype: ") + pick(tasks, settings.TaskTypeSetting),
            QStringLiteral("Tid: %1 minutter").arg(5 * settings.TimeSetting)};
}

QString PointsText(const RecordSummary& summary)
{
    return QStringLiteral("%1 af %2 point").arg(summary.PointsEarned).arg(summary.PointsPossible);
}

QString FirstTimeText(const RecordSummary& summary)
{
    return QString::fromUtf8("%1 af %2 rigtige første gang").arg(summary.RightFirstTime).arg(summary.Exercises);
}

}  // namespace zentora
