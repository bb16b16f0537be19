#include <gtest/gtest.h>

#include "core/tables.h"

using namespace zentora;

TEST(Tables, RowsAreNumberedFromOneInTheirOrder)
{
    EXPECT_EQ(CationTable[1].Symbol, "Na");
    EXPECT_EQ(CationTable[25].Name, "bly");
    EXPECT_EQ(CationTable[25].Charge, 4);
    EXPECT_EQ(ElementTableRow(1).Symbol, "B");
    EXPECT_EQ(ElementTableRow(11).Name, "nitrogen");
    EXPECT_EQ(AnionTable[37].Formula, "O2");
    EXPECT_EQ(AnionTable[37].SystematicName, "dioxid(2-)");
    EXPECT_EQ(MoleculeTable[64].Formula, "HCl(aq)");
    EXPECT_EQ(MoleculeTable[100].Name, "salpetersyrling");
    EXPECT_EQ(RomanNumerals[1], "(I)");
    EXPECT_EQ(RomanNumerals[4], "(IV)");
    EXPECT_EQ(GreekPrefixes.FirstRow, 2);
    EXPECT_EQ(GreekPrefixes[2], "di");
    EXPECT_EQ(GreekPrefixes[10], "deca");
    EXPECT_EQ(RomanNumerals.LastRow, 4);
}

TEST(Tables, TextsFitTheirCapacities)
{
    for (int i = 1; i <= 36; ++i) {
        EXPECT_LE(CationTable[i].Symbol.size(), 3u) << i;
        EXPECT_LE(CationTable[i].Name.size(), 9u) << i;
        EXPECT_GE(CationTable[i].Charge, 1);
        EXPECT_LE(CationTable[i].Charge, 4);
        if (i > CationRowCount) {
            EXPECT_EQ(CationTable[i].NeedsRomanNumeral, 0) << i;
        }
    }
    for (int i = 1; i <= 37; ++i) {
        EXPECT_LE(AnionTable[i].Formula.size(), 5u) << i;
        EXPECT_LE(AnionTable[i].Name.size(), 18u) << i;
        EXPECT_LE(AnionTable[i].SystematicName.size(), 30u) << i;
    }
    for (int i = 1; i <= 100; ++i) {
        EXPECT_LE(MoleculeTable[i].Formula.size(), 7u) << i;
        EXPECT_LE(MoleculeTable[i].Name.size(), 20u) << i;
        EXPECT_EQ(MoleculeTable[i].Name.empty(), MoleculeTable[i].NameKind == NameKind::Composed) << i;
    }
    // Some fill their capacity exactly.
    EXPECT_EQ(AnionTable[25].Name.size(), 18u);
    EXPECT_EQ(AnionTable[25].SystematicName.size(), 30u);
    EXPECT_EQ(CationTable[17].Name.size(), 9u);
}

TEST(Tables, ReplacementPairsNeverChainOrRepeat)
{
    for (int i = 1; i <= 59; ++i) {
        const auto& p = ReplacementPairs[i];
        for (int j = 1; j <= 59; ++j) {
            const auto& q = ReplacementPairs[j];
            EXPECT_FALSE(p.ToCation == q.FromCation && p.ToAnion == q.FromAnion) << i << " -> " << j;
            if (i != j) {
                EXPECT_FALSE(p.FromCation == q.FromCation && p.FromAnion == q.FromAnion) << i;
            }
        }
    }
}

TEST(Tables, NameLookupBySymbolTakesTheLastMatchAndKeepsTargetOnMiss)
{
    struct Case {
        const char* symbol;
        const char* expected;
    };
    const Case cases[] = {
        {"Cu", "kobber"}, {"Pb", "bly"}, {"Cl", "chlor"}, {"H", "hydrogen"},
        {"Ag", "s\xF8lv"}, {"Si", "silicium"}, {"Xx", "before"}, {"cl", "before"},
    };
    for (const Case& c : cases) {
        ShortString<9> target("before");
        LookupNameBySymbol(c.symbol, target);
        EXPECT_EQ(target.view(), c.expected) << c.symbol;
    }
}

TEST(Tables, AnionLookupByFormulaTakesTheLastMatch)
{
    ShortString<20> target("x");
    LookupAnionNameByFormula("MnO4", target);
    EXPECT_EQ(target.view(), "manganat");
    LookupAnionNameByFormula("Si", target);
    EXPECT_EQ(target.view(), "silicid");
    LookupAnionNameByFormula("Zz", target);
    EXPECT_EQ(target.view(), "silicid");
}
