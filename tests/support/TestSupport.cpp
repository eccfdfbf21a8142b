#include "TestSupport.h"

#include <QFile>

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
    if (!process.waitForFinished(-1))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
