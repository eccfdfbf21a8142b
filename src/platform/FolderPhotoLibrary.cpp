#include "platform/FolderPhotoLibrary.h"

#include "base/DurableSave.h"
#include "base/FolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUuid>

Q_LOGGING_CATEGORY(lcPhotoLibrary, "partwise.photolibrary")

namespace {

// Staging files outlive a run only when it was killed; a day is far longer than any save.
constexpr qint64 staleStagingSeconds = 24 * 60 * 60;

QString stagingName()
{
    return QStringLiteral(".partwise-%1.m4v").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// The names stagingName() and the access probe give, and the file copier's own temporary name
// for a staging file (".<name>-XXXXXX.m4v"), and no other.
bool isStagingName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\.\\.?partwise-(?:[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}(?:-[A-Za-z0-9]{6})?\\.m4v"
        "|access-[A-Za-z0-9]{6})$"));
    return pattern.match(name).hasMatch();
}

// Files copied into the folder but not yet published. Removes whatever it still holds.
class StagedFiles
{
public:
    ~StagedFiles()
    {
        for (const QString &path : m_paths) {
            if (!QFile::remove(path))
                qCWarning(lcPhotoLibrary) << "Unable to remove" << path;
        }
    }
    void add(const QString &path) { m_paths.append(path); }
    void forget(const QString &path) { m_paths.removeAll(path); }

private:
    QStringList m_paths;
};

} // namespace

FolderPhotoLibrary::FolderPhotoLibrary(FileCopier copyFile, CreationDateWriter writeCreationDate, QString folder,
                                       base::FileSync &sync)
    : m_copyFile(std::move(copyFile))
    , m_writeCreationDate(std::move(writeCreationDate))
    , m_folder(folder.isEmpty() ? defaultFolder() : QDir::cleanPath(folder))
    , m_sync(sync)
{
}

// The worker (destroyed first) drops the queued blocks and waits for the running one, which
// stops at its next step.
FolderPhotoLibrary::~FolderPhotoLibrary()
{
    cancelChanges();
}

void FolderPhotoLibrary::cancelChanges()
{
    ++m_generation;
}

void FolderPhotoLibrary::sweepStagingFiles(const QDateTime &before) const
{
    QStringList folders{m_folder};
    const QFileInfoList albums = QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &album : albums)
        folders.append(album.filePath());
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo &entry : entries) {
            if (!isStagingName(entry.fileName()) || entry.lastModified() >= before)
                continue;
            if (QFile::remove(entry.filePath()))
                qCInfo(lcPhotoLibrary) << "Removed" << entry.filePath() << "left by an earlier run";
            else
                qCWarning(lcPhotoLibrary) << "Unable to remove" << entry.filePath();
        }
    }
}

QString FolderPhotoLibrary::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Partwise");
}

QUrl FolderPhotoLibrary::location() const
{
    return QUrl::fromLocalFile(m_folder);
}

void FolderPhotoLibrary::requestAddOnlyAuthorization(AuthorizationHandler handler)
{
    m_worker.post([this, handler = std::move(handler)] { handler(authorizationStatus()); });
}

void FolderPhotoLibrary::performChanges(const Album &album, const QList<CreationRequest> &requests, ChangeHandler handler)
{
    m_worker.post([this, album, requests, handler = std::move(handler), generation = m_generation.load()] {
        handler(addVideos(album, requests, generation));
    });
}

PhotoLibrary::AuthorizationStatus FolderPhotoLibrary::authorizationStatus() const
{
    if (!QDir().mkpath(m_folder)) {
        qCWarning(lcPhotoLibrary) << "Unable to create" << m_folder;
        return AuthorizationStatus::denied;
    }
    // Permission bits alone do not tell (read-only mounts, access lists): try to write.
    QTemporaryFile probe(m_folder + QStringLiteral("/.partwise-access-XXXXXX"));
    if (!probe.open()) {
        qCWarning(lcPhotoLibrary) << "Unable to write to" << m_folder << ":" << probe.errorString();
        return AuthorizationStatus::denied;
    }
    return AuthorizationStatus::authorized;
}

QString FolderPhotoLibrary::numberedFileName(const QString &fileName, int number)
{
    if (number < 2)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(number).arg(suffix);
}

QString FolderPhotoLibrary::albumFolderName(const QString &title)
{
    const QString name = base::folderNameForVideo(title);
    return name.isEmpty() ? QStringLiteral("Partwise") : name;
}

QString FolderPhotoLibrary::albumFolder(const Album &album, bool &made)
{
    made = false;
    if (album.title.isEmpty())
        return m_folder;
    const std::lock_guard lock(m_albumsMutex);
    if (const auto known = m_albumFolders.constFind(album.id); known != m_albumFolders.cend()) {
        // The user may have removed or renamed it since: the album then starts again under its name.
        if (QFileInfo(*known).isDir() && !QFileInfo(*known).isSymLink())
            return *known;
        m_albumFolders.erase(known);
    }
    const QDir library(m_folder);
    const QString name = albumFolderName(album.title);
    for (int number = 1; number < 10000; ++number) {
        const QString candidate = number < 2 ? name : QStringLiteral("%1 (%2)").arg(name).arg(number);
        // mkdir fails on a name already taken, by a folder or anything else: no album is ever
        // shared with another split or a folder of the user's.
        if (library.mkdir(candidate)) {
            made = true;
            const QString path = library.filePath(candidate);
            m_albumFolders.insert(album.id, path);
            return path;
        }
        if (!library.exists(candidate) && !QFileInfo(library.filePath(candidate)).isSymLink())
            return {};   // not a clash: the library cannot be written
    }
    return {};
}

void FolderPhotoLibrary::forgetAlbum(const Album &album)
{
    const std::lock_guard lock(m_albumsMutex);
    m_albumFolders.remove(album.id);
}

PhotoLibrary::ChangeOutcome FolderPhotoLibrary::addVideos(const Album &album, const QList<CreationRequest> &requests)
{
    return addVideos(album, requests, m_generation.load());
}

PhotoLibrary::ChangeOutcome FolderPhotoLibrary::addVideos(const Album &album, const QList<CreationRequest> &requests,
                                                          quint64 generation)
{
    const auto fail = [](const base::Error &error) {
        qCWarning(lcPhotoLibrary).noquote() << error.description;
        return ChangeOutcome(error);
    };
    using base::errors::make;
    if (!QDir().mkpath(m_folder))
        return fail(make(base::Error::FolderNotCreated, m_folder));
    sweepStagingFiles(QDateTime::currentDateTime().addSecs(-staleStagingSeconds));
    bool madeAlbum = false;
    const QString albumPath = albumFolder(album, madeAlbum);
    if (albumPath.isEmpty())
        return fail(make(base::Error::FolderNotCreated, QDir(m_folder).filePath(albumFolderName(album.title))));
    // An album this block made and could not fill goes again, so that a failed save leaves nothing.
    const auto removeEmptyAlbum = qScopeGuard([&] {
        if (madeAlbum && QDir(albumPath).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            && QDir().rmdir(albumPath))
            forgetAlbum(album);
    });
    const QDir folder(albumPath);

    StagedFiles staged;
    QStringList stagedPaths;
    for (const CreationRequest &request : requests) {
        if (isCancelled(generation))
            return fail(make(base::Error::SavingStopped));
        const QString fileName = QFileInfo(request.filePath).fileName();
        const QString stagingPath = folder.filePath(stagingName());
        // Where the copy shares the part's blocks, the date writer patches only the header fields
        // in place: the saved copy then takes no space but the blocks holding those fields.
        if (const auto error = m_copyFile(request.filePath, stagingPath))
            return fail(make(base::Error::FileNotCopiedTo, fileName, albumPath, error->description));
        staged.add(stagingPath);
        if (m_writeCreationDate) {
            if (const auto error = m_writeCreationDate(stagingPath, request.creationDate))
                return fail(make(base::Error::CreationDateNotWritten, fileName, *error));
        }
        QFile copy(stagingPath);
        if (!copy.open(QIODevice::ReadWrite) || !copy.setFileTime(request.creationDate, QFileDevice::FileModificationTime))
            return fail(make(base::Error::FileDateNotSet, fileName, copy.errorString()));
        stagedPaths.append(stagingPath);
    }

    // Everything is ready: publish in request order. A rename never replaces a file, so a name
    // taken meanwhile only moves on to the next number. Past this point a cancel comes too late.
    if (isCancelled(generation))
        return fail(make(base::Error::SavingStopped));
    for (const QString &path : std::as_const(stagedPaths))
        staged.forget(path);   // published or removed by publish()
    const auto candidate = [&](qsizetype index, int number) {
        return number < 10000 ? folder.filePath(numberedFileName(QFileInfo(requests.at(index).filePath).fileName(), number))
                              : QString();
    };
    // The album's own name in the library, when this save made it, must last as well.
    const base::Publication published = base::publish(stagedPaths, candidate, madeAlbum ? QStringList{m_folder} : QStringList{}, m_sync);
    if (published.failedStep == base::Publication::Step::name && published.error == EEXIST) {
        const QString fileName = QFileInfo(requests.at(published.failedIndex).filePath).fileName();
        return fail(make(base::Error::FileNameTaken, fileName, albumPath));
    }
    if (!published.ok())
        return fail(make(base::Error::FilesNotOnDisk, albumPath, published.errorString()));
    return published.paths;
}
