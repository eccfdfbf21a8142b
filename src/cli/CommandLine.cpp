/*
 * Gives the commands their shared parsing and printing. parseCommand() comes first and either ends
 * the command with an exit code or leaves the parser filled for the option readers. Those return
 * nothing for text they reject, so that the caller words the error. Results and help go to stdout
 * and errors to stderr, which keeps JSON output free of messages.
 */
#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

namespace {

void write(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString commandHelpText(const QCommandLineParser &parser, const QString &command)
{
    // The parser names the program by the path it was started with ("build/bin/partwise-cli");
    // the usage line shows the command as a user types it.
    // The usage line is Qt's own text, translated by Qt's translation.
    static constexpr char usageLine[] = "Usage: %1";
    QString text = parser.helpText();
    // Built through the same translation as the help text, since the prefix has to match it
    // exactly to be replaced. Without a match the help stays as the parser made it.
    const QString startedAs =
        QCoreApplication::translate("QCommandLineParser", usageLine).arg(QCoreApplication::arguments().constFirst());
    if (text.startsWith(startedAs))
        text.replace(0, startedAs.size(),
                     QCoreApplication::translate("QCommandLineParser", usageLine)
                         .arg(QStringLiteral("partwise-cli ") + command));
    return text;
}

} // namespace

QString tr(const char *sourceText, const char *disambiguation, int n)
{
    return QCoreApplication::translate("cli", sourceText, disambiguation, n);
}

void printError(const QString &message)
{
    write(stderr, QStringLiteral("partwise-cli: %1\n").arg(message));
}

int usageError(const QString &command, const QString &message)
{
    printError(message);
    write(stderr, cli::tr("Try 'partwise-cli %1 --help'.\n").arg(command));
    return ExitUsage;
}

int failure(const QString &message)
{
    printError(message);
    return ExitFailure;
}

void printOut(const QString &text)
{
    write(stdout, text);
}

void printJson(const QJsonObject &object)
{
    printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
}

std::optional<int> parseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                                int positionalCount)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        return usageError(command, parser.errorText());
    // Tested before the positional arguments are counted, so that --help works without an input
    // file.
    if (parser.isSet(help)) {
        printOut(commandHelpText(parser, command));
        return ExitSuccess;
    }
    const qsizetype given = parser.positionalArguments().size();
    // A negative count asks for at least one: with -1 the maximum is 1, so no input is an error,
    // and the test for extras below is skipped. With 0 nothing is required.
    if (given < std::max(positionalCount, 1) && positionalCount != 0)
        return usageError(command, cli::tr("missing input file"));
    if (positionalCount >= 0 && given > positionalCount)
        return usageError(command,
                          cli::tr("unexpected argument '%1'").arg(parser.positionalArguments().at(positionalCount)));
    return std::nullopt;
}

std::optional<double> parseSeconds(const QString &text, double minimum)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < minimum)
        return std::nullopt;
    return seconds;
}

std::optional<QSize> parseSize(const QString &text)
{
    // Five digits a side at most keep toInt() in range. "1920x1080" gives 1920 by 1080; "0x720"
    // matches but fails the test below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1)
        return std::nullopt;
    return size;
}

QString qualityName(ExportQuality quality)
{
    switch (quality) {
    case ExportQuality::original: return QStringLiteral("original");
    case ExportQuality::fullHD: return QStringLiteral("1080p");
    case ExportQuality::hd: return QStringLiteral("720p");
    case ExportQuality::compact: return QStringLiteral("540p");
    }
    return {};
}

// Compares with the names qualityName() gives, so printing and parsing cannot drift apart.
std::optional<ExportQuality> parseQuality(const QString &text)
{
    for (ExportQuality quality : ExportQualities::allCases()) {
        if (text.compare(qualityName(quality), Qt::CaseInsensitive) == 0)
            return quality;
    }
    return std::nullopt;
}

std::optional<SplitPlatform> parsePlatform(const QString &text)
{
    for (SplitPlatform platform : SplitPlatforms::allCases()) {
        const char *key = QMetaEnum::fromType<SplitPlatform>().valueToKey(int(platform));
        // The enumerator's own spelling is the option's value, so renaming one changes the command
        // line.
        if (platform != SplitPlatform::custom && text.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return platform;
    }
    return std::nullopt;
}

} // namespace cli
