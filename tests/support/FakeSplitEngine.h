#pragma once

#include "base/Worker.h"
#include "screens/common/SplitEngine.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

#include <cmath>
#include <utility>

// A scripted engine for the selection screen: the import's outcome and the working copy's
// duration and size are set by the test (the import runs on a thread of its own, as the real
// one does); a split is held until the test reports its progress and its end.
class FakeSplitEngine : public SplitEngine
{
public:
    // The options of each split asked for, in order.

    // Set before the import runs (it runs on a worker thread).
    bool importSucceeds = true;
    base::Error importError = base::errors::make(base::Error::CannotOpen);
    // With this set, an import runs until cancelImport() and then fails, as a long copy would.
    std::atomic_bool holdsImport = false;
    std::atomic_int cancelImportCount = 0;
    // Empty: the working copy is not a video that can be read (durationError).
    std::optional<double> duration = 10.0;
    base::Error durationError = base::errors::make(base::Error::NotAVideo);
    // Files (by name) whose import fails with that error, whatever the settings above say.
    QHash<QString, base::Error> importFailsFor;
    std::optional<qint64> fileSize = 1'234'567;
    SourceNotes notes;   // what an import finds

    int removeAllCount = 0;
    int cancelCount = 0;
    QList<SplitOptions> splitCalls;
    ProgressHandler progressHandler;
    Completion completion;

    void removeAllFiles() override { ++removeAllCount; }
    void importSource(const QUrl &from, ImportCompletion completion) override
    {
        m_importer.run([this, from] { return importNow(from); }, std::move(completion));
    }
    base::Result<ImportedVideo> importNow(const QUrl &from)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_imported.append(from);
        }
        m_importCancelled = false;
        while (holdsImport) {
            if (m_importCancelled)
                return base::errors::cancelled();
            QThread::msleep(1);
        }
        if (const auto failure = importFailsFor.constFind(from.fileName()); failure != importFailsFor.cend())
            return *failure;
        if (!importSucceeds)
            return importError;
        if (!duration)
            return durationError;
        return ImportedVideo{*duration, fileSize, notes};
    }
    void cancelImport() override
    {
        ++cancelImportCount;
        m_importCancelled = true;
    }
    QList<QUrl> imported() const
    {
        QMutexLocker lock(&m_mutex);
        return m_imported;
    }
    std::optional<qint64> sourceFileSize() const override { return fileSize; }

    QString platformTitle(int platform) const override
    {
        static const QStringList titles{QStringLiteral("WhatsApp"), QStringLiteral("Facebook"), QStringLiteral("Instagram"),
                                        QStringLiteral("Snapchat"), QStringLiteral("Telegram"), QStringLiteral("Custom")};
        return titles.value(platform);
    }
    QString platformSymbolName(int) const override { return QStringLiteral("phone.fill"); }
    qint64 partCount(double seconds, double partLength) const override
    {
        return seconds > 0 && partLength > 0 ? qint64(std::ceil(seconds / partLength)) : 0;
    }
    // The abbreviated length as a language may write it ("1 Min."); empty: "1m", "1m 30s", "45s".
    QString abbreviatedText;
    QString abbreviatedDurationText(double seconds) const override
    {
        if (!abbreviatedText.isEmpty())
            return abbreviatedText;
        const qint64 whole = std::llround(seconds);
        if (whole % 60 == 0 && whole > 0)
            return QStringLiteral("%1m").arg(whole / 60);
        return whole > 60 ? QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60) : QStringLiteral("%1s").arg(whole);
    }
    QString fileSizeText(qint64 bytes) const override { return QStringLiteral("%1 bytes").arg(bytes); }

    void split(const SplitOptions &options, ProgressHandler progress, Completion done) override
    {
        splitCalls.append(options);
        progressHandler = std::move(progress);
        completion = std::move(done);
    }
    void cancel() override { ++cancelCount; }

    // Each video's parts kept apart, as (file name, part count); the folder is "/documents/<name>".
    QList<std::pair<QString, qint64>> keptApart;
    base::Result<QString> keepPartsApart(const QString &videoFileName, qint64 partCount) override
    {
        keptApart.append({videoFileName, partCount});
        return QStringLiteral("/documents/") + videoFileName;
    }

    void report(qint64 current, qint64 total, double fraction, bool totalIsEstimate = false)
    {
        if (progressHandler)
            progressHandler({current, total, fraction, totalIsEstimate});
    }
    void finish(const base::Result<qint64> &partCount)
    {
        progressHandler = nullptr;
        if (auto done = std::exchange(completion, nullptr))
            done(partCount);
    }
    // A split that failed with the text (and code) the user reads.
    static base::Error failure(const QString &text, base::Error::Code code = base::Error::Unknown)
    {
        return base::Error{code, text};
    }

private:
    mutable QMutex m_mutex;
    QList<QUrl> m_imported;
    std::atomic_bool m_importCancelled = false;
    // Last: destroyed first, while what an import reads is still there.
    base::Worker m_importer{"fake-import"};
};
