/*
 * Cleans a video's name into a folder name, step by step.
 */
#include "base/FolderNames.h"

#include <QFileInfo>

namespace base {

QString folderNameForVideo(const QString &videoName)
{
    QString name;
    for (const QChar character : QFileInfo(videoName).completeBaseName()) {
        if (character == u'/' || character == u'\\' || character.category() == QChar::Other_Control)
            name.append(u' ');
        else
            name.append(character);
    }
    name = name.simplified();
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    // The cut can land right after a space, so the trim comes last.
    return name.left(100).trimmed();
}

} // namespace base
