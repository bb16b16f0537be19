#include "program_start.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include "command_line.h"

namespace zentora {

StartedProgram StartProgram(SharedState& s, std::optional<std::uint32_t> seed)
{
    InitialiseSharedState(s);
    if (seed) s.Random.Seed(*seed);

    QCoreApplication::setApplicationName(QStringLiteral("ZENTORA"));
    QCoreApplication::setApplicationVersion(ProgramVersion());

    StartedProgram program;
    // Qt's own dialogs and standard buttons speak Danish like the rest.
    program.qtDanish = std::make_unique<QTranslator>();
    if (program.qtDanish->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(program.qtDanish.get());

    program.windows = CreateProgramWindows(s);
    MainWindow* main = program.windows.mainWindow.get();
    // Without a window manager "maximised" means nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
    // The history waits until the window is on the screen.
    program.windows.history->OpenAfterFirstPaint(main);
    main->showMaximized();
    return program;
}

}  // namespace zentora
