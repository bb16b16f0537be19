#include "exercise/boxes.h"

#include <algorithm>
#include <array>

#include "core/composition.h"

namespace zentora {

int BoxAfterAnswer(int box, int attempt, bool accepted)
{
    if (!accepted) return FirstBox;
    if (attempt != 1) return std::clamp(box, FirstBox, LastBox);
    return std::clamp(box + 1, FirstBox, LastBox);
}

int TrainingsBeforeRepetition(int box)
{
    const int b = std::clamp(box, FirstBox, LastBox);
    return b == FirstBox ? 0 : 1 << (b - 2);
}

bool IsDue(const SubstanceBox& substance) { return substance.TrainingsSince >= TrainingsBeforeRepetition(substance.Box); }

namespace {

constexpr int CationRows = 26, AnionRows = 38;
using PairTable = std::array<std::array<bool, AnionRows>, CationRows>;

// The pairs each level's draw reaches after the replacements (ChooseIonPair).
const std::array<PairTable, 4>& ReachablePairs()
{
    static const std::array<PairTable, 4> tables = [] {
        std::array<PairTable, 4> t{};
        auto mark = [&](int level, int cation, int anion) {
            ApplyReplacementPairs(cation, anion);
            if (cation > 0 && cation < CationRows && anion > 0 && anion < AnionRows) t[level][cation][anion] = true;
        };
        for (int c = 1; c <= 8; ++c)
            for (int a = 1; a <= 12 && c != 6; ++a) mark(1, c, a);
        for (int c = 1; c <= 16; ++c)
            for (int a = 1; a <= (c <= 8 ? 24 : 12); ++a) mark(2, c, a);
        for (int c = 1; c <= 24; ++c)
            for (int a = 1; a <= 33 - c; ++a) mark(3, c, a);
        return t;
    }();
    return tables;
}

}  // namespace

bool InLevel(const ExerciseRows& rows, int level)
{
    if (level < 1 || level > 3) return false;
    if (rows.Kind == ExerciseKind::Molecular) return rows.Molecule >= 1 && rows.Molecule <= 33 * level + (level == 3 ? 1 : 0);
    if (rows.Kind != ExerciseKind::Ionic) return false;
    if (rows.Cation < 1 || rows.Cation >= CationRows || rows.Anion < 1 || rows.Anion >= AnionRows) return false;
    return ReachablePairs()[level][rows.Cation][rows.Anion];
}

bool WithinSettings(const ExerciseRows& rows, const StartSettingsRecord& settings)
{
    const auto kind = static_cast<int>(rows.Kind);
    const auto direction = static_cast<int>(rows.Direction);
    if (settings.SubstanceTypeSetting != 3 && settings.SubstanceTypeSetting != kind) return false;
    if (settings.TaskTypeSetting != 3 && settings.TaskTypeSetting != direction) return false;
    if (direction != 1 && direction != 2) return false;
    return InLevel(rows, settings.LevelSetting);
}

DueCount CountDue(std::span<const SubstanceBox> substances, const StartSettingsRecord& settings)
{
    DueCount count;
    for (const SubstanceBox& s : substances)
        if (IsDue(s)) ++(WithinSettings(s.Rows, settings) ? count.WithinSettings : count.OutsideSettings);
    return count;
}

std::vector<ExerciseRows> SelectWeakSubstances(std::span<const SubstanceBox> substances,
                                               const StartSettingsRecord& settings, RandomSource& random,
                                               std::size_t count)
{
    std::vector<const SubstanceBox*> due;
    for (const SubstanceBox& s : substances)
        if (IsDue(s) && WithinSettings(s.Rows, settings)) due.push_back(&s);

    auto weight = [](const SubstanceBox* s) { return 1u << (LastBox - std::clamp(s->Box, FirstBox, LastBox)); };
    std::vector<const SubstanceBox*> drawn;
    while (drawn.size() < count && !due.empty()) {
        std::uint32_t total = 0;
        for (const SubstanceBox* s : due) total += weight(s);
        std::uint32_t pick = random.Below(total);
        std::size_t i = 0;
        while (pick >= weight(due[i])) pick -= weight(due[i++]);
        drawn.push_back(due[i]);
        due.erase(due.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const SubstanceBox* a, const SubstanceBox* b) { return a->Box < b->Box; });

    std::vector<ExerciseRows> rows;
    rows.reserve(drawn.size());
    for (const SubstanceBox* s : drawn) rows.push_back(s->Rows);
    return rows;
}

}  // namespace zentora
