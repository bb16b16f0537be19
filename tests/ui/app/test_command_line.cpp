// The command line: --seed takes a whole number in 32 bits and nothing else,
// --help and --version answer on the terminal, every error ends with exit
// code 2. The built program answers before it needs a display.

#include <sys/wait.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ui/app/command_line.h"

namespace zentora {
namespace {

using Action = CommandLine::Action;

// One command line and what parsing must make of it. A seed of nullopt is checked as strictly as a
// number: a refused line must not hand back a seed.
struct Case {
    const char* what;
    QStringList arguments;  // after the program name
    Action action;
    std::optional<std::uint32_t> seed;
    const char* mentioned;  // in the text; nullptr: no text expected
};

// The largest value taken is 4294967295, which is 2^32 - 1, and one more is refused. The limit is
// on the value, not the length: twelve digits with leading zeros give 42. The value -5 must be
// refused as a bad number, not as an unknown option, and "-x --seed 3" yields no seed though its
// seed is good. Help is given even when a bad seed stands before it.
const Case Cases[] = {
    {"no arguments", {}, Action::Start, std::nullopt, nullptr},
    {"a seed", {"--seed", "12345"}, Action::Start, 12345u, nullptr},
    {"a seed after =", {"--seed=12345"}, Action::Start, 12345u, nullptr},
    {"single dash", {"-seed", "7"}, Action::Start, 7u, nullptr},
    {"zero", {"--seed", "0"}, Action::Start, 0u, nullptr},
    {"the largest", {"--seed", "4294967295"}, Action::Start, 4294967295u, nullptr},
    {"leading zeros", {"--seed", "000000000042"}, Action::Start, 42u, nullptr},

    {"missing value", {"--seed"}, Action::Fail, std::nullopt, "--seed mangler et tal"},
    {"empty value", {"--seed="}, Action::Fail, std::nullopt, "''"},
    {"not a number", {"--seed", "abc"}, Action::Fail, std::nullopt, "'abc'"},
    {"trailing letters", {"--seed", "12abc"}, Action::Fail, std::nullopt, "'12abc'"},
    {"hexadecimal", {"--seed", "0x10"}, Action::Fail, std::nullopt, "'0x10'"},
    {"a fraction", {"--seed", "1.5"}, Action::Fail, std::nullopt, "'1.5'"},
    {"spaces", {"--seed", " 12"}, Action::Fail, std::nullopt, "' 12'"},
    {"plus sign", {"--seed", "+12"}, Action::Fail, std::nullopt, "'+12'"},
    {"negative", {"--seed", "-5"}, Action::Fail, std::nullopt, "'-5'"},
    {"one too large", {"--seed", "4294967296"}, Action::Fail, std::nullopt, "'4294967296'"},
    {"far too large", {"--seed", "123456789012345678901234567890"}, Action::Fail, std::nullopt,
     "'123456789012345678901234567890'"},
    {"other digits", {"--seed", QStringLiteral("\u0661\u0662")}, Action::Fail, std::nullopt, "--seed skal"},
    {"twice", {"--seed", "1", "--seed", "2"}, Action::Fail, std::nullopt, "én gang"},
    {"unknown option", {"--bogus"}, Action::Fail, std::nullopt, "ukendt tilvalg: --bogus"},
    {"unknown short option", {"-x", "--seed", "3"}, Action::Fail, std::nullopt, "ukendt tilvalg: -x"},
    {"a stray argument", {"klasse"}, Action::Fail, std::nullopt, "'klasse'"},
    {"value on --help", {"--help=ja"}, Action::Fail, std::nullopt, "--help tager ingen værdi"},

    {"help", {"--help"}, Action::ShowHelp, std::nullopt, "--seed <tal>"},
    {"short help", {"-h"}, Action::ShowHelp, std::nullopt, "Brug: zentora [tilvalg]"},
    {"help wins over a bad seed", {"--seed", "abc", "--help"}, Action::ShowHelp, std::nullopt, "--version"},
    {"version", {"--version"}, Action::ShowVersion, std::nullopt, "ZENTORA "},
    {"short version", {"-v"}, Action::ShowVersion, std::nullopt, "ZENTORA "},
};

TEST(CommandLineTest, EachCase)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        // The list passed in starts with the program's name, as argv does. It is a full path here,
        // yet the error texts below must begin with plain "zentora: ", without the directory.
        const CommandLine parsed = parseCommandLine(QStringList{QStringLiteral("/usr/bin/zentora")} + c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.seed, c.seed);
        // The text is judged both ways: with a phrase given it must occur somewhere in the text,
        // and without one the text must be empty, so a plain start says nothing.
        if (c.mentioned)
            EXPECT_TRUE(parsed.text.contains(QString::fromUtf8(c.mentioned))) << parsed.text.toStdString();
        else
            EXPECT_TRUE(parsed.text.isEmpty()) << parsed.text.toStdString();
        if (c.action == Action::Fail) {
            // Named after the program, with the way to the help.
            EXPECT_TRUE(parsed.text.startsWith(QStringLiteral("zentora: "))) << parsed.text.toStdString();
            // The closing newline belongs to the parsed text itself.
            EXPECT_TRUE(parsed.text.endsWith(QStringLiteral("'zentora --help' for at se tilvalgene.\n")));
        }
    }
}

TEST(CommandLineTest, VersionIsTheProjectVersion)
{
    const QString text = parseCommandLine({QStringLiteral("zentora"), QStringLiteral("--version")}).text;
    EXPECT_EQ(text, QStringLiteral("ZENTORA %1\n").arg(programVersion()));
    // Two or three groups of digits pass, such as 4.1 or 4.1.2; an empty version or one with a
    // suffix like 4.1-beta does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$")).match(programVersion()).hasMatch())
        << programVersion().toStdString();
}

TEST(CommandLineTest, TerminalStreamsAndExitCodes)
{
    // Unlike the table above, these arguments include the program's name. An exit code of nullopt
    // means there was nothing to answer and the program goes on to start.
    const struct {
        QStringList arguments;
        std::optional<int> exitCode;
        bool toStdout, toStderr;
    } cases[] = {
        {{"zentora", "--seed", "5"}, std::nullopt, false, false},
        {{"zentora", "--help"}, 0, true, false},
        {{"zentora", "--version"}, 0, true, false},
        {{"zentora", "--seed", "-1"}, 2, false, true},
        {{"zentora", "--nej"}, 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine parsed = parseCommandLine(c.arguments);
        // Capture surrounds nothing but the call, and both streams are fetched before any check.
        // GoogleTest writes its failures to stdout, so a check made during capture would have its
        // message swallowed and mixed into the output under test.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> code = answerOnTerminal(parsed);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.exitCode);
        // Exact comparison on both streams: the text comes out once and unaltered on the right
        // one, and the other stays empty.
        EXPECT_EQ(out, c.toStdout ? parsed.text.toStdString() : std::string());
        EXPECT_EQ(err, c.toStderr ? parsed.text.toStdString() : std::string());
    }
}

// The exit code starts at -1, which matches neither 0 nor 2, so a program that could not be run
// fails the checks instead of looking like a success.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// The built program with neither a display nor a Qt platform named.
ProgramRun RunProgram(const std::string& arguments, const char* streams)
{
    // The shell runs this line. The program's path is in single quotes so that spaces in it
    // survive, while arguments and streams are left bare for the shell to split and to read as
    // redirections.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + ZENTORA_EXE +
                                "' " + arguments + " " + streams;
    ProgramRun run;
    // The pipe carries only the command's stdout, so what reaches the output is decided by the
    // redirections in streams.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than the buffer arrives in several pieces, which appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose waits for the command and returns a wait status, not the exit code itself: on Linux
    // an exit code of 2 comes back as 512. The macros take the code out, and an end other than a
    // normal exit gives -1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLineTest, TheProgramAnswersWithoutADisplay)
{
    // Both streams are merged, so the exact comparison below also fails if a warning is printed
    // beside the version.
    const ProgramRun version = RunProgram("--version", "2>&1");
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output, "ZENTORA " + programVersion().toStdString() + "\n");

    const ProgramRun help = RunProgram("--help", "2>&1");
    EXPECT_EQ(help.exitCode, 0) << help.output;
    EXPECT_NE(help.output.find("--seed <tal>"), std::string::npos) << help.output;

    // The order of the redirections matters: stderr is first joined to the pipe, then stdout alone
    // is thrown away. The other way round both would go to /dev/null and the output would be
    // empty.
    const ProgramRun bad = RunProgram("--seed 12x", "2>&1 >/dev/null");
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("--seed skal være et helt tal fra 0 til 4294967295, ikke '12x'"), std::string::npos)
        << bad.output;
}

}  // namespace
}  // namespace zentora
