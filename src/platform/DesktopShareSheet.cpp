/*
 * Carries out the desktop's share actions: copying files into a folder, putting items on the
 * clipboard, opening them, or showing them in the file manager. perform checks that the activity
 * is offered, then hands over to a helper that ends in a URL or an error for the completion.
 * Before files go to the clipboard or the file manager, those in the transient folder are copied
 * below the videos folder, and m_lastingCopies remembers the copies for reuse. Copying runs on
 * m_worker, with m_context as the context for its results and for pending bus replies.
 */
#include "platform/DesktopShareSheet.h"

#include "base/DurableSave.h"
#include "base/ErrorDetails.h"
#include "base/MainThread.h"

#include <QClipboard>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardPaths>
#include <QStorageInfo>

Q_LOGGING_CATEGORY(lcShare, "partwise.share")

namespace {

// How long the file manager may take to answer.
constexpr int fileManagerTimeoutMs = 10000;

QList<QUrl> fileUrls(const QVariantList &items)
{
    QList<QUrl> files;
    for (const QVariant &item : items) {
        if (ShareSheet::isFileItem(item))
            files.append(item.toUrl());
    }
    return files;
}

QString itemText(const QVariant &item)
{
    const QUrl url = ShareSheet::itemUrl(item);
    return url.isValid() ? url.toString() : item.toString();
}

QString quoted(const QString &fileName)
{
    return QStringLiteral("“%1”").arg(fileName);
}

QString nativeFolder(const QString &folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

// The file as it is now: a lasting copy made of it is good while this stays the same.
QString fileState(const QFileInfo &file)
{
    // Path, size and modification time together form the key of m_lastingCopies, so a part written
    // again under the same name normally no longer matches its earlier copy.
    return QStringLiteral("%1\n%2\n%3").arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

// The error of a copy of `total` files into `folder` that stopped: which files are there and
// which one failed.
base::Error copyStopped(const QStringList &written, qsizetype total, const QString &failedName, const QString &reason,
                        const QString &folder)
{
    QStringList names;
    for (const QString &path : written)
        names.append(quoted(QFileInfo(path).fileName()));
    return base::errors::copyStopped(names, total, quoted(failedName), reason, nativeFolder(folder));
}

} // namespace

// With an empty transientFolder no file counts as transient. Any other is cleaned, which drops a
// trailing slash, because isTransient compares it as text and adds its own slash.
DesktopShareSheet::DesktopShareSheet(QString videosFolder, QString transientFolder, std::optional<QDBusConnection> bus,
                                     UrlOpener openUrl)
    : m_videosFolder(std::move(videosFolder))
    , m_transientFolder(transientFolder.isEmpty() ? QString() : QDir::cleanPath(transientFolder))
    , m_bus(std::move(bus))
    , m_openUrl(std::move(openUrl))
    , m_context(std::make_unique<QObject>())
{
    if (m_videosFolder.isEmpty())
        m_videosFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Partwise");
    if (!m_openUrl)
        m_openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void DesktopShareSheet::perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                                Completion completion)
{
    // Every outcome arrives later, on the main thread, as the slow ones do.
    const auto finish = [completion](Outcome outcome) {
        base::postToMainThread([completion, outcome = std::move(outcome)] { completion(outcome); });
    };
    if (!activities(items, {}).contains(activity)) {
        finish(base::errors::make(base::Error::ShareNotOffered));
        return;
    }
    switch (activity) {
    case Activity::saveToFolder:
        if (!destinationFolder.isLocalFile()) {
            finish(base::errors::make(base::Error::FolderNotLocal));
            return;
        }
        copyInBackground(fileUrls(items), destinationFolder.toLocalFile(), std::move(completion));
        return;
    case Activity::saveToVideos:
        copyInBackground(fileUrls(items), m_videosFolder, std::move(completion));
        return;
    case Activity::copy:
        if (fileUrls(items).isEmpty()) {
            finish(copyToClipboard(items));
            return;
        }
        // The clipboard gets the files' URLs, not their contents, so files in the transient folder
        // are replaced by their lasting copies first.
        withLastingFiles(
            fileUrls(items),
            [completion](const QList<QUrl> &lasting) {
                QVariantList lastingItems;
                for (const QUrl &file : lasting)
                    lastingItems.append(file);
                completion(copyToClipboard(lastingItems));
            },
            completion);
        return;
    case Activity::open:
        finish(openItems(items));
        return;
    case Activity::showInFolder:
        withLastingFiles(
            fileUrls(items), [this, completion](const QList<QUrl> &lasting) { showInFolder(lasting, completion); },
            completion);
        return;
    }
    finish(base::errors::make(base::Error::ShareNotOffered));
}

// Tries the plain name first, then numbers from 2 before the extension: with clip.mp4 and clip
// 2.mp4 taken, the result is clip 3.mp4. Only the last extension is split off, so a.tar.gz becomes
// a.tar 2.gz.
QString DesktopShareSheet::freeFilePath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // exists() follows links and is false for one whose target is gone, so isSymLink() is asked
    // too; otherwise a dangling link's name would count as free.
    for (int number = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++number)
        path = dir.filePath(QStringLiteral("%1 %2%3").arg(info.completeBaseName()).arg(number).arg(suffix));
    return path;
}

// Stops at the first failure; files copied before it stay in the folder and are named in the
// error. written follows the order of files, so without a failure written.at(i) is the copy of
// files.at(i), which withLastingFiles relies on.
DesktopShareSheet::CopyResult DesktopShareSheet::copyFiles(const QList<QUrl> &files, const QString &folder)
{
    CopyResult result;
    if (!QDir().mkpath(folder)) {
        qCWarning(lcShare) << "cannot create" << folder;
        result.failure = base::errors::make(base::Error::FolderNotCreated, nativeFolder(folder));
        return result;
    }
    for (const QUrl &file : files) {
        const QString source = file.toLocalFile();
        const QFileInfo sourceInfo(source);
        if (!sourceInfo.isFile()) {
            qCWarning(lcShare) << "no file to copy at" << source;
            result.failure = copyStopped(result.written, files.size(), sourceInfo.fileName(),
                                         base::errors::copyFailureReason(base::errors::CopyFailure::sourceGone), folder);
            return result;
        }
        const QString target = freeFilePath(folder, sourceInfo.fileName());
        // Staged beside the target and renamed once on the disk: a failed copy leaves nothing behind.
        if (const auto error = base::copyFile(source, target)) {
            qCWarning(lcShare) << "cannot copy" << source << "to" << target << ":" << *error;
            // Qt says only that a block could not be written; a full disk is worth naming.
            const QStorageInfo volume(folder);
            // Judged after the failure by comparing free space with the whole source: 300 MB free
            // for a 500 MB file counts as a full disk, 600 MB free does not.
            const bool full = volume.isValid() && volume.bytesAvailable() < sourceInfo.size();
            result.failure = copyStopped(result.written, files.size(), sourceInfo.fileName(),
                                         full ? base::errors::copyFailureReason(base::errors::CopyFailure::diskFull)
                                              : *error + u'.',
                                         folder);
            return result;
        }
        result.written.append(target);
    }
    return result;
}

// The work captures copies of its arguments and not this, so the worker does not touch the sheet's
// members. Success is reported as the folder's URL.
void DesktopShareSheet::copyInBackground(const QList<QUrl> &files, const QString &folder, Completion completion)
{
    // Part files can be large: copy off the main thread and report back on it.
    m_worker.run([files, folder] { return copyFiles(files, folder); },
                 [folder, completion = std::move(completion)](const CopyResult &result) {
                     if (result.failure)
                         completion(*result.failure);
                     else
                         completion(QUrl::fromLocalFile(folder));
                 },
                 m_context.get());
}

bool DesktopShareSheet::isTransient(const QUrl &file) const
{
    if (m_transientFolder.isEmpty() || !file.isLocalFile())
        return false;
    // Anywhere inside it: each video's parts have a folder of their own there.
    const QString folder = QFileInfo(file.toLocalFile()).absolutePath();
    // The added slash keeps siblings out: with /work/parts as the transient folder, /work/parts/a
    // is inside but /work/parts-old is not.
    return folder == m_transientFolder || folder.startsWith(m_transientFolder + u'/');
}

QString DesktopShareSheet::lastingFolderOf(const QUrl &file) const
{
    // The same place below the videos folder as in the working folder: a video's parts together.
    const QString relative = QDir(m_transientFolder).relativeFilePath(QFileInfo(file.toLocalFile()).absolutePath());
    // With /work as the transient folder, /work/trip/1.mp4 gives "trip" and goes to trip below the
    // videos folder, while /work/1.mp4 gives "." and goes to the videos folder itself. A file
    // outside /work could give a path that climbs out with "..", so only transient files may be
    // passed.
    return relative == u'.' ? m_videosFolder : QDir::cleanPath(m_videosFolder + u'/' + relative);
}

// Checks the files, copies those that need it, then calls next with one URL per file in the order
// given. completion is called here only for an error: a missing file, found before anything is
// copied, or a failed copy.
void DesktopShareSheet::withLastingFiles(const QList<QUrl> &files, std::function<void(const QList<QUrl> &)> next,
                                         Completion completion)
{
    // Which files need a lasting copy: those of the transient folder with none made yet.
    QList<QUrl> toCopy;
    for (const QUrl &file : files) {
        const QFileInfo info(file.toLocalFile());
        if (!info.isFile()) {
            base::postToMainThread([completion, name = info.fileName()] {
                completion(base::errors::make(base::Error::FileNotFound, quoted(name)));
            });
            return;
        }
        const QString copy = m_lastingCopies.value(fileState(info));
        // A remembered copy is reused only while its size equals the source's. A deleted copy
        // reports size 0, so a file with content is copied again.
        if (isTransient(file) && (copy.isEmpty() || QFileInfo(copy).size() != info.size()))
            toCopy.append(file);
    }
    // Looks the copies up when it runs, not when it is created, so it also finds those recorded
    // after the worker has finished. A file without a recorded copy is passed on as it is.
    const auto handOut = [this, files, next = std::move(next)] {
        QList<QUrl> lasting;
        for (const QUrl &file : files) {
            const QString copy = isTransient(file) ? m_lastingCopies.value(fileState(QFileInfo(file.toLocalFile()))) : QString();
            lasting.append(copy.isEmpty() ? file : QUrl::fromLocalFile(copy));
        }
        next(lasting);
    };
    if (toCopy.isEmpty()) {
        base::postToMainThread(base::guarded(m_context.get(), handOut));
        return;
    }
    // Runs of files bound for the same folder, in order.
    QList<QPair<QString, QList<QUrl>>> runs;
    for (const QUrl &file : toCopy) {
        const QString folder = lastingFolderOf(file);
        // Only the last run is compared, so folders A, A, B, A give three runs. Merging the A runs
        // would change the order, and copies could no longer be matched to toCopy by index.
        if (runs.isEmpty() || runs.constLast().first != folder)
            runs.append({folder, {}});
        runs.last().second.append(file);
    }
    m_worker.run(
        [runs] {
            CopyResult all;
            for (const auto &[folder, run] : runs) {
                const CopyResult result = copyFiles(run, folder);
                all.written += result.written;
                if (result.failure) {
                    all.failure = result.failure;
                    break;
                }
            }
            return all;
        },
        [this, toCopy, handOut, completion](const CopyResult &result) {
            if (result.failure) {
                completion(*result.failure);
                return;
            }
            // Without a failure, each file of toCopy has its copy at the same index in written.
            // The records must be in place before handOut looks them up.
            for (qsizetype index = 0; index < toCopy.size(); ++index)
                m_lastingCopies.insert(fileState(QFileInfo(toCopy.at(index).toLocalFile())), result.written.at(index));
            handOut();
        },
        m_context.get());
}

// Files are offered as URLs; without files, the first item is offered as a URL if it is one. The
// text holds all items, one per line. Success returns the first file's folder, or an empty URL
// when there are no files.
ShareSheet::Outcome DesktopShareSheet::copyToClipboard(const QVariantList &items)
{
    auto *mime = new QMimeData;
    const QList<QUrl> files = fileUrls(items);
    QStringList texts;
    for (const QVariant &item : items)
        texts.append(itemText(item));
    if (!files.isEmpty())
        mime->setUrls(files);
    else if (ShareSheet::itemUrl(items.value(0)).isValid())
        mime->setUrls({ShareSheet::itemUrl(items.value(0))});
    const QString text = texts.join(QLatin1Char('\n'));
    mime->setText(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of mime here, so the check below compares with the local text
    // and files instead.
    clipboard->setMimeData(mime);
    // The clipboard may refuse (no display, another owner took it at once): read it back.
    const QMimeData *held = clipboard->mimeData();
    if (!held || held->text() != text || (!files.isEmpty() && held->urls() != files)) {
        qCWarning(lcShare) << "the clipboard did not take the items";
        return base::errors::make(base::Error::ClipboardRefused);
    }
    return files.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath());
}

// Goes on after a refusal, so some items may be open even when an error is returned; the error
// lists each refused one, files by name and others by their full URL.
ShareSheet::Outcome DesktopShareSheet::openItems(const QVariantList &items) const
{
    QStringList refused;
    for (const QVariant &item : items) {
        const QUrl url = ShareSheet::itemUrl(item);
        if (!m_openUrl(url))
            refused.append(url.isLocalFile() ? quoted(url.fileName()) : url.toString());
    }
    if (refused.isEmpty())
        return QUrl();
    return base::errors::make(base::Error::NoApplication, refused.join(QStringLiteral(", ")));
}

void DesktopShareSheet::showInFolder(const QList<QUrl> &files, Completion completion) const
{
    // files must not be empty. The first file's folder stands for all of them in the outcome and
    // in the error, even if they lie in several folders.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath());
    // Only the file manager shows files: a folder handed to the system may open anywhere (a web
    // browser), so without it the user is told where the files are.
    const auto noFileManager = [folder, completion] {
        completion(base::errors::make(base::Error::NoFileManager, nativeFolder(folder.toLocalFile())));
    };
    QDBusConnection bus = m_bus.value_or(QDBusConnection::sessionBus());
    if (!bus.isConnected()) {
        noFileManager();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    QStringList uris;
    for (const QUrl &file : files)
        uris.append(file.toString());
    call << uris << QString();
    // The answer is waited for by the event loop, never by the window's thread.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, fileManagerTimeoutMs), m_context.get());
    // Watcher and connection both hang on m_context, so once it is destroyed a late reply calls
    // nothing. No answer within 10 seconds arrives as an error and is handled like a missing
    // service.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_context.get(),
                     [noFileManager, completion, folder](QDBusPendingCallWatcher *reply) {
                         reply->deleteLater();
                         if (!reply->isError()) {
                             completion(folder);
                             return;
                         }
                         qCInfo(lcShare) << "the file manager did not show the files:" << reply->error().message();
                         noFileManager();
                     });
}
