#include "ui/app/program_start.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>

#include <filesystem>
#include <system_error>

#include "ui/app/button_icons.h"
#include "ui/app/command_line.h"
#include "ui/training/start_settings_dialog.h"

// Outside the namespace, as Q_INIT_RESOURCE requires; it also keeps the
// resource's library member when the program is linked.
static void InitialiseApplicationIcon() { Q_INIT_RESOURCE(zentora_app_icon); }

namespace zentora {

QIcon applicationIcon()
{
    // Sizes rendered from the icon's SVG at build time (data/icons), each read
    // when a window first asks for it, not at start. Under X every window
    // hands all its sizes to the window manager when shown, so the window
    // offers the small ones; menus and docks take the large ones from the
    // installed theme icon of the menu entry.
    InitialiseApplicationIcon();
    return lazyPictureIcon(QStringLiteral(":/zentora/app/%1x%1/apps/zentora.png"), {16, 24, 32, 48, 64});
}

ProgramSetup programSetup(std::optional<std::uint32_t> seed, std::chrono::system_clock::time_point now)
{
    ProgramSetup setup;
    if (seed)
        setup.random.Seed(*seed);
    else
        setup.random.SeedFromTimeOfDay(now);
    // The start settings the pupil chose last time.
    loadStartSettings(setup.settings);
    std::error_code ec;
    setup.startDirectory = std::filesystem::current_path(ec).string();
    return setup;
}

StartedProgram startProgram(const ProgramSetup& setup)
{
    QCoreApplication::setApplicationName(QStringLiteral("ZENTORA"));
    QCoreApplication::setApplicationVersion(programVersion());
    // The menu entry's icon on every window; Wayland shells find the entry by name.
    QGuiApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("zentora"));

    StartedProgram program;
    // Qt's own dialogs and standard buttons speak Danish like the rest.
    program.qtDanish = std::make_unique<QTranslator>();
    if (program.qtDanish->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(program.qtDanish.get());

    program.windows = createProgramWindows(setup);
    MainWindow* main = program.windows.mainWindow.get();
    // Without a window manager "maximised" means nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
    // The history waits until the window is on the screen.
    program.windows.history->openAfterFirstPaint(main);
    main->showMaximized();
    return program;
}

}  // namespace zentora
