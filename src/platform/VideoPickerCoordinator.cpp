#include "platform/VideoPickerCoordinator.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUuid>

Q_LOGGING_CATEGORY(lcVideoPicker, "partwise.camera")

VideoPickerCoordinator::VideoPickerCoordinator(QObject *parent)
    : QObject(parent)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString name = QStringLiteral("Partwise-recording-%1.mp4").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_outputLocation = QUrl::fromLocalFile(QDir(folder).filePath(name));
}

bool VideoPickerCoordinator::markAnswered()
{
    if (m_hasAnswered)
        return false;
    m_hasAnswered = true;
    emit answered();
    return true;
}

void VideoPickerCoordinator::finishPicking(const QUrl &recordedLocation)
{
    const QFileInfo file(recordedLocation.toLocalFile());
    const bool hasMovie = recordedLocation.isLocalFile() && file.isFile() && file.size() > 0;
    if (!markAnswered())
        return;
    if (hasMovie) {
        emit picked(QUrl::fromLocalFile(file.absoluteFilePath()));
    } else {
        qCWarning(lcVideoPicker) << "the recorder stopped without a movie at" << recordedLocation;
        emit cancelOrFail();
    }
}

void VideoPickerCoordinator::cancel()
{
    if (markAnswered())
        emit cancelOrFail();
}

void VideoPickerCoordinator::fail(const QString &reason)
{
    qCWarning(lcVideoPicker).noquote() << "recording failed:" << reason;
    if (markAnswered())
        emit cancelOrFail();
}
