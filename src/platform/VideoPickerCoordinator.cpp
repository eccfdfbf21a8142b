/*
 * Whichever of finishPicking(), cancel() and fail() comes first gives the answer; markAnswered()
 * turns the later ones away. Files are cleaned up separately, by recorderStopped() and the
 * destructor, because a recorder may still be writing when the answer is given.
 */
#include "platform/VideoPickerCoordinator.h"

#include <QDir>
#include <QFile>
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

// The page can close before the recorder reports its stop.
VideoPickerCoordinator::~VideoPickerCoordinator()
{
    discardUnpicked(m_outputLocation);
}

void VideoPickerCoordinator::discardUnpicked(const QUrl &location) const
{
    // Once picked, the file belongs to the caller, and neither a late stop nor the destructor may
    // delete it.
    if (m_picked || !location.isLocalFile())
        return;
    QFile file(location.toLocalFile());
    if (file.exists() && !file.remove())
        qCWarning(lcVideoPicker) << "could not delete the unused recording" << file.fileName() << file.errorString();
}

void VideoPickerCoordinator::recorderStopped(const QUrl &actualLocation)
{
    // Before an answer the file is kept, since finishPicking() may still pick it. An empty
    // location falls back to the one handed to the recorder.
    if (m_hasAnswered)
        discardUnpicked(actualLocation.isEmpty() ? m_outputLocation : actualLocation);
}

bool VideoPickerCoordinator::markAnswered()
{
    if (m_hasAnswered)
        return false;
    // Set before the signal, so a slot that calls back in finds the question already answered.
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
        // Set before picked() is emitted, so a slot that ends the coordinator does not lose the
        // movie.
        m_picked = true;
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
