// The program killed (SIGKILL) in the middle of a training: on the next
// start every answer it had finished writing is in the history, in order,
// and the file opens without being taken for damaged.

#include <QProcess>
#include <QRandomGenerator>

#include <signal.h>

#include "history_fixture.h"

namespace zentora {
namespace {

using testing::HistoryTest;

TEST_F(HistoryTest, AKilledTrainingKeepsEveryAnswerWrittenBeforeTheKill)
{
    QRandomGenerator random(4711);
    int totalAnswers = 0;
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        // Killed after a random number of answers, and once at once.
        const int killAfter = round == 1 ? 0 : static_cast<int>(random.bounded(5, 400));
        QProcess writer;
        writer.start(QStringLiteral(KILL_WRITER), {PathIn(), QString::number(round)});
        ASSERT_TRUE(writer.waitForStarted());
        QStringList announced;
        while (announced.size() < killAfter) {
            if (!writer.canReadLine() && !writer.waitForReadyRead(10000)) break;
            while (writer.canReadLine()) announced << QString::fromUtf8(writer.readLine()).chopped(1);
        }
        ASSERT_GE(announced.size(), killAfter) << writer.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished());
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
        while (writer.canReadLine()) announced << QString::fromUtf8(writer.readLine()).chopped(1);

        HistoryOpenResult result;
        auto db = HistoryDatabase::Open(PathIn(), result);
        ASSERT_TRUE(db);
        // Killed before it made the file, the test makes it; never damaged.
        ASSERT_TRUE(result.Opening == HistoryOpening::Opened || result.Opening == HistoryOpening::Created)
            << static_cast<int>(result.Opening) << " " << result.SystemText.toStdString();
        const auto answers = db->Answers();
        // Every announced answer is there; one more may have been written
        // between its commit and its line.
        const int written = static_cast<int>(answers.size()) - totalAnswers;
        EXPECT_GE(written, announced.size());
        EXPECT_LE(written, announced.size() + 1);
        for (int i = 0; i < announced.size() && i < written; ++i) {
            const QString typed = announced[i].section(QLatin1Char(' '), 1);
            EXPECT_EQ(answers[static_cast<std::size_t>(totalAnswers + i)].Answer.Typed, typed) << i;
        }
        totalAnswers = static_cast<int>(answers.size());
    }
    EXPECT_GT(totalAnswers, 100);
}

}  // namespace
}  // namespace zentora
