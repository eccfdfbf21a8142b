#pragma once

#include "base/Result.h"
#include "processing/import/ImportedVideo.h"
#include "processing/planning/PartForecast.h"
#include "processing/planning/SplitOptions.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// What the video selection screen needs of the video-processing subsystem: the working copy,
// the targets' texts, the part planning and its texts, and the split run. PartwiseSplitEngine connects it to
// PartwiseService; tests script it.
class SplitEngine
{
public:
    // Progress of the whole run, as the overlay shows it.
    struct Progress
    {
        qint64 currentPart = 0;          // counted from 1
        qint64 totalParts = 0;
        double fractionCompleted = 0.0;  // 0...1 of the whole video
        bool totalIsEstimate = false;    // "about" so many parts: the cuts still move
        bool operator==(const Progress &) const = default;
    };
    using ProgressHandler = std::function<void(const Progress &)>;
    // How a run ended: the number of parts written, or the error that ended it (Cancelled after
    // cancel()), as the split itself reported it.
    using Completion = std::function<void(const base::Result<qint64> &)>;
    using ImportCompletion = std::function<void(const base::Result<ImportedVideo> &)>;

    virtual ~SplitEngine() = default;

    // Empties the documents folder before a new source is chosen.
    virtual void removeAllFiles() = 0;
    // Replaces the working copy with a copy of the file, off the main thread. The completion
    // arrives once, on the main thread: the copy's duration, size and notes, or the error whose
    // text the user reads (the copy failed, leaving no working copy, or the file is not a video
    // that can be read; Cancelled after cancelImport()).
    virtual void importSource(const QUrl &from, ImportCompletion completion) = 0;
    // Stops a running importSource(); it then fails and leaves no working copy.
    virtual void cancelImport() = 0;
    // Size of the working copy in bytes; empty when it cannot be read.
    virtual std::optional<qint64> sourceFileSize() const = 0;

    // The target's display text and symbol name (platform: raw value 0...5).
    virtual QString platformTitle(int platform) const = 0;
    virtual QString platformSymbolName(int platform) const = 0;
    // Part planning and the texts built from it.
    virtual qint64 partCount(double duration, double partLength) const = 0;
    virtual QString abbreviatedDurationText(double seconds) const = 0;
    virtual QString fileSizeText(qint64 bytes) const = 0;
    // What a split of the working copy (of `duration` seconds) as asked for will make: planned by
    // where its bytes lie, or by its size spread evenly where that is not known.
    virtual PartForecast::Forecast forecast(const SplitOptions &options, double duration) const
    {
        return PartForecast::forecast(ByteRates::uniform(sourceFileSize().value_or(0), duration), duration, options);
    }
    // Has what the scaled qualities' encoder writes for the working copy measured, off the main
    // thread, so that forecast() tells their sizes by it; `measured` on the main thread each time a
    // quality's figure arrives. Engines that do not measure leave it.
    virtual void measureForecasts(std::function<void()> measured) { Q_UNUSED(measured); }

    // Splits the working copy as chosen: quality, part length, size limit and where cuts go.
    // Returns at once; progress many times, completion exactly once, both on the main thread.
    virtual void split(const SplitOptions &options, ProgressHandler progress, Completion completion) = 0;
    // Stops the running split; its completion then reports `cancelled`.
    virtual void cancel() = 0;

    // One of several videos was split: its parts move into a folder of their own, named after
    // the video's file, so the next video starts on free names. The folder, or why they could not.
    virtual base::Result<QString> keepPartsApart(const QString &videoFileName, qint64 partCount) = 0;
};
