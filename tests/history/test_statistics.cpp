// The figures of the statistics window over a small history whose figures
// are worked out by hand; and the answers exported as CSV.

#include <QBuffer>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <string_view>

#include "core/cp1252.h"
#include "evaluation/diagnosis_message.h"
#include "exercise/training.h"
#include "history/csv_export.h"
#include "history/history_recorder.h"
#include "history/statistics.h"
#include "history_fixture.h"
#include "tests/exercise/exercise_fixture.h"
#include "tests/support/generated_history.h"

namespace zentora {
namespace {

using testing::BrClName;
using testing::HistoryTest;
using testing::NaClFormula;
using testing::NaClName;

constexpr ExerciseRows KBrName{ExerciseKind::Ionic, Direction::NameAsked, 2, 2, 0};

class StatisticsTest : public HistoryTest {
protected:
    void SetUp() override
    {
        db = OpenHistory();
        ASSERT_TRUE(db);
        // Monday 2 March: level 1, 40 of 100 points.
        TrainingEntry t1 = TrainingOf(1, false, "2026-03-02T09:00:00Z");
        t1.PointsEarned = 40;
        t1.PointsPossible = 100;
        const auto id1 = Add(0, t1, NaClName, 1, false, "natriumklorid", Diagnosis::SpellingError, "2026-03-02T09:01:00Z");
        Add(id1, t1, NaClName, 2, false, "natrium klorid", Diagnosis::SpaceInName, "2026-03-02T09:02:00Z");
        Add(id1, t1, NaClName, 3, false, "natriumklorid", Diagnosis::SpellingError, "2026-03-02T09:03:00Z");
        Add(id1, t1, BrClName, 1, true, "chlorbroman", {}, "2026-03-02T09:04:00Z");
        Add(id1, t1, NaClFormula, 1, true, "NaCl", {}, "2026-03-02T09:05:00Z");
        // Sunday 15 March: level 3, 30 of 40 points.
        TrainingEntry t2 = TrainingOf(3, false, "2026-03-15T18:00:00Z");
        t2.PointsEarned = 30;
        t2.PointsPossible = 40;
        const auto id2 = Add(0, t2, KBrName, 1, false, "KBr2", Diagnosis::WrongSecondCount, "2026-03-15T18:01:00Z");
        Add(id2, t2, KBrName, 2, true, "KBr", {}, "2026-03-15T18:02:00Z");
        Add(id2, t2, NaClName, 1, false, "natriumklorid", Diagnosis::SpellingError, "2026-03-15T18:03:00Z");
        // Monday 16 March: a practice round, every first answer wrong.
        TrainingEntry t3 = TrainingOf(1, true, "2026-03-16T08:00:00Z");
        t3.PointsPossible = 50;
        Add(0, t3, BrClName, 1, false, "bromchloran", Diagnosis::WrongFirstName, "2026-03-16T08:01:00Z");
    }

    std::int64_t Add(std::int64_t training, const TrainingEntry& t, ExerciseRows rows, int attempt, bool accepted,
                     const char* typed, std::optional<Diagnosis> d, const char* at)
    {
        return db->RecordAnswer(training, t, Answer(rows, attempt, accepted, QString::fromUtf8(typed), d, 0, at));
    }

    std::unique_ptr<HistoryDatabase> db;
};

TEST_F(StatisticsTest, ResultsOverTimeAndFirstAttemptSuccessLeavePracticeOut)
{
    const HistoryStatistics st = ComputeStatistics(*db);
    EXPECT_EQ(st.AnswerCount, 9);
    ASSERT_EQ(st.Trainings.size(), 2u);
    EXPECT_DOUBLE_EQ(st.Trainings[0].Percent, 40.0);
    EXPECT_DOUBLE_EQ(st.Trainings[1].Percent, 75.0);
    EXPECT_EQ(st.Trainings[1].Started, QDateTime(QDate(2026, 3, 15), QTime(18, 0), QTimeZone::utc()));

    // First answers: NaCl name (wrong, level 1), BrCl (right, 1), NaCl formula
    // (right, 1), KBr (wrong, 3), NaCl name (wrong, 3); the practice round's not.
    struct Case {
        const char* group;
        SuccessRate rate;
        int answers, right;
    } cases[] = {
        {"level 1", st.ByLevel[0], 3, 2}, {"level 2", st.ByLevel[1], 0, 0}, {"level 3", st.ByLevel[2], 2, 0},
        {"ionic", st.ByKind[0], 4, 1},    {"molecular", st.ByKind[1], 1, 1},
        {"name asked", st.ByDirection[0], 4, 1}, {"formula asked", st.ByDirection[1], 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rate.Answers, c.answers) << c.group;
        EXPECT_EQ(c.rate.Right, c.right) << c.group;
    }
    EXPECT_DOUBLE_EQ(st.ByLevel[0].Percent(), 200.0 / 3);
    EXPECT_DOUBLE_EQ(st.ByLevel[1].Percent(), 0.0);
}

TEST_F(StatisticsTest, TheMostMissedComeFirstWithTheirMostFrequentDiagnosis)
{
    const HistoryStatistics st = ComputeStatistics(*db, 2);
    ASSERT_EQ(st.MostMissed.size(), 2u);
    const MissedSubstance& nacl = st.MostMissed[0];
    EXPECT_EQ(nacl.Rows, NaClName);
    EXPECT_EQ(nacl.Misses, 4);
    EXPECT_EQ(nacl.Formula, QStringLiteral("NaCl"));
    EXPECT_EQ(nacl.Name, QStringLiteral("natriumchlorid"));
    EXPECT_EQ(nacl.MostFrequent, Diagnosis::SpellingError);
    const ExerciseRecord e = ComposedExercise(NaClName);
    EXPECT_EQ(nacl.Message, QString::fromStdString(Cp1252ToUtf8(DiagnosisMessage(e, Diagnosis::SpellingError, "natriumklorid", 1).view())));
    EXPECT_FALSE(nacl.Message.isEmpty());
    // KBr and BrCl have one miss each; the later one ranks first.
    EXPECT_EQ(st.MostMissed[1].Rows, BrClName);
    EXPECT_EQ(st.MostMissed[1].MostFrequent, Diagnosis::WrongFirstName);
}

TEST_F(StatisticsTest, ErrorCategoriesAreCountedByWeek)
{
    const HistoryStatistics st = ComputeStatistics(*db, 10, QTimeZone::utc());
    ASSERT_EQ(st.CategoriesByWeek.size(), 3u);
    auto misses = [&](std::size_t week, ErrorCategory c) { return st.CategoriesByWeek[week].Misses[static_cast<std::size_t>(c)]; };
    EXPECT_EQ(st.CategoriesByWeek[0].Monday, QDate(2026, 3, 2));
    EXPECT_EQ(misses(0, ErrorCategory::Spelling), 3);
    EXPECT_EQ(st.CategoriesByWeek[1].Monday, QDate(2026, 3, 9));  // Sunday the 15th
    EXPECT_EQ(misses(1, ErrorCategory::CountsAndBrackets), 1);
    EXPECT_EQ(misses(1, ErrorCategory::Spelling), 1);
    EXPECT_EQ(st.CategoriesByWeek[2].Monday, QDate(2026, 3, 16));
    EXPECT_EQ(misses(2, ErrorCategory::Names), 1);
    int total = 0;
    for (const CategoryWeek& w : st.CategoriesByWeek)
        for (int n : w.Misses) total += n;
    EXPECT_EQ(total, 6);
}

// A miss counts in the week of the learner's clock, Monday first: at the
// edges of a day and on either side of a daylight saving change.
TEST_F(HistoryTest, AMissCountsInTheLearnersLocalWeek)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    const char* const copenhagen = "Europe/Copenhagen";
    struct Case {
        const char* what;
        const char* zone;
        const char* answered;  // UTC
        QDate monday;
    } cases[] = {
        {"Sunday 8 March 23:30 CET", copenhagen, "2026-03-08T22:30:00Z", QDate(2026, 3, 2)},
        {"Sunday 8 March 23:59:59.999 CET", copenhagen, "2026-03-08T22:59:59.999Z", QDate(2026, 3, 2)},
        {"Monday 9 March 00:00 CET", copenhagen, "2026-03-08T23:00:00Z", QDate(2026, 3, 9)},
        {"Monday 9 March 00:30 CET, Sunday in UTC", copenhagen, "2026-03-08T23:30:00Z", QDate(2026, 3, 9)},
        {"Wednesday 11 March 13:00 CET", copenhagen, "2026-03-11T12:00:00Z", QDate(2026, 3, 9)},
        {"Sunday 29 March 01:30 CET, before summer time", copenhagen, "2026-03-29T00:30:00Z", QDate(2026, 3, 23)},
        {"Sunday 29 March 03:30 CEST, after", copenhagen, "2026-03-29T01:30:00Z", QDate(2026, 3, 23)},
        {"Sunday 29 March 23:30 CEST", copenhagen, "2026-03-29T21:30:00Z", QDate(2026, 3, 23)},
        {"Monday 30 March 00:30 CEST, Sunday 23:30 in winter time", copenhagen, "2026-03-29T22:30:00Z", QDate(2026, 3, 30)},
        {"Monday 19 October 00:30 CEST", copenhagen, "2026-10-18T22:30:00Z", QDate(2026, 10, 19)},
        {"Sunday 25 October 02:30 CEST, before winter time", copenhagen, "2026-10-25T00:30:00Z", QDate(2026, 10, 19)},
        {"Sunday 25 October 02:30 CET, after", copenhagen, "2026-10-25T01:30:00Z", QDate(2026, 10, 19)},
        {"Sunday 25 October 23:30 CET, Monday 00:30 in summer time", copenhagen, "2026-10-25T22:30:00Z", QDate(2026, 10, 19)},
        {"Monday 26 October 00:30 CET, Sunday in UTC", copenhagen, "2026-10-25T23:30:00Z", QDate(2026, 10, 26)},
        // West of Greenwich the week begins after Monday has begun in UTC.
        {"Sunday 11 January 16:30 PST, Monday in UTC", "America/Los_Angeles", "2026-01-12T00:30:00Z", QDate(2026, 1, 5)},
        {"Monday 12 January 00:30 PST", "America/Los_Angeles", "2026-01-12T08:30:00Z", QDate(2026, 1, 12)},
    };
    auto addMiss = [&](const char* answered) {
        db->RecordAnswer(0, TrainingOf(1, false, answered),
                         Answer(NaClName, 1, false, QStringLiteral("natriumklorid"), Diagnosis::SpellingError, 0, answered));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        db->DeleteAll();
        addMiss(c.answered);
        const HistoryStatistics st = ComputeStatistics(*db, 10, zone);
        ASSERT_EQ(st.CategoriesByWeek.size(), 1u);
        EXPECT_EQ(st.CategoriesByWeek[0].Monday, c.monday);
        EXPECT_EQ(st.CategoriesByWeek[0].Misses[static_cast<std::size_t>(ErrorCategory::Spelling)], 1);
    }

    // All of Copenhagen's in one history: both changes of the year at once.
    db->DeleteAll();
    std::map<QDate, int> expected;
    for (const Case& c : cases) {
        if (std::string_view(c.zone) != copenhagen) continue;
        addMiss(c.answered);
        ++expected[c.monday];
    }
    const HistoryStatistics st = ComputeStatistics(*db, 10, QTimeZone(copenhagen));
    std::map<QDate, int> weeks;
    for (const CategoryWeek& w : st.CategoriesByWeek) weeks[w.Monday] = w.Misses[static_cast<std::size_t>(ErrorCategory::Spelling)];
    EXPECT_EQ(weeks, expected);
}

// The weeks of a generated history against each miss's own local week, in
// zones east and west of Greenwich, at half and three-quarter hours, with
// summer time in the north and the south.
TEST_F(HistoryTest, WeeksAgreeWithEachMissTakenAlone)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    testing::GenerateHistory(*db, 3000, QDateTime(QDate(2026, 1, 4), QTime(8, 0), QTimeZone::utc()), 120);
    // The generator answers at whole hours: spread a third of the answers over the minutes of the day.
    QSqlQuery spread(db->Connection());
    ASSERT_TRUE(spread.exec(QStringLiteral("UPDATE answers SET answered = strftime('%Y-%m-%dT%H:%M:%S.000Z', answered,"
                                           " '+' || ((id * 7919) % 1440) || ' minutes') WHERE id % 3 = 0")));
    for (const char* id : {"Europe/Copenhagen", "America/Los_Angeles", "America/St_Johns", "Asia/Kolkata",
                           "Pacific/Chatham", "Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
        SCOPED_TRACE(id);
        const QTimeZone zone(id);
        ASSERT_TRUE(zone.isValid());
        std::map<QDate, std::array<int, AllErrorCategories.size()>> expected;
        QSqlQuery q(db->Connection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT answered, category FROM answers WHERE accepted = 0")));
        while (q.next()) {
            const QDate day = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs).toTimeZone(zone).date();
            ++expected[day.addDays(1 - day.dayOfWeek())][static_cast<std::size_t>(q.value(1).toInt())];
        }
        ASSERT_GT(expected.size(), 30u);
        std::map<QDate, std::array<int, AllErrorCategories.size()>> weeks;
        for (const CategoryWeek& w : ComputeStatistics(*db, 10, zone).CategoriesByWeek) weeks[w.Monday] = w.Misses;
        EXPECT_EQ(weeks, expected);
    }
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"NaCl", "NaCl"},
        {"", ""},
        {"natriumchlorid, altså", "\"natriumchlorid, altså\""},
        {"han sagde \"salt\"", "\"han sagde \"\"salt\"\"\""},
        {"to\nlinjer", "\"to\nlinjer\""},
        {"cr\r", "\"cr\r\""},
        {"æøå", "æøå"},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvField(QString::fromUtf8(c.text)), QByteArray(c.field)) << c.text;
    EXPECT_EQ(CsvLine({QStringLiteral("a"), QStringLiteral("b,c"), {}}), QByteArray("a,\"b,c\",\r\n"));
}

// A reader of RFC 4180 records, to read the export back as a spreadsheet would.
std::vector<QStringList> ParseCsv(const QByteArray& bytes)
{
    std::vector<QStringList> records;
    QStringList record;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') field += bytes[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') quoted = true;
        else if (c == ',') {
            record << QString::fromUtf8(field);
            field.clear();
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            record << QString::fromUtf8(field);
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last line ends without CRLF";
    return records;
}

TEST_F(StatisticsTest, TheExportHasAHeaderAndEveryAnswerInOrder)
{
    db->RecordAnswer(1, TrainingOf(), Answer(NaClName, 1, false, QStringLiteral("salt, \"groft\"\nmed linjeskift")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteAnswersCsv(*db, buffer);
    const QByteArray bytes = buffer.data();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Every line break outside a quoted field is CRLF.
    const auto records = ParseCsv(bytes.mid(3));
    ASSERT_EQ(records.size(), 11u);
    const QStringList& header = records[0];
    ASSERT_EQ(header.size(), 15);
    EXPECT_EQ(header[0], QStringLiteral("Træning"));
    const auto answers = db->Answers();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const QStringList& r = records[i + 1];
        ASSERT_EQ(r.size(), header.size()) << i;
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Svar"))], answers[i].Answer.Typed) << i;
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Forsøg"))].toInt(), answers[i].Answer.Attempt) << i;
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Rigtigt"))], answers[i].Answer.Accepted ? QStringLiteral("ja") : QStringLiteral("nej"));
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Fejl"))].isEmpty(), answers[i].Answer.Accepted) << i;
    }
    const QStringList& practice = records[9];
    EXPECT_EQ(practice[header.indexOf(QStringLiteral("Øvelsesrunde"))], QStringLiteral("ja"));
    EXPECT_EQ(practice[header.indexOf(QStringLiteral("Formel"))], QStringLiteral("BrCl"));
    EXPECT_EQ(records[1][header.indexOf(QStringLiteral("Navn"))], QStringLiteral("natriumchlorid"));
    EXPECT_EQ(records[1][header.indexOf(QStringLiteral("Fejltype"))], QStringLiteral("Stavning"));
}

// The export's times are the learner's clock, summer and winter.
TEST_F(HistoryTest, TheExportGivesTheTimeOnTheLearnersClock)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    struct Case {
        const char* zone;
        const char* answered;  // UTC
        const char* shown;
    } cases[] = {
        {"Europe/Copenhagen", "2026-01-05T23:30:00Z", "2026-01-06 00:30:00"},
        {"Europe/Copenhagen", "2026-06-30T22:15:05Z", "2026-07-01 00:15:05"},
        {"America/Los_Angeles", "2026-01-12T00:30:00Z", "2026-01-11 16:30:00"},
        {"UTC", "2026-06-30T22:15:05Z", "2026-06-30 22:15:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid());
        db->DeleteAll();
        db->RecordAnswer(0, TrainingOf(1, false, c.answered),
                         Answer(NaClName, 1, true, QStringLiteral("natriumchlorid"), {}, 0, c.answered));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteAnswersCsv(*db, buffer, zone);
        const auto records = ParseCsv(buffer.data().mid(3));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1][records[0].indexOf(QStringLiteral("Tidspunkt"))], QString::fromLatin1(c.shown)) << c.answered;
    }
}

// Each kind and direction comes back as written from every reader of the
// history: its answers, its boxes, the most missed and the export. The salts'
// cation and anion differ, so that swapped they make another salt; and
// neighbours differ in one field only, so that no reader may merge them.
TEST_F(HistoryTest, EveryReaderGivesBackTheRowsWritten)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    struct Case {
        ExerciseRows rows;
        const char* formula;
        const char* kind;
        const char* task;
    } cases[] = {
        {{ExerciseKind::Ionic, Direction::NameAsked, 3, 2, 0}, "CaBr2", "ionforbindelse", "skriv navnet"},
        {{ExerciseKind::Ionic, Direction::NameAsked, 3, 1, 0}, "CaCl2", "ionforbindelse", "skriv navnet"},
        {{ExerciseKind::Ionic, Direction::FormulaAsked, 1, 4, 0}, "Na2SO4", "ionforbindelse", "skriv formlen"},
        {{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 5}, "Br2O", "molekylforbindelse", "skriv navnet"},
        {{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 2}, "BrF", "molekylforbindelse", "skriv navnet"},
        {{ExerciseKind::Molecular, Direction::FormulaAsked, 0, 0, 3}, "BrF3", "molekylforbindelse", "skriv formlen"},
    };
    constexpr std::size_t n = std::size(cases);
    // A miss, then twice right at once: box 3, if each answer finds the box the one before it left.
    std::int64_t training = 0;
    for (bool accepted : {false, true, true})
        for (const Case& c : cases)
            training = db->RecordAnswer(training, TrainingOf(), Answer(c.rows, 1, accepted, QStringLiteral("x")));

    const auto answers = db->Answers();
    const auto boxes = db->Boxes();
    const auto missed = ComputeStatistics(*db).MostMissed;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteAnswersCsv(*db, buffer);
    const auto records = ParseCsv(buffer.data().mid(3));
    ASSERT_EQ(answers.size(), 3 * n);
    ASSERT_EQ(boxes.size(), n);
    ASSERT_EQ(missed.size(), n);
    ASSERT_EQ(records.size(), 3 * n + 1);
    const QStringList& header = records[0];
    for (std::size_t i = 0; i < 3 * n; ++i) {
        const Case& c = cases[i % n];
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(answers[i].Answer.Rows, c.rows);
        const QStringList& r = records[i + 1];
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Stoftype"))], QString::fromLatin1(c.kind));
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Opgavetype"))], QString::fromLatin1(c.task));
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Formel"))], QString::fromLatin1(c.formula));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const SubstanceBox& b) { return b.Rows == c.rows; });
        ASSERT_NE(box, boxes.end());
        EXPECT_EQ(box->Box, 3);
        const auto m = std::find_if(missed.begin(), missed.end(), [&](const MissedSubstance& s) { return s.Rows == c.rows; });
        ASSERT_NE(m, missed.end());
        EXPECT_EQ(m->Misses, 1);
        EXPECT_EQ(m->Formula, QString::fromLatin1(c.formula));
    }
}

// What the statistics and the export say a pupil was told: the text shown
// for an answer kept with it (the hint where it led), the message of the
// diagnosis for one kept before the history kept that. A file of version 3
// with old misses, upgraded, then new answers through the recorder.
class ToldTest : public HistoryTest {
protected:
    void SetUp() override
    {
        calciumCarbonate = *testing::RowsComposing(ExerciseKind::Ionic, Direction::NameAsked, "CaCO3");
        const auto old = [](int id, const ExerciseRows& r, const char* typed, Diagnosis d) {
            return QStringLiteral("INSERT INTO answers VALUES (%1, 1, '2026-03-01T08:%2:00.000Z', %3, %4, %5, %6, %7, 1,"
                                  " '%8', 0, %9, 0, 0, 6)")
                .arg(id)
                .arg(id, 2, 10, QLatin1Char('0'))
                .arg(static_cast<int>(r.Kind))
                .arg(static_cast<int>(r.Direction))
                .arg(r.Cation)
                .arg(r.Anion)
                .arg(r.Molecule)
                .arg(QString::fromLatin1(typed))
                .arg(CodeOf(d));
        };
        WriteVersionThreeFile({
            QStringLiteral("INSERT INTO trainings VALUES (1, '2026-03-01T08:00:00.000Z', 3, 1, 1, 2, 0, 98, 0)"),
            old(1, calciumCarbonate, "kalk", Diagnosis::Nonsense),
            old(2, calciumCarbonate, "kalk", Diagnosis::Nonsense),
            old(3, NaClName, "na", Diagnosis::Nonsense),
            old(4, KBrName, "kaliumbromit", Diagnosis::SpellingError),
        });
        db = OpenHistory(HistoryOpening::Opened);
        ASSERT_TRUE(db);
        recorder = std::make_unique<HistoryRecorder>(*db);
        const Subscription recording = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { recorder->Record(e, r); });
        for (int i = 0; i < 3; ++i) {
            training.PoseExercise(calciumCarbonate);
            training.SubmitAnswer("kalk");
            training.SubmitAnswer("calciumcarbonat");
        }
        training.PoseExercise(NaClName);
        training.SubmitAnswer("na");
        training.SubmitAnswer("natriumklorid");  // the latest, but told once only
        training.SubmitAnswer("natriumchlorid");
        ASSERT_TRUE(recorder->Keeping());
    }

    ExerciseRows calciumCarbonate;
    std::unique_ptr<HistoryDatabase> db;
    RandomSource random = testing::Seeded(7);
    Training training{random, {3, 1, 1, 2}};
    std::unique_ptr<HistoryRecorder> recorder;
};

const QString Kalk = QStringLiteral("Kalk er hverdagsnavnet for CaCO3; skriv det kemiske navn");

TEST_F(ToldTest, TheMostMissedSayWhatThePupilWasToldMostOften)
{
    const HistoryStatistics st = ComputeStatistics(*db);
    const struct {
        ExerciseRows rows;
        int misses;
        QString message;
    } cases[] = {
        // Three told the hint, two (kept before) "Ingen pjat": the hint.
        {calciumCarbonate, 5, Kalk},
        // "Ingen pjat" kept before and shown since count as one text, ahead of the later spelling.
        {NaClName, 3, QStringLiteral("Ingen pjat")},
        // Only kept before: the diagnosis's message.
        {KBrName, 1, QStringLiteral("Jeg tror, at der er en stavefejl")},
    };
    ASSERT_EQ(st.MostMissed.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(st.MostMissed[i].Rows, cases[i].rows);
        EXPECT_EQ(st.MostMissed[i].Misses, cases[i].misses);
        EXPECT_EQ(st.MostMissed[i].Message, cases[i].message);
    }
    EXPECT_EQ(st.MostMissed[0].MostFrequent, Diagnosis::Nonsense);
}

TEST_F(ToldTest, TheExportEndsWithWhatThePupilWasTold)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteAnswersCsv(*db, buffer);
    const auto records = ParseCsv(buffer.data().mid(3));
    ASSERT_EQ(records.size(), 14u);
    const QStringList& header = records[0];
    // The earlier columns keep their places; the new one comes last.
    const QStringList before{QStringLiteral("Træning"), QStringLiteral("Tidspunkt"), QStringLiteral("Øvelsesrunde"),
                             QStringLiteral("Niveau"),  QStringLiteral("Stoftype"),  QStringLiteral("Opgavetype"),
                             QStringLiteral("Formel"),  QStringLiteral("Navn"),      QStringLiteral("Forsøg"),
                             QStringLiteral("Svar"),    QStringLiteral("Rigtigt"),   QStringLiteral("Fejl"),
                             QStringLiteral("Fejltype"), QStringLiteral("Point")};
    EXPECT_EQ(header.mid(0, before.size()), before);
    ASSERT_EQ(header.size(), before.size() + 1);
    EXPECT_EQ(header.back(), QStringLiteral("Vist for eleven"));
    const QString pjat = QStringLiteral("Ingen pjat");
    const struct {
        const char* typed;
        QString error, told;
    } rows[] = {
        {"kalk", pjat, pjat},  // kept before: the message, as then
        {"kalk", pjat, pjat},
        {"na", pjat, pjat},
        {"kaliumbromit", QStringLiteral("Jeg tror, at der er en stavefejl"), QStringLiteral("Jeg tror, at der er en stavefejl")},
        {"kalk", pjat, Kalk},  // kept since: what was shown
        {"calciumcarbonat", {}, {}},
        {"kalk", pjat, Kalk},
        {"calciumcarbonat", {}, {}},
        {"kalk", pjat, Kalk},
        {"calciumcarbonat", {}, {}},
        {"na", pjat, pjat},
        {"natriumklorid", QStringLiteral("Jeg tror, at der er en stavefejl"), QStringLiteral("I kemiske navne staves det chlorid, ikke klorid")},
        {"natriumchlorid", {}, {}},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const QStringList& r = records[i + 1];
        ASSERT_EQ(r.size(), header.size());
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Svar"))], QString::fromLatin1(rows[i].typed));
        EXPECT_EQ(r[header.indexOf(QStringLiteral("Fejl"))], rows[i].error);
        EXPECT_EQ(r.back(), rows[i].told);
    }
}

}  // namespace
}  // namespace zentora
