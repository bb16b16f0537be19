#include "evaluation/recogniser.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/composition.h"
#include "core/tables.h"
#include "core/text_primitives.h"
#include "evaluation/messages.h"

namespace zentora {

namespace {

// The longest known name is a cation with numeral and a systematic anion
// name, 9 + 5 + 30 characters; anything longer names nothing.
constexpr std::size_t KeyCapacity = 47;

std::uint32_t HashOf(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Texts to rows; the first rows stored under a text keep it. Built once, then
// only read, so a look-up allocates nothing.
class TextIndex {
public:
    void Add(std::string_view text, const ExerciseRows& rows)
    {
        if (text.empty() || text.size() > KeyCapacity || Find(text)) return;
        entries_.push_back({ShortString<KeyCapacity>(text), rows});
    }

    // Called once after the last Add.
    void Seal()
    {
        std::size_t size = 16;
        while (size < entries_.size() * 4) size *= 2;
        slots_.assign(size, -1);
        mask_ = size - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t slot = HashOf(entries_[i].Text.view()) & mask_;
            while (slots_[slot] >= 0) slot = (slot + 1) & mask_;
            slots_[slot] = static_cast<int>(i);
        }
        sealed_ = true;
    }

    const ExerciseRows* Find(std::string_view text) const
    {
        if (!sealed_) {
            for (const Entry& e : entries_)
                if (e.Text.view() == text) return &e.Rows;
            return nullptr;
        }
        if (text.size() > KeyCapacity) return nullptr;
        for (std::size_t slot = HashOf(text) & mask_;; slot = (slot + 1) & mask_) {
            const int i = slots_[slot];
            if (i < 0) return nullptr;
            const Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.Text.view() == text) return &e.Rows;
        }
    }

private:
    struct Entry {
        ShortString<KeyCapacity> Text;
        ExerciseRows Rows;
    };
    std::vector<Entry> entries_;
    std::vector<int> slots_;
    std::size_t mask_ = 0;
    bool sealed_ = false;
};

struct Indexes {
    TextIndex Names, Formulas;
};

// Every substance of the tables in the order that wins ties: the ion pairs
// the draw can produce (any level's draw is within level 3's), the molecules,
// then the other ion pairs; pairs by cation row, then anion row.
std::vector<ExerciseRows> SubstancesInOrder()
{
    std::array<std::array<bool, AnionTable.LastRow + 1>, CationRowCount + 1> drawable{};
    for (int drawnCation = 1; drawnCation <= 24; ++drawnCation)
        for (int drawnAnion = 1; drawnAnion <= 33 - drawnCation; ++drawnAnion) {
            int cation = drawnCation, anion = drawnAnion;
            ApplyReplacementPairs(cation, anion);
            drawable[static_cast<std::size_t>(cation)][static_cast<std::size_t>(anion)] = true;
        }
    std::vector<ExerciseRows> out;
    auto pairs = [&](bool wanted) {
        for (int cation = 1; cation <= CationRowCount; ++cation)
            for (int anion = AnionTable.FirstRow; anion <= AnionTable.LastRow; ++anion)
                if (drawable[static_cast<std::size_t>(cation)][static_cast<std::size_t>(anion)] == wanted)
                    out.push_back({ExerciseKind::Ionic, Direction::None, cation, anion, 0});
    };
    pairs(true);
    for (int molecule = MoleculeTable.FirstRow; molecule <= MoleculeTable.LastRow; ++molecule)
        out.push_back({ExerciseKind::Molecular, Direction::None, 0, 0, molecule});
    pairs(false);
    return out;
}

// The names the evaluation accepts besides the composed one.
void AddOtherNames(TextIndex& names, const ExerciseRecord& e, const ExerciseRows& rows)
{
    const ShortString<39> composedName = ComposedName(e);
    // The bound tells the compiler what the copies below may read.
    const std::string_view composed = composedName.view().substr(0, composedName.Capacity);
    if (!e.ExerciseName.empty()) names.Add(e.ExerciseName.view(), rows);
    if (!e.AnionSystematicName.empty()) {
        ShortString<75> systematic(e.FirstName.view());
        systematic.append(e.SecondPrefix.view());
        systematic.append(e.AnionSystematicName.view());
        names.Add(systematic.view(), rows);
    }
    if (e.CurrentKind == ExerciseKind::Molecular)
        for (const auto& row : messages::AcceptedSystematicNames)
            if (row.Formula == e.ExerciseFormula.view())
                for (std::string_view accepted : row.Answers) names.Add(accepted, rows);
    // The first "phosph" spelt another way, as the evaluation accepts it.
    const std::size_t at = composed.find("phosph");
    if (at != std::string_view::npos)
        for (std::string_view variant : messages::PhosphorusVariants) {
            ShortString<75> spelt(composed.substr(0, at));
            spelt.append(variant);
            spelt.append(composed.substr(at + 6));
            names.Add(spelt.view(), rows);
        }
}

Indexes BuildIndexes()
{
    Indexes index;
    const std::vector<ExerciseRows> substances = SubstancesInOrder();
    std::vector<ExerciseRecord> posed(substances.size());
    for (std::size_t i = 0; i < substances.size(); ++i) {
        PoseExerciseRecord(posed[i], substances[i]);
        index.Formulas.Add(posed[i].ExerciseFormula.view(), substances[i]);
    }
    // The right answer of one substance outranks another's alternative.
    for (std::size_t i = 0; i < substances.size(); ++i) index.Names.Add(ComposedName(posed[i]).view(), substances[i]);
    for (std::size_t i = 0; i < substances.size(); ++i) AddOtherNames(index.Names, posed[i], substances[i]);
    index.Names.Seal();
    index.Formulas.Seal();
    return index;
}

const Indexes& TheIndexes()
{
    static const Indexes index = BuildIndexes();
    return index;
}

std::optional<ExerciseRows> Found(const ExerciseRows* rows)
{
    if (rows == nullptr) return std::nullopt;
    return *rows;
}

}  // namespace

std::optional<ExerciseRows> RecogniseName(std::string_view typed)
{
    ShortString<75> text(typed);
    TrimSpaces(text);
    LowerCaseOutsideBrackets(text);
    return Found(TheIndexes().Names.Find(text.view()));
}

std::optional<ExerciseRows> RecogniseFormula(std::string_view typed)
{
    ShortString<75> text(typed);
    TrimSpaces(text);
    return Found(TheIndexes().Formulas.Find(text.view()));
}

}  // namespace zentora
