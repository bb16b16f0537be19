// The start-up reference: the least a Qt Widgets program with a main window
// does before its first paint. A menu bar, a toolbar and a status bar; it
// writes the monotonic time of its first painted frame to stderr the same
// way the program does under ZENTORA_BENCH_MARKS, then quits.
// With --maximized it fills the screen as the program's main window does,
// which tells how much of a gap is the size of the window alone.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (seen_ || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        if (static_cast<QWidget*>(o)->window() != window_) return false;
        seen_ = true;
        QTimer::singleShot(0, window_, [] {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            std::fprintf(stderr, "ZENTORA_BENCH_MARK main %lld\n", static_cast<long long>(ns.count()));
            QCoreApplication::quit();
        });
        return false;
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Quit"), &app, &QCoreApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("New"));
    tools->addAction(QStringLiteral("OK"));
    tools->addAction(QStringLiteral("Stop"));
    window.setCentralWidget(new QLabel(QStringLiteral("Reference")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(589, 505);

    FirstPaint marks(&window);
    app.installEventFilter(&marks);
    if (QCoreApplication::arguments().contains(QStringLiteral("--maximized"))) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    } else {
        window.show();
    }
    return app.exec();
}
