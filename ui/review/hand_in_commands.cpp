#include "ui/review/hand_in_commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <utility>

#include "exercise/hand_in.h"
#include "ui/app/error_report.h"
#include "ui/review/printing.h"

namespace zentora {

namespace {

const char* const DialogTitle = "Aflever træningen";
const char* const FileFilter = "Zentora-aflevering (*.zentora)";
const char* const SavedMessage = "Træningen er gemt til aflevering som %1";
const char* const NotSavedMessage =
    "Træningen blev ikke gemt til aflevering i %1. En ældre fil med samme navn er ikke ændret.";
const char* const ShortWriteMessage = "Træningen blev ikke gemt til aflevering i %1: kun %2 af %3 byte kunne skrives "
                                      "(er disken fuld?). En ældre fil med samme navn er ikke ændret.";

// The pupil's calendar day, which the file name carries.
QDate LocalDateOf(std::chrono::system_clock::time_point time)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).date();
}

}  // namespace

HandInCommands::HandInCommands(HandInSource source, std::string startDirectory, PrintCommands& printing,
                               MainWindowLink& main, UserPrompts& prompts)
    : source_(std::move(source)),
      startDirectory_(std::move(startDirectory)),
      printing_(printing),
      main_(main),
      prompts_(prompts)
{}

bool HandInCommands::handIn(const TrainingRecord& record)
{
    bool saved = false;
    runGuarded([&] { save(record, saved); }, prompts_);
    return saved;
}

QString HandInCommands::handedInAs(const TrainingRecord& record) const
{
    if (handed_.fileName.isEmpty() || record.Number != handed_.number || record.Started != handed_.started) return {};
    return handed_.fileName;
}

QString HandInCommands::directory() const
{
    if (!lastDirectory_.isEmpty()) return lastDirectory_;
    if (!startDirectory_.empty()) return QString::fromStdString(startDirectory_);
    return QDir::homePath();
}

void HandInCommands::save(const TrainingRecord& record, bool& saved)
{
    const std::optional<QString> pupil = printing_.askPupilName(NameFor::HandIn);
    if (!pupil) return;
    const QDate day = LocalDateOf(record.Started);
    const QString proposed =
        QString::fromStdString(HandInFileName(pupil->toStdString(), day.year(), day.month(), day.day()));
    FileDialogRequest request = FileDialogRequest::forSaving(QString::fromUtf8(DialogTitle), QString::fromUtf8(FileFilter),
                                                             directory(), proposed);
    request.defaultSuffix = QStringLiteral("zentora");
    const QString chosen = prompts_.chooseFile(request);
    if (chosen.isEmpty()) return;

    const HandIn handIn = MakeHandIn(record, HandInOrigin{pupil->toStdString(), "desktop", source_.seed},
                                     source_.program.toStdString());
    const std::string bytes = WriteHandIn(handIn);
    // Written beside and renamed into place only when whole, as the top-ten
    // files are: an older hand-in of the same name stays whole after a failure.
    // Unbuffered, so a short write shows before the commit.
    QSaveFile file(chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ZentoraError(QString::fromUtf8(NotSavedMessage).arg(QDir::toNativeSeparators(chosen)), file.errorString());
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size()))
        throw ZentoraError(QString::fromUtf8(ShortWriteMessage)
                               .arg(QDir::toNativeSeparators(chosen))
                               .arg(qMax<qint64>(written, 0))
                               .arg(bytes.size()));
    if (!file.commit())
        throw ZentoraError(QString::fromUtf8(NotSavedMessage).arg(QDir::toNativeSeparators(chosen)), file.errorString());

    const QFileInfo info(chosen);
    lastDirectory_ = info.absolutePath();
    handed_ = {record.Number, record.Started, info.fileName()};
    saved = true;
    main_.showStatusMessage(QString::fromUtf8(SavedMessage).arg(QDir::toNativeSeparators(chosen)));
}

}  // namespace zentora
