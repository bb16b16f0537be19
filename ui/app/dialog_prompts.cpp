#include "ui/app/dialog_prompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include "ui/app/error_report.h"
#include "ui/app/message_boxes.h"
#include "ui/review/printing.h"

namespace zentora {

QWidget* DialogPrompts::activeOrMain() const
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : main_;
}

bool DialogPrompts::askYesNo(const QString& question)
{
    return zentora::askYesNo(main_, QStringLiteral("Bekræft"), question);
}

void DialogPrompts::tell(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("ZENTORA"), text, QMessageBox::Ok, main_);
    box.setObjectName(QStringLiteral("HistoryMessage"));
    setDanishButtonTexts(box);
    box.exec();
}

void DialogPrompts::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Advarsel"), text, QMessageBox::Ok, main_);
    setDanishButtonTexts(box);
    box.exec();
}

void DialogPrompts::reportError(const QString& text) { showErrorReport(activeOrMain(), text); }

QString DialogPrompts::chooseFile(const FileDialogRequest& request)
{
    QFileDialog dialog(activeOrMain(), request.title, request.directory, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.acceptMode);
    dialog.setFileMode(request.fileMode);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    // Danish also without Qt's translations; "Slet" is no "Åbn".
    if (!request.acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuller"));
    dialog.selectFile(request.presetName);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

bool DialogPrompts::setUpPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, main_);
    dialog.setWindowTitle(QString::fromUtf8("Vælg printer"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    // Setting up prints nothing: the confirming button says so.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompts::confirmPrint(QPrinter& printer)
{
    QPrintDialog dialog(&printer, main_);
    return dialog.exec() == QDialog::Accepted;
}

// Over the review it is asked from, not behind it.
std::optional<QString> DialogPrompts::askPupilName(const QString& previous, NameFor purpose)
{
    return zentora::askPupilName(activeOrMain(), previous, purpose);
}

}  // namespace zentora
