/*
 * Finds the mix-up behind an answer that already has a diagnosis and words it as a short Danish
 * hint with its kind. The entry point at the end trims the answer, splits on whether a formula or
 * a name was asked, and tries the specific hints in a fixed order; the first that yields a
 * sentence wins, so moving a call changes which explanation is shown. Name hints mostly read the
 * answer against the cation and anion tables as part, numeral, part, while formula hints compare
 * it character by character or read its counts. Answers that denote another substance of the
 * tables are recognised through the shared recogniser and posed as an exercise of their own. Apart
 * from the constant tables no state is kept between calls; an empty optional means "no opinion"
 * and lets the next hint try.
 */
#include "evaluation/confusions.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/charset.h"
#include "core/composition.h"
#include "core/tables.h"
#include "core/text_primitives.h"
#include "evaluation/hints.h"
#include "evaluation/recogniser.h"

// Bytes: \xE6 æ, \xE9 é, \xF8 ø.

namespace zentora {

namespace {

using enum Diagnosis;
using Hint = ShortString<75>;
using Text = std::string_view;
constexpr std::size_t npos = Text::npos;

// substr clamps the length, so a text shorter than part compares unequal instead of failing; an
// empty part matches every text.
bool BeginsWith(Text text, Text part) { return text.substr(0, part.size()) == part; }
bool EndsWith(Text text, Text part)
{
    // The size test has to come first: the unsigned subtraction would otherwise wrap round and
    // substr would throw.
    return text.size() >= part.size() && text.substr(text.size() - part.size()) == part;
}

// Makes no length check of its own; sentences whose parts vary much in length go through
// JoinedIfFits first and use a shorter wording when that gives nothing.
Hint Joined(std::initializer_list<Text> parts)
{
    Hint hint;
    for (Text part : parts) hint.append(part);
    return hint;
}

Hint Capitalised(Hint hint)
{
    const unsigned char c = hint.byte(0);
    // The small and capital forms lie 32 apart for a-z and also for the bytes of æ, ø and å (0xE6
    // -> 0xC6). The byte is held unsigned so that those three, above 0x7F, compare as written.
    if (!hint.empty() && ((c >= 'a' && c <= 'z') || c == 0xE6 || c == 0xF8 || c == 0xE5))
        hint.slot(0) = static_cast<char>(c - 32);
    return hint;
}

// The parts joined, or nothing when they would not fit on the line.
std::optional<Hint> JoinedIfFits(std::initializer_list<Text> parts)
{
    std::size_t length = 0;
    for (Text part : parts) length += part.size();
    // Lengths are counted in bytes, which equals characters here because the Danish letters take
    // one byte each.
    if (length > Hint::Capacity) return std::nullopt;
    return Joined(parts);
}

// Used to set a finished sentence behind a semicolon, as in MolecularNameHint. It touches A-Z
// alone; a first letter outside that range stays as it is.
Hint LowerFirst(Hint hint)
{
    const unsigned char c = hint.byte(0);
    if (!hint.empty() && c >= 'A' && c <= 'Z') hint.slot(0) = static_cast<char>(c + 32);
    return hint;
}

// The substance of the tables a name or formula denotes, posed; nothing when
// it is none, or when it has the exercise's own formula.
std::optional<ExerciseRecord> OtherSubstance(const ExerciseRecord& e, std::optional<ExerciseRows> rows)
{
    if (!rows) return std::nullopt;
    ExerciseRecord named;
    PoseExerciseRecord(named, *rows);
    // Another name for the same formula is not another substance, so it must not be announced as
    // one.
    if (named.ExerciseFormula == e.ExerciseFormula) return std::nullopt;
    return named;
}

// From is what is looked for and To what is shown in its place; in OtherElements these are a
// symbol and its element name.
struct Pair {
    Text From, To;
};

// The pairs of neighbouring letters of a text, hashed into 1024 bits: a word
// whose first two letters are not there cannot be in the text. Most of the
// words looked for are not, so this spares most searches.
class LetterPairs {
public:
    explicit LetterPairs(Text text)
    {
        // Starting at 1 keeps empty and one-letter texts out of the loop; they leave the bit set
        // empty.
        for (std::size_t i = 1; i < text.size(); ++i) Set(Hash(text[i - 1], text[i]));
    }
    // False is certain, true is merely "perhaps": two pairs can share a hash, and the rest of the
    // word is not looked at. Callers therefore still search with find after a true. Words under
    // two letters have no pair and count as possible.
    bool MayContain(Text word) const { return word.size() < 2 || Test(Hash(word[0], word[1])); }

private:
    static unsigned Hash(char a, char b)
    {
        // "kl" gives 107 * 31 + 108 = 3425, and 3425 & 1023 = 353. The casts keep bytes above 0x7F
        // from turning negative where char is signed.
        return (static_cast<unsigned char>(a) * 31u + static_cast<unsigned char>(b)) & 1023u;
    }
    // The upper four bits of h pick one of 16 words and the lower six the bit in it: 353 is word
    // 5, bit 33. The one being shifted must be 64 bits wide, since the shift goes up to 63.
    void Set(unsigned h) { bits_[h >> 6] |= std::uint64_t{1} << (h & 63u); }
    bool Test(unsigned h) const { return (bits_[h >> 6] >> (h & 63u)) & 1u; }

    std::array<std::uint64_t, 16> bits_{};
};

// Everyday Danish spellings of the chemical stems; the name found after the
// stem is shown corrected ("klorid" -> "chlorid").
constexpr std::array<Pair, 7> Spellings = {{
    {"klor", "chlor"},
    {"karbon", "carbon"},
    {"kalcium", "calcium"},
    {"krom", "chrom"},
    {"jod", "iod"},
    {"litium", "lithium"},
    {"oxyd", "oxid"},
}};

// Everyday Danish words for the elements.
constexpr std::array<Pair, 5> EverydayWords = {{
    {"kv\xE6lstof", "nitrogen"},
    {"kulstof", "carbon"},
    {"brint", "hydrogen"},
    {"ilt", "oxygen"},
    {"kul", "carbon"},
}};

// Everyday Danish names of substances of the tables, folded as a name is
// (checked against Danish reference works; the hydrates gips and blåsten are
// left out: the tables have only the dry salts).
struct EverydayNameRow {
    // Name must be in lower case, because it is compared with a folded answer; Formula must be
    // spelt as ExerciseFormula is, because equality with it decides whether the same substance is
    // meant.
    Text Name, Formula;
};
// A row matches the whole answer, not a part of it, so "soda" does not catch "kaustisk soda" and
// the order of the rows is free.
constexpr std::array<EverydayNameRow, 21> EverydayNames = {{
    {"bordsalt", "NaCl"},
    {"k\xF8kkensalt", "NaCl"},
    {"kogsalt", "NaCl"},
    {"soda", "Na2CO3"},
    {"kaustisk soda", "NaOH"},
    {"\xE6tsnatron", "NaOH"},
    {"natron", "NaHCO3"},
    {"tvekulsurt natron", "NaHCO3"},
    {"salpeter", "KNO3"},
    {"kalisalpeter", "KNO3"},
    {"kalk", "CaCO3"},
    {"kalksten", "CaCO3"},
    {"kridt", "CaCO3"},
    {"br\xE6ndt kalk", "CaO"},
    {"l\xE6sket kalk", "Ca(OH)2"},
    {"salmiak", "NH4Cl"},
    {"kulilte", "CO"},
    {"kulos", "CO"},
    {"kultveilte", "CO2"},
    {"svovlbrinte", "H2S"},
    {"brintsulfid", "H2S"},
}};

// English words with their Danish names; English ion names ending in -e
// (chloride, sulfate) are found from the anion table.
constexpr std::array<Pair, 24> EnglishWords = {{
    {"sodium", "natrium"},     {"potassium", "kalium"},  {"iron", "jern"},
    {"copper", "kobber"},      {"lead", "bly"},          {"silver", "s\xF8lv"},   {"mercury", "kviks\xF8lv"},
    {"nickel", "nikkel"},      {"manganese", "mangan"},  {"chromium", "chrom"},   {"aluminum", "aluminium"},
    {"zinc", "zink"},          {"chlorine", "chlor"},    {"bromine", "brom"},     {"fluorine", "fluor"},
    {"iodine", "iod"},         {"sulphur", "svovl"},     {"sulfur", "svovl"},     {"phosphorus", "phosphor"},
    {"silicon", "silicium"},   {"boron", "bor"},         {"water", "vand"},
    {"acid", "syre"},          {"sulph", "sulf"},
}};

// Two-letter symbols a wrongly cased formula may spell by accident.
constexpr std::array<Pair, 11> OtherElements = {{
    {"Co", "cobalt"},
    {"Po", "polonium"},
    {"No", "nobelium"},
    {"Ho", "holmium"},
    {"Cs", "c\xE6sium"},
    {"Os", "osmium"},
    {"Hf", "hafnium"},
    {"Bi", "bismuth"},
    {"Sc", "scandium"},
    {"Cf", "californium"},
    {"Nb", "niobium"},
}};

// Gives an empty text for an unknown symbol; callers test for that before building a sentence on
// the name.
Text ElementName(Text symbol)
{
    Text name;  // the last row wins, as in LookupNameBySymbol
    for (int row = CationTable.FirstRow; row <= CationTable.LastRow; ++row)
        if (CationTable[row].Symbol == symbol) name = CationTable[row].Name;
    if (!name.empty()) return name;
    // Fluorine is supplied by hand here and again in LongestName, so both places must agree on the
    // spelling.
    if (symbol == "F") return "fluor";
    for (const Pair& p : OtherElements)
        if (p.From == symbol) return p.To;
    return {};
}

Text PrefixFor(int count)
{
    // Count 1 is handled apart from the GreekPrefixes rows; a count outside both gives an empty
    // text rather than an index outside the table.
    if (count == 1) return "mono";
    if (count >= GreekPrefixes.FirstRow && count <= GreekPrefixes.LastRow) return GreekPrefixes[count];
    return {};
}

// ---- Reading a name as [talord] name [romertal] [talord] name -------------

struct Named {
    // An empty Name means that nothing was found. For an anion, Symbol holds the ion's formula, so
    // it can be compared directly with SecondSymbol.
    Text Name, Symbol;
};

// Cations and Elements are two row ranges of the same CationTable; SimpleAnions are the rows of
// AnionTable whose formula passes IsSimpleSymbol, which is what the second half of a molecule's
// name may be.
enum class NameList { Cations, Anions, Elements, SimpleAnions };

// The longest name of the list that text begins with.
Named LongestName(Text text, NameList list)
{
    Named best;
    auto consider = [&](Text name, Text symbol) {
        // The longest match is needed because one name can be the beginning of another; stopping
        // at the shorter would leave letters that fit nothing. With equal lengths the first row
        // stays, and an empty name can never win.
        if (name.size() > best.Name.size() && BeginsWith(text, name)) best = {name, symbol};
    };
    switch (list) {
    case NameList::Cations:
        for (int row = 1; row <= CationRowCount; ++row) consider(CationTable[row].Name, CationTable[row].Symbol);
        break;
    case NameList::Elements:
        for (int row = ElementTableFirstRow; row <= CationTable.LastRow; ++row)
            consider(CationTable[row].Name, CationTable[row].Symbol);
        consider("fluor", "F");
        break;
    case NameList::Anions:
    case NameList::SimpleAnions:
        for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row)
            if (list == NameList::Anions || IsSimpleSymbol(AnionTable[row].Formula))
                consider(AnionTable[row].Name, AnionTable[row].Formula);
        break;
    }
    return best;
}

struct Part {
    // Count 1 arises in two ways: no talord typed (Prefix empty) or "mono" typed (Prefix "mono").
    // The hints tell these apart by Prefix, not by Count.
    int Count = 1;
    Text Prefix;  // as the program writes it; empty when none was typed
    bool Elided = false;  // "pentoxid" for "pentaoxid"
    Named Element;
    // Characters used up in the text as typed, elision included, so the caller can go on right
    // behind the part.
    std::size_t Length = 0;
};

// Tries the bare name first, then each talord from mono upwards, whole before elided. "dioxid"
// gives count 2 and length 6; "pentoxid" gives count 5, Prefix "penta", Elided and length 8.
std::optional<Part> ReadPart(Text text, NameList list)
{
    Part part;
    // A name without talord takes precedence, so a name that happens to begin like a talord is not
    // split.
    part.Element = LongestName(text, list);
    if (!part.Element.Name.empty()) {
        part.Length = part.Element.Name.size();
        return part;
    }
    for (int count = 1; count <= GreekPrefixes.LastRow; ++count) {
        const Text prefix = PrefixFor(count);
        for (const bool elided : {false, true}) {
            const Text typed = elided ? prefix.substr(0, prefix.size() - 1) : prefix;
            if (!BeginsWith(text, typed)) continue;
            const Named named = LongestName(text.substr(typed.size()), list);
            if (named.Name.empty()) continue;
            // Dropping the last vowel is accepted only before o or i: "pent" + "oxid" is read,
            // "pent" + "chlorid" is not.
            if (elided && !(named.Name[0] == 'o' || named.Name[0] == 'i')) continue;
            part = {count, prefix, elided, named, typed.size() + named.Name.size()};
            return part;
        }
    }
    return std::nullopt;
}

struct ReadName {
    Part First, Second;
    bool Numeral = false;
};

// Succeeds only when the two parts use up the whole answer. "dinitrogenpentoxid" is read as di +
// nitrogen (10 letters) and pent + oxid (8 letters).
std::optional<ReadName> ReadWholeName(Text answer, ExerciseKind kind)
{
    const bool ionic = kind == ExerciseKind::Ionic;
    ReadName read;
    const auto first = ReadPart(answer, ionic ? NameList::Cations : NameList::Elements);
    if (!first) return std::nullopt;
    read.First = *first;
    Text rest = answer.substr(first->Length);
    if (ionic && BeginsWith(rest, "(")) {
        // What stands in the brackets is skipped unread; Numeral records that something was there,
        // not that it is a valid or right numeral.
        const std::size_t close = rest.find(')');
        if (close == npos) return std::nullopt;
        rest.remove_prefix(close + 1);
        read.Numeral = true;
    }
    const auto second = ReadPart(rest, ionic ? NameList::Anions : NameList::SimpleAnions);
    // Leftover letters reject the reading, so later hints do not explain an answer of which just
    // the beginning was understood.
    if (!second || second->Length != rest.size()) return std::nullopt;
    read.Second = *second;
    return read;
}

// ---- The hints -------------------------------------------------------------

// "salpetersyre" for HNO2 and the reverse: both directions.
std::optional<Hint> AcidHint(const ExerciseRecord& e, Text answer)
{
    const Text asked = e.ExerciseName.view();
    const bool askedSyre = EndsWith(asked, "syre");
    const bool askedSyrling = EndsWith(asked, "syrling");
    if (e.CurrentKind != ExerciseKind::Molecular || e.NameKind != NameKind::Own || !(askedSyre || askedSyrling))
        return std::nullopt;
    // Cutting off "syre" (4 letters) or "syrling" (7) leaves the stem: "salpetersyre" ->
    // "salpeter", and the name sought is then "salpetersyrling".
    const Text stem = asked.substr(0, asked.size() - (askedSyre ? 4 : 7));
    const Text otherEnd = askedSyre ? "syrling" : "syre";
    for (int row = MoleculeTable.FirstRow; row <= MoleculeTable.LastRow; ++row) {
        const MoleculeRecord& m = MoleculeTable[row];
        // With the sizes equal as well, stem and ending meet exactly, with no letters between them
        // and no overlap.
        if (m.Name.size() != stem.size() + otherEnd.size() || !BeginsWith(m.Name, stem) || !EndsWith(m.Name, otherEnd))
            continue;
        // A name begins the sentence in lower case and is capitalised; a formula in the other
        // direction is used as written. The remark about O is worded from the asked acid's side,
        // hence the choice on askedSyre.
        if (e.CurrentDirection == Direction::NameAsked && answer == m.Name)
            return Capitalised(Joined({m.Name, " er ", m.Formula,
                                       askedSyre ? "; med et O mere ender navnet p\xE5 -syre"
                                                 : "; med et O mindre ender navnet p\xE5 -syrling"}));
        if (e.CurrentDirection == Direction::FormulaAsked && answer == m.Formula)
            return Joined({m.Formula, " er ", m.Name,
                           askedSyre ? "; -syre har et O mere" : "; -syrling har et O mindre"});
    }
    return std::nullopt;
}

std::optional<Hint> EnglishHint(Text answer, const LetterPairs& pairs)
{
    // The first row found wins, wherever it stands in the answer. Longer words must therefore
    // stand before words they contain: "sulphur" comes before "sulph".
    for (const Pair& p : EnglishWords) {
        if (!pairs.MayContain(p.From) || answer.find(p.From) == npos) continue;
        return Joined({"Navnet skal v\xE6re p\xE5 dansk: ", p.From, " hedder ", p.To});
    }
    // chloride, sulfate, oxide: a Danish ion name with an English e.
    Text longest;
    for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row) {
        const Text name = AnionTable[row].Name;
        if (!pairs.MayContain(name)) continue;
        const std::size_t at = answer.find(name);
        // The bound is tested before the letter behind the name is read. The longest hit is kept
        // because "hypochlorite" contains both "chlorit" and "hypochlorit" followed by an e, and
        // the whole ion should be named.
        if (at != npos && at + name.size() < answer.size() && answer[at + name.size()] == 'e'
            && name.size() > longest.size())
            longest = name;
    }
    if (longest.empty()) return std::nullopt;
    // The English form stands in no table, so it is built here: the Danish name with its e.
    ShortString<20> english(longest);
    english.append('e');
    return Joined({"Navnet skal v\xE6re p\xE5 dansk: ", english.view(), " hedder ", longest});
}

// The answer with the everyday stem at `at` spelt the chemical way, when that
// names another substance of the tables: its name and formula lead the hint.
std::optional<ExerciseRecord> NamedWhenRespelt(const ExerciseRecord& e, Text answer, std::size_t at, const Pair& p,
                                               ShortString<75>& respelt)
{
    // "natriumklorid" with the stem at 7 becomes "natrium" + "chlor" + "id". respelt is filled
    // even when nothing is returned, and it belongs to the caller so that the hint can quote it.
    respelt = answer.substr(0, at);
    respelt.append(p.To);
    respelt.append(answer.substr(at + p.From.size()));
    return OtherSubstance(e, RecogniseName(respelt.view()));
}

std::optional<Hint> SpellingHint(const ExerciseRecord& e, Text answer, const LetterPairs& pairs)
{
    ShortString<75> respelt;
    // The order of the table, not the place in the answer, decides which misspelling is reported
    // when there are several.
    for (const Pair& p : Spellings) {
        if (!pairs.MayContain(p.From)) continue;
        const std::size_t at = answer.find(p.From);
        if (at == npos) continue;
        const auto other = NamedWhenRespelt(e, answer, at, p, respelt);
        // The corrected text after the stem names the part to show.
        ShortString<40> corrected(p.To);
        // Thirty characters at most are taken, which with the longest stem of seven stays below
        // the capacity of 40.
        corrected.append(answer.substr(at + p.From.size(), 30));
        // The longest name over the three lists is shown, so that the pupil sees a whole word; at
        // equal length the anion goes before the cation and the cation before the element.
        Named named = LongestName(corrected.view(), NameList::Anions);
        const Named cation = LongestName(corrected.view(), NameList::Cations);
        if (cation.Name.size() > named.Name.size()) named = cation;
        const Named element = LongestName(corrected.view(), NameList::Elements);
        if (element.Name.size() > named.Name.size()) named = element;
        Text right = p.To;
        ShortString<40> wrong(p.From);
        // For "klorid" the corrected text is "chlorid", so right becomes "chlorid" and wrong is
        // "klor" + "id". When no name goes beyond the stem, the bare stems are shown: "chlor", not
        // "klor".
        if (named.Name.size() > p.To.size()) {
            right = named.Name;
            // The name begins with p.To, since the text it was found in does; what follows that
            // stem is the ending shared by both spellings.
            wrong.append(named.Name.substr(p.To.size()));
        }
        if (other)
            if (auto both = JoinedIfFits({respelt.view(), " er ", other->ExerciseFormula.view(), "; det staves ", right,
                                          ", ikke ", wrong.view()}))
                return Capitalised(*both);
        // Also reached when another substance was named but the longer sentence did not fit.
        return Joined({"I kemiske navne staves det ", right, ", ikke ", wrong.view()});
    }
    // Looked at once no misspelt stem is found. "kulstof" must stand before "kul", or the shorter
    // word would be reported for it.
    for (const Pair& p : EverydayWords) {
        if (!pairs.MayContain(p.From)) continue;
        const std::size_t at = answer.find(p.From);
        if (at == npos) continue;
        // In "kulsyre" the kul belongs to an accepted Danish word and is not a wrong word for
        // carbon.
        if (p.From == "kul" && BeginsWith(answer.substr(at), "kulsyre")) continue;
        // Here too the other substance leads the hint, when replacing the everyday word gives a
        // name the recogniser knows.
        if (const auto other = NamedWhenRespelt(e, answer, at, p, respelt))
            if (auto both = JoinedIfFits({respelt.view(), " er ", other->ExerciseFormula.view(),
                                          "; i kemiske navne bruges ", p.To, ", ikke ", p.From}))
                return Capitalised(*both);
        return Joined({"I kemiske navne bruges ", p.To, ", ikke ", p.From});
    }
    return std::nullopt;
}

// A typed count that differs from the formula's.
std::optional<Hint> CountHint(const ExerciseRecord& e, const Part& typed, Text symbol, Text count, Text name)
{
    // An expected count below 1 gives no hint, as there is no number to explain. For N2O5 typed as
    // "dinitrogentrioxid" the second part has 3 against 5, and the answer is that the talord for 5
    // is penta.
    const int expected = CountValue(count);
    if (typed.Count == expected || expected < 1) return std::nullopt;
    const Text formula = e.ExerciseFormula.view();
    // The typed count differs from 1 here, so a talord for two or more was written where none
    // belongs.
    if (expected == 1)
        return Joined({"Der er kun \xE9t ", symbol, " i ", formula, ", s\xE5 ", name, " skal ikke have talord"});
    // No talord, or mono, where the formula has two or more: the number was left out, not mistaken
    // for another.
    if (typed.Prefix.empty() || typed.Count == 1)
        return Joined(
            {"Tallet ", count, " ved ", symbol, " i ", formula, " skal med i navnet som ", PrefixFor(expected)});
    return Joined({"Der er ", count, " ", symbol, " i ", formula, ", og talordet for ", count, " er ",
                   PrefixFor(expected)});
}

// Talord where they are used: counts, mono, elided vowels.
std::optional<Hint> PrefixNameHint(const ExerciseRecord& e, const ReadName& read, bool molecular)
{
    // Must come before the counts: mono has Count 1 and would pass CountHint unnoticed when the
    // formula has a single atom.
    if (read.First.Prefix == "mono") return Hint("Mono bruges ikke om det f\xF8rste grundstof");
    if (auto hint = CountHint(e, read.First, e.FirstSymbol, e.FirstCount, e.FirstName)) return hint;
    // The name comes from the typed part here, while the first part uses the exercise's own name.
    if (auto hint = CountHint(e, read.Second, e.SecondSymbol, e.SecondCount, read.Second.Element.Name)) return hint;
    // A mono standing for two or more has been answered by CountHint just above, so what is left
    // is a correct but superfluous mono.
    if (read.Second.Prefix == "mono") {
        // CO and CS are named with mono in the table.
        if (e.ExerciseName.contains("mono")) return Joined({"Programmet bruger navnet ", e.ExerciseName.view()});
        // Only CO and CS keep their mono, so the rule names them.
        if (molecular) return Hint("Her udelades mono; kun carbonmonoxid og carbonmonosulfid beholder det");
        return Hint("Her udelades mono: et atom uden tal i formlen f\xE5r intet talord");
    }
    // Elision is the mildest slip and is taken up once the counts are right. An elided mono on the
    // second part ("monoxid") does not get here, as its Prefix is "mono".
    for (const Part* part : {&read.First, &read.Second}) {
        if (!part->Elided) continue;
        ShortString<30> whole(part->Prefix);
        whole.append(part->Element.Name);
        // Rebuilds what was typed, since Prefix holds the full talord: "penta" without its last
        // letter plus "oxid" gives "pentoxid" beside "pentaoxid".
        ShortString<30> typed(part->Prefix.substr(0, part->Prefix.size() - 1));
        typed.append(part->Element.Name);
        return Joined({"Talordet skrives helt ud: ", whole.view(), ", ikke ", typed.view()});
    }
    return std::nullopt;
}

// Passes "no sentence" on as "no hint", so a caller can return a hint function's result directly.
std::optional<AnswerHint> Kinded(HintKind kind, std::optional<Hint> sentence)
{
    if (!sentence) return std::nullopt;
    AnswerHint hint;
    hint.Kind = kind;
    hint.Lead = *sentence;
    return hint;
}

std::optional<AnswerHint> MolecularNameHint(const ExerciseRecord& e, Text answer)
{
    if (e.NameKind == NameKind::Own) return std::nullopt;
    const auto read = ReadWholeName(answer, ExerciseKind::Molecular);
    if (!read) return std::nullopt;
    const Text first = read->First.Element.Symbol, second = read->Second.Element.Symbol;
    // For SO2, "oxygensulfid" reads as O then S, the reverse of the formula. The last condition
    // keeps an exercise with the same symbol twice from counting as reversed when it is in order.
    if (first == e.SecondSymbol.view() && second == e.FirstSymbol.view() && first != second)
        return Kinded(HintKind::ElementOrder, Hint("Grundstofferne n\xE6vnes i samme r\xE6kkef\xF8lge som i formlen"));
    // With another element in the name, remarks on the counts would explain the wrong thing.
    if (first != e.FirstSymbol.view() || second != e.SecondSymbol.view()) return std::nullopt;
    const auto hint = PrefixNameHint(e, *read, true);
    if (!hint) return std::nullopt;
    // A wrong talord that names a neighbouring molecule: say so first.
    if (const auto other = OtherSubstance(e, RecogniseName(answer)))
        if (auto both = JoinedIfFits({answer, " er ", other->ExerciseFormula.view(), "; ", LowerFirst(*hint).view()}))
            return Kinded(HintKind::MolecularPrefix, Capitalised(*both));
    // Reached when the answer names no other substance, or when the sentence naming it is too
    // long.
    return Kinded(HintKind::MolecularPrefix, hint);
}

std::optional<Hint> IonicNameHint(const ExerciseRecord& e, Text answer)
{
    const auto read = ReadWholeName(answer, ExerciseKind::Ionic);
    if (!read || read->First.Element.Symbol != e.FirstSymbol.view()
        || read->Second.Element.Symbol != e.SecondSymbol.view())
        return std::nullopt;
    // Both ions are right and no talord was typed, so there is no talord mistake to explain.
    if (read->First.Prefix.empty() && read->Second.Prefix.empty()) return std::nullopt;
    // Only simple binary salts get a prefix name (see NameIonicExercise).
    if (!IsSimpleSymbol(e.FirstSymbol) || !IsSimpleSymbol(e.SecondSymbol))
        return Hint("I navne p\xE5 salte med sammensatte ioner bruges ikke talord");
    // Tested before the counts: where the exercise does not use talord, correcting the number
    // would suggest that a talord belongs there.
    if (!CationHasOneCharge(e.CationIndex) && !e.UsesPrefixes)
        return Hint("Her angives ladningen med romertal, ikke med talord");
    if (read->Numeral && CationNeedsRomanNumeral(e.CationIndex))
        return Hint("Brug enten romertal eller talord, ikke begge dele");
    // A superfluous numeral beside a talord on a cation that needs none has no sentence of its own
    // here.
    if (read->Numeral) return std::nullopt;
    return PrefixNameHint(e, *read, false);
}

// "Mg3(Po4)2", "Co2": a symbol's capital typed small after another capital.
std::optional<Hint> LetterCaseHint(const ExerciseRecord& e, Text answer)
{
    const Text f = e.ExerciseFormula.view();
    std::size_t i = 0;
    while (i < answer.size() && i < f.size() && answer[i] == f[i]) ++i;
    // A difference at position 0 is left out because the letter before it is read below; a formula
    // that merely stops early has no differing letter to judge.
    if (i == 0 || i >= answer.size() || i >= f.size()) return std::nullopt;
    // The formula has a capital, the answer has the same letter small, and the letter before is a
    // capital too. "Co2" for CO2 differs at 1, o against O, with C before it.
    if (!InSet(UpperLetters, f[i]) || answer[i] != f[i] + 32 || !InSet(UpperLetters, f[i - 1])) return std::nullopt;

    ShortString<2> symbol;
    symbol.append(f[i]);
    // Takes in a two-letter symbol: "Kcl" for KCl gives "Cl", not "C".
    if (i + 1 < f.size() && InSet(LowerLetters, f[i + 1])) symbol.append(f[i + 1]);
    const Text name = ElementName(symbol);
    if (name.empty()) return std::nullopt;

    // The compound ion the letter belongs to, else the whole formula.
    Text group = f;
    // For "Mg3(Po4)2" the difference is at 5 and PO4 starts at 4 in the formula, so the hint
    // speaks of PO4 and not of the whole salt.
    for (Text ion : {e.FirstSymbol.view(), e.SecondSymbol.view()}) {
        const std::size_t at = f.find(ion);
        if (e.CurrentKind == ExerciseKind::Ionic && !IsSimpleSymbol(ion) && at != npos && at <= i
            && i < at + ion.size())
            group = ion;
    }

    ShortString<2> typedPair;
    typedPair.append(answer[i - 1]);
    typedPair.append(answer[i]);
    // Only a one-letter symbol can melt into the letter before it: P and o read as Po, polonium.
    // When the pair is no known element, as "Ki" for KI, the plain remark about the capital
    // follows.
    const Text accidental = symbol.size() == 1 ? ElementName(typedPair) : Text();
    if (!accidental.empty())
        return Joined({typedPair.view(), " er grundstoffet ", accidental, "; ", symbol.view(), "'et i ", group,
                       " skal v\xE6re stort: det er ", name});
    if (symbol.size() == 1)
        return Joined({symbol.view(), "'et i ", group, " skal v\xE6re stort: det er grundstoffet ", name});
    return Joined({symbol.view(), " i ", group, " skrives med stort ", symbol.view().substr(0, 1),
                   ": det er grundstoffet ", name});
}

// ---- Everyday names, ions and charges -------------------------------------

// A single digit as text (counts and charges of the tables are 1..9).
Text Digit(int n)
{
    static constexpr Text digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // A value outside 0..9 shows as a question mark instead of reading past the array.
    return n >= 0 && n <= 9 ? digits[n] : Text("?");
}

// "bordsalt", "soda": the whole answer is an everyday name. folded is the
// answer case-folded as a name is.
std::optional<Hint> EverydayNameHint(const ExerciseRecord& e, Text folded)
{
    for (const EverydayNameRow& row : EverydayNames) {
        if (folded != row.Name) continue;
        const bool same = row.Formula == e.ExerciseFormula.view();
        const bool nameAsked = e.CurrentDirection == Direction::NameAsked;
        const Text task = nameAsked ? "; skriv det kemiske navn" : "; skriv formlen";
        // Formula asked about that very substance: its name, not the answer.
        ShortString<75> what(row.Formula);
        // Showing the formula here would give away the answer, so the substance's name takes its
        // place.
        if (same && !nameAsked) what = UsualName(e);
        const Text other = same ? Text() : Text(", et andet stof");
        // "soda" for another substance with the name asked comes to 4 + 23 + 6 + 15 + 24 = 72
        // characters and fits. "tvekulsurt natron" would need 85, so the line below leaves out
        // what to do next.
        if (auto hint = JoinedIfFits({row.Name, " er hverdagsnavnet for ", what.view(), other, task}))
            return Capitalised(*hint);
        return Capitalised(Joined({row.Name, " er hverdagsnavnet for ", what.view(), other}));
    }
    return std::nullopt;
}

// The cation's name with its numeral, if any, read off the front of a salt's
// name; what is left, or nothing when the name does not begin so.
std::optional<Text> AfterCation(const ExerciseRecord& e, Text answer)
{
    const Named cation = LongestName(answer, NameList::Cations);
    // The longest cation name must belong to the exercise's cation; otherwise the remainder cannot
    // be compared with its anion.
    if (cation.Name.empty() || cation.Symbol != e.FirstSymbol.view()) return std::nullopt;
    Text rest = answer.substr(cation.Name.size());
    if (BeginsWith(rest, "(")) {
        const std::size_t close = rest.find(')');
        if (close == npos) return std::nullopt;
        // The numeral itself is not checked, so a wrong one does not hide a mistake in the anion.
        rest.remove_prefix(close + 1);
    }
    return rest;
}

// "natriumchlor", "svovldioxygen": the element's name where its ion's is
// asked; "kaliumbromit": -it for -at on an ion the tables do not have.
std::optional<Hint> IonNameHint(const ExerciseRecord& e, Text answer)
{
    const Text anion = e.SecondName.view();
    // The element's name must end the answer; most answers are spared the reading.
    const Text element = IsSimpleSymbol(e.SecondSymbol) ? ElementName(e.SecondSymbol) : Text();
    const bool endsInElement = !element.empty() && EndsWith(answer, element);
    if (e.CurrentKind == ExerciseKind::Ionic) {
        if (endsInElement) {
            const auto rest = AfterCation(e, answer);
            // The remainder must be the element's name and nothing else: "natriumchlor" leaves
            // "chlor", while "natriumdichlor" leaves "dichlor" and gets no hint here.
            if (rest && *rest == element) return Joined({"Den negative ion af ", element, " hedder ", anion});
            return std::nullopt;
        }
        // bromit for bromat, hypochlorat for hypochlorit.
        const bool at = EndsWith(anion, "at"), it = EndsWith(anion, "it");
        // The asked ion and the answer must have opposite endings, one -at and the other -it.
        if (!(at || it) || !EndsWith(answer, at ? "it" : "at")) return std::nullopt;
        const Text stem = anion.substr(0, anion.size() - 2);
        const auto rest = AfterCation(e, answer);
        // Equal length and equal stem leave just the last two letters to differ: "bromit" against
        // "bromat" with the stem "brom".
        if (!rest || rest->size() != anion.size() || rest->substr(0, stem.size()) != stem) return std::nullopt;
        if (LongestName(*rest, NameList::Anions).Name.size() == rest->size())
            return std::nullopt;  // an ion of the tables: the other substance is named
        return Joined({e.SecondSymbol.view(), " hedder ", anion,
                       at ? "; -it bruges om ionen med \xE9t O mindre" : "; -at bruges om ionen med \xE9t O mere"});
    }
    if (e.CurrentKind != ExerciseKind::Molecular || e.NameKind == NameKind::Own || !endsInElement) return std::nullopt;
    // Talord are read but not judged: "svovldioxygen" gives svovl, then di + oxygen using up the
    // rest. The ending is the mistake explained, whatever the count.
    const auto first = ReadPart(answer, NameList::Elements);
    if (!first || first->Element.Symbol != e.FirstSymbol.view()) return std::nullopt;
    const Text rest = answer.substr(first->Length);
    const auto second = ReadPart(rest, NameList::Elements);
    if (!second || second->Length != rest.size() || second->Element.Symbol != e.SecondSymbol.view())
        return std::nullopt;
    return Joined({"Det sidste grundstof f\xE5r endelsen -id: ", anion, ", ikke ", second->Element.Name});
}

// ammoniak for ammonium and the reverse, as names and as formulas.
std::optional<Hint> AmmoniumHint(const ExerciseRecord& e, Text answer)
{
    // The two flags exclude each other, as they need different exercise kinds; with neither set
    // nothing is returned in either direction.
    const bool ammoniumSalt = e.CurrentKind == ExerciseKind::Ionic && e.FirstSymbol == "NH4";
    const bool ammonia = e.CurrentKind == ExerciseKind::Molecular && e.ExerciseFormula == "NH3";
    if (e.CurrentDirection == Direction::NameAsked) {
        if (ammoniumSalt && BeginsWith(answer, "ammoniak"))
            return Hint("Ionen NH4+ hedder ammonium; ammoniak er molekylet NH3");
        if (ammonia && BeginsWith(answer, "ammonium"))
            return Hint("Ammonium er ionen NH4+; molekylet NH3 hedder ammoniak");
        return std::nullopt;
    }
    // Searched for anywhere, because the ion may stand in brackets, as in "(NH3)2SO4".
    if (ammoniumSalt && answer.find("NH3") != npos) return Hint("NH3 er ammoniak; ammoniumionen er NH4+");
    if (ammonia && BeginsWith(answer, "NH4")) return Hint("NH4+ er ammoniumionen; ammoniak har \xE9t H mindre");
    return std::nullopt;
}

// "chlorit" for ClO2, "sulfat" for SO3: an ion's name for a molecule.
std::optional<Hint> IonForMoleculeHint(const ExerciseRecord& e, Text answer)
{
    if (e.CurrentKind != ExerciseKind::Molecular || e.NameKind == NameKind::Own) return std::nullopt;
    for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row)
        if (answer == AnionTable[row].Name) {
            // The three pieces are shared by the long sentence, which adds the molecule, and the
            // short one used when the long does not fit.
            const Text ion[] = {answer, " er navnet p\xE5 ionen ", AnionTable[row].Formula};
            if (auto hint = JoinedIfFits({ion[0], ion[1], ion[2], "; molekylet ", e.ExerciseFormula.view(),
                                          " f\xE5r et navn med talord"}))
                return Capitalised(*hint);
            return Capitalised(Joined({ion[0], ion[1], ion[2]}));
        }
    return std::nullopt;
}

struct IonCounts {
    // A missing number means one, which is also how count() reads it.
    int Cation = 1, Anion = 1;
};

// A salt's formula read as cation, count, anion, count, each ion with or
// without brackets: "NiPO4", "Ba(ClO4)", "Ni2Cl". Nothing for anything else.
std::optional<IonCounts> ReadIonCounts(Text answer, Text cation, Text anion)
{
    // The position is shared by the two lambdas below: each moves it past what it accepts and
    // leaves it alone otherwise, so they must be called in the order the formula is written.
    std::size_t i = 0;
    const auto ion = [&](Text symbol) {
        if (BeginsWith(answer.substr(i), symbol)) {
            i += symbol.size();
            return true;
        }
        const Text rest = answer.substr(i);
        // The length test ensures that the place of the closing bracket exists before it is read.
        if (rest.size() > symbol.size() + 1 && rest[0] == '(' && BeginsWith(rest.substr(1), symbol)
            && rest[symbol.size() + 1] == ')') {
            i += symbol.size() + 2;
            return true;
        }
        return false;
    };
    const auto count = [&] {
        int n = 0;
        std::size_t digits = 0;
        // Two digits at most keep n below 100; a third stays unread and makes the final length
        // test fail.
        while (i < answer.size() && answer[i] >= '0' && answer[i] <= '9' && digits < 2) {
            n = n * 10 + (answer[i] - '0');
            ++i;
            ++digits;
        }
        return digits == 0 ? 1 : n;
    };
    IonCounts counts;
    if (!ion(cation)) return std::nullopt;
    counts.Cation = count();
    if (!ion(anion)) return std::nullopt;
    counts.Anion = count();
    // Rejects trailing characters and a typed count of 0. "Ni3(PO4)2" passes as 3 and 2,
    // "Ba(ClO4)" as 1 and 1.
    if (i != answer.size() || counts.Cation < 1 || counts.Anion < 1) return std::nullopt;
    return counts;
}

// NiPO4 for Ni3(PO4)2: the charges and the ratio they give. Ni2Cl for NiCl2:
// the numeral of nikkel(II) read as a count.
std::optional<AnswerHint> ChargesHint(const ExerciseRecord& e, Text answer)
{
    if (e.CurrentKind != ExerciseKind::Ionic) return std::nullopt;
    const Text cation = e.FirstSymbol.view(), anion = e.SecondSymbol.view();
    const auto typed = ReadIonCounts(answer, cation, anion);
    const int plus = CountValue(e.CationCharge), minus = CountValue(e.AnionCharge);
    // A salt is neutral when count times charge agrees on both sides. NiPO4 gives 1 * 2 against 1
    // * 3 and goes on; a balanced but unreduced formula such as Mg2O2 (4 = 4) gets no hint about
    // charges.
    if (!typed || plus < 1 || minus < 1 || typed->Cation * plus == typed->Anion * minus) return std::nullopt;
    // Another substance's formula (FeCl2 for FeCl3) is named by the recogniser instead.
    if (RecogniseFormula(answer)) return std::nullopt;
    // Euclid's algorithm; a ends as the greatest common divisor. Both charges are at least 1 here,
    // so the divisions below cannot be by zero.
    int a = plus, b = minus;
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    // The smallest neutral ratio: charges 2 and 3 give 3 cations and 2 anions, charges 2 and 2
    // have divisor 2 and give 1 and 1.
    const int cations = minus / a, anions = plus / a;
    AnswerHint hint;
    // The typed count equals the charge but not the right count: "Ni2Cl" has 2 for a charge of 2
    // where 1 is right. The limit of 4 guards the index into RomanNumerals.
    if (CationNeedsRomanNumeral(e.CationIndex) && typed->Cation == plus && plus != cations && plus <= 4) {
        hint.Kind = HintKind::NumeralCharge;
        const Text numeral = RomanNumerals[plus];
        if (auto both = JoinedIfFits({numeral, " er ladningen ", Digit(plus), "+, ikke antallet af ", cation,
                                      "; med ", anion, " ", Digit(minus), "- giver det ", Digit(cations), " ", cation,
                                      " og ", Digit(anions), " ", anion}))
            hint.Lead = *both;
        else
            hint.Lead = Joined({numeral, " er ladningen ", Digit(plus), "+, ikke antallet af ", cation});
        return hint;
    }
    hint.Kind = HintKind::Charges;
    hint.Lead = Joined({"Ladningerne ", cation, " ", Digit(plus), "+ og ", anion, " ", Digit(minus),
                        "- g\xE5r lige op med ", Digit(cations), " ", cation, " og ", Digit(anions), " ", anion});
    return hint;
}

// chrom(I)oxid for CrO: the numeral is the charge the formula gives the metal.
std::optional<Hint> NumeralNameHint(const ExerciseRecord& e)
{
    const int plus = CountValue(e.CationCharge), minus = CountValue(e.AnionCharge);
    // The charge is used as an index into RomanNumerals below, so it must be within 1..4.
    if (e.CurrentKind != ExerciseKind::Ionic || !CationNeedsRomanNumeral(e.CationIndex) || plus < 1 || plus > 4)
        return std::nullopt;
    // The long form derives the charge from the anion and the formula; when it does not fit, the
    // short form gives the charge alone.
    if (auto hint = JoinedIfFits({"Romertallet er ladningen af ", e.FirstSymbol.view(), "; med ", e.SecondSymbol.view(),
                                  " ", Digit(minus), "- i ", e.ExerciseFormula.view(), " er den ", Digit(plus), "+: ",
                                  RomanNumerals[plus]}))
        return hint;
    return Joined({"Romertallet er ladningen af ", e.FirstSymbol.view(), ": her ", Digit(plus), "+, alts\xE5 ",
                   RomanNumerals[plus]});
}

// Na1Cl1: without its lone 1s the answer is right.
std::optional<Hint> CountOneHint(const ExerciseRecord& e, Text answer)
{
    // Taking away 1s can only shorten the answer, so one no longer than the formula is ruled out
    // at once.
    if (answer.size() <= e.ExerciseFormula.size() || answer.find('1') == npos) return std::nullopt;
    ShortString<75> without;
    bool ones = false;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const bool digitBefore = i > 0 && answer[i - 1] >= '0' && answer[i - 1] <= '9';
        const bool digitAfter = i + 1 < answer.size() && answer[i + 1] >= '0' && answer[i + 1] <= '9';
        // A 1 next to another digit belongs to a larger number, such as 12, and stays.
        if (answer[i] == '1' && !digitBefore && !digitAfter) {
            ones = true;
            continue;
        }
        without.append(answer[i]);
    }
    // The rest must match the formula exactly: "Na1Cl1" becomes "NaCl". With a further mistake in
    // it, this hint would be untrue.
    if (!ones || without != e.ExerciseFormula) return std::nullopt;
    return Hint("Tallet 1 skrives ikke i en formel; et symbol uden tal betyder \xE9t");
}

// SO3 for SO2: a wrong count that is another molecule's formula.
std::optional<Hint> MolecularCountHint(const ExerciseRecord& e, Text answer)
{
    // Cheap tests before the recogniser is asked: the answer must begin with the first symbol and
    // have the second somewhere after it.
    if (e.CurrentKind != ExerciseKind::Molecular || e.NameKind == NameKind::Own || !BeginsWith(answer, e.FirstSymbol.view())
        || answer.find(e.SecondSymbol.view(), e.FirstSymbol.size()) == npos)
        return std::nullopt;
    const auto other = OtherSubstance(e, RecogniseFormula(answer));
    // The same two elements in the same order are required, so that the counts are what sets the
    // two formulas apart.
    if (!other || other->CurrentKind != ExerciseKind::Molecular || other->FirstSymbol != e.FirstSymbol
        || other->SecondSymbol != e.SecondSymbol)
        return std::nullopt;
    // If both counts differ, the first is explained. For SO2 answered as SO3 the first agrees, so
    // the sentence says that di in the asked name means 2 O.
    const bool first = other->FirstCount != e.FirstCount;
    const Text symbol = first ? e.FirstSymbol.view() : e.SecondSymbol.view();
    const Text count = first ? e.FirstCount.view() : e.SecondCount.view();
    const Text prefix = first ? e.FirstPrefix.view() : e.SecondPrefix.view();
    const ShortString<75> asked = UsualName(e), named = UsualName(*other);
    // No talord in the asked name stands for a single atom, so there is no word to explain and the
    // count is stated instead.
    if (prefix.empty())
        return JoinedIfFits({answer, " er ", named.view(), "; ", asked.view(), " har kun \xE9t ", symbol});
    return JoinedIfFits({answer, " er ", named.view(), "; ", prefix, " i ", asked.view(), " betyder ", count, " ", symbol});
}

// The diagnoses that leave room for a closer explanation of a name. A value not listed falls to
// default, so a new Diagnosis gets no hint past this gate until it is added here.
bool GeneralNameDiagnosis(Diagnosis d)
{
    switch (d) {
    case Unidentified: case SpellingError: case SomethingMissing: case TooMuchIncluded:
    case WrongFirstName: case WrongSecondName: case WrongFirstPrefix: case WrongSecondPrefix:
    case CountsMissing: case BracketMissing: case BracketsAndNumeralNeeded: case TrivialNameNeeded:
    case SpaceInName:
        return true;
    default:
        return false;
    }
}

// The same gate for formulas; ConfusionHint widens it with four diagnoses on brackets, balance and
// surplus characters.
bool GeneralFormulaDiagnosis(Diagnosis d)
{
    switch (d) {
    case Unidentified: case SymbolLowerCase: case FormulaWronglyComposed: case WrongFirstSymbol:
    case WrongSecondSymbol: case TrivialNameNeeded:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Returns nothing without a diagnosis, for a correct answer, or when no confusion fits.
// Whole-answer matches come before the gate on the diagnosis, the more general readings after it.
std::optional<AnswerHint> ConfusionHint(const ExerciseRecord& exercise, std::string_view typedAnswer,
                                        std::optional<Diagnosis> diagnosis)
{
    if (!diagnosis) return std::nullopt;
    ShortString<75> folded(typedAnswer);
    TrimSpaces(folded);
    // A view into folded, taken after trimming so that its length is right. The later folding to
    // lower case changes letters in place, and answer shows them too.
    const Text answer = folded.view();

    if (exercise.CurrentDirection == Direction::FormulaAsked) {
        if (answer == exercise.ExerciseFormula.view()) return std::nullopt;
        // Whole-answer matches: they explain the answer whatever the diagnosis.
        ShortString<20> asName(answer.substr(0, 20));  // longer than any everyday name
        // Folds a copy, since the formula hints below depend on the case of the letters in answer.
        LowerCaseOutsideBrackets(asName);
        // A longer answer was cut for the copy, and its first 20 characters must not pass for the
        // whole.
        if (answer.size() <= asName.Capacity)
            if (auto hint = EverydayNameHint(exercise, asName.view())) return Kinded(HintKind::EverydayName, hint);
        if (auto hint = CountOneHint(exercise, answer)) return Kinded(HintKind::CountOne, hint);
        if (auto hint = MolecularCountHint(exercise, answer)) return Kinded(HintKind::MolecularPrefix, hint);
        const Diagnosis d = *diagnosis;
        // These four concern brackets, balance or surplus characters, which a wrong ratio of ions
        // can cause, so ChargesHint should see them too.
        const bool ratio = d == BracketsNeeded || d == BracketMisplaced || d == ChargesUnbalanced || d == SurplusCharacters;
        if (!GeneralFormulaDiagnosis(d) && !ratio) return std::nullopt;
        if (auto hint = AcidHint(exercise, answer)) return Kinded(HintKind::AcidEnding, hint);
        if (auto hint = AmmoniumHint(exercise, answer)) return Kinded(HintKind::Ammonium, hint);
        if (auto hint = LetterCaseHint(exercise, answer)) return Kinded(HintKind::SymbolCase, hint);
        // Chooses between two kinds of hint itself, so it is not wrapped in Kinded.
        return ChargesHint(exercise, answer);
    }
    if (exercise.CurrentDirection != Direction::NameAsked) return std::nullopt;
    LowerCaseOutsideBrackets(folded);
    if (auto hint = EverydayNameHint(exercise, answer)) return Kinded(HintKind::EverydayName, hint);
    if (*diagnosis == WrongNumeral) {
        // If the typed numeral makes the name of another substance, that is left to be said
        // elsewhere, and the numeral rule is not explained.
        if (OtherSubstance(exercise, RecogniseName(answer))) return std::nullopt;
        return Kinded(HintKind::NumeralCharge, NumeralNameHint(exercise));
    }
    // Too short to be read as a name: only a whole word of its own may explain it.
    if (*diagnosis == Nonsense) {
        if (auto hint = AmmoniumHint(exercise, answer)) return Kinded(HintKind::Ammonium, hint);
        return Kinded(HintKind::IonForMolecule, IonForMoleculeHint(exercise, answer));
    }
    if (!GeneralNameDiagnosis(*diagnosis)) return std::nullopt;
    // The names the evaluation accepts as they stand (CO's "carbonmonoxid").
    if (answer == exercise.ExerciseName.view() || answer == ComposedName(exercise).view()) return std::nullopt;
    if (auto hint = AcidHint(exercise, answer)) return Kinded(HintKind::AcidEnding, hint);
    // Built from the folded answer, since the words looked for are in lower case, and shared by
    // the two hints that search for many words.
    const LetterPairs pairs(answer);
    if (auto hint = EnglishHint(answer, pairs)) return Kinded(HintKind::EnglishName, hint);
    if (auto hint = SpellingHint(exercise, answer, pairs)) return Kinded(HintKind::EverydaySpelling, hint);
    if (auto hint = AmmoniumHint(exercise, answer)) return Kinded(HintKind::Ammonium, hint);
    // Must have the whole answer equal to an ion's name, so it is tried before the hints that
    // split the name into parts.
    if (auto hint = IonForMoleculeHint(exercise, answer)) return Kinded(HintKind::IonForMolecule, hint);
    if (auto hint = IonNameHint(exercise, answer)) return Kinded(HintKind::IonName, hint);
    // Returns its own kind, as it can find either a reversed order or a wrong talord.
    if (exercise.CurrentKind == ExerciseKind::Molecular) return MolecularNameHint(exercise, answer);
    if (exercise.CurrentKind == ExerciseKind::Ionic) return Kinded(HintKind::IonicPrefix, IonicNameHint(exercise, answer));
    return std::nullopt;
}

}  // namespace zentora
