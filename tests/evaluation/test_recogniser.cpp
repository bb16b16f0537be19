// Telling which substance of the tables a typed name or formula denotes.

#include "evaluation_fixture.h"

#include <optional>
#include <string>
#include <vector>

#include "core/tables.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation/recogniser.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

// The formula and composed name of the posed rows.
struct Substance {
    std::string formula, name;
};

Substance Posed(const ExerciseRows& rows)
{
    Composing s;
    s.Random.Seed(1);
    PoseExerciseRecord(s.Exercise, rows);
    return {s.Exercise.ExerciseFormula.str(), ComposedName(s.Exercise).str()};
}

std::string Describe(const std::optional<ExerciseRows>& rows)
{
    if (!rows) return "nothing";
    const Substance p = Posed(*rows);
    return p.formula + " " + Cp1252ToUtf8(p.name) + " (rows " + std::to_string(rows->Cation) + ","
        + std::to_string(rows->Anion) + "," + std::to_string(rows->Molecule) + ")";
}

struct Confusion {
    bool formulaTyped;
    const char* typed;    // UTF-8
    const char* formula;  // nullptr: names nothing
    const char* name;     // UTF-8, the recognised substance's composed name
};

const Confusion kConfusions[] = {
    {false, "jern(II)chlorid", "FeCl2", "jern(II)chlorid"},
    {false, "  Jern(II)Chlorid ", "FeCl2", "jern(II)chlorid"},
    {false, "kobber(II)sulfit", "CuSO3", "kobber(II)sulfit"},
    {false, "kobber(I)sulfit", "Cu2SO3", "kobber(I)sulfit"},
    {false, "salpetersyre", "HNO3", "salpetersyre"},
    {false, "natriumsulfat", "Na2SO4", "natriumsulfat"},
    {false, "natriumtetraoxosulfat(2-)", "Na2SO4", "natriumsulfat"},
    {false, "hydrogenchlorid", "HCl", "hydrogenchlorid"},
    {false, "chloran", "HCl", "hydrogenchlorid"},
    {false, "saltsyre", "HCl(aq)", "saltsyre"},
    {false, "jerntrichlorid", "FeCl3", "jern(III)chlorid"},
    {false, "dijerntrioxid", "Fe2O3", "jern(III)oxid"},
    {false, "calciumdichlorid", "CaCl2", "calciumchlorid"},
    {false, "s\u00f8lvnitrat", "AgNO3", "s\u00f8lvnitrat"},
    {false, "S\u00d8LVNITRAT", "AgNO3", "s\u00f8lvnitrat"},
    {false, "carbonmonoxid", "CO", "carbonoxid"},
    {false, "oxidan", "H2O", "vand"},
    {false, "carbonsyre", "H2CO3", "kulsyre"},
    {false, "natriumfosfat", "Na3PO4", "natriumphosphat"},
    {false, "fosforsyre", "H3PO4", "phosphorsyre"},
    {false, "bly(II)peroxid", "PbO2", "bly(II)peroxid"},
    {false, "natriumxx", nullptr, nullptr},
    {false, "sodium chloride", nullptr, nullptr},
    {false, "jern(iii)chlorid", nullptr, nullptr},  // the numeral keeps its case
    {false, "jernchlorid", nullptr, nullptr},
    {false, "natrium chlorid", nullptr, nullptr},
    {false, "", nullptr, nullptr},
    {false, "NaCl", nullptr, nullptr},

    {true, "Fe2Cl3", nullptr, nullptr},
    {true, "fecl3", nullptr, nullptr},
    {true, "HCl(aq)", "HCl(aq)", "saltsyre"},
    {true, "HCl", "HCl", "hydrogenchlorid"},
    {true, " FeCl3  ", "FeCl3", "jern(III)chlorid"},
    {true, "Fe(OH)3", "Fe(OH)3", "jern(III)hydroxid"},
    {true, "Al2(SO4)3", "Al2(SO4)3", "aluminiumsulfat"},
    {true, "(NH4)2SO4", "(NH4)2SO4", "ammoniumsulfat"},
    {true, "NH4)2SO4", nullptr, nullptr},
    {true, "H2O", "H2O", "vand"},
    {true, "CO", "CO", "carbonoxid"},
    {true, "Cu2O", "Cu2O", "kobber(I)oxid"},
    // Built by lead(IV) oxide, which the draw asks, and lead(II) peroxide, which it never does.
    {true, "PbO2", "PbO2", "bly(IV)oxid"},
    {true, "SnO2", "SnO2", "tin(IV)oxid"},
    {true, "natriumchlorid", nullptr, nullptr},
};

TEST(Recogniser, TypicalConfusionsNameTheirSubstance)
{
    for (const Confusion& c : kConfusions) {
        SCOPED_TRACE(std::string(c.formulaTyped ? "formula " : "name ") + c.typed);
        const std::string typed = Cp(c.typed);
        const std::optional<ExerciseRows> rows = c.formulaTyped ? RecogniseFormula(typed) : RecogniseName(typed);
        if (c.formula == nullptr) {
            EXPECT_FALSE(rows.has_value()) << Describe(rows);
            continue;
        }
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->Direction, Direction::None);
        const Substance p = Posed(*rows);
        EXPECT_EQ(p.formula, c.formula) << Describe(rows);
        EXPECT_EQ(p.name, Cp(c.name)) << Describe(rows);
        if (rows->Kind == Ionic) {
            EXPECT_EQ(rows->Molecule, 0);
            EXPECT_TRUE(rows->Cation >= 1 && rows->Cation <= CationRowCount);
        } else {
            EXPECT_EQ(rows->Cation, 0);
            EXPECT_EQ(rows->Anion, 0);
        }
    }
}

// Like the evaluation, only the first 75 characters of an answer count: a
// stray character after them is cut off, one within them stays.
TEST(Recogniser, ReadsTheFirst75CharactersAsTheEvaluationDoes)
{
    for (const std::string typed : {"NaCl", "natriumchlorid"}) {
        SCOPED_TRACE(typed);
        auto recognise = [&](const std::string& t) { return typed == "NaCl" ? RecogniseFormula(t) : RecogniseName(t); };
        const auto cut = recognise(typed + std::string(75 - typed.size(), ' ') + "x");
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(Posed(*cut).formula, "NaCl");
        EXPECT_FALSE(recognise(typed + std::string(74 - typed.size(), ' ') + "x").has_value());
    }
}

// The substances the level-3 draw can pose (every level's draw is within it).
std::vector<ExerciseRows> DrawableSubstances()
{
    std::vector<ExerciseRows> out;
    for (ExerciseKind kind : {Ionic, Molecular})
        ForEachLevelThreeRows(kind, Direction::None, [&](const ExerciseRows& rows) {
            out.push_back(rows);
            return true;
        });
    return out;
}

// A learner asked for one substance A who answers with another substance B's
// right name or formula has named B. The recogniser reads no exercise, so A
// cannot change what B's answer names: checking every B covers every pair.
// Where two substances share a formula and a name, either may come back.
TEST(Recogniser, EveryDrawableSubstancesRightAnswerNamesIt)
{
    for (const ExerciseRows& b : DrawableSubstances()) {
        const Substance expected = Posed(b);
        SCOPED_TRACE(expected.formula + " " + Cp1252ToUtf8(expected.name));
        for (bool byFormula : {false, true}) {
            const auto rows = byFormula ? RecogniseFormula(expected.formula) : RecogniseName(expected.name);
            ASSERT_TRUE(rows.has_value()) << (byFormula ? "formula" : "name");
            if (*rows == b) continue;
            const Substance got = Posed(*rows);
            EXPECT_EQ(got.formula, expected.formula) << Describe(rows);
            EXPECT_EQ(got.name, expected.name) << Describe(rows);
        }
    }
}

// Where ion pairs of any level build one formula, the recognised pair is one
// the draw can produce whenever there is one.
TEST(Recogniser, SharedFormulasGoToThePairTheDrawProduces)
{
    std::vector<ExerciseRows> drawable = DrawableSubstances();
    auto isDrawable = [&](const ExerciseRows& r) {
        for (const ExerciseRows& d : drawable)
            if (d.Kind == r.Kind && d.Cation == r.Cation && d.Anion == r.Anion && d.Molecule == r.Molecule) return true;
        return false;
    };
    int shared = 0;
    for (int cation = 1; cation <= CationRowCount; ++cation)
        for (int anion = AnionTable.FirstRow; anion <= AnionTable.LastRow; ++anion) {
            const ExerciseRows pair{Ionic, Direction::None, cation, anion, 0};
            const Substance p = Posed(pair);
            SCOPED_TRACE(p.formula);
            const auto rows = RecogniseFormula(p.formula);
            ASSERT_TRUE(rows.has_value());
            EXPECT_EQ(Posed(*rows).formula, p.formula);
            if (isDrawable(pair)) {
                EXPECT_TRUE(isDrawable(*rows)) << Describe(rows);
            }
            if (!(*rows == pair)) ++shared;
            // A name of its own is its own, drawable or not.
            const auto named = RecogniseName(p.name);
            ASSERT_TRUE(named.has_value());
            EXPECT_EQ(Posed(*named).name, p.name);
        }
    EXPECT_GT(shared, 0) << "no two pairs share a formula: the tie rule went untested";
}

// Every other name the evaluation accepts for a substance names that substance.
TEST_F(EvaluationTest, EachSubstancesOtherAcceptedNamesAreRecognisedAsItself)
{
    for (const ExerciseRows& b : DrawableSubstances()) {
        PoseExerciseRecord(s.Exercise, {b.Kind, NameAsked, b.Cation, b.Anion, b.Molecule});
        s.PossibleScore = 10;
        const ExerciseRecord e = s.Exercise;
        const std::string composed = ComposedName(e).str();
        SCOPED_TRACE(e.ExerciseFormula.str() + " " + Cp1252ToUtf8(composed));

        std::vector<std::string> others;
        if (!e.ExerciseName.empty()) others.push_back(e.ExerciseName.str());
        if (e.CurrentKind == Ionic && !e.AnionSystematicName.empty())
            others.push_back(e.FirstName.str() + e.SecondPrefix.str() + e.AnionSystematicName.str());
        for (const auto& row : messages::AcceptedSystematicNames)
            if (row.Formula == e.ExerciseFormula.view())
                for (std::string_view answer : row.Answers)
                    if (!answer.empty()) others.emplace_back(answer);
        if (const auto at = composed.find("phosph"); at != std::string::npos)
            for (std::string_view variant : messages::PhosphorusVariants)
                others.push_back(composed.substr(0, at) + std::string(variant) + composed.substr(at + 6));

        for (const std::string& other : others) {
            SCOPED_TRACE(Cp1252ToUtf8(other));
            // Only names the evaluation takes belong here.
            ASSERT_TRUE(Judge(other).Accepted);
            const auto rows = RecogniseName(other);
            ASSERT_TRUE(rows.has_value());
            if (*rows == ExerciseRows{b.Kind, Direction::None, b.Cation, b.Anion, b.Molecule}) continue;
            const Substance got = Posed(*rows);
            EXPECT_EQ(got.formula, e.ExerciseFormula.str()) << Describe(rows);
            EXPECT_EQ(got.name, composed) << Describe(rows);
        }
    }
}

}  // namespace
