// ZENTORA: the command line, then the program started in its fixed order,
// then the message loop until the main window closes.

#include <QApplication>

#include "ui/app/command_line.h"
#include "ui/app/program_start.h"

int main(int argc, char** argv)
{
    // Before the QApplication, so that --help and --version need no display.
    const zentora::CommandLine commandLine = zentora::parseCommandLine(zentora::argumentList(argc, argv));
    if (const std::optional<int> exitCode = zentora::answerOnTerminal(commandLine)) return *exitCode;

    QApplication app(argc, argv);
    const zentora::StartedProgram program = zentora::startProgram(zentora::programSetup(commandLine.seed));
    return app.exec();
}
