/*
 * Moves finished staging files to their final names in passes: the data of all files, then the
 * renames, then each folder once. A failure in any pass goes through one clean-up that deletes the
 * files, whichever name they have by then, and reports the step with its error value. copyFile()
 * runs the same sequence for a single file.
 */
#include "base/DurableSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace base {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString Publication::errorString() const
{
    return qt_error_string(error);
}

Publication publish(const QStringList &staged, const CandidatePath &candidate, const QStringList &alsoSync, FileSync &sync)
{
    Publication publication;
    const auto fail = [&](Publication::Step step, qsizetype index, int error) {
        // Paths are appended in staged order after each rename, so their count is the index of the
        // first file still under its staging name. If the second of three renames fails, this loop
        // removes final path 0 and the next one removes staged files 1 and 2.
        for (const QString &path : std::as_const(publication.paths))
            QFile::remove(path);
        for (qsizetype later = publication.paths.size(); later < staged.size(); ++later)
            QFile::remove(staged.at(later));
        return Publication{{}, step, index, error};
    };

    // Every file's write-back is under way before the first wait.
    for (qsizetype index = 0; index < staged.size(); ++index) {
        if (const int error = sync.startWriting(staged.at(index)))
            return fail(Publication::Step::data, index, error);
    }
    for (qsizetype index = 0; index < staged.size(); ++index) {
        if (const int error = sync.syncData(staged.at(index)))
            return fail(Publication::Step::data, index, error);
    }

    QStringList folders;
    for (qsizetype index = 0; index < staged.size(); ++index) {
        // Starting at EEXIST lets the loop run at least once; only a taken name leads to another
        // try. An empty candidate leaves EEXIST in place, which then reports that the names ran
        // out.
        int error = EEXIST;
        QString target;
        for (int number = 1; error == EEXIST; ++number) {
            target = candidate(index, number);
            if (target.isEmpty())
                break;
            error = sync.rename(staged.at(index), target);
        }
        if (error != 0)
            return fail(Publication::Step::name, index, error);
        publication.paths.append(target);
        if (!folders.contains(folderOf(target)))
            folders.append(folderOf(target));
    }

    for (const QString &folder : alsoSync) {
        // Made absolute like the results of folderOf(), so that a folder already listed is not
        // synced twice.
        if (!folders.contains(QDir(folder).absolutePath()))
            folders.append(QDir(folder).absolutePath());
    }
    for (const QString &folder : std::as_const(folders)) {
        // The index is -1 because a folder belongs to no single staged file. Every rename is done
        // by now, so the clean-up removes final paths only.
        if (const int error = sync.syncFolder(folder))
            return fail(Publication::Step::folder, -1, error);
    }
    return publication;
}

std::optional<QString> copyFile(const QString &source, const QString &target, FileSync &sync)
{
    const QFileInfo targetInfo(target);
    // Staged in the target's own folder because a rename cannot cross file systems; the random id
    // keeps two copies to the same name apart.
    const QString staging = targetInfo.dir().filePath(
        QStringLiteral(".%1-%2.part").arg(targetInfo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    // QFile::copy clones the blocks where the file system can, and leaves nothing when it fails.
    QFile input(source);
    if (!input.copy(staging))
        return input.errorString();
    // Only try 1 offers a path, so a taken target fails with EEXIST instead of getting another
    // name.
    const Publication published = publish({staging}, [&target](qsizetype, int number) { return number == 1 ? target : QString(); },
                                          {}, sync);
    if (!published.ok())
        return published.errorString();
    return std::nullopt;
}

} // namespace base
