// The history file: what it keeps, the migration of older files, and a file
// that is damaged, newer, unwritable or full.

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <tuple>

#include "history_fixture.h"

namespace zentora {
namespace {

using testing::BrClName;
using testing::HistoryTest;
using testing::NaClFormula;
using testing::NaClName;

QVariant Pragma(const HistoryDatabase& db, const char* name)
{
    QSqlQuery q(db.Connection());
    q.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return q.next() ? q.value(0) : QVariant();
}

TEST_F(HistoryTest, KeepsTrainingsAndAnswersAcrossOpenings)
{
    std::int64_t first = 0, second = 0;
    {
        auto db = OpenHistory(HistoryOpening::Created);
        ASSERT_TRUE(db);
        EXPECT_EQ(Pragma(*db, "user_version").toInt(), HistoryDatabase::SchemaVersion);
        EXPECT_EQ(Pragma(*db, "journal_mode").toString(), QStringLiteral("wal"));
        EXPECT_EQ(Pragma(*db, "synchronous").toInt(), 1);  // NORMAL

        TrainingEntry t = TrainingOf(2);
        t.PointsPossible = 49;
        first = db->RecordAnswer(0, t, Answer(NaClName, 1, false, QStringLiteral("natriumklorid, \"æøå\""),
                                              Diagnosis::SpellingError));
        t.PointsEarned = 24;
        EXPECT_EQ(db->RecordAnswer(first, t, Answer(NaClName, 2, true, QStringLiteral("natriumchlorid"), {}, 24)), first);
        db->UpdateTrainingPoints(first, 24, 90);
        second = db->RecordAnswer(0, TrainingOf(1, true, "2026-03-03T10:00:00Z"),
                                  Answer(BrClName, 1, true, QStringLiteral("chlorbroman"), {}, 30));
        EXPECT_NE(first, second);
    }
    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    const auto trainings = db->Trainings();
    ASSERT_EQ(trainings.size(), 2u);
    EXPECT_EQ(trainings[0].Settings.LevelSetting, 2);
    EXPECT_EQ(trainings[0].PointsEarned, 24);
    EXPECT_EQ(trainings[0].PointsPossible, 90);
    EXPECT_FALSE(trainings[0].Practice);
    EXPECT_TRUE(trainings[1].Practice);
    EXPECT_EQ(trainings[1].Started, QDateTime::fromString(QStringLiteral("2026-03-03T10:00:00Z"), Qt::ISODate));

    const auto answers = db->Answers();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].Training, first);
    EXPECT_EQ(answers[0].Answer.Typed, QStringLiteral("natriumklorid, \"æøå\""));
    EXPECT_EQ(answers[0].Answer.Diagnosis, Diagnosis::SpellingError);
    EXPECT_EQ(answers[0].Answer.Category, ErrorCategory::Spelling);
    EXPECT_FALSE(answers[0].Answer.Accepted);
    EXPECT_EQ(answers[1].Answer.Attempt, 2);
    EXPECT_TRUE(answers[1].Answer.Accepted);
    EXPECT_EQ(answers[1].Answer.Points, 24);
    EXPECT_EQ(answers[1].Answer.Diagnosis, std::nullopt);
    EXPECT_EQ(answers[2].Training, second);
    EXPECT_EQ(answers[2].Answer.Rows, BrClName);

    // The typed text is UTF-8 in the file, readable by any SQLite tool.
    QSqlQuery q(db->Connection());
    q.exec(QStringLiteral("SELECT hex(typed) FROM answers ORDER BY id LIMIT 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QByteArray::fromHex(q.value(0).toByteArray()), QStringLiteral("natriumklorid, \"æøå\"").toUtf8());
}

TEST_F(HistoryTest, BoxesFollowTheAnswersAndCountTheTrainingsSince)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    // Training 1: NaCl missed then right; BrCl right first time.
    std::int64_t t1 = db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, false, QStringLiteral("x")));
    db->RecordAnswer(t1, TrainingOf(), Answer(NaClName, 2, true, QStringLiteral("natriumchlorid")));
    db->RecordAnswer(t1, TrainingOf(), Answer(BrClName, 1, true, QStringLiteral("chlorbroman")));
    // Training 2: BrCl right first time again, NaCl with the formula asked right.
    std::int64_t t2 = db->RecordAnswer(0, TrainingOf(), Answer(BrClName, 1, true, QStringLiteral("chlorbroman")));
    db->RecordAnswer(t2, TrainingOf(), Answer(NaClFormula, 1, true, QStringLiteral("NaCl")));
    // Training 3: a practice round of something else.
    db->RecordAnswer(0, TrainingOf(1, true), Answer({ExerciseKind::Ionic, Direction::NameAsked, 2, 2, 0}, 1, false,
                                                  QStringLiteral("y")));

    struct Expected {
        ExerciseRows rows;
        int box, since;
    } expected[] = {{NaClName, 1, 2}, {BrClName, 3, 1}, {NaClFormula, 2, 1}};
    const auto boxes = db->Boxes();
    EXPECT_EQ(boxes.size(), 4u);
    for (const Expected& e : expected) {
        auto found = std::find_if(boxes.begin(), boxes.end(), [&](const SubstanceBox& b) { return b.Rows == e.rows; });
        ASSERT_NE(found, boxes.end());
        EXPECT_EQ(found->Box, e.box) << e.rows.Cation << e.rows.Molecule;
        EXPECT_EQ(found->TrainingsSince, e.since) << e.rows.Cation << e.rows.Molecule;
    }
}

// A file written by the first version of the program: opened, brought up to
// the present schema with its answers, categories and boxes.
TEST_F(HistoryTest, AVersionOneFileIsMigrated)
{
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version-one"));
        old.setDatabaseName(PathIn());
        ASSERT_TRUE(old.open());
        QSqlQuery q(old);
        for (const char* sql : FirstSchemaStatements()) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        const char* rows[] = {
            "INSERT INTO trainings VALUES (1, '2025-09-01T08:00:00.000Z', 1, 1, 1, 1, 49, 98)",
            "INSERT INTO answers VALUES (1, 1, '2025-09-01T08:01:00.000Z', 1, 1, 1, 1, 0, 1, 'natrium klorid', 0, 37, 8, 0)",
            "INSERT INTO answers VALUES (2, 1, '2025-09-01T08:02:00.000Z', 1, 1, 1, 1, 0, 2, 'natriumchlorid', 1, NULL, 0, 24)",
            "INSERT INTO answers VALUES (3, 1, '2025-09-01T08:03:00.000Z', 1, 1, 2, 2, 0, 1, 'kaliumbromid', 1, NULL, 0, 49)",
            "INSERT INTO answers VALUES (4, 1, '2025-09-01T08:04:00.000Z', 2, 1, 0, 0, 7, 1, 'xx', 0, 21, 1, 0)",
            "PRAGMA user_version = 1",
        };
        for (const char* sql : rows) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version-one"));

    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    EXPECT_EQ(Pragma(*db, "user_version").toInt(), HistoryDatabase::SchemaVersion);
    const auto answers = db->Answers();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].Answer.Typed, QStringLiteral("natrium klorid"));
    EXPECT_EQ(answers[0].Answer.Category, ErrorCategory::Spelling);  // SpaceInName
    EXPECT_EQ(answers[3].Answer.Category, ErrorCategory::Names);     // WrongSecondName
    EXPECT_EQ(answers[1].Answer.Category, std::nullopt);
    EXPECT_FALSE(db->Trainings().at(0).Practice);

    const auto boxes = db->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (const SubstanceBox& b : boxes) {
        const int expected = b.Rows.Cation == 2 ? 2 : 1;  // KBr right first time; NaCl and the molecule missed
        EXPECT_EQ(b.Box, expected) << b.Rows.Cation << " " << b.Rows.Molecule;
    }
    // New answers go on from there.
    db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, true, QStringLiteral("natriumchlorid")));
    EXPECT_EQ(db->Answers().size(), 5u);
}

// What the steps write into a version 1 file stays the same whatever later
// programs make of new answers: the categories and boxes below are worked
// out by hand from the rules as they stood when each step was written.
TEST_F(HistoryTest, AVersionOneFileUpgradesToTheSameRowsAlways)
{
    constexpr int None = -1;  // NULL
    struct Row {
        int id, training, kind, direction, cation, anion, molecule, attempt, accepted, diagnosis;
        int category;  // after the upgrade
    } rows[] = {
        // NaCl, name asked: SpaceInName, SpellingError, right at the third attempt; right at once later.
        {1, 1, 1, 1, 1, 1, 0, 1, 0, 37, 5},
        {2, 1, 1, 1, 1, 1, 0, 2, 0, 17, 5},
        {3, 1, 1, 1, 1, 1, 0, 3, 1, None, None},
        // FeCl2, formula asked: Husk parentes and Husk slutparentes (3 in version 2, Romertal since), WrongNumeral.
        {4, 1, 1, 2, 9, 2, 0, 1, 0, 30, 1},
        {5, 1, 1, 2, 9, 2, 0, 2, 0, 35, 1},
        {6, 1, 1, 2, 9, 2, 0, 3, 0, 33, 1},
        // A molecule, formula asked: right at once, missed in training 3.
        {7, 1, 2, 2, 0, 0, 3, 1, 1, None, None},
        // KBr, name asked: right at once, again and again up to the last box.
        {8, 2, 1, 1, 2, 2, 0, 1, 1, None, None},
        // BrCl, name asked: WrongSecondName, WrongFirstPrefix, then right.
        {9, 2, 2, 1, 0, 0, 1, 1, 0, 21, 0},
        {10, 2, 2, 1, 0, 0, 1, 2, 0, 15, 2},
        {11, 2, 2, 1, 0, 0, 1, 3, 1, None, None},
        // Ca(NO3)2, formula asked: BracketsNeeded, SymbolLowerCase, Unidentified.
        {12, 2, 1, 2, 5, 5, 0, 1, 0, 27, 3},
        {13, 2, 1, 2, 5, 5, 0, 2, 0, 2, 4},
        {14, 2, 1, 2, 5, 5, 0, 3, 0, 0, 6},
        // Training 3: KBr and NaCl right at once, the molecule missed (CharacterNotInFormulas).
        {15, 3, 1, 1, 2, 2, 0, 1, 1, None, None},
        {16, 3, 1, 1, 1, 1, 0, 1, 1, None, None},
        {17, 3, 2, 2, 0, 0, 3, 1, 0, 6, 6},
        // A wrong answer without a diagnosis, and one of a code this program does not know.
        {18, 3, 1, 1, 4, 3, 0, 1, 0, None, 6},
        {19, 3, 1, 1, 4, 3, 0, 2, 0, 99, 6},
        {20, 3, 1, 1, 2, 2, 0, 1, 1, None, None},
        {21, 3, 1, 1, 2, 2, 0, 1, 1, None, None},
        {22, 3, 1, 1, 2, 2, 0, 1, 1, None, None},
    };
    struct Box {
        int kind, direction, cation, anion, molecule, box, lastTraining;
    } boxes[] = {
        {1, 1, 1, 1, 0, 2, 3},  // missed to 1, right after a miss stays, right at once: 2
        {1, 1, 2, 2, 0, 5, 3},  // 2, 3, 4, 5, and 5 at most
        {1, 1, 4, 3, 0, 1, 3},
        {1, 2, 5, 5, 0, 1, 2},
        {1, 2, 9, 2, 0, 1, 1},
        {2, 1, 0, 0, 1, 1, 2},
        {2, 2, 0, 0, 3, 1, 3},  // up to 2, then missed back to 1
    };
    auto sqlValue = [](int v) { return v == None ? QStringLiteral("NULL") : QString::number(v); };
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version-one-rows"));
        old.setDatabaseName(PathIn());
        ASSERT_TRUE(old.open());
        QSqlQuery q(old);
        for (const char* sql : FirstSchemaStatements()) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        for (int t = 1; t <= 3; ++t)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO trainings VALUES (%1, '2025-10-0%1T08:00:00.000Z', 2, 3, 3, 1, 10, 50)")
                                   .arg(t)));
        for (const Row& r : rows)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO answers VALUES (%1, %2, '2025-10-0%2T08:%3:00.000Z', %4, %5, %6, %7,"
                                              " %8, %9, 'svar', %10, %11, 1, 0)")
                                   .arg(r.id)
                                   .arg(r.training)
                                   .arg(r.id, 2, 10, QLatin1Char('0'))
                                   .arg(r.kind)
                                   .arg(r.direction)
                                   .arg(r.cation)
                                   .arg(r.anion)
                                   .arg(r.molecule)
                                   .arg(r.attempt)
                                   .arg(r.accepted)
                                   .arg(sqlValue(r.diagnosis))))
                << r.id << " " << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version-one-rows"));

    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    QSqlQuery q(db->Connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, diagnosis, category FROM answers ORDER BY id")));
    for (const Row& r : rows) {
        ASSERT_TRUE(q.next()) << r.id;
        EXPECT_EQ(q.value(0).toInt(), r.id);
        EXPECT_EQ(q.value(1).isNull() ? None : q.value(1).toInt(), r.diagnosis) << r.id;
        EXPECT_EQ(q.value(2).isNull() ? None : q.value(2).toInt(), r.category) << r.id;
    }
    EXPECT_FALSE(q.next());

    ASSERT_TRUE(q.exec(QStringLiteral("SELECT kind, direction, cation, anion, molecule, box, last_training FROM boxes"
                                      " ORDER BY kind, direction, cation, anion, molecule")));
    for (const Box& b : boxes) {
        ASSERT_TRUE(q.next());
        const Box got{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()};
        const auto fields = [](const Box& x) {
            return std::make_tuple(x.kind, x.direction, x.cation, x.anion, x.molecule, x.box, x.lastTraining);
        };
        EXPECT_EQ(fields(got), fields(b)) << "box of " << b.kind << " " << b.direction << " " << b.cation << " " << b.anion
                                    << " " << b.molecule << ": " << got.box << " after training " << got.lastTraining;
    }
    EXPECT_FALSE(q.next());

    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM trainings WHERE practice <> 0")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A file of version 2 counted a missing bracket of a Roman numeral as a
// bracket error: brought up to date, those misses are Romertal; others stay.
TEST_F(HistoryTest, AVersionTwoFileCountsTheNumeralsBracketsAsNumerals)
{
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version-two"));
        old.setDatabaseName(PathIn());
        ASSERT_TRUE(old.open());
        QSqlQuery q(old);
        for (const char* sql : FirstSchemaStatements()) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        // What version 2 added, as it left a file.
        const char* statements[] = {
            "ALTER TABLE trainings ADD COLUMN practice INTEGER NOT NULL DEFAULT 0",
            "ALTER TABLE answers ADD COLUMN category INTEGER",
            "CREATE TABLE boxes (kind INTEGER NOT NULL, direction INTEGER NOT NULL, cation INTEGER NOT NULL,"
            " anion INTEGER NOT NULL, molecule INTEGER NOT NULL, box INTEGER NOT NULL, last_training INTEGER NOT NULL,"
            " PRIMARY KEY (kind, direction, cation, anion, molecule)) WITHOUT ROWID",
            "INSERT INTO trainings VALUES (1, '2026-03-01T08:00:00.000Z', 1, 1, 2, 1, 0, 98, 0)",
            // Husk parentes, Husk slutparentes, Der skal bruges parenteser, and a right answer.
            "INSERT INTO answers VALUES (1, 1, '2026-03-01T08:01:00.000Z', 1, 2, 9, 2, 0, 1, 'FeCl2', 0, 30, 3, 0, 3)",
            "INSERT INTO answers VALUES (2, 1, '2026-03-01T08:02:00.000Z', 1, 2, 9, 2, 0, 2, 'Fe(II', 0, 35, 6, 0, 3)",
            "INSERT INTO answers VALUES (3, 1, '2026-03-01T08:03:00.000Z', 1, 2, 1, 5, 0, 1, 'CaNO32', 0, 33, 3, 0, 3)",
            "INSERT INTO answers VALUES (4, 1, '2026-03-01T08:04:00.000Z', 1, 2, 9, 2, 0, 3, 'jern(II)chlorid', 1, NULL, 0, 12, NULL)",
            "PRAGMA user_version = 2",
        };
        for (const char* sql : statements) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version-two"));

    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    EXPECT_EQ(Pragma(*db, "user_version").toInt(), HistoryDatabase::SchemaVersion);
    const auto answers = db->Answers();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].Answer.Category, ErrorCategory::RomanNumerals);
    EXPECT_EQ(answers[1].Answer.Category, ErrorCategory::RomanNumerals);
    EXPECT_EQ(answers[2].Answer.Category, ErrorCategory::CountsAndBrackets);
    EXPECT_EQ(answers[3].Answer.Category, std::nullopt);
}

// Version 4 keeps what each wrong answer was shown. The answers of an older
// file keep every field as they were, and nothing shown: what they were
// shown is not known.
TEST_F(HistoryTest, AVersionThreeFileKeepsItsAnswersWithNothingShown)
{
    WriteVersionThreeFile({
        QStringLiteral("INSERT INTO trainings VALUES (1, '2026-03-01T08:00:00.000Z', 3, 1, 1, 2, 0, 98, 0)"),
        // A miss told "Ingen pjat", then right; a spelling error for NaCl.
        QStringLiteral("INSERT INTO answers VALUES (1, 1, '2026-03-01T08:01:00.000Z', 1, 1, 3, 9, 0, 1, 'kalk', 0, 1, 0, 0, 6)"),
        QStringLiteral("INSERT INTO answers VALUES (2, 1, '2026-03-01T08:02:00.000Z', 1, 1, 3, 9, 0, 2, 'calciumcarbonat', 1, NULL, 0, 12, NULL)"),
        QStringLiteral("INSERT INTO answers VALUES (3, 1, '2026-03-01T08:03:00.000Z', 1, 1, 1, 1, 0, 1, 'natriumklorid', 0, 17, 9, 0, 5)"),
        QStringLiteral("INSERT INTO boxes VALUES (1, 1, 3, 9, 0, 1, 1)"),
    });

    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    EXPECT_EQ(Pragma(*db, "user_version").toInt(), HistoryDatabase::SchemaVersion);
    QSqlQuery q(db->Connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, typed, accepted, diagnosis, caret, points, category, shown FROM answers ORDER BY id")));
    const struct {
        int id;
        const char* typed;
        QVariant accepted, diagnosis, caret, points, category;
    } kept[] = {
        {1, "kalk", 0, 1, 0, 0, 6},
        {2, "calciumcarbonat", 1, QVariant(), 0, 12, QVariant()},
        {3, "natriumklorid", 0, 17, 9, 0, 5},
    };
    for (const auto& k : kept) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), k.id);
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(k.typed));
        const QVariant fields[] = {k.accepted, k.diagnosis, k.caret, k.points, k.category};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(q.value(2 + i).isNull(), fields[i].isNull()) << k.id << " field " << i;
            if (!fields[i].isNull()) {
                EXPECT_EQ(q.value(2 + i).toInt(), fields[i].toInt()) << k.id << " field " << i;
            }
        }
        EXPECT_TRUE(q.value(7).isNull()) << k.id;
    }
    EXPECT_FALSE(q.next());
    q.finish();
    for (const StoredAnswer& a : db->Answers()) EXPECT_EQ(a.Answer.Shown, std::nullopt);
    ASSERT_EQ(db->Boxes().size(), 1u);

    // A new answer keeps its text, read back as written.
    AnswerEntry wrong = Answer(NaClName, 1, false, QStringLiteral("kogsalt"), Diagnosis::Nonsense);
    wrong.Shown = QStringLiteral("Kogsalt er hverdagsnavnet for NaCl; skriv det kemiske navn");
    db->RecordAnswer(1, TrainingOf(), wrong);
    const auto answers = db->Answers();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3].Answer.Shown, wrong.Shown);
    EXPECT_EQ(answers[2].Answer.Shown, std::nullopt);
}

// Each damage: the program gets a fresh history and the old file is kept
// beside, whole, under a new name.
TEST_F(HistoryTest, ADamagedFileIsKeptBesideAndAFreshOneBegun)
{
    QByteArray sound;
    {
        auto db = OpenHistory();
        ASSERT_TRUE(db);
        for (int i = 1; i <= 200; ++i)
            db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, false, QString(300, QLatin1Char('a' + i % 26))));
    }
    sound = Bytes(PathIn());
    ASSERT_GT(sound.size(), 16 * 1024);
    QFile::remove(PathIn());

    QRandomGenerator random(20260315);
    QByteArray noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random.bounded(256));
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"random bytes", [&](const QString& p) { WriteBytes(p, noise); }},
        {"cut short in the header", [&](const QString& p) { WriteBytes(p, sound.left(60)); }},
        {"cut short after the first pages", [&](const QString& p) { WriteBytes(p, sound.left(sound.size() / 3)); }},
        {"a page overwritten", [&](const QString& p) {
             QByteArray b = sound;
             b.replace(4096, 4096, noise.left(4096));
             WriteBytes(p, b);
         }},
        {"a directory in its place", [&](const QString& p) { ASSERT_TRUE(QDir().mkpath(p + QStringLiteral("/inside"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        c.damage(PathIn());
        const bool wasDirectory = QFileInfo(PathIn()).isDir();
        const QByteArray damaged = Bytes(PathIn());

        HistoryOpenResult result;
        auto db = HistoryDatabase::Open(PathIn(), result);
        ASSERT_EQ(result.Opening, HistoryOpening::Recovered) << result.SystemText.toStdString();
        ASSERT_TRUE(db);
        EXPECT_FALSE(result.SystemText.isEmpty());
        EXPECT_TRUE(result.KeptAs.startsWith(PathIn() + QStringLiteral(".beskadiget-")));
        if (wasDirectory) EXPECT_TRUE(QFileInfo(result.KeptAs + QStringLiteral("/inside")).isDir());
        else EXPECT_EQ(Bytes(result.KeptAs), damaged);
        EXPECT_TRUE(db->Answers().empty());
        db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, true, QStringLiteral("natriumchlorid")));
        EXPECT_EQ(db->Answers().size(), 1u);
    }
}

TEST_F(HistoryTest, AFileOfANewerProgramIsLeftAlone)
{
    {
        auto db = OpenHistory();
        ASSERT_TRUE(db);
        db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, true, QStringLiteral("natriumchlorid")));
        QSqlQuery q(db->Connection());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(HistoryDatabase::SchemaVersion + 1)));
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    const QByteArray before = Bytes(PathIn());
    HistoryOpenResult result;
    EXPECT_EQ(HistoryDatabase::Open(PathIn(), result), nullptr);
    EXPECT_EQ(result.Opening, HistoryOpening::NewerSchema);
    EXPECT_EQ(Bytes(PathIn()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("beskadiget")).size(), 0);
}

// A directory in which no file may be created, not even by root: a read-only
// tmpfs mounted over it when the machine allows, else the permission bits.
TEST_F(HistoryTest, AnUnwritableDirectoryGivesNoHistory)
{
    const QString data = dir.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data));
    const QByteArray path = QFile::encodeName(data);
    bool mounted = false;
    if (geteuid() == 0 && mount("zentora-history", path.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0) mounted = true;
    else chmod(path.constData(), 0555);
    QFile probe(data + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "no directory can be made unwritable here";
    }
    for (const QString& file : {data + QStringLiteral("/historik.sqlite"), data + QStringLiteral("/under/historik.sqlite")}) {
        HistoryOpenResult result;
        EXPECT_EQ(HistoryDatabase::Open(file, result), nullptr) << file.toStdString();
        EXPECT_EQ(result.Opening, HistoryOpening::Unavailable);
        EXPECT_FALSE(result.SystemText.isEmpty());
    }
    if (mounted) umount2(path.constData(), MNT_DETACH);
    else chmod(path.constData(), 0755);
}

// A full disk: the answer that does not fit fails whole, with its training's
// row, and what was written before stays.
TEST_F(HistoryTest, AFullDiskFailsTheAnswerWhole)
{
    auto db = OpenHistory();
    ASSERT_TRUE(db);
    const std::int64_t t = db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, true, QStringLiteral("natriumchlorid")));
    db->LimitGrowth(0);
    int written = 1;
    bool failed = false;
    for (int i = 0; i < 2000 && !failed; ++i) {
        try {
            db->RecordAnswer(i % 2 ? t : 0, TrainingOf(), Answer(NaClName, 1, false, QString(500, QLatin1Char('z'))));
            ++written;
        } catch (const HistoryError& e) {
            failed = true;
            EXPECT_NE(std::string(e.what()).find("full"), std::string::npos) << e.what();
        }
    }
    ASSERT_TRUE(failed);
    const auto answers = db->Answers();
    EXPECT_EQ(static_cast<int>(answers.size()), written);
    // Every training row has its answers: none was left without.
    QSqlQuery q(db->Connection());
    q.exec(QStringLiteral("SELECT count(*) FROM trainings WHERE id NOT IN (SELECT training_id FROM answers)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(HistoryTest, DeletingForgetsEverythingAndLeavesNoTrace)
{
    const QString secret = QStringLiteral("hemmeligtsvarqqq");
    {
        auto db = OpenHistory();
        ASSERT_TRUE(db);
        std::int64_t training = 0;
        for (int i = 0; i < 50; ++i) training = db->RecordAnswer(0, TrainingOf(), Answer(NaClName, 1, false, secret));
        db->DeleteAll();
        EXPECT_TRUE(db->Answers().empty());
        EXPECT_TRUE(db->Trainings().empty());
        EXPECT_TRUE(db->Boxes().empty());
        // The training under way when the history was deleted goes on in a row of its own.
        db->RecordAnswer(training, TrainingOf(), Answer(NaClName, 1, true, QStringLiteral("natriumchlorid")));
        EXPECT_EQ(db->Trainings().size(), 1u);
    }
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(Bytes(dir.path() + QLatin1Char('/') + file).contains(secret.toUtf8())) << file.toStdString();
    auto db = OpenHistory(HistoryOpening::Opened);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->Answers().size(), 1u);
}

}  // namespace
}  // namespace zentora
