// Renders the main window and each dialog to PNG files from a fixed seed, for
// the README: `make screenshots`.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cstdio>

#include "ui/about_dialog.h"
#include "ui/program_windows.h"
#include "ui/text_codec.h"

using namespace zentora;

namespace {

bool Save(const QImage& image, const QString& dir, const char* name)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window with the exercise dialog drawn where it stands.
QImage Composite(MainWindow& main, QWidget& dialog)
{
    QImage image = main.grab().toImage();
    QPainter p(&image);
    p.drawPixmap(dialog.pos() - main.pos(), dialog.grab());
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(dir);

    SharedState s;
    InitialiseSharedState(s, 20011, "/home/elev");
    ProgramWindows w = CreateProgramWindows(s, {.showAboutBox = false});
    w.mainWindow->setGeometry(0, 0, 1000, 640);
    w.mainWindow->show();
    QApplication::processEvents();
    bool ok = true;

    {
        AboutDialog about;
        about.show();
        QApplication::processEvents();
        ok &= Save(about.grab().toImage(), dir, "about.png");
    }

    // Formula given, name asked: a wrong answer, then a second one.
    s.StartSettings.TaskTypeSetting = 1;
    w.mainWindow->newExercise();
    QApplication::processEvents();
    auto* nameEdit = w.nameDialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(nameEdit, QStringLiteral("kaliumcarbonat"));
    ok &= Save(Composite(*w.mainWindow, *w.nameDialog), dir, "formel_til_navn.png");
    // A wrong cation name: the message ends in the symbol, drawn as a formula.
    const QString other = s.Exercise.FirstName.view() == "kalium" ? QStringLiteral("natrium") : QStringLiteral("kalium");
    nameEdit->setText(other + FromCp1252(s.Exercise.SecondPrefix.view())
                                        + FromCp1252(s.Exercise.SecondName.view()));
    QTest::keyClick(nameEdit, Qt::Key_Return);
    QApplication::processEvents();
    ok &= Save(Composite(*w.mainWindow, *w.nameDialog), dir, "formel_til_navn_fejl.png");

    // Name given, formula asked: typing with the caret inside the formula.
    s.StartSettings.TaskTypeSetting = 2;
    s.StartSettings.SubstanceTypeSetting = 2;
    w.mainWindow->newExercise();
    QApplication::processEvents();
    FormulaDialog& editor = *w.formulaDialog;
    QTest::keyClicks(&editor, QString::fromLatin1(s.Exercise.ExerciseFormula.str().c_str()));
    QTest::keyClick(&editor, Qt::Key_Left);
    ok &= Save(Composite(*w.mainWindow, editor), dir, "navn_til_formel.png");
    for (int i = 0; i < 3; ++i) QTest::keyClick(&editor, Qt::Key_Backspace);
    QTest::keyClicks(&editor, QStringLiteral("Xe"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(&editor, Qt::Key_Return);
    QApplication::processEvents();
    ok &= Save(Composite(*w.mainWindow, editor), dir, "navn_til_formel_loesning.png");
    return ok ? 0 : 1;
}
