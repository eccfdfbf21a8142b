// partwise-cli: the Partwise engine on the command line.

#include "cli/CommandLine.h"
#include "cli/ProbeCommand.h"
#include "cli/ReverseCommand.h"
#include "cli/SaveCommand.h"
#include "cli/SplitCommand.h"
#include "cli/ThumbnailCommand.h"
#include "media/FFmpeg.h"
#include "platform/AppTranslations.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <functional>
#include <map>

namespace {

using Command = std::function<int(const QStringList &arguments)>;

// One entry per subcommand.
const std::map<QString, Command> &commands()
{
    // Built on the first call and returned by reference afterwards, so the iterators from find()
    // and end() in main() belong to one map and may be compared. Keys match exactly: "Split" finds
    // nothing.
    static const std::map<QString, Command> table{
        {QStringLiteral("split"), runSplitCommand},
        {QStringLiteral("probe"), runProbeCommand},
        {QStringLiteral("thumbnail"), runThumbnailCommand},
        {QStringLiteral("reverse"), runReverseCommand},
        {QStringLiteral("save"), runSaveCommand},
    };
    return table;
}

// Returns the text without printing it, because the stream depends on the caller: asked-for help
// goes through printOut(), while a usage error writes it to stderr.
QString usage()
{
    return cli::tr("Usage: partwise-cli <command> [options]\n"
                   "\n"
                   "Commands:\n"
                   "  split INPUT      cut a video into numbered parts of at most N seconds\n"
                   "  probe INPUT      show a video's duration, size, streams and planned parts\n"
                   "  thumbnail INPUT  write the frame at a time as a PNG image\n"
                   "  reverse INPUT    write a copy that plays backwards\n"
                   "  save FILE...     add videos to the video library in order\n"
                   "\n"
                   "Run 'partwise-cli <command> --help' for the options of a command.\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("partwise-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARTWISE_VERSION));
    // A named object, so it lives until main() returns and is still there while the command runs;
    // an unnamed temporary would be gone at the end of this line.
    const AppTranslations translations;
    // The terminal shows progress and results; diagnostics only when asked for with QT_LOGGING_RULES.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("partwise.*.debug=false\npartwise.*.info=false"));
    // Failures reach the user as our own sentence; FFmpeg's lines would only repeat them.
    av_log_set_level(AV_LOG_FATAL);

    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is the first entry, so a bare "partwise-cli" gives size 1. Past this
    // check, at(1) is within range.
    if (arguments.size() < 2) {
        cli::printError(cli::tr("no command given"));
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return cli::ExitUsage;
    }
    const QString name = arguments.at(1);
    // Looks at the first argument alone: in "split --help" the name is "split", so the command
    // gets to answer with its own options.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        cli::printOut(usage());
        return cli::ExitSuccess;
    }
    if (name == QLatin1String("--version")) {
        cli::printOut(QStringLiteral("partwise-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return cli::ExitSuccess;
    }
    const auto command = commands().find(name);
    if (command == commands().end()) {
        cli::printError(cli::tr("unknown command '%1'").arg(name));
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return cli::ExitUsage;
    }
    // The command's parser sees "partwise-cli split" as the program, then the command's own arguments.
    QStringList commandArguments{arguments.at(0) + u' ' + name};
    // mid(2) is empty when nothing follows the command. "partwise-cli split a.mp4" becomes
    // {"partwise-cli split", "a.mp4"}.
    commandArguments += arguments.mid(2);
    // The command's result is the exit code of the process. No event loop is started here, so a
    // command that waits for posted calls has to run one.
    return command->second(commandArguments);
}
