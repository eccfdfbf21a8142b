// The split engine over a scripted export session: part ranges, progress, retries,
// background task, cancellation.

#include "FakeExportSession.h"
#include "FakePorts.h"
#include "processing/PartwiseService.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Status = media::ExportSession::Status;

// Collects what a split run reports.
struct SplitRecorder
{
    // Kept in order of arrival: tests read the first and last report and walk neighbours to check
    // that progress never runs backwards.
    QList<SplitProgress> progress;
    // Empty until the completion has run, so a test dereferences it only after it has seen
    // completions reach 1.
    std::optional<base::Result<qint64>> result;
    // A counter and not a flag, so that a completion called twice fails the comparison with 1.
    int completions = 0;
    // How many reports had arrived when the completion ran. A later comparison with
    // progress.size() shows that none followed; -1 means the run has not completed.
    int progressAtCompletion = -1;

    // Captures this, so the recorder must stay in place and outlive the run. Tests keep it on the
    // stack and wait for the completion before they return.
    PartwiseService::ProgressHandler progressHandler()
    {
        return [this](const SplitProgress &value) { progress.append(value); };
    }
    PartwiseService::SplitCompletion completion()
    {
        return [this](const base::Result<qint64> &value) {
            ++completions;
            progressAtCompletion = progress.size();
            result = value;
        };
    }
    // Picks out the fractions reported for one part, in order. The list is empty for a part that
    // was never reported, so first() and last() need a part known to have run.
    QList<double> fractionsOfPart(qint64 part) const
    {
        QList<double> fractions;
        for (const SplitProgress &value : progress) {
            if (value.currentPart == part)
                fractions.append(value.fractionCompleted);
        }
        return fractions;
    }
};

// For fractions that the service and the test reach by different arithmetic, such as 60 s of 150 s
// against the literal 0.4. The tolerance is absolute, which suits values between 0 and 1.
bool nearly(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

// Runs PartwiseService against fakes so that each test decides when things happen: records are
// completed or failed by hand or from onStart, progress ticks run through m_scheduler, and
// activation comes from m_lifecycle. Posted events still need the event loop, which is why steps
// that depend on them wait with QTRY macros.
class TestSplitEngine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // The fakes are declared before m_service, so they are destroyed after it; the service works
    // on these very objects, which tests change during a run.
    FakeAppLifecycle m_lifecycle;
    FakeBackgroundTasks m_tasks;
    FakeScheduler m_scheduler;
    std::unique_ptr<FakeExportSessionFactory> m_factory;
    std::unique_ptr<PartwiseService> m_service;
    // Looked up at each read, so a test can add or clear entries after init() has built the
    // service.
    QHash<QString, media::MediaTime> m_durations;   // what the duration reader answers per path

    // Writes a working copy whose duration the reader reports.
    void makeWorkingCopy(media::MediaTime duration)
    {
        // The path must be the one the service hands to the duration reader, since it is also the
        // key in m_durations. The content is never decoded; the reader only checks that the file
        // exists.
        const QString path = m_service->sourceFileURL().toLocalFile();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("video");
        m_durations.insert(path, duration);
    }
    // Uses 600 units a second, so 45 s becomes 27000/600 and whole seconds compare exactly.
    static media::MediaTime seconds(double value) { return media::MediaTime::fromSeconds(value, 600); }
    QString partPath(qint64 number) const { return m_service->partFileURL(number).toLocalFile(); }

private slots:
    void init()
    {
        // A new folder for each test, so part files of one test cannot satisfy the existence
        // checks of another.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_lifecycle.active = true;
        m_tasks = FakeBackgroundTasks();
        m_factory = std::make_unique<FakeExportSessionFactory>();
        m_durations.clear();
        // Built last, because it takes the folder path, the factory and the ports. cleanup() takes
        // things down in the opposite order.
        m_service = std::make_unique<PartwiseService>(
            m_folder->path(), *m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
            [this](const QString &path) -> base::Result<media::MediaTime> {
                // A missing file and a path without an entry give the same error. The invalid
                // duration test uses both: one row makes no file, another makes it and then clears
                // the entries.
                if (!QFile::exists(path) || !m_durations.contains(path))
                    return base::errors::make(base::Error::NotAVideo);
                return m_durations.value(path);
            });
    }
    void cleanup()
    {
        // The service goes first, as it may still use the factory and the folder; resetting the
        // folder deletes the files in it.
        m_service.reset();
        m_factory.reset();
        m_folder.reset();
    }

    void shortVideoGivesOnePart()
    {
        // 45 s is shorter than the 60 s part length, so the single part has to end at the end of
        // the video and not at 60 s.
        makeWorkingCopy(seconds(45));
        m_factory->completeImmediately();
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        // Even with sessions that complete immediately, the run is still going when split()
        // returns; the result arrives through the event loop.
        QVERIFY(m_service->isSplitting());

        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->ok());
        QCOMPARE(recorder.result->value(), qint64(1));
        QCOMPARE(m_factory->records.size(), std::size_t(1));
        const FakeExportRecord &record = *m_factory->records.front();
        QCOMPARE(record.sourcePath, m_service->sourceFileURL().toLocalFile());
        QCOMPARE(record.outputPath, partPath(1));
        // The part number is padded to three digits.
        QVERIFY(record.outputPath.endsWith("/Partwise 001.m4v"));
        QCOMPARE(record.preset, media::ExportPreset::Passthrough);
        QCOMPARE(record.range.start, (media::MediaTime{0, 600}));
        // 45 s × 600 = 27000, the video's own end and not the 36000 of a full part.
        QCOMPARE(record.range.end, (media::MediaTime{27000, 600}));
        QVERIFY(QFile::exists(partPath(1)));
        QVERIFY(!QFile::exists(partPath(2)));
        // A run reports 0 before any work is done and 1 once the last part is finished, even when
        // no tick ran in between.
        QCOMPARE(recorder.progress.first(), (SplitProgress{1, 1, 0.0}));
        QCOMPARE(recorder.progress.last(), (SplitProgress{1, 1, 1.0}));
        QCOMPARE(m_tasks.begun, 1);
        QCOMPARE(m_tasks.ended, 1);
        QVERIFY(m_tasks.held.isEmpty());
        QVERIFY(!m_service->isSplitting());
    }

    void threePartsReportWholeVideoProgress()
    {
        // 150 s in parts of 60 s gives 0–60, 60–120 and a short last part of 120–150.
        makeWorkingCopy(seconds(150));
        SplitRecorder recorder;
        m_service->split(ExportQuality::fullHD, 60, recorder.progressHandler(), recorder.completion());

        for (std::size_t part = 0; part < 3; ++part) {
            // Parts are exported one after another: the next record appears only once the previous
            // one has been completed at the end of this loop.
            QTRY_COMPARE(m_factory->records.size(), part + 1);
            FakeExportRecord &record = *m_factory->records[part];
            QVERIFY(record.running());
            // Halfway through the part, the next progress tick reports the halfway point of its range.
            record.progress = 0.5;
            const double start = 60.0 * double(part);
            // The fraction is measured against the whole video. The halfway points are 30/150 =
            // 0.2, 90/150 = 0.6 and, for the shorter last part, 135/150 = 0.9.
            const double halfway = (start + (std::min(start + 60.0, 150.0) - start) / 2) / 150.0;
            // The newest entry is the tick of the part now running, due after 100 ms.
            QCOMPARE(m_scheduler.pending.back().delay, std::chrono::milliseconds(100));
            QCOMPARE(m_scheduler.runPending(), 1);   // only this part's tick is live
            QVERIFY(nearly(recorder.progress.last().fractionCompleted, halfway));
            record.complete();
        }
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->ok());
        QCOMPARE(recorder.result->value(), qint64(3));

        const auto &third = *m_factory->records[2];
        QCOMPARE(third.range.start, seconds(120));
        QCOMPARE(third.range.end, seconds(150));
        QCOMPARE(m_factory->records[1]->range.start, seconds(60));
        QCOMPARE(m_factory->records[1]->range.end, seconds(120));
        QCOMPARE(third.preset, media::ExportPreset::Preset1920x1080);
        for (qint64 number = 1; number <= 3; ++number)
            QVERIFY(QFile::exists(partPath(number)));

        double previous = 0.0;
        qint64 previousPart = 1;
        for (const SplitProgress &value : std::as_const(recorder.progress)) {
            QCOMPARE(value.totalParts, qint64(3));
            // The part number stays or rises by one, so no part is skipped in the reports.
            QVERIFY(value.currentPart == previousPart || value.currentPart == previousPart + 1);
            QVERIFY2(value.fractionCompleted >= previous, "progress went backwards");
            previous = value.fractionCompleted;
            previousPart = value.currentPart;
        }
        QCOMPARE(recorder.progress.first().fractionCompleted, 0.0);
        QCOMPARE(recorder.progress.last(), (SplitProgress{3, 3, 1.0}));
        // A part ends on the fraction where the next begins: 60/150 = 0.4 and 120/150 = 0.8.
        // Nothing jumps at a boundary.
        QVERIFY(nearly(recorder.fractionsOfPart(1).last(), 0.4));
        QVERIFY(nearly(recorder.fractionsOfPart(2).first(), 0.4));
        QVERIFY(nearly(recorder.fractionsOfPart(2).last(), 0.8));
        QVERIFY(nearly(recorder.fractionsOfPart(3).first(), 0.8));

        // Nothing is reported after the completion: no tick is left to run.
        m_scheduler.runAll();
        QCOMPARE(recorder.progress.size(), recorder.progressAtCompletion);
        // One background task covers all three parts, as long as it does not expire on the way.
        QCOMPARE(m_tasks.begun, 1);
        QCOMPARE(m_tasks.ended, 1);
    }

    void sessionProgressIsClamped()
    {
        makeWorkingCopy(seconds(45));
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_VERIFY(m_factory->last() && m_factory->last()->running());
        // Far outside 0 to 1. Unclamped it would give a fraction of 7.5, since this one part
        // covers the whole video.
        m_factory->last()->progress = 7.5;
        QCOMPARE(m_scheduler.runPending(), 1);
        // The opening report and the one from the tick: a value out of range is clamped and still
        // reported, not dropped.
        QCOMPARE(recorder.progress.size(), 2);
        for (const SplitProgress &value : std::as_const(recorder.progress))
            QVERIFY(value.fractionCompleted >= 0.0 && value.fractionCompleted <= 1.0);
        // Ends the run while the recorder that the handlers point to still exists.
        m_factory->last()->complete();
        QTRY_COMPARE(recorder.completions, 1);
    }

    void interruptedInBackgroundRetriesAfterActivation()
    {
        makeWorkingCopy(seconds(150));
        // Part 1 completes by itself, while part 2 stays running so that the test can interrupt it
        // by hand.
        m_factory->onStart = [](FakeExportRecord &record) {
            if (record.outputPath.endsWith("Partwise 001.m4v"))
                record.complete();
        };
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(m_factory->records.size(), std::size_t(2));

        // Has to come before the failure, because the state of the app when the failure is handled
        // decides whether the retry waits for activation.
        m_lifecycle.active = false;
        m_factory->records[1]->progress = 0.5;
        m_factory->records[1]->fail(media::MediaError::Interrupted, "interrupted");
        // The session being gone shows that the service has dealt with the failure; only then does
        // a missing third record mean that it is waiting.
        QTRY_VERIFY(!m_factory->records[1]->sessionAlive);
        // The failure is handled: nothing posted or scheduled starts the part again.
        QCoreApplication::sendPostedEvents();
        m_scheduler.runAll();
        QCOMPARE(m_factory->records.size(), std::size_t(2));   // waits for the app to come back
        QCOMPARE(recorder.completions, 0);
        // The background task is held on to while the run waits.
        QCOMPARE(m_tasks.held.size(), 1);

        // Also the index of the first report that the retry adds.
        const qsizetype reportsBeforeRetry = recorder.progress.size();
        m_lifecycle.becomeActive();
        // Compared without waiting: the retry starts inside becomeActive().
        QCOMPARE(m_factory->records.size(), std::size_t(3));
        QCOMPARE(m_factory->records[2]->range, m_factory->records[1]->range);
        // The retried part starts again from its own start value.
        QCOMPARE(recorder.progress.at(reportsBeforeRetry), (SplitProgress{2, 3, 0.4}));
        // Later activations do not start it again.
        m_lifecycle.becomeActive();
        QCOMPARE(m_factory->records.size(), std::size_t(3));

        // Set before the retried part completes, because that completion leads to part 3, which
        // then finishes by itself.
        m_factory->onStart = [](FakeExportRecord &record) { record.complete(); };
        m_factory->records[2]->complete();
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->ok());
        QCOMPARE(recorder.result->value(), qint64(3));
        // Four sessions for three parts: part 1, part 2, part 2 again, part 3.
        QCOMPARE(m_factory->records.size(), std::size_t(4));
    }

    void anyErrorInBackgroundIsRetried()
    {
        makeWorkingCopy(seconds(45));
        m_lifecycle.active = false;
        // A write error is not an interruption, yet in the background it is retried like one.
        // Every attempt fails as soon as it starts.
        m_factory->onStart = [](FakeExportRecord &record) { record.fail(media::MediaError::WriteFailed, "write"); };
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        // Three rounds, one for each retry. After each failure the record count equals the attempt
        // number, so nothing restarts before the activation.
        for (std::size_t attempt = 1; attempt < 4; ++attempt) {
            QTRY_VERIFY(!m_factory->records[attempt - 1]->sessionAlive);
            QCOMPARE(m_factory->records.size(), attempt);
            m_lifecycle.becomeActive();
            // The attempt just started has failed, but its failure is handled later, in the event
            // loop. It must find the app inactive again, or it would count as an error while
            // active and end the run.
            m_lifecycle.active = false;
        }
        QTRY_COMPARE(recorder.completions, 1);
        // The first attempt and three retries. The fourth failure ends the run without waiting for
        // another activation.
        QCOMPARE(m_factory->records.size(), std::size_t(4));
        QCOMPARE(recorder.result->error().code, int(media::MediaError::WriteFailed));
    }

    void fourInterruptionsEndWithTheLastError()
    {
        makeWorkingCopy(seconds(150));
        int attempts = 0;
        // Numbers each error, so the description tells which attempt the final result came from.
        m_factory->onStart = [&attempts](FakeExportRecord &record) {
            ++attempts;
            record.fail(media::MediaError::Interrupted, QStringLiteral("interrupted %1").arg(attempts));
        };
        SplitRecorder recorder;
        // The app stays active here, so interruptions are retried without any activation.
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        QCOMPARE(attempts, 4);
        QVERIFY(!recorder.result->ok());
        QCOMPARE(recorder.result->error().description, QStringLiteral("interrupted 4"));
        QVERIFY(recorder.result->error().is(base::Error::Interrupted));
        for (const auto &record : m_factory->records)
            QCOMPARE(record->range.start, seconds(0));   // the run never got past part 1
        QCOMPARE(m_tasks.begun, m_tasks.ended);
        QVERIFY(m_tasks.held.isEmpty());
    }

    void otherErrorWhileActiveEndsAtOnce()
    {
        makeWorkingCopy(seconds(150));
        m_factory->onStart = [](FakeExportRecord &record) {
            if (record.outputPath.endsWith("Partwise 001.m4v"))
                record.complete();
            else
                record.fail(media::MediaError::DecodeFailed, "Broken frame");
        };
        SplitRecorder recorder;
        m_service->split(ExportQuality::hd, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        // One session for each of parts 1 and 2: the failed part is not retried and part 3 is
        // never begun.
        QCOMPARE(m_factory->records.size(), std::size_t(2));
        QVERIFY(!recorder.result->ok());
        QCOMPARE(recorder.result->error().code, int(media::MediaError::DecodeFailed));
        QCOMPARE(recorder.result->error().domain(), base::Error::Domain::media);
        QCOMPARE(recorder.result->error().description, QStringLiteral("Broken frame"));
        // Parts written before the failure stay.
        QVERIFY(QFile::exists(partPath(1)));
        QVERIFY(m_tasks.held.isEmpty());
    }

    void failedSessionWithoutErrorIsExportFailed()
    {
        makeWorkingCopy(seconds(45));
        // Ends the session as failed without giving an error, so the service has to supply one
        // itself.
        m_factory->onStart = [](FakeExportRecord &record) { record.finish(Status::Failed); };
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->error().is(base::Error::EncodeFailed));
    }

    void noSessionIsExportFailed()
    {
        makeWorkingCopy(seconds(45));
        // Far more refusals than needed, so that a second request would be refused as well and
        // show up in the count below.
        m_factory->refusals = 100;
        SplitRecorder recorder;
        m_service->split(ExportQuality::compact, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        // Asked for a session exactly once: a refusal ends the run and is not retried.
        QCOMPARE(m_factory->refused, 1);
        QVERIFY(recorder.result->error().is(base::Error::EncodeFailed));
        QCOMPARE(recorder.result->error().description, QStringLiteral("The video could not be converted."));
        QVERIFY(m_tasks.held.isEmpty());
    }

    void invalidDurationCompletesBeforeReturning_data()
    {
        QTest::addColumn<bool>("makeCopy");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("partLength");
        QTest::newRow("missing working copy") << false << true << 45.0 << 60.0;
        QTest::newRow("unreadable working copy") << true << false << 45.0 << 60.0;
        QTest::newRow("zero duration") << true << true << 0.0 << 60.0;
        QTest::newRow("negative duration") << true << true << -3.0 << 60.0;
        QTest::newRow("zero part length") << true << true << 45.0 << 0.0;
        // NaN fails every ordered comparison and infinity is greater than zero, so a plain test
        // for "zero or less" would let both of these rows through.
        QTest::newRow("NaN part length") << true << true << 45.0 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite part length") << true << true << 45.0 << std::numeric_limits<double>::infinity();
    }
    void invalidDurationCompletesBeforeReturning()
    {
        QFETCH(bool, makeCopy);
        QFETCH(bool, readable);
        QFETCH(double, duration);
        QFETCH(double, partLength);
        if (makeCopy) {
            makeWorkingCopy(seconds(duration));
            // Leaves the file on disk but makes the reader answer with an error.
            if (!readable)
                m_durations.clear();
        }
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, partLength, recorder.progressHandler(), recorder.completion());
        // Compared without waiting: these failures are reported inside split() itself. The
        // reader's NotAVideo also reaches the caller as InvalidDuration.
        QCOMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->error().is(base::Error::InvalidDuration));
        QVERIFY(recorder.progress.isEmpty());
        // The input is checked before anything is taken, so there is no background task to give
        // back and no session to stop.
        QCOMPARE(m_tasks.begun, 0);
        QVERIFY(m_factory->records.empty());
        QVERIFY(!m_service->isSplitting());
    }

    void backgroundTaskEndsOnExpirationAndIsTakenAgain()
    {
        // An exact multiple of the part length: two parts, with no empty third one at 120 s.
        makeWorkingCopy(seconds(120));
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(m_factory->records.size(), std::size_t(1));
        QCOMPARE(m_tasks.begun, 1);
        // Called by hand in place of the system. The task ends at once, but the export goes on and
        // record 0 can still complete.
        m_tasks.lastExpirationHandler();
        QCOMPARE(m_tasks.ended, 1);
        QVERIFY(m_tasks.held.isEmpty());
        m_tasks.lastExpirationHandler();   // a second firing does nothing
        QCOMPARE(m_tasks.ended, 1);

        m_factory->records[0]->complete();
        QTRY_COMPARE(m_factory->records.size(), std::size_t(2));
        QCOMPARE(m_tasks.begun, 2);   // the next part takes a new task
        m_factory->records[1]->complete();
        QTRY_COMPARE(recorder.completions, 1);
        // One task was ended by the expiration, the other by the end of the run.
        QCOMPARE(m_tasks.ended, 2);
        QVERIFY(m_tasks.held.isEmpty());
    }

    void existingPartFilesAreReplaced()
    {
        makeWorkingCopy(seconds(45));
        QFile old(partPath(1));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old part, much longer than the new one");
        old.close();
        // Starts as true, so the check below also fails if no session was ever started.
        bool existedAtStart = true;
        m_factory->onStart = [&existedAtStart](FakeExportRecord &record) {
            // The old file has to be gone before the session starts, not merely be overwritten by
            // it.
            existedAtStart = QFile::exists(record.outputPath);
            record.complete();
        };
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(!existedAtStart);
        QFile part(partPath(1));
        QVERIFY(part.open(QIODevice::ReadOnly));
        QCOMPARE(part.readAll(), QByteArray("part"));
    }

    void secondSplitWhileRunningIsRefused()
    {
        makeWorkingCopy(seconds(45));
        SplitRecorder first;
        SplitRecorder second;
        m_service->split(ExportQuality::original, 60, first.progressHandler(), first.completion());
        // Called before the event loop has run. The refusal comes back inside the call and leaves
        // the first run untouched.
        m_service->split(ExportQuality::original, 60, second.progressHandler(), second.completion());
        QCOMPARE(second.completions, 1);
        QVERIFY(second.result->error().is(base::Error::EncodeFailed));
        QTRY_COMPARE(m_factory->records.size(), std::size_t(1));
        m_factory->last()->complete();
        QTRY_COMPARE(first.completions, 1);
        QVERIFY(first.result->ok());
    }

    void splitOfAnotherSource()
    {
        const QString external = m_folder->filePath("elsewhere.mov");
        QFile file(external);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This source lies outside the working copy, which is never made here, so its duration is
        // entered under its own path.
        m_durations.insert(external, seconds(70));
        m_factory->completeImmediately();
        SplitRecorder recorder;
        m_service->split(QUrl::fromLocalFile(external), ExportQuality::original, 60, recorder.progressHandler(),
                         recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        // 70 s gives 0–60 and 60–70.
        QCOMPARE(recorder.result->value(), qint64(2));
        QCOMPARE(m_factory->records[0]->sourcePath, external);
        QCOMPARE(m_factory->records[1]->range.end, seconds(70));
    }

    void cancelDuringExport()
    {
        makeWorkingCopy(seconds(150));
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_COMPARE(m_factory->records.size(), std::size_t(1));
        m_factory->records[0]->complete();
        QTRY_COMPARE(m_factory->records.size(), std::size_t(2));
        // The second part has begun writing.
        QFile partial(partPath(2));
        // Written by hand to stand for output of the running session, so that the test can see it
        // being removed.
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("half");
        partial.close();

        m_service->cancel();
        QVERIFY(m_factory->records[1]->cancelRequested);
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->error().is(base::Error::Cancelled));
        // Only the unfinished part is deleted; part 1 was complete and stays.
        QVERIFY(!QFile::exists(partPath(2)));
        QVERIFY(QFile::exists(partPath(1)));
        QVERIFY(m_tasks.held.isEmpty());
        QVERIFY(!m_service->isSplitting());
        // Lets posted work and ticks run, so that a late start or report would show in the counts
        // below.
        QCoreApplication::sendPostedEvents();
        m_scheduler.runAll();
        QCOMPARE(m_factory->records.size(), std::size_t(2));
        QCOMPARE(recorder.progress.size(), recorder.progressAtCompletion);
        m_service->cancel();   // nothing left to cancel
        QCOMPARE(recorder.completions, 1);
    }

    void cancelWhileWaitingForActivation()
    {
        makeWorkingCopy(seconds(45));
        m_lifecycle.active = false;
        m_factory->onStart = [](FakeExportRecord &record) { record.fail(media::MediaError::Interrupted, "stopped"); };
        SplitRecorder recorder;
        m_service->split(ExportQuality::original, 60, recorder.progressHandler(), recorder.completion());
        QTRY_VERIFY(!m_factory->records[0]->sessionAlive);
        m_service->cancel();
        // The failed session is already gone, so the cancel completes the run inside the call.
        QCOMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->error().is(base::Error::Cancelled));
        m_lifecycle.becomeActive();
        QCOMPARE(m_factory->records.size(), std::size_t(1));   // no retry after a cancel
        QVERIFY(m_tasks.held.isEmpty());
    }

    // A size limit moves the cuts: a part the session made again shorter, or ended early, must not
    // take the run's progress back, and the count is an estimate until the last part is under way.
    void progressOnlyMovesForwardWhileCutsMove()
    {
        makeWorkingCopy(seconds(150));
        SplitRecorder recorder;
        m_service->split(m_service->sourceFileURL(), SplitOptions{ExportQuality::original, 60, 1'000'000},
                         recorder.progressHandler(), recorder.completion());
        QTRY_VERIFY(m_factory->last() && m_factory->last()->running());
        FakeExportRecord *first = m_factory->last();
        QCOMPARE(first->sizeLimit, qint64(1'000'000));
        first->progress = 0.6;
        m_scheduler.runPending();
        const double reached = recorder.progress.last().fractionCompleted;
        // 0.6 of a 60 s part is 36 s, and 36/150 = 0.24.
        QVERIFY(nearly(reached, 0.24));
        // Over the limit: the session runs the part again over a shorter range, from 0.
        first->progress = 0.1;
        m_scheduler.runPending();
        // 0.1 of the part would be 6/150 = 0.04, so the report keeps the 0.24 already shown.
        QCOMPARE(recorder.progress.last().fractionCompleted, reached);
        // Set before complete(), since the next part starts where this one really ended: at 20 s
        // instead of 60 s.
        first->endedEarlyAt = seconds(20);
        first->complete();

        // The next part begins at 20 s, behind what was shown: the overlay waits for it.
        QTRY_COMPARE(m_factory->records.size(), std::size_t(2));
        QCOMPARE(m_factory->last()->range.start, seconds(20));
        QCOMPARE(recorder.progress.last().currentPart, qint64(2));
        // The new start is 20/150, about 0.13, still below 0.24. The part number moves on while
        // the fraction stands still.
        QCOMPARE(recorder.progress.last().fractionCompleted, reached);
        m_factory->last()->progress = 0.5;
        m_scheduler.runPending();
        // The second part covers 20–80 s, so its middle is at 50 s. That is past 0.24, and the
        // fraction moves again.
        QVERIFY(nearly(recorder.progress.last().fractionCompleted, 50.0 / 150.0));
        // Applies to sessions started from now on; the one already running still has to be
        // completed by hand.
        m_factory->completeImmediately();
        m_factory->last()->complete();
        QTRY_COMPARE(recorder.completions, 1);
        // The early cut adds a part: 0–20, 20–80, 80–140 and 140–150, where the length alone would
        // give three.
        QCOMPARE(recorder.result->value(), qint64(4));

        double previous = 0.0;
        qint64 previousPart = 1;
        for (const SplitProgress &value : std::as_const(recorder.progress)) {
            QVERIFY2(value.fractionCompleted >= previous, "progress went backwards");
            QVERIFY(value.currentPart >= previousPart);
            // The total may change between reports here, so it is only required not to fall below
            // the current part.
            QVERIFY(value.totalParts >= value.currentPart);
            // With a limit, only the last part made makes the count certain.
            QCOMPARE(value.totalIsEstimate, value.fractionCompleted < 1.0);
            previous = value.fractionCompleted;
            previousPart = value.currentPart;
        }
        QCOMPARE(recorder.progress.last(), (SplitProgress{4, 4, 1.0, false}));
    }

    void cancelFromProgressHandler()
    {
        makeWorkingCopy(seconds(150));
        // Part 1 finishes by itself, which carries the run to its first report for part 2.
        m_factory->completeImmediately();
        SplitRecorder recorder;
        m_service->split(
            ExportQuality::original, 60,
            [&](const SplitProgress &value) {
                recorder.progress.append(value);
                // Cancels from inside the service's own call to the handler, so the service must
                // cope with its run ending while it is reporting.
                if (value.currentPart == 2)
                    m_service->cancel();
            },
            recorder.completion());
        QTRY_COMPARE(recorder.completions, 1);
        QVERIFY(recorder.result->error().is(base::Error::Cancelled));
        // Part 2 is reported before its session is made, so the cancel prevents that session
        // altogether.
        QCOMPARE(m_factory->records.size(), std::size_t(1));
        QVERIFY(QFile::exists(partPath(1)));
    }
};

// Runs on a QCoreApplication: no window system is needed, but there is an event loop for the QTRY
// waits and posted events.
QTEST_GUILESS_MAIN(TestSplitEngine)
#include "tst_split_engine.moc"
