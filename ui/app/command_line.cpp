#include "ui/app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <limits>

#ifndef ZENTORA_VERSION
#error "ZENTORA_VERSION is set from the CMake project version"
#endif

namespace zentora {

namespace {

const QString SeedOption = QStringLiteral("seed");
const QStringList HelpNames = {QStringLiteral("h"), QStringLiteral("help")};
const QStringList VersionNames = {QStringLiteral("v"), QStringLiteral("version")};

// Written out by hand: QCommandLineParser's own help has English headings and
// no program name before the QApplication exists.
const char* const HelpBody =
    "ZENTORA: øvelser i navne og formler på uorganiske forbindelser.\n"
    "\n"
    "Tilvalg:\n"
    "  --seed <tal>   Fast udgangspunkt for de tilfældige opgaver: alle, der\n"
    "                 starter programmet med samme tal og vælger de samme\n"
    "                 startbetingelser, får de samme opgaver i samme\n"
    "                 rækkefølge (fx en hel klasse). Tallet er et helt tal\n"
    "                 fra 0 til 4294967295.\n"
    "  -h, --help     Viser denne hjælp.\n"
    "  -v, --version  Viser programmets version.\n";

QString ProgramName(const QStringList& arguments)
{
    const QString called = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return called.isEmpty() ? QStringLiteral("zentora") : called;
}

QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Decimal digits only: no sign, no spaces, no other base, at most 2^32 - 1.
std::optional<std::uint32_t> SeedValue(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Qt's messages for these are English; ours name the option as it is written.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList dashed;
        for (const QString& name : unknown) dashed << Dashed(name);
        return QStringLiteral("ukendt tilvalg: %1").arg(dashed.join(QStringLiteral(", ")));
    }
    for (const QString& argument : arguments.mid(1)) {
        const qsizetype eq = argument.indexOf(u'=');
        if (eq < 0) continue;
        QString name = argument.left(eq);
        while (name.startsWith(u'-')) name.remove(0, 1);
        if (HelpNames.contains(name) || VersionNames.contains(name))
            return QStringLiteral("%1 tager ingen værdi").arg(Dashed(name));
    }
    // The only option that takes a value, so a missing one is its.
    if (const QString last = arguments.value(arguments.size() - 1);
        last == QStringLiteral("--seed") || last == QStringLiteral("-seed"))
        return QStringLiteral("--seed mangler et tal");
    return parser.errorText();
}

CommandLine Failure(const QString& program, const QString& message)
{
    return {CommandLine::Action::Fail, std::nullopt,
            QStringLiteral("%1: %2\nSkriv '%1 --help' for at se tilvalgene.\n").arg(program, message)};
}

}  // namespace

QString programVersion() { return QStringLiteral(ZENTORA_VERSION); }

CommandLine parseCommandLine(const QStringList& arguments)
{
    const QString program = ProgramName(arguments);
    QCommandLineParser parser;
    // "-seed 5" means --seed 5, and "-xyz" is one unknown option, not three.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(SeedOption, QString(), QStringLiteral("tal")));
    parser.addOption(QCommandLineOption(HelpNames));
    parser.addOption(QCommandLineOption(VersionNames));
    // The first entry is the program; the parser skips it.
    if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments))
        return Failure(program, ParseError(parser, arguments));

    if (parser.isSet(HelpNames.first()))
        return {CommandLine::Action::ShowHelp, std::nullopt,
                QStringLiteral("Brug: %1 [tilvalg]\n\n").arg(program) + QString::fromUtf8(HelpBody)};
    if (parser.isSet(VersionNames.first()))
        return {CommandLine::Action::ShowVersion, std::nullopt,
                QStringLiteral("ZENTORA %1\n").arg(programVersion())};

    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return Failure(program, QStringLiteral("uventet argument: '%1'").arg(extra.first()));

    CommandLine result;
    const QStringList seeds = parser.values(SeedOption);
    if (seeds.size() > 1) return Failure(program, QStringLiteral("--seed må kun gives én gang"));
    if (seeds.size() == 1) {
        result.seed = SeedValue(seeds.first());
        if (!result.seed)
            return Failure(program,
                           QStringLiteral("--seed skal være et helt tal fra 0 til %1, ikke '%2'")
                               .arg(std::numeric_limits<std::uint32_t>::max())
                               .arg(seeds.first()));
    }
    return result;
}

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<int> answerOnTerminal(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::Start:
        return std::nullopt;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return 2;
}

}  // namespace zentora
