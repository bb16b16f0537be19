// ZENTORA: shared state first, then the windows in their fixed order, then
// the message loop until the main window closes.

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include <cstdlib>
#include <string>

#include "core/shared_state.h"
#include "ui/program_windows.h"

int main(int argc, char** argv)
{
    zentora::SharedState state;
    zentora::InitialiseSharedState(state);
    // ZENTORA_SEED fixes the random source, for the smoke test and screenshots.
    if (const char* seed = std::getenv("ZENTORA_SEED"); seed && *seed)
        state.Random.Seed(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTORA"));

    // Qt's own dialogs and standard buttons speak Danish like the rest.
    QTranslator qtDanish;
    if (qtDanish.load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtDanish);

    zentora::ProgramWindows windows = zentora::CreateProgramWindows(state);
    // Without a window manager "maximised" means nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) windows.Form1->setGeometry(screen->availableGeometry());
    windows.Form1->showMaximized();
    return app.exec();
}
