#pragma once
// The program's command line: --seed, --help and --version. Read before the
// QApplication exists, so that --help and --version work without a display.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zentora {

struct CommandLine {
    enum class Action { Start, ShowHelp, ShowVersion, Fail };
    Action action = Action::Start;
    // Fixes the random source: the same exercises in the same order for
    // everyone who starts with the same number.
    std::optional<std::uint32_t> seed;
    // The help, the version line or the error, ready for the terminal.
    QString text;
};

// arguments[0] is the program as it was called.
CommandLine parseCommandLine(const QStringList& arguments);

QStringList argumentList(int argc, char** argv);

// Help and version go to stdout (exit code 0), an error to stderr (exit code
// 2). Nothing is written and nothing returned when the program is to start.
std::optional<int> answerOnTerminal(const CommandLine& commandLine);

// "4.1", the project's version.
QString programVersion();

}  // namespace zentora
