/*
 * Checks the arguments and paths, then runs one reversal to its end inside a local event loop.
 * While the loop runs, a ticker feeds the reverser's progress to the progress line, and an
 * interrupt asks the reverser to cancel. The completion callback is where the outcome becomes
 * output and an exit code, and it ends the loop.
 */
#include "cli/ReverseCommand.h"

#include "cli/CommandLine.h"
#include "cli/InterruptWatcher.h"
#include "cli/ProgressLine.h"
#include "media/VideoReverser.h"
#include "platform/DesktopPorts.h"
#include "platform/Ticker.h"

#include <QEventLoop>
#include <QFileInfo>

int runReverseCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("reverse");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cli::tr("Writes a copy of INPUT that plays backwards, sound included."));
    parser.addPositionalArgument(QStringLiteral("INPUT"), cli::tr("The video."));
    const QCommandLineOption outputOption(QStringLiteral("output"), cli::tr("The file to write (.m4v)."),
                                          QStringLiteral("FILE.m4v"));
    parser.addOption(outputOption);
    // A value means the command is over already, and is its exit code; otherwise exactly the
    // parsing is done and the checks below follow.
    if (const auto done = cli::parseCommand(parser, command, arguments, 1))
        return *done;
    if (!parser.isSet(outputOption) || parser.value(outputOption).isEmpty())
        return cli::usageError(command, cli::tr("--output FILE.m4v is required"));

    const QFileInfo input(parser.positionalArguments().constFirst());
    QFileInfo output(parser.value(outputOption));
    // Compared without case, so "OUT.M4V" passes as well.
    if (output.suffix().compare(u"m4v", Qt::CaseInsensitive) != 0)
        return cli::usageError(command, cli::tr("--output must name an .m4v file"));
    if (!input.exists())
        return cli::failure(cli::tr("%1: no such file").arg(input.absoluteFilePath()));
    if (output.absoluteFilePath() == input.absoluteFilePath())
        return cli::failure(cli::tr("%1: the output would replace its own input").arg(input.absoluteFilePath()));
    if (!output.absoluteDir().exists())
        return cli::failure(cli::tr("%1: no such folder").arg(output.absolutePath()));

    // The reverser replaces the output only once complete.
    media::VideoReverser reverser;
    ProgressLine progressLine(stderr);
    InterruptWatcher interrupts;
    // Cancelling does not leave the loop by itself: the command ends when the reverser reports its
    // outcome through the callback below.
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &interrupts, [&reverser] { reverser.cancel(); });

    TimerScheduler scheduler;
    // The reverser is polled ten times a second. A reversal has no parts, so it is shown as part 1
    // of 1.
    Ticker ticker(std::chrono::milliseconds(100), [&] { progressLine.update(SplitProgress{1, 1, reverser.progress()}); });

    QEventLoop loop;
    std::optional<int> exitCode;
    reverser.reverse(input.absoluteFilePath(), output.absoluteFilePath(), [&](const media::VideoReverser::Outcome &outcome) {
        // Stopped first, so that no later tick draws the progress line again after finish() has
        // ended it.
        ticker.stop();
        if (outcome.error) {
            progressLine.finish();
            cli::printError(outcome.error->description);
            exitCode = outcome.error->code == media::MediaError::Cancelled ? cli::ExitInterrupted : cli::ExitFailure;
        } else {
            // Drawn once more at 1.0, since the last tick may have shown less.
            progressLine.update(SplitProgress{1, 1, 1.0});
            progressLine.finish();
            cli::printOut(outcome.outputPath + u'\n');
            exitCode = cli::ExitSuccess;
        }
        loop.quit();
    });
    ticker.start(scheduler);
    // The outcome may arrive before reverse() returns. A quit() sent before exec() has no effect,
    // so entering the loop then would wait for an end that has already passed.
    if (!exitCode)
        loop.exec();
    return exitCode.value_or(cli::ExitFailure);
}
