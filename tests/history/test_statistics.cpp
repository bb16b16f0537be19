// The figures of the statistics window over a small history whose figures
// are worked out by hand; and the answers exported as CSV.

#include <QBuffer>
#include <QTimeZone>

#include "core/cp1252.h"
#include "evaluation/diagnosis_message.h"
#include "history/csv_export.h"
#include "history/statistics.h"
#include "history_fixture.h"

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
    const HistoryStatistics st = ComputeStatistics(*db);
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
    ASSERT_EQ(header.size(), 14);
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

}  // namespace
}  // namespace zentora
