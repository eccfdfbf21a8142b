#pragma once

#include "base/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>

// The system's file sync calls, each written down as it is made ("start <file>", "data <file>",
// "rename <file> <file>", "folder <folder>", by name only); the call named by failOn (e.g. "data",
// "folder") fails with `error` instead, once its number `failOnCall` (1 = the first) comes.
class RecordingFileSync : public base::FileSync
{
public:
    QStringList calls;
    QString failOn;
    int failOnCall = 1;
    int error = EIO;

    int startWriting(const QString &path) override { return record("start", name(path), [&] { return system().startWriting(path); }); }
    int syncData(const QString &path) override { return record("data", name(path), [&] { return system().syncData(path); }); }
    int rename(const QString &from, const QString &to) override
    {
        return record("rename", name(from) + u' ' + name(to), [&] { return system().rename(from, to); });
    }
    int syncFolder(const QString &folder) override
    {
        return record("folder", QDir(folder).dirName(), [&] { return system().syncFolder(folder); });
    }

    // The calls of one kind, in order.
    QStringList callsOf(const QString &kind) const { return calls.filter(QRegularExpression(u'^' + kind + u' ')); }

private:
    static QString name(const QString &path) { return QFileInfo(path).fileName(); }
    template<typename Call>
    int record(const QString &kind, const QString &what, Call call)
    {
        calls.append(kind + u' ' + what);
        if (kind == failOn && callsOf(kind).size() == failOnCall)
            return error;
        return call();
    }
};
