// ZENTORA: shared state first, then the windows in their fixed order, then
// the message loop until the main window closes.

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/shared_state.h"
#include "ui/program_windows.h"

namespace {

// ZENTORA_BENCH_MARKS=1: writes the monotonic time at which the About box and
// the main window were first painted to stderr, for bench/. With
// ZENTORA_BENCH_AUTOCLOSE=1 the About box closes and the program quits by itself.
class BenchMarks : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        QWidget* w = static_cast<QWidget*>(o)->window();
        const bool about = w->objectName() == QLatin1String("AboutBox");
        bool& seen = about ? about_ : main_;
        if (seen || (!about && w->objectName() != QLatin1String("Form1"))) return false;
        seen = true;
        // After the paint has been flushed.
        QTimer::singleShot(0, w, [w, about] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::fprintf(stderr, "ZENTORA_BENCH_MARK %s %lld\n", about ? "about" : "main",
                         static_cast<long long>(ns.count()));
            if (!qEnvironmentVariableIsSet("ZENTORA_BENCH_AUTOCLOSE")) return;
            if (about)
                static_cast<QDialog*>(w)->reject();
            else
                QCoreApplication::quit();
        });
        return false;
    }

private:
    bool about_ = false, main_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    zentora::SharedState state;
    zentora::InitialiseSharedState(state);
    // ZENTORA_SEED fixes the random source, for the smoke test and screenshots.
    if (const char* seed = std::getenv("ZENTORA_SEED"); seed && *seed)
        state.Random.Seed(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTORA"));
    BenchMarks marks;
    if (qEnvironmentVariableIsSet("ZENTORA_BENCH_MARKS")) app.installEventFilter(&marks);

    // Qt's own dialogs and standard buttons speak Danish like the rest.
    QTranslator qtDanish;
    if (qtDanish.load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtDanish);

    zentora::ProgramWindows windows = zentora::CreateProgramWindows(state);
    // Without a window manager "maximised" means nothing: fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) windows.mainWindow->setGeometry(screen->availableGeometry());
    windows.mainWindow->showMaximized();
    return app.exec();
}
