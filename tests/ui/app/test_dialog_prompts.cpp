// The program's prompts as the user meets them: the box's title, icon, text
// and Danish buttons, the answer it gives back, and the window it stands
// over: the main window, but the error report and the file dialog over the
// window that asks (the statistics window's export, the review's printout).

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "ui/app/dialog_prompts.h"

namespace zentora {
namespace {

// What the modal box showed.
struct Shown {
    QString title, text, objectName;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QWidget* over = nullptr;
};

// Runs ask, which opens a message box, and presses the button captioned press.
Shown AnswerBox(const std::function<void()>& ask, const QString& press)
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = {box->windowTitle(), box->text(), box->objectName(), box->icon(), {}, {}, box->parentWidget()};
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons << button->text();
            if (button->text() == press) pressed = button;
        }
        if (box->defaultButton()) shown.defaultButton = box->defaultButton()->text();
        ASSERT_NE(pressed, nullptr) << press.toStdString();
        pressed->click();
    });
    ask();
    return shown;
}

class DialogPromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainWindow.show();
        other.show();
        QApplication::processEvents();
    }

    // Another window of the program in front, or none at all.
    void Activate(QWidget* window) { QApplication::setActiveWindow(window); }

    QWidget mainWindow, other;
    DialogPrompts prompts{&mainWindow};
};

// Asked while another window is in front.
TEST_F(DialogPromptsTest, BoxesShowTheirTitleIconAndDanishButtons)
{
    bool answer = false;
    const struct {
        const char* what;
        std::function<void()> ask;
        const char* press;
        Shown expected;
    } cases[] = {
        {"Ja", [&] { answer = prompts.askYesNo(QStringLiteral("Vil du slette liste.ztr?")); }, "Ja",
         {"Bekræft", "Vil du slette liste.ztr?", {}, QMessageBox::Question, {"Ja", "Nej"}, "Ja", &mainWindow}},
        {"message", [&] { prompts.tell(QStringLiteral("Der er ingen historik at slette i denne omgang.")); }, "OK",
         {"ZENTORA", "Der er ingen historik at slette i denne omgang.", "HistoryMessage", QMessageBox::Information,
          {"OK"}, {}, &mainWindow}},
        {"warning", [&] { prompts.warn(QStringLiteral("Top-ti-filer skal have endelsen .ztr")); }, "OK",
         {"Advarsel", "Top-ti-filer skal have endelsen .ztr", {}, QMessageBox::Warning, {"OK"}, {}, &mainWindow}},
        {"error report", [&] { prompts.reportError(QStringLiteral("Svarene kunne ikke eksporteres.")); }, "OK",
         {"ZENTORA", "Svarene kunne ikke eksporteres.", {}, QMessageBox::Critical, {"OK"}, {}, &other}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(&other);
        const Shown shown = AnswerBox(c.ask, QString::fromUtf8(c.press));
        EXPECT_EQ(shown.title, c.expected.title);
        EXPECT_EQ(shown.text, c.expected.text);
        EXPECT_EQ(shown.objectName, c.expected.objectName);
        EXPECT_EQ(shown.icon, c.expected.icon);
        EXPECT_EQ(shown.buttons, c.expected.buttons);
        if (!c.expected.defaultButton.isEmpty()) {
            EXPECT_EQ(shown.defaultButton, c.expected.defaultButton);
        }
        EXPECT_EQ(shown.over, c.expected.over);
    }
    EXPECT_TRUE(answer);
    AnswerBox([&] { answer = prompts.askYesNo(QStringLiteral("Vil du?")); }, QStringLiteral("Nej"));
    EXPECT_FALSE(answer);
}

// With no window of the program active, the error report stands over the
// main window.
TEST_F(DialogPromptsTest, ErrorReportWithoutAnActiveWindowIsOverTheMainWindow)
{
    Activate(nullptr);
    const Shown shown = AnswerBox([&] { prompts.reportError(QStringLiteral("Ukendt fejl")); }, QStringLiteral("OK"));
    EXPECT_EQ(shown.over, &mainWindow);
}

TEST_F(DialogPromptsTest, FileDialogShowsTheRequestOverTheActiveWindow)
{
    Activate(&other);
    FileDialogRequest request;
    request.title = QString::fromUtf8("Eksportér svarene");
    request.filter = QStringLiteral("Kommaseparerede filer (*.csv)");
    request.presetName = QStringLiteral("zentora-svar.csv");
    request.acceptLabel = QStringLiteral("Gem");
    request.fileMode = QFileDialog::AnyFile;
    request.acceptMode = QFileDialog::AcceptSave;
    request.confirmOverwrite = true;
    QString title;
    QStringList buttons;
    QWidget* over = nullptr;
    bool confirmsOverwrite = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        over = dialog->parentWidget();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
        dialog->reject();
    });
    EXPECT_EQ(prompts.chooseFile(request), QString());  // cancelled
    EXPECT_EQ(title, request.title);
    EXPECT_EQ(over, &other);
    EXPECT_TRUE(confirmsOverwrite);
    EXPECT_EQ(buttons, (QStringList{"Gem", "Annuller"}));
}

}  // namespace
}  // namespace zentora
