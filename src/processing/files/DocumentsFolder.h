#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QUrl>

// The app-private folder the app keeps its files in (never the user's own Documents), and the
// names of what it holds: the working copy, the numbered parts and the reversed copy.
class DocumentsFolder
{
public:
    // Creates the folder when it is missing.
    explicit DocumentsFolder(QString path);

    static QString defaultPath();

    QString path() const { return m_path; }
    QString filePath(const QString &name) const;
    QUrl sourceFileURL() const;                  // the working copy "TestVideo.mp4"
    QUrl partFileURL(qint64 number) const;       // "Partwise 001.m4v" for number 1
    QList<QUrl> partFileURLs(qint64 count) const;
    QUrl reversedFileURL() const;                // "reversedMovie.m4v"
    static QString partFileName(qint64 number);

    // The one rule for the folder of one of several videos: a new folder inside `parent`, named
    // after the video ("holiday" for holiday.mp4, "Video" when its name leaves nothing visible),
    // numbered "holiday (2)", "holiday (3)"... while anything in `parent` has the name, so that no
    // folder already there is written into. Its path, or WriteFailed when it cannot be made.
    static base::Result<QString> makeVideoFolder(const QString &parent, const QString &videoFileName);
    // Parts 1...count of a split of several videos move into a new folder of their own inside this
    // one (makeVideoFolder()), so that the next video's split starts on free names. The new
    // folder's path, or why the parts could not all be moved (the new folder is then removed).
    base::Result<QString> movePartsApart(const QString &videoFileName, qint64 count) const;
    // Part n's file in such a folder.
    static QUrl partFileURL(const QString &folder, qint64 number);

    // Creates the folder when it is missing (it may have been removed meanwhile); false on failure.
    bool ensureExists() const;
    // Deletes everything in the folder except hidden files; stops at the first failure.
    void removeAllFiles() const;

private:
    QString m_path;
};
