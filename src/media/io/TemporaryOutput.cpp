/*
 * Gives an export a uniquely named file beside its destination and moves it into place at the end.
 * create() makes the file and records its name in m_path, the caller writes to that path, and
 * commit() renames it over m_finalPath. The destructor deletes a file that was created but not
 * committed.
 */
#include "media/io/TemporaryOutput.h"

#include "media/MediaErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace media {

TemporaryOutput::TemporaryOutput(QString finalPath) : m_finalPath(std::move(finalPath)) {}

TemporaryOutput::~TemporaryOutput()
{
    if (!m_committed && !m_path.isEmpty())
        QFile::remove(m_path);
}

std::optional<MediaError> TemporaryOutput::create()
{
    const QFileInfo target(m_finalPath);
    if (target.fileName().isEmpty())
        return errors::failure(MediaError::WriteFailed, QStringLiteral("no output file name"));
    if (!target.absoluteDir().exists())
        return errors::failure(MediaError::WriteFailed, QStringLiteral("%1 is not an existing folder").arg(target.absolutePath()));
    // Same folder as the target, so the final rename never crosses file systems; the suffix
    // stays, for writers that pick the container from it.
    const QString suffix = target.suffix().isEmpty() ? QString() : u'.' + target.suffix();
    // For "movie.final.mp4" the pattern is ".movie.final-XXXXXX.mp4", where Qt replaces the X run
    // with unique characters.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName()
                        + QStringLiteral("-XXXXXX") + suffix);
    // Otherwise the file would vanish when this local object is destroyed; the destructor of
    // TemporaryOutput takes over the removal.
    file.setAutoRemove(false);
    if (!file.open()) {
        if (file.error() == QFileDevice::ResourceError)
            return errors::make(MediaError::DiskFull);
        return errors::failure(MediaError::WriteFailed, file.errorString());
    }
    m_path = file.fileName();
    // Qt creates temporary files private to their owner, and a rename keeps the mode, so other
    // users could not read the finished export.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    return std::nullopt;
}

std::optional<MediaError> TemporaryOutput::commit()
{
    if (m_path.isEmpty())
        return errors::failure(MediaError::WriteFailed, QStringLiteral("nothing was written"));
    // rename(2) replaces an existing file in one step.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_finalPath).constData()) != 0)
        return errors::failure(MediaError::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    m_committed = true;
    return std::nullopt;
}

} // namespace media
