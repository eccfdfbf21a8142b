#pragma once

#include "base/Result.h"
#include "processing/planning/ByteRates.h"
#include "processing/planning/ExportQuality.h"
#include "processing/planning/SplitOptions.h"
#include "processing/split/EncodedRates.h"
#include "processing/split/SplitProgress.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace media {
class ExportSessionFactory;
struct MediaTime;
}

class AppLifecycle;
class BackgroundTasks;
class DocumentsFolder;
class Scheduler;
class SplitRun;

// Starts split runs, one at a time, into the documents folder, and stops them.
class Splitter
{
public:
    // The platform's ports a split works with (not owned): retries wait for the app to be in
    // front, a background task is held while it runs, progress is sampled on the scheduler.
    struct Ports
    {
        AppLifecycle &lifecycle;
        BackgroundTasks &backgroundTasks;
        Scheduler &scheduler;
    };
    using ProgressHandler = std::function<void(const SplitProgress &)>;
    // The number of parts written, or the error that ended the run.
    using Completion = std::function<void(const base::Result<qint64> &)>;

    Splitter(const DocumentsFolder &folder, media::ExportSessionFactory &sessionFactory, Ports ports);
    // Stops a running split; its completion is then never called.
    ~Splitter();
    Splitter(const Splitter &) = delete;
    Splitter &operator=(const Splitter &) = delete;

    // Splits `sourcePath` of that duration. Returns at once; progress is reported many times,
    // completion exactly once (synchronously for an unknown duration, a bad part length or a
    // split already running).
    void split(const QString &sourcePath, std::optional<media::MediaTime> duration, ExportQuality quality,
               double partLength, ProgressHandler progress, Completion completion);
    // The same with a size limit per part and where the cuts go. `rates` tells where the source's
    // bytes lie (without them its size is taken as spread evenly): the parts are planned by them,
    // and a size limit that cannot hold the largest stretch a part must keep whole (see
    // PartForecast) completes at once with base::Error::SizeLimitTooSmall, before anything is written;
    // its text names a group of pictures where that is the stretch (the original quality).
    void split(const QString &sourcePath, std::optional<media::MediaTime> duration, const SplitOptions &options,
               std::shared_ptr<const ByteRates> rates, ProgressHandler progress, Completion completion);
    // Stops the running split: its unfinished part file is removed and its completion reports
    // base::Error::Cancelled once the export has stopped. Finished parts stay.
    void cancel();
    bool isSplitting() const;

    // What the scaled qualities write, as measured for the dialog and for the splits.
    EncodedRates &encodedRates() { return m_encodedRates; }
    const EncodedRates &encodedRates() const { return m_encodedRates; }

private:
    // A split waiting on its quality's measurement.
    struct Measuring
    {
        ProgressHandler progress;
        Completion completion;
    };

    // Whether the limit cannot hold what a part must keep whole; then completes with the reason.
    bool refusedUpFront(const ByteRates &rates, double seconds, const SplitOptions &options,
                        std::optional<double> measured, const Completion &completion) const;
    void run(const QString &sourcePath, media::MediaTime duration, const SplitOptions &options,
             std::shared_ptr<const ByteRates> rates, std::optional<double> measured, ProgressHandler progress,
             Completion completion);

    const DocumentsFolder &m_folder;
    media::ExportSessionFactory &m_sessionFactory;
    Ports m_ports;
    EncodedRates m_encodedRates;
    std::optional<Measuring> m_measuring;
    QPointer<SplitRun> m_run;
};
