/*
 * Runs outside tools, makes fixture clips, reads files back, moves the process to another home
 * folder and finds the app's window. The helpers keep no state of their own, but useHomeFolder
 * changes the environment of the whole process, which tools started later through run inherit.
 * makeClip goes through run too, so it succeeds or fails by the tool's exit status.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>

#include <QProcess>
#include <QtQml/qqmlextensionplugin.h>

// Every test links the app's static QML module; this object file is always linked in.
Q_IMPORT_QML_PLUGIN(PartwisePlugin)

namespace testsupport {

bool run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait has no time limit (-1). A program that cannot be started ends here, with `output`
    // left untouched.
    if (!process.waitForFinished(-1))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // An exit code means nothing after a crash, so a normal exit is required as well.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool makeClip(const QString &path, const QString &size, QString *log)
{
    return run(QStringLiteral("ffmpeg"),
               {"-v", "error", "-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1:rate=30:duration=5").arg(size), "-f",
                "lavfi", "-i", "sine=frequency=440:duration=5", "-c:v", "libx264", "-g", "30", "-pix_fmt", "yuv420p",
                "-c:a", "aac", "-shortest", path},
               log);
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useHomeFolder(const QString &home)
{
    QDir(home).mkpath(QStringLiteral(".config"));
    QDir(home).mkpath(QStringLiteral(".local/share"));
    QDir(home).mkpath(QStringLiteral(".cache"));
    QDir(home).mkpath(QStringLiteral("runtime"));
    // The XDG rules want the runtime folder open to its owner alone (0700), and Qt checks this.
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".local/share"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".cache"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(home).filePath(QStringLiteral("runtime"))));
    // No screen saver or other session service of the machine takes part.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The file and folder dialogs are Qt Quick's own, drawn in the window where taps reach them.
    qunsetenv("QT_QPA_PLATFORMTHEME");
}

QQuickWindow *appWindow()
{
    // Windows of other kinds are skipped; among several Quick windows the first one listed is
    // returned.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    }
    return nullptr;
}

} // namespace testsupport
