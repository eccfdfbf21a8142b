#pragma once

#include "base/Worker.h"
#include "platform/ShareSheet.h"

#include <QString>

// The share sheet's activities on the desktop: folders, clipboard, default applications and
// the file manager. Copies never overwrite: a taken name gets a number ("Partwise 001 2.m4v").
class DesktopShareSheet : public ShareSheet
{
public:
    // videosFolder: where "Save to Videos" puts files; the user's Movies/Partwise by default.
    explicit DesktopShareSheet(QString videosFolder = {});

    void perform(Activity activity, const QVariantList &items, const QUrl &destinationFolder,
                 std::function<void(bool completed)> completion) override;

    // Copies every file into the folder (created when missing). Blocking; false at the first failure.
    static bool copyFiles(const QList<QUrl> &files, const QString &folder);
    // A free file name in the folder for this name.
    static QString freeFilePath(const QString &folder, const QString &fileName);

private:
    void copyInBackground(const QList<QUrl> &files, const QString &folder, std::function<void(bool)> completion);
    static bool copyToClipboard(const QVariantList &items);
    static bool openItems(const QVariantList &items);
    static bool showInFolder(const QList<QUrl> &files);

    QString m_videosFolder;
    base::Worker m_worker{"partwise-share"};   // last: a copy in flight ends before the rest goes
};
