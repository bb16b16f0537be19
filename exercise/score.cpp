#include "exercise/composer.h"
#include "exercise/score_factors.h"

#include <cstddef>

namespace zentora {

namespace {

// p / q to the nearest whole number, an exact half to the even neighbour (p >= 0, q > 0).
long long DivideRoundHalfEven(long long p, long long q)
{
    const long long whole = p / q;
    const long long twiceRest = 2 * (p % q);
    if (twiceRest > q || (twiceRest == q && whole % 2 != 0)) return whole + 1;
    return whole;
}

}  // namespace

int ComputePossibleScore(const ExerciseRecord& e, const StartSettingsRecord& settings)
{

    // A setting outside 1..3 (a damaged file) counts as ionic substances and
    // adds no task or level factor.
    auto inRange = [](int setting) { return setting >= 1 && setting <= 3; };
    auto factor = [](const auto& table, int setting) { return table[static_cast<std::size_t>(setting - 1)]; };
    long long v = SubstanceTypeFactors[0];
    if (inRange(settings.SubstanceTypeSetting)) v = factor(SubstanceTypeFactors, settings.SubstanceTypeSetting);
    if (inRange(settings.TaskTypeSetting)) v *= factor(TaskTypeFactors, settings.TaskTypeSetting);
    if (inRange(settings.LevelSetting)) v *= factor(LevelFactors, settings.LevelSetting);

    // From here on in tenths, so that the factors 1.2 and 0.9 stay exact.
    v *= 10;
    const bool ionic = e.CurrentKind == ExerciseKind::Ionic;
    const bool roman = CationNeedsRomanNumeral(e.CationIndex);
    if (e.CurrentDirection == Direction::NameAsked && ionic && roman) v = v * 12 / 10;
    if (e.CurrentKind == ExerciseKind::Molecular && e.NameKind == NameKind::Own) v = v * 12 / 10;
    if (e.CurrentDirection == Direction::FormulaAsked && ionic && roman) v = v * 9 / 10;

    v += 10LL * (e.CationIndex + e.AnionIndex + e.MoleculeIndex);

    const long long minutes = PricedMinutes(settings.TimeSetting);
    return static_cast<int>(DivideRoundHalfEven(v, 10 * minutes));
}

}  // namespace zentora
