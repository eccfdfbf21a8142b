#pragma once

#include "processing/planning/ExportQuality.h"
#include "processing/planning/SplitPlatform.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Helpers shared by the partwise-cli commands: exit codes, messages, option values.
namespace cli {

// The command line's texts, in the translation context "cli".
QString tr(const char *sourceText, const char *disambiguation = nullptr, int n = -1);

enum ExitCode {
    ExitSuccess = 0,
    ExitFailure = 1,     // the work failed; the reason is on stderr
    ExitUsage = 2,       // the command line was wrong
    ExitInterrupted = 130,
};

// "partwise-cli: message" on stderr.
void printError(const QString &message);
// Prints the problem and a hint to the command's help; returns ExitUsage.
int usageError(const QString &command, const QString &message);
// Prints the message; returns ExitFailure.
int failure(const QString &message);

void printOut(const QString &text);
void printJson(const QJsonObject &object);

// Parses a command's arguments (arguments[0] is the program). Returns an exit code when the
// command is done already (help shown, or a usage error), nothing when it should go on.
// positionalCount below 0: one or more.
std::optional<int> parseCommand(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                                int positionalCount);

// Seconds as a finite number not below `minimum`.
std::optional<double> parseSeconds(const QString &text, double minimum);
// "WxH" with both sides at least 1.
std::optional<QSize> parseSize(const QString &text);
// "original", "1080p", "720p", "540p".
std::optional<ExportQuality> parseQuality(const QString &text);
QString qualityName(ExportQuality quality);
// The fixed targets by their lower-cased names: "whatsapp", ..., "telegram".
std::optional<SplitPlatform> parsePlatform(const QString &text);

} // namespace cli
