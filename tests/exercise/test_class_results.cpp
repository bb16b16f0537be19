// "Klassens resultater": many hand-ins read at once, the files that could
// not be, the table of the class with its texts and sort values, the errors
// and substances of the class, one pupil's training and the spreadsheet.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "evaluation/error_categories.h"
#include "exercise/class_results.h"
#include "exercise/hand_in.h"
#include "exercise/session.h"
#include "tests/exercise/exercise_fixture.h"
#include "tests/support/answers.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

using testing::FormulaAsked;
using testing::Ionic;
using testing::NameAsked;

constexpr std::int64_t Dec18At0943Utc = 1797586980000;

int Index(ErrorCategory c) { return static_cast<int>(c); }

HandInAnswer Wrong(std::string typed, ErrorCategory c, std::string message, std::string hint = "")
{
    HandInAnswer a;
    a.Typed = std::move(typed);
    a.Category = Index(c);
    a.CategoryLabel = Cp1252ToUtf8(CategoryLabel(c));
    a.Message = std::move(message);
    a.Hint = std::move(hint);
    a.Diagnosis = 1;
    return a;
}

HandInAnswer Right(std::string typed)
{
    HandInAnswer a;
    a.Typed = std::move(typed);
    a.Accepted = true;
    a.Message = "Rigtigt!";
    return a;
}

HandInExercise Posed(std::string_view formula, std::string name, Direction direction, std::vector<HandInAnswer> answers)
{
    HandInExercise e;
    const std::optional<ExerciseRows> rows = testing::RowsComposing(Ionic, direction, formula);
    EXPECT_TRUE(rows) << formula;
    if (rows) e.Rows = *rows;
    e.Formula = std::string(formula);
    e.Name = std::move(name);
    e.Answers = std::move(answers);
    const bool right = !e.Answers.empty() && e.Answers.back().Accepted;
    e.Result = !right ? ExerciseResult::SolutionShown
                      : e.Answers.size() == 1 ? ExerciseResult::RightFirstTime : ExerciseResult::RightLater;
    e.ResultText = right ? (e.Answers.size() == 1 ? "Rigtigt første gang" : "Rigtigt senere") : "Løsningen vist";
    e.PointsPossible = 40;
    e.PointsEarned = right ? 40 >> (e.Answers.size() - 1) : 0;
    e.TimeSpentMs = 20000;
    return e;
}

HandIn Training(std::string pupil, std::int64_t started, std::vector<HandInExercise> exercises)
{
    HandIn h;
    h.Program = "Zentora test";
    h.Origin = {std::move(pupil), "web", std::nullopt};
    h.StartedMs = started;
    h.Settings.LevelSetting = 2;
    h.Settings.SubstanceTypeSetting = 1;
    h.Settings.TaskTypeSetting = 3;
    h.Settings.TimeSetting = 2;
    h.SettingsLines = {"Niveau 2: godt halvdelen af de mulige stoffer"};
    for (const HandInExercise& e : exercises) {
        h.PointsEarned += e.PointsEarned;
        h.PointsPossible += e.PointsPossible;
        h.TimeUsedMs += e.TimeSpentMs;
        ++h.ExercisesEnded;
        if (e.Result == ExerciseResult::RightFirstTime) ++h.RightFirstTime;
    }
    h.ResultText = "Resultat: " + std::to_string(h.PointsEarned) + " af " + std::to_string(h.PointsPossible) + " point";
    h.Exercises = std::move(exercises);
    return h;
}

constexpr auto Names = ErrorCategory::Names;
constexpr auto Prefixes = ErrorCategory::Prefixes;
constexpr auto Capitals = ErrorCategory::CapitalLetters;

// Four pupils: NaCl missed by three of them, CaCl2 three times by one.
std::vector<HandIn> Class()
{
    const auto nacl = [](std::vector<HandInAnswer> a) { return Posed("NaCl", "natriumchlorid", NameAsked, a); };
    const auto cacl2 = [](std::vector<HandInAnswer> a) { return Posed("CaCl2", "calciumchlorid", FormulaAsked, a); };
    return {
        Training("Zara", Dec18At0943Utc, {nacl({Wrong("natriumklorid", Names, "Galt navn for Cl.", "Cl er chlor"), Right("natriumchlorid")}),
                                          cacl2({Right("CaCl2")})}),
        Training("Åse", Dec18At0943Utc + 60000, {nacl({Wrong("natriumklorid", Names, "Galt navn for Cl.", "Cl er chlor"),
                                                       Wrong("Natriumchlorid", Capitals, "Lille begyndelsesbogstav."),
                                                       Right("natriumchlorid")})}),
        Training("anders", Dec18At0943Utc + 120000,
                 {cacl2({Wrong("CaCl", Prefixes, "Forkert antal Cl."), Wrong("CaCl3", Prefixes, "Forkert antal Cl."),
                         Wrong("CaCl", Prefixes, "Forkert antal Cl.")}),
                  nacl({Wrong("natriumkloride", Names, "Galt navn for Cl."), Right("natriumchlorid")})}),
        Training("Ølse", Dec18At0943Utc + 180000, {}),
    };
}

std::vector<ClassFile> Files(const std::vector<HandIn>& handIns)
{
    std::vector<ClassFile> files;
    for (const HandIn& h : handIns) files.push_back({h.Origin.Pupil + ".zentora", WriteHandIn(h)});
    return files;
}

int PlusOneHour(std::int64_t) { return 60; }

class ClassResultsTest : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_TRUE(results.Add(Files(Class())).empty()); }

    std::vector<std::string> Column(const ClassTable& table, std::size_t column) const
    {
        std::vector<std::string> texts;
        for (const ClassRow& r : table.Rows) texts.push_back(r.Cells.at(column).Text);
        return texts;
    }

    ClassResults results;
};

TEST(TeacherLinkTest, ReadsALinkOrItsQueryAndRefusesOneWithoutEverySetting)
{
    struct Case {
        const char* text;
        std::optional<TeacherLink> expected;
    };
    const auto link = [](std::uint32_t seed, int level, int substance, int task, int time) {
        TeacherLink l;
        l.Seed = seed;
        l.Settings = {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(task),
                      static_cast<std::uint8_t>(substance), time};
        return l;
    };
    const std::vector<Case> cases = {
        {"https://skole.dk/zentora/?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10", link(2024, 2, 1, 3, 2)},
        {"  seed=7&tid=0&opgavetype=1&stoftype=3&niveau=3  ", link(7, 3, 3, 1, NoTimeLimit)},
        {"?seed=4294967295&niveau=1&stoftype=2&opgavetype=2&tid=15#klasse", link(4294967295u, 1, 2, 2, 3)},
        {"?seed=1&niveau=1&stoftype=2&opgavetype=2&tid=15&sprog=da", link(1, 1, 2, 2, 3)},
        {"?seed=2024&niveau=2&stoftype=1&opgavetype=3", std::nullopt},
        {"?seed=2024&niveau=4&stoftype=1&opgavetype=3&tid=10", std::nullopt},
        {"?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=7", std::nullopt},
        {"?seed=4294967296&niveau=2&stoftype=1&opgavetype=3&tid=10", std::nullopt},
        {"?seed=-1&niveau=2&stoftype=1&opgavetype=3&tid=10", std::nullopt},
        {"?seed=12x&niveau=2&stoftype=1&opgavetype=3&tid=10", std::nullopt},
        {"min klasse", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTeacherLink(c.text), c.expected) << c.text;
}

TEST(ClassDateTest, IsTheTeachersTimeAcrossDaysYearsAndLeapDays)
{
    EXPECT_EQ(ClassDateText(Dec18At0943Utc, PlusOneHour), "18-12-2026 10:43");
    EXPECT_EQ(ClassDateText(1798759800000, PlusOneHour), "01-01-2027 00:30");
    EXPECT_EQ(ClassDateText(1709208300000, [](std::int64_t) { return -300; }), "29-02-2024 07:05");
    EXPECT_EQ(ClassDateText(931046400000, nullptr), "04-07-1999 00:00");
}

TEST(DanishOrderTest, PutsÆØÅLastAndIgnoresCase)
{
    std::vector<std::string> names = {"Åse", "zara", "Ølse", "Æble", "anders", "Émile", "Bo", "Ünal"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return DanishLess(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"anders", "Bo", "Émile", "Ünal", "zara", "Æble", "Ølse", "Åse"}));
}

TEST(ClassFilesTest, AFileNotReadGetsANoticeNamingItAndTheRestLoad)
{
    const std::vector<HandIn> handIns = Class();
    HandIn newer = handIns[0];
    newer.Version = HandInFormatVersion + 1;
    newer.Origin.Pupil = "Fremtid";
    std::string damaged = WriteHandIn(handIns[1]);
    // The pupil's name as a number: a hand-in with a field of the wrong kind.
    const std::string quotedName = "\"" + handIns[1].Origin.Pupil + "\"";
    ASSERT_NE(damaged.find(quotedName), std::string::npos);
    damaged.replace(damaged.find(quotedName), quotedName.size(), "5");

    ClassResults results;
    const std::vector<std::string> notices = results.Add({
        {"Zara.zentora", WriteHandIn(handIns[0])},
        {"noter.txt", "Husk at købe mælk"},
        {"ny.zentora", WriteHandIn(newer)},
        {"itu.zentora", damaged},
        {"anders.zentora", WriteHandIn(handIns[2])},
        {"Zara (kopi).zentora", WriteHandIn(handIns[0])},
    });
    EXPECT_EQ(notices, (std::vector<std::string>{
                           HandInProblemText(HandInProblem::NotHandIn, "noter.txt"),
                           HandInProblemText(HandInProblem::NewerVersion, "ny.zentora"),
                           HandInProblemText(HandInProblem::Damaged, "itu.zentora"),
                           "»Zara (kopi).zentora« er den samme træning som »Zara.zentora«. Den er kun talt med én gang.",
                       }));
    ASSERT_EQ(results.HandIns().size(), 2u);
    EXPECT_EQ(results.HandIns()[0], handIns[0]);
    EXPECT_EQ(results.FileNames(), (std::vector<std::string>{"Zara.zentora", "anders.zentora"}));

    // A copy dropped later is known too; another training of the same pupil is not a copy.
    HandIn again = handIns[0];
    again.StartedMs += 3600000;
    EXPECT_EQ(results.Add({{"z.zentora", WriteHandIn(handIns[0])}, {"z2.zentora", WriteHandIn(again)}}).size(), 1u);
    EXPECT_EQ(results.HandIns().size(), 3u);
}

TEST_F(ClassResultsTest, TheTableHasEachPupilsCellsInDanishOrder)
{
    const ClassTable table = results.Table(std::nullopt, PlusOneHour);
    std::vector<std::string> keys;
    for (const ClassColumn& c : table.Columns) keys.push_back(c.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"pupil", "date", "settings", "points", "firstTime", "time"}));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"anders", "Zara", "Ølse", "Åse"}));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"18-12-2026 10:45", "18-12-2026 10:43", "18-12-2026 10:46",
                                                          "18-12-2026 10:44"}));
    EXPECT_EQ(table.Rows[0].Cells[2].Text, "Niveau 2, kun ionforbindelser, begge veje, 10 min");
    EXPECT_EQ(Column(table, 3), (std::vector<std::string>{"20 af 80", "60 af 80", "0 af 0", "10 af 40"}));
    // 1 of 2 ended right the first time; none of none is no percent at all.
    EXPECT_EQ(Column(table, 4), (std::vector<std::string>{"0 %", "50 %", "–", "0 %"}));
    EXPECT_EQ(Column(table, 5), (std::vector<std::string>{"40 s", "40 s", "0 s", "20 s"}));
    EXPECT_EQ(table.Rows[0].HandIn, 2u);
    EXPECT_EQ(results.HandIns()[table.Rows[0].HandIn].Origin.Pupil, "anders");
}

TEST_F(ClassResultsTest, EachColumnSortsByItsValueNotItsText)
{
    HandIn slow = Training("Bo", Dec18At0943Utc, {Posed("NaCl", "natriumchlorid", NameAsked, {Right("natriumchlorid")})});
    slow.Exercises[0].TimeSpentMs = 0;
    slow.TimeUsedMs = 452000;  // 7 min 32 s, after "40 s" as text but not as time
    slow.RightFirstTime = 2;
    slow.ExercisesEnded = 3;
    slow.Settings.TimeSetting = NoTimeLimit;
    ASSERT_TRUE(results.Add({{"bo.zentora", WriteHandIn(slow)}}).empty());
    const ClassTable table = results.Table(std::nullopt, PlusOneHour);
    const auto byColumn = [&](std::size_t column) {
        std::vector<ClassRow> rows = table.Rows;
        std::stable_sort(rows.begin(), rows.end(), [column](const ClassRow& a, const ClassRow& b) {
            return a.Cells[column].Sort < b.Cells[column].Sort;
        });
        std::vector<std::string> pupils;
        for (const ClassRow& r : rows) pupils.push_back(r.Cells[0].Text);
        return pupils;
    };
    EXPECT_EQ(byColumn(0), (std::vector<std::string>{"anders", "Bo", "Zara", "Ølse", "Åse"}));
    EXPECT_EQ(byColumn(1), (std::vector<std::string>{"Bo", "Zara", "Åse", "anders", "Ølse"}));
    EXPECT_EQ(byColumn(3), (std::vector<std::string>{"Ølse", "Åse", "anders", "Bo", "Zara"}));
    EXPECT_EQ(byColumn(4), (std::vector<std::string>{"Ølse", "anders", "Åse", "Zara", "Bo"}));
    EXPECT_EQ(byColumn(5), (std::vector<std::string>{"Ølse", "Åse", "anders", "Zara", "Bo"}));
    const ClassRow& bo = table.Rows[1];
    EXPECT_EQ(bo.Cells[2].Text, "Niveau 2, kun ionforbindelser, begge veje, uden tidsgrænse");
    EXPECT_GT(bo.Cells[2].Sort, table.Rows[0].Cells[2].Sort);
    EXPECT_EQ(bo.Cells[4].Text, "66,7 %");
    EXPECT_EQ(bo.Cells[5].Text, "7 min 32 s");
}

// Hand-ins of a session played from a seed: its first training, and the next.
std::vector<HandIn> PlayedFromSeed(std::uint32_t seed, const StartSettingsRecord& settings, const std::string& pupil)
{
    Session session(testing::Seeded(seed), settings);
    std::vector<HandIn> out;
    for (int training = 0; training < 2; ++training) {
        for (int i = 0; i < 3; ++i) {
            session.NextExercise();
            session.Submit(testing::RightAnswer(session));
        }
        while (!session.TimeIsUp()) session.Tick();
        out.push_back(MakeHandIn(session.ReviewRecord(), {pupil, "desktop", seed}, "Zentora test"));
        session.CloseReview();
        session.CloseTopTen();
    }
    return out;
}

TEST(ClassLinkTest, TheLinkColumnSaysWhichHandInsAreTheLinksTraining)
{
    StartSettingsRecord settings;
    settings.LevelSetting = 2;
    settings.TimeSetting = 2;
    const std::vector<HandIn> played = PlayedFromSeed(2024, settings, "Ida");
    ASSERT_EQ(played.size(), 2u);
    ASSERT_EQ(played[1].TrainingNumber, 2);
    ClassResults results;
    const HandIn other = PlayedFromSeed(99, settings, "Ole")[0];
    ASSERT_TRUE(results.Add({{"a", WriteHandIn(played[0])}, {"b", WriteHandIn(played[1])}, {"c", WriteHandIn(other)}})
                    .empty());

    const std::optional<TeacherLink> link = ReadTeacherLink("?seed=2024&niveau=2&stoftype=1&opgavetype=1&tid=10");
    ASSERT_TRUE(link);
    const ClassTable table = results.Table(link, nullptr);
    ASSERT_EQ(table.Columns.back().Key, "link");
    std::vector<std::string> follows;
    for (const ClassRow& r : table.Rows) follows.push_back(r.Cells[0].Text + " " + r.Cells.back().Text);
    EXPECT_EQ(follows, (std::vector<std::string>{"Ida Ja", "Ida Nej", "Ole Nej"}));
    EXPECT_EQ(results.Table(std::nullopt, nullptr).Columns.size(), table.Columns.size() - 1);
}

TEST_F(ClassResultsTest, TheClassesWrongAnswersAreSummedByCategory)
{
    std::vector<int> counts;
    for (const ClassCategory& c : results.Categories()) counts.push_back(c.Count);
    std::vector<int> expected(AllErrorCategories.size(), 0);
    expected[Index(Names)] = 3;
    expected[Index(Capitals)] = 1;
    expected[Index(Prefixes)] = 3;
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(results.Categories()[Index(Names)].Label, Cp1252ToUtf8(CategoryLabel(Names)));
}

TEST_F(ClassResultsTest, TheMostMissedSubstancesComeByPupilsWithTheirTypicalWrongAnswers)
{
    const std::vector<MissedSubstance> missed = results.MostMissed();
    ASSERT_EQ(missed.size(), 2u);
    // NaCl: three pupils, four wrong answers; CaCl2: one pupil, three.
    EXPECT_EQ(missed[0].Formula, "NaCl");
    EXPECT_EQ(missed[0].Name, "natriumchlorid");
    EXPECT_EQ(missed[0].AskedText, "navn");
    EXPECT_EQ(missed[0].Pupils, 3);
    EXPECT_EQ(missed[0].WrongAnswers, 4);
    ASSERT_EQ(missed[0].Typical.size(), 3u);
    EXPECT_EQ(missed[0].Typical[0].Typed, "natriumklorid");
    EXPECT_EQ(missed[0].Typical[0].Count, 2);
    EXPECT_EQ(missed[0].Typical[0].Message, "Galt navn for Cl.");
    EXPECT_EQ(missed[0].Typical[0].Hint, "Cl er chlor");
    EXPECT_EQ(missed[0].Typical[1].Typed, "Natriumchlorid");
    EXPECT_EQ(missed[1].Formula, "CaCl2");
    EXPECT_EQ(missed[1].AskedText, "formel");
    EXPECT_EQ(missed[1].Pupils, 1);
    EXPECT_EQ(missed[1].WrongAnswers, 3);
    ASSERT_EQ(missed[1].Typical.size(), 2u);
    EXPECT_EQ(missed[1].Typical[0].Typed, "CaCl");
    EXPECT_EQ(missed[1].Typical[0].Count, 2);

    const std::vector<MissedSubstance> first = results.MostMissed(1, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Formula, "NaCl");
    EXPECT_EQ(first[0].Typical.size(), 1u);
}

TEST_F(ClassResultsTest, OnePupilsTrainingIsTheReviewAsThePupilSawIt)
{
    const PupilTraining p = results.Pupil(1, PlusOneHour);
    EXPECT_EQ(p.Pupil, "Åse");
    EXPECT_EQ(p.Date, "18-12-2026 10:44");
    EXPECT_EQ(p.SettingsLines, results.HandIns()[1].SettingsLines);
    EXPECT_EQ(p.ResultText, "Resultat: 10 af 40 point");
    EXPECT_EQ(p.Categories[Index(Names)].Count, 1);
    EXPECT_EQ(p.Categories[Index(Capitals)].Count, 1);
    ASSERT_EQ(p.Exercises.size(), 1u);
    const PupilExercise& e = p.Exercises[0];
    EXPECT_EQ(e.Number, "1");
    EXPECT_EQ(e.AskedText, "navn");
    EXPECT_EQ(e.ResultText, "Rigtigt senere");
    EXPECT_EQ(e.Points, "10 af 40");
    ASSERT_EQ(e.Answers.size(), 3u);
    EXPECT_EQ(e.Answers[1].Typed, "Natriumchlorid");
    EXPECT_FALSE(e.Answers[1].Accepted);
    EXPECT_EQ(e.Answers[1].Message, "Lille begyndelsesbogstav.");
    EXPECT_TRUE(e.Answers[2].Accepted);
    EXPECT_THROW(results.Pupil(4, PlusOneHour), std::out_of_range);
}

TEST(SpreadsheetFieldTest, QuotesWhatMustBeAndDisarmsFormulas)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zara", "Zara"},
        {"Niveau 2, begge veje", "Niveau 2, begge veje"},
        {"Bo; Ida", "\"Bo; Ida\""},
        {"\"Store\" Per", "\"\"\"Store\"\" Per\""},
        {"to\nlinjer", "\"to\nlinjer\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+45 12", "'+45 12"},
        {"-Bo", "'-Bo"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"Per=Bo", "Per=Bo"},
        {"", ""},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(SpreadsheetField(text), field) << text;
}

TEST_F(ClassResultsTest, TheSpreadsheetHasABomSemicolonsDecimalCommasAndCrlf)
{
    HandIn odd = Training("=Bo; \"B\"", Dec18At0943Utc, {Posed("NaCl", "natriumchlorid", NameAsked, {Right("natriumchlorid")})});
    odd.TimeUsedMs = 452000;
    odd.RightFirstTime = 2;
    odd.ExercisesEnded = 3;
    ASSERT_TRUE(results.Add({{"bo.zentora", WriteHandIn(odd)}}).empty());
    const std::string csv = ClassCsv(results, std::nullopt, PlusOneHour);
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Elev;Dato;Indstillinger;Point;Mulige point;Rigtige første gang (%);Tid brugt (min)\r\n"
              "\"'=Bo; \"\"B\"\"\";18-12-2026 10:43;Niveau 2, kun ionforbindelser, begge veje, 10 min;40;40;66,7;7,5\r\n"
              "anders;18-12-2026 10:45;Niveau 2, kun ionforbindelser, begge veje, 10 min;20;80;0;0,7\r\n"
              "Zara;18-12-2026 10:43;Niveau 2, kun ionforbindelser, begge veje, 10 min;60;80;50;0,7\r\n"
              "Ølse;18-12-2026 10:46;Niveau 2, kun ionforbindelser, begge veje, 10 min;0;0;;0\r\n"
              "Åse;18-12-2026 10:44;Niveau 2, kun ionforbindelser, begge veje, 10 min;10;40;0;0,3\r\n");
}

}  // namespace
}  // namespace zentora
