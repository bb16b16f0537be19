#include "ui/training/score_file_commands.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>

#include "core/score_file.h"
#include "ui/app/error_report.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

const char* const InitialScoreFileName = "HI-SCORE.ZTR";
const char* const ExtensionMessage = "Top-ti-filer skal have endelsen .ztr";
const char* const NoSuchFileMessage = "Der findes ingen fil af det navn – intet er indlæst";
const char* const SeveralFilesMessage =
    "Der er flere filer, der hedder %1, med forskellige store og små bogstaver. Vælg en af dem – intet er indlæst";
const char* const SaveDirectoryMessage = "Du kan kun gemme top-ti-filer i den mappe, programmet blev startet fra:\n%1";
const char* const DeleteDirectoryMessage = "Du kan kun slette top-ti-filer i den mappe, programmet blev startet fra:\n%1";
const char* const WildcardMessage = "Du kan ikke slette flere filer på én gang. Brug et entydigt filnavn";
const char* const NotDeletedMessage = "Filen eksisterer ikke – intet er slettet";
const char* const LoadOverUnsavedQuestion =
    "Top-ti-listen har navne, der ikke er gemt. De går tabt, hvis du indlæser %1. Vil du indlæse den alligevel?";
const char* const DeleteQuestion = "Vil du slette %1?";
const char* const DeletedMessage = "Filen %1 er slettet.";
const char* const SavedMessage = "Top-ti-listen er gemt i %1";
const char* const UnreadableMessage = "Filen %1 kunne ikke læses. Listen er ikke ændret.";
const char* const ShortFileMessage = "Filen er for kort – den er ikke en hel top-ti-fil. Listen er ikke ændret.";
const char* const ShortFileDetail = "%1 har kun %2 byte; en top-ti-fil har %3.";
const char* const NotSavedMessage = "Top-ti-listen blev ikke gemt i %1. En ældre fil med samme navn er ikke ændret.";
const char* const ShortWriteMessage = "Top-ti-listen blev ikke gemt i %1: kun %2 af %3 byte kunne skrives (er disken "
                                      "fuld?). En ældre fil med samme navn er ikke ændret.";

std::string Utf8(const QString& text) { return text.toStdString(); }

QString Folded(const QString& path) { return QString::fromStdString(FoldFileName(Utf8(path))); }

bool ExtensionOk(const QString& path) { return HasScoreFileExtension(Utf8(path)); }

QString NamePart(const QString& path) { return QString::fromStdString(std::string(FileNamePart(Utf8(path)))); }

// The file to open for a chosen name: the name itself when it is a file, else
// the one file of its folder whose name differs from it only in case. A list
// saved as HI-SCORE.ZTR is then found when hi-score.ztr is typed. matches
// counts the candidates: 0 or 2 and more leave the path empty.
struct FoundFile {
    QString path;
    int matches = 0;
};

FoundFile FindIgnoringCase(const QString& chosen)
{
    const QFileInfo info(chosen);
    if (info.isFile()) return {chosen, 1};
    const QDir folder = info.dir();
    FoundFile found;
    // Plain files only: a named pipe would wait for a writer.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) != 0) continue;
        if (!QFileInfo(folder.filePath(name)).isFile()) continue;
        found.path = folder.filePath(name);
        ++found.matches;
    }
    if (found.matches != 1) found.path.clear();
    return found;
}

}  // namespace

ScoreFileCommands::ScoreFileCommands(TopTen& topTen, std::string startDirectory, MainWindowLink& main,
                                     UserPrompts& prompts)
    : topTen_(topTen),
      startDirectory_(std::move(startDirectory)),
      main_(main),
      prompts_(prompts),
      scoreFileName_(QString::fromUtf8(InitialScoreFileName)),
      chosenPath_(QString::fromUtf8(InitialScoreFileName))
{}

void ScoreFileCommands::openScoreFile()
{
    runGuarded([this] { load(); }, prompts_);
}

bool ScoreFileCommands::saveScoreFile()
{
    bool saved = false;
    runGuarded([this, &saved] { saved = save(); }, prompts_);
    return saved;
}

void ScoreFileCommands::deleteScoreFile()
{
    runGuarded([this] { remove(); }, prompts_);
}

QString ScoreFileCommands::startDirectory() const { return QString::fromStdString(startDirectory_); }

void ScoreFileCommands::setScoreFileName(const QString& comparisonForm, const QString& chosen)
{
    scoreFileName_ = comparisonForm;
    chosenPath_ = chosen;
}

void ScoreFileCommands::load()
{
    FileDialogRequest request;
    request.title = QString::fromUtf8("Åbn top-ti-fil");
    request.filter = QStringLiteral("Top-ti-filer (*.ztr)");
    // The name the save dialog proposes, in the case the file has, if there is one.
    const QString proposed = QDir(startDirectory()).filePath(NamePart(chosenPath_));
    const FoundFile existing = FindIgnoringCase(proposed);
    request.presetName = NamePart(existing.matches == 1 ? existing.path : proposed);
    request.directory = startDirectory();
    request.acceptLabel = QString::fromUtf8("Åbn");
    // Any name comes back, so that one in another case is looked for below
    // instead of refused by the dialog.
    request.fileMode = QFileDialog::AnyFile;
    request.acceptMode = QFileDialog::AcceptOpen;
    const QString chosen = prompts_.chooseFile(request);
    if (chosen.isEmpty()) return;
    if (topTen_.HasUnsavedEntries() && !prompts_.askYesNo(QString::fromUtf8(LoadOverUnsavedQuestion).arg(NamePart(chosen))))
        return;

    // The name is remembered even when refused, so that the save dialog offers it.
    setScoreFileName(Folded(chosen), chosen);
    if (!ExtensionOk(chosen)) {
        prompts_.warn(QString::fromUtf8(ExtensionMessage));
        return;
    }

    // Only a plain file is read: opening a named pipe would wait for a writer.
    const FoundFile found = FindIgnoringCase(chosen);
    QFile file(found.path);
    if (found.matches != 1 || !file.open(QIODevice::ReadOnly)) {
        prompts_.warn(found.matches > 1 ? QString::fromUtf8(SeveralFilesMessage).arg(NamePart(chosen))
                                        : QString::fromUtf8(NoSuchFileMessage));
        setScoreFileName(QString::fromUtf8(InitialScoreFileName), QString::fromUtf8(InitialScoreFileName));
        return;
    }
    const QString path = found.path;
    // The whole file is read and checked before the list is touched.
    const QByteArray bytes = file.read(static_cast<qint64>(ScoreFileSize));
    if (file.error() != QFileDevice::NoError)
        throw ZentoraError(QString::fromUtf8(UnreadableMessage).arg(path), file.errorString());
    const auto list = DecodeTopTenList(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!list)
        throw ZentoraError(QString::fromUtf8(ShortFileMessage),
                           QString::fromUtf8(ShortFileDetail).arg(path).arg(bytes.size()).arg(ScoreFileSize));
    topTen_.Load(*list);
    setScoreFileName(Folded(path), path);
}

bool ScoreFileCommands::save()
{
    FileDialogRequest request = FileDialogRequest::forSaving(
        QStringLiteral("Gem top-ti-listen"), QStringLiteral("Top-ti-filer (*.ztr)"), startDirectory(),
        QString::fromStdString(std::string(FileNamePart(Utf8(chosenPath_)))));
    request.defaultSuffix = QStringLiteral("ztr");
    const QString chosen = prompts_.chooseFile(request);
    if (chosen.isEmpty()) return false;

    // The file just loaded or saved again: no checks.
    if (chosen != scoreFileName_) {
        if (!ExtensionOk(chosen)) {
            prompts_.warn(QString::fromUtf8(ExtensionMessage));
            return false;
        }
        if (!IsInStartDirectory(Utf8(chosen), startDirectory_)) {
            prompts_.warn(QString::fromUtf8(SaveDirectoryMessage).arg(startDirectory()));
            return false;
        }
    }

    // Written beside the old file and renamed over it only when complete, so a
    // failed save leaves the old file whole.
    const std::string bytes = EncodeTopTenList(topTen_.List());
    // Unbuffered, so that a write that stops part-way (a full disk) shows in
    // the count and the file is never committed; through the buffer the
    // shortfall came only at commit, which then put the cut file in place.
    QSaveFile file(chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ZentoraError(QString::fromUtf8(NotSavedMessage).arg(chosen), file.errorString());
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // A short write sets no error text of its own.
    if (written != static_cast<qint64>(bytes.size()))
        throw ZentoraError(
            QString::fromUtf8(ShortWriteMessage).arg(chosen).arg(qMax<qint64>(written, 0)).arg(bytes.size()));
    if (!file.commit()) throw ZentoraError(QString::fromUtf8(NotSavedMessage).arg(chosen), file.errorString());
    setScoreFileName(chosen, chosen);
    topTen_.Saved();
    main_.showStatusMessage(QString::fromUtf8(SavedMessage).arg(chosen));
    return true;
}

void ScoreFileCommands::remove()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Slet top-ti-fil");
    request.filter = QStringLiteral("Top-ti-filer (*.ztr)");
    request.presetName = QStringLiteral("*.ztr");
    request.directory = startDirectory();
    request.acceptLabel = QStringLiteral("Slet");
    request.fileMode = QFileDialog::AnyFile;
    request.acceptMode = QFileDialog::AcceptOpen;
    const QString chosen = prompts_.chooseFile(request);
    if (chosen.isEmpty()) return;

    if (!ExtensionOk(chosen)) {
        prompts_.warn(QString::fromUtf8(ExtensionMessage));
        return;
    }
    if (!IsInStartDirectory(Utf8(chosen), startDirectory_)) {
        prompts_.warn(QString::fromUtf8(DeleteDirectoryMessage).arg(startDirectory()));
        return;
    }
    if (HasWildcard(Utf8(chosen))) {
        prompts_.warn(QString::fromUtf8(WildcardMessage));
        return;
    }
    // Nothing to ask about when there is no file (or a folder) by that name.
    if (!QFileInfo(chosen).isFile()) {
        prompts_.warn(QString::fromUtf8(NotDeletedMessage));
        return;
    }
    if (!prompts_.askYesNo(QString::fromUtf8(DeleteQuestion).arg(NamePart(chosen)))) return;
    if (!QFile::remove(chosen)) {
        prompts_.warn(QString::fromUtf8(NotDeletedMessage));
        return;
    }
    main_.showStatusMessage(QString::fromUtf8(DeletedMessage).arg(NamePart(chosen)));
}

}  // namespace zentora
