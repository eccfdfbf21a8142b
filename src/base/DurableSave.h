#pragma once

#include "base/FileSync.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace base {

// The one way a save puts files under their final names so that they last: the files are first
// written whole under staging names, then
//   1. the data of every staged file goes to the disk (each is started before any is waited for),
//   2. each is renamed to its final name, which never replaces a file,
//   3. the folders holding the new names go to the disk.
// Only then is the save done: a power cut at any point leaves either nothing under a final name or
// the whole file. (A file renamed into place is not flushed for us: ext4 and XFS can otherwise
// leave it empty or short after a crash.)

// What publish() did.
struct Publication
{
    enum class Step { none, data, name, folder };

    QStringList paths;             // the final paths, in the order of the staged files
    Step failedStep = Step::none;
    qsizetype failedIndex = -1;    // the staged file it failed on (Step::data and Step::name)
    int error = 0;                 // the errno value; EEXIST when no candidate name was free

    bool ok() const { return failedStep == Step::none; }
    QString errorString() const;
};

// The path to try for staged file `index` on its `number`th try (1, 2, ...); empty: no more tries.
using CandidatePath = std::function<QString(qsizetype index, int number)>;

// Publishes `staged` (in one folder or several) in their order, each under the first candidate
// path that is free; `alsoSync` names more folders to put on the disk last (the parent of a folder
// the save made). All or nothing: on failure the names published so far are removed again. Either
// way no staged name is left.
Publication publish(const QStringList &staged, const CandidatePath &candidate, const QStringList &alsoSync = {},
                    FileSync &sync = FileSync::system());

// Copies `source` to `target` (a free name) the same way: a hidden staging copy beside it, its
// data synced, renamed, the folder synced. The system's words when it failed; nothing is then
// left at `target` or under the staging name.
std::optional<QString> copyFile(const QString &source, const QString &target, FileSync &sync = FileSync::system());

} // namespace base
