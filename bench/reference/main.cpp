// The start-up reference: the least a Qt Widgets program with a main window
// does before its first paint. A menu bar, a toolbar and a status bar; it
// writes the monotonic time of its first painted frame to stderr the same
// way the program's start-up harness does (bench/startup_harness.cpp), then
// quits.
// Options that tell how much of a gap is the shape of the start alone:
//   --maximized  fills the screen, as the program's main window does;
//   --about      first shows a small modal box with a text and an OK button
//                and closes it after its first paint, as the program does
//                with its About box (mark "about").

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <functional>
#include <cstdio>
#include <utility>

namespace {

void Mark(const char* name)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "ZENTORA_BENCH_MARK %s %lld\n", name, static_cast<long long>(ns.count()));
}

// Calls done once, after the first paint of window has been flushed.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> done) : window_(window), done_(std::move(done)) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (seen_ || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        if (static_cast<QWidget*>(o)->window() != window_) return false;
        seen_ = true;
        QTimer::singleShot(0, window_, done_);
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> done_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();

    if (args.contains(QStringLiteral("--about"))) {
        QDialog box;
        box.setWindowTitle(QStringLiteral("About"));
        box.resize(404, 285);
        auto* text = new QLabel(QStringLiteral("Reference\nVersion 1"), &box);
        text->move(20, 20);
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        ok->setGeometry(168, 245, 65, 28);
        QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        FirstPaint marks(&box, [&box] {
            Mark("about");
            box.reject();
        });
        app.installEventFilter(&marks);
        box.exec();
    }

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

    FirstPaint marks(&window, [] {
        Mark("main");
        QCoreApplication::quit();
    });
    app.installEventFilter(&marks);
    if (args.contains(QStringLiteral("--maximized"))) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    } else {
        window.show();
    }
    return app.exec();
}
