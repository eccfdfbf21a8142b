/*
 * Picks the video to open out of the command line by skipping launch options and their values.
 */
#include "screens/common/OpenedVideo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QUrl OpenedVideo::fromArguments(const QStringList &arguments)
{
    // Launch options come as "-KEY VALUE" (the preferences' override form); "--" ends them.
    static const QRegularExpression keyPattern(QStringLiteral("^-[A-Za-z_][A-Za-z0-9_]*$"));
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
            // Only an argument shaped like a key takes the next one with it: in "-lang en
            // clip.mov" both "-lang" and "en" are skipped. Others that start with a dash, such as
            // "--verbose", are skipped alone.
            if (keyPattern.match(argument).hasMatch())
                ++i;
            continue;
        }
        if (argument.startsWith(u"file:"))
            return QUrl(argument);
        // A relative name is resolved against the current directory at this moment.
        return QUrl::fromLocalFile(QFileInfo(QDir::current(), argument).absoluteFilePath());
    }
    return {};
}
