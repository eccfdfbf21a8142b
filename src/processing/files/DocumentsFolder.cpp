/*
 * Builds the paths of the files kept in one folder, and creates, moves and deletes items there.
 * Only the cleaned path is held, so what the folder contains is looked up on disk when needed.
 * Parts first lie in the folder itself under fixed numbered names; movePartsApart() renames them
 * into a subfolder from makeVideoFolder(), which frees those names for the next split.
 * removeAllFiles() clears the visible items through removeItem(), which empties subfolders before
 * removing them.
 */
#include "processing/files/DocumentsFolder.h"

#include "base/FolderNames.h"
#include "processing/ProcessingLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString sourceFileName = QStringLiteral("TestVideo.mp4");
const QString reversedFileName = QStringLiteral("reversedMovie.m4v");

// Deletes one item of the documents folder. A symbolic link is removed itself and never
// followed; only real folders are emptied and removed.
bool removeItem(const QFileInfo &item, QString *error)
{
    // isDir() follows links, so a link to a folder has to be ruled out here; otherwise the files
    // behind it would be deleted.
    if (item.isDir() && !item.isSymLink()) {
        QDir folder(item.filePath());
        // Hidden and system entries are listed too, since rmdir() fails on a folder that still
        // holds anything.
        const QFileInfoList children =
            folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &child : children) {
            if (!removeItem(child, error))
                return false;
        }
        if (!folder.rmdir(folder.absolutePath())) {
            *error = QStringLiteral("Could not remove the folder %1").arg(item.filePath());
            return false;
        }
        return true;
    }
    QFile file(item.filePath());
    if (!file.remove()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// A visible folder name for a video's parts (the folder's emptying keeps hidden items).
QString folderNameFor(const QString &videoFileName)
{
    const QString name = base::folderNameForVideo(videoFileName);
    return name.isEmpty() ? QCoreApplication::translate("DocumentsFolder", "Video") : name;
}

} // namespace

DocumentsFolder::DocumentsFolder(QString path)
    : m_path(QDir::cleanPath(std::move(path)))
{
    if (!ensureExists())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_path;
}

QString DocumentsFolder::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Documents");
}

QString DocumentsFolder::filePath(const QString &name) const
{
    return m_path + u'/' + name;
}

bool DocumentsFolder::ensureExists() const
{
    return QDir().mkpath(m_path);
}

QUrl DocumentsFolder::sourceFileURL() const
{
    return QUrl::fromLocalFile(filePath(sourceFileName));
}

QString DocumentsFolder::partFileName(qint64 number)
{
    // Padding to three digits keeps names in part order when sorted as text, up to 999: 7 gives
    // "Partwise 007.m4v", while 1000 gives "Partwise 1000.m4v".
    return QStringLiteral("Partwise %1.m4v").arg(number, 3, 10, QChar(u'0'));
}

QUrl DocumentsFolder::partFileURL(qint64 number) const
{
    return QUrl::fromLocalFile(filePath(partFileName(number)));
}

QList<QUrl> DocumentsFolder::partFileURLs(qint64 count) const
{
    QList<QUrl> urls;
    // Part numbers start at 1, so a count of zero gives an empty list.
    for (qint64 number = 1; number <= count; ++number)
        urls.append(partFileURL(number));
    return urls;
}

QUrl DocumentsFolder::partFileURL(const QString &folder, qint64 number)
{
    return QUrl::fromLocalFile(QDir(folder).filePath(partFileName(number)));
}

base::Result<QString> DocumentsFolder::makeVideoFolder(const QString &parent, const QString &videoFileName)
{
    const QDir parentFolder(parent);
    const QString base = folderNameFor(videoFileName);
    QString name = base;
    // exists() follows links and is false for one whose target is gone, yet that name is taken
    // too, hence the second test. With "holiday" and "holiday (2)" present, the loop tries both
    // and ends on "holiday (3)".
    for (int clash = 2; QFileInfo::exists(parentFolder.filePath(name)) || QFileInfo(parentFolder.filePath(name)).isSymLink();
         ++clash)
        name = QStringLiteral("%1 (%2)").arg(base).arg(clash);
    const QString folder = parentFolder.filePath(name);
    // mkdir() makes a single level and fails if the name exists, so a missing parent, or a name
    // taken since the loop's last look, ends in WriteFailed instead of a shared folder.
    if (!QDir().mkdir(folder)) {
        qCWarning(lcProcessing) << "Unable to create the folder" << folder;
        return base::errors::make(base::Error::WriteFailed);
    }
    return folder;
}

base::Result<QString> DocumentsFolder::movePartsApart(const QString &videoFileName, qint64 count) const
{
    const base::Result<QString> made = makeVideoFolder(m_path, videoFileName);
    if (!made.ok())
        return made;
    const QString &folder = made.value();
    for (qint64 number = 1; number <= count; ++number) {
        const QString from = filePath(partFileName(number));
        if (!QFile::rename(from, partFileURL(folder, number).toLocalFile())) {
            qCWarning(lcProcessing) << "Unable to move" << from << "into" << folder;
            // The video counts as failed: no folder of it is left to look complete.
            QDir(folder).removeRecursively();
            // Parts moved before the failure went with the removed folder; the one that failed and
            // those after it were not moved by this loop.
            return base::errors::make(base::Error::WriteFailed);
        }
    }
    return folder;
}

QUrl DocumentsFolder::reversedFileURL() const
{
    return QUrl::fromLocalFile(filePath(reversedFileName));
}

void DocumentsFolder::removeAllFiles() const
{
    const QDir folder(m_path);
    // A missing folder would list as empty, so it is tested first to leave a trace in the log.
    if (!folder.exists()) {
        qCWarning(lcProcessing) << "Unable to list" << m_path << ": the folder does not exist";
        return;
    }
    // Hidden is left out of this filter, unlike in removeItem(): hidden items directly in the
    // folder stay, but those inside a visible subfolder go with it.
    const QFileInfoList items = folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        QString error;
        if (!removeItem(item, &error)) {
            qCWarning(lcProcessing).noquote() << error;
            return;
        }
    }
}
