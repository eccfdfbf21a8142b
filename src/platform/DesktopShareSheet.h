#pragma once

#include "base/Worker.h"
#include "platform/ShareSheet.h"

#include <QDBusConnection>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The share sheet's activities on the desktop: folders, clipboard, default applications and
// the file manager. Copies never overwrite: a taken name gets a number ("Partwise 001 2.m4v").
//
// Files in the transient folder (the app's working folder, emptied by the next split), or in a
// folder inside it, are not handed out as they are: "Copy" and "Show in Folder" first copy them to
// the same place below the videos folder, where they last, and then put those copies on the
// clipboard or show them (through the file manager only: without one, the user is told so). A file copied out once is
// not copied again while it is unchanged and its copy is still there. "Open" hands the file to
// its application at once; "Save to Folder…" and "Save to Videos" are copies already.
class DesktopShareSheet : public ShareSheet
{
public:
    // Hands a URL to its application ("Open"); true when it was taken.
    using UrlOpener = std::function<bool(const QUrl &url)>;

    // videosFolder: where "Save to Videos" and the lasting copies go; the user's
    // Movies/Partwise by default. transientFolder: files in it are copied out before Copy and
    // Show in Folder (none by default). bus: where the file manager is asked to show files (the
    // session bus, reached when first needed, by default).
    explicit DesktopShareSheet(QString videosFolder = {}, QString transientFolder = {},
                               std::optional<QDBusConnection> bus = std::nullopt, UrlOpener openUrl = {});

    void perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                 Completion completion) override;

    // What a copy into a folder did: the files written in order and, when it stopped, why.
    struct CopyResult
    {
        QStringList written;
        std::optional<base::Error> failure;   // none when every file was copied
    };
    // Copies every file into the folder (created when missing), stopping at the first failure.
    // Blocking. A file that failed leaves nothing behind.
    static CopyResult copyFiles(const QList<QUrl> &files, const QString &folder);
    // A free file name in the folder for this name.
    static QString freeFilePath(const QString &folder, const QString &fileName);

private:
    void copyInBackground(const QList<QUrl> &files, const QString &folder, Completion completion);
    // Replaces the files of the transient folder by lasting copies, then calls `next` with the
    // list to hand out (on the main thread), or completes with the failure.
    void withLastingFiles(const QList<QUrl> &files, std::function<void(const QList<QUrl> &)> next, Completion completion);
    bool isTransient(const QUrl &file) const;
    // Where a transient file's lasting copy goes.
    QString lastingFolderOf(const QUrl &file) const;
    static Outcome copyToClipboard(const QVariantList &items);
    Outcome openItems(const QVariantList &items) const;
    void showInFolder(const QList<QUrl> &files, Completion completion) const;

    QString m_videosFolder;
    QString m_transientFolder;
    std::optional<QDBusConnection> m_bus;
    UrlOpener m_openUrl;
    // Lasting copies made of transient files: the file as it was (path, size, time) to its copy.
    QHash<QString, QString> m_lastingCopies;
    // Answers that reach this object (copies, the file manager's reply) are dropped once it is gone.
    std::unique_ptr<QObject> m_context;
    base::Worker m_worker{"partwise-share"};   // last: a copy in flight ends before the rest goes
};
