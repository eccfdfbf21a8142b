#include "platform/DesktopShareSheet.h"

#include "base/MainThread.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcShare, "partwise.share")

namespace {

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

} // namespace

DesktopShareSheet::DesktopShareSheet(QString videosFolder)
    : m_videosFolder(std::move(videosFolder))
{
    if (m_videosFolder.isEmpty())
        m_videosFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/Partwise");
}

void DesktopShareSheet::perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                                std::function<void(bool)> completion)
{
    const auto finish = [&completion](bool completed) { base::postToMainThread([completion, completed] { completion(completed); }); };
    if (!activities(items, {}).contains(activity)) {
        finish(false);
        return;
    }
    switch (activity) {
    case Activity::saveToFolder:
        if (!destinationFolder.isLocalFile()) {
            finish(false);
            return;
        }
        copyInBackground(fileUrls(items), destinationFolder.toLocalFile(), std::move(completion));
        return;
    case Activity::saveToVideos:
        copyInBackground(fileUrls(items), m_videosFolder, std::move(completion));
        return;
    case Activity::copy:
        finish(copyToClipboard(items));
        return;
    case Activity::open:
        finish(openItems(items));
        return;
    case Activity::showInFolder:
        finish(showInFolder(fileUrls(items)));
        return;
    }
    finish(false);
}

QString DesktopShareSheet::freeFilePath(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = dir.filePath(QStringLiteral("%1 %2%3").arg(info.completeBaseName()).arg(number).arg(suffix));
    return path;
}

bool DesktopShareSheet::copyFiles(const QList<QUrl> &files, const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        qCWarning(lcShare) << "cannot create" << folder;
        return false;
    }
    for (const QUrl &file : files) {
        const QString source = file.toLocalFile();
        const QString target = freeFilePath(folder, QFileInfo(source).fileName());
        // QFile::copy writes a temporary file and renames it, so a failed copy leaves nothing behind.
        QFile input(source);
        if (!input.copy(target)) {
            qCWarning(lcShare) << "cannot copy" << source << "to" << target << ":" << input.errorString();
            return false;
        }
    }
    return true;
}

void DesktopShareSheet::copyInBackground(const QList<QUrl> &files, const QString &folder, std::function<void(bool)> completion)
{
    // Part files can be large: copy off the main thread and report back on it.
    m_worker.run([files, folder] { return copyFiles(files, folder); }, std::move(completion));
}

bool DesktopShareSheet::copyToClipboard(const QVariantList &items)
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
    mime->setText(texts.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

bool DesktopShareSheet::openItems(const QVariantList &items)
{
    bool all = true;
    for (const QVariant &item : items)
        all = QDesktopServices::openUrl(ShareSheet::itemUrl(item)) && all;
    return all;
}

bool DesktopShareSheet::showInFolder(const QList<QUrl> &files)
{
    if (files.isEmpty())
        return false;
    // The file manager's own "show items" selects the files; without it, open the folder.
    if (QDBusConnection::sessionBus().isConnected()) {
        QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                               QStringLiteral("org.freedesktop.FileManager1"), QDBusConnection::sessionBus());
        if (manager.isValid()) {
            QStringList uris;
            for (const QUrl &file : files)
                uris.append(file.toString());
            manager.call(QStringLiteral("ShowItems"), uris, QString());
            return true;
        }
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath()));
}
