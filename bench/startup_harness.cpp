// The program started exactly as ui/app/main.cpp starts it, for the start-up
// benchmark: it writes "ZENTORA_BENCH_MARK about|main <steady-clock ns>" to
// stderr once the About box and then the main window have first been
// painted, closes the About box after its mark and quits after the main
// window's. Takes the program's command line.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

#include "core/exercise_record.h"
#include "ui/app/command_line.h"
#include "ui/app/program_start.h"

namespace {

class FirstPaintMarks : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        QWidget* w = static_cast<QWidget*>(o)->window();
        const bool about = w->objectName() == QLatin1String("aboutBox");
        bool& seen = about ? about_ : main_;
        if (seen || (!about && w->objectName() != QLatin1String("mainWindow"))) return false;
        seen = true;
        // After the paint has been flushed.
        QTimer::singleShot(0, w, [w, about] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::fprintf(stderr, "ZENTORA_BENCH_MARK %s %lld\n", about ? "about" : "main",
                         static_cast<long long>(ns.count()));
            std::fflush(stderr);
            if (about)
                static_cast<QDialog*>(w)->reject();
            else
                QCoreApplication::exit(0);  // quit() would ask the exit question first
        });
        return false;
    }

private:
    bool about_ = false, main_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    const zentora::CommandLine commandLine = zentora::parseCommandLine(zentora::argumentList(argc, argv));
    if (const std::optional<int> exitCode = zentora::answerOnTerminal(commandLine)) return *exitCode;

    QApplication app(argc, argv);
    FirstPaintMarks marks;
    app.installEventFilter(&marks);
    const zentora::StartedProgram program = zentora::startProgram(zentora::programSetup(commandLine.seed));
    return app.exec();
}
