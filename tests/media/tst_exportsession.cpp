/*
 * Runs export sessions to their end and checks what each leaves: status, error, number of
 * callbacks and files in the output folder. A test sets an output path, starts the export with a
 * callback and keeps the event loop turning, because the completion is posted from a worker to the
 * main thread. The tests share one source video, made in initTestCase before the others run. Where
 * timing matters, a scripted runner replaces the real stream copy and holds the export at progress
 * 0.5 until it is cancelled.
 */
#include "MediaFixtures.h"

#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>
#include <vector>

using namespace media;
using namespace mediafixtures;
using Status = ExportSession::Status;

namespace {

// Counts completions and where they ran.
struct CompletionProbe
{
    int calls = 0;
    // Describes the latest call only; tests that rely on it also check that there was exactly one.
    bool onMainThread = false;

    std::function<void()> callback()
    {
        // Captures this, so the probe must stay alive and in place for as long as the session may
        // call back.
        return [this] {
            ++calls;
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }
};

// A runner that writes a little and then waits until it is cancelled.
std::optional<MediaError> writeThenWaitForCancel(const ExportJob &job, ExportControl &control)
{
    QFile file(job.outputPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(4096, 'x'));
    // Set after the write, so a test that sees 0.5 knows that the runner has already been at the
    // output file.
    control.progress = 0.5;
    // There is no deadline: a test using this runner has to cancel or destroy its session, or the
    // worker never gets free.
    while (!control.cancelled.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return errors::cancelled();
}

} // namespace

class ExportSessionTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_source;
    // Stays 0 until initTestCase has opened the source; passthrough() then falls back to 1000
    // units per second.
    qint32 m_timescale = 0;

    // Builds the session directly with the real remux runner and no shared worker, bypassing the
    // factory, which has its own test below.
    std::unique_ptr<FfmpegExportSession> passthrough(const QString &source, const QString &output, double start, double end)
    {
        auto session = std::make_unique<FfmpegExportSession>(source, ExportPreset::Passthrough, &remux);
        session->setOutputPath(output);
        session->setTimeRange(rangeOf(start, end, m_timescale > 0 ? m_timescale : 1000));
        return session;
    }

    // The QTRY macro returns from this helper only, so after a time-out the calling test still
    // goes on to its own checks.
    static void waitForCompletion(const CompletionProbe &probe)
    {
        QTRY_VERIFY_WITH_TIMEOUT(probe.calls > 0, 60000);
        // The completion is posted from the worker: a second one posted by the same task is delivered here.
        QCoreApplication::sendPostedEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_source = m_dir.filePath(QStringLiteral("source.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(20, QStringLiteral("25"), 25, true, QStringLiteral("640x360")), m_source));
        auto asset = MediaAsset::open(m_source);
        QVERIFY(std::holds_alternative<MediaAsset>(asset));
        // Read back from the finished file rather than assumed, so that the ranges are counted in
        // the source's own units.
        m_timescale = std::get<MediaAsset>(asset).timescale();
    }

    // The part replaces an older file of the same name only once it is complete; nothing else
    // is left in the folder, and the completion runs once, on the main thread.
    void completedExportReplacesTheOutput()
    {
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("Partwise 001.m4v"));
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older part") > 0);
        old.close();

        auto session = passthrough(m_source, output, 2.0, 6.0);
        // Setting the path and range starts nothing; only exportAsynchronously moves the session
        // on from Waiting.
        QCOMPARE(session->status(), Status::Waiting);
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        waitForCompletion(probe);
        QCOMPARE(probe.calls, 1);
        QVERIFY(probe.onMainThread);
        QCOMPARE(session->status(), Status::Completed);
        QVERIFY(!session->error());
        QCOMPARE(session->progress(), 1.0);
        // filesIn also lists names that start with a dot, as the cancel test below relies on, so a
        // forgotten working file would show up here.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("Partwise 001.m4v")});
        // From 2.0 to 6.0 s is 4 s, and 4 x 25 frames per second makes 100. Finding them also
        // proves that the older text file was replaced.
        QCOMPARE(decodeVideo(output).size(), 100);
    }

    // Failures end with status Failed, the layer's error, and the folder as it was.
    void failedExportLeavesNoPartialFile_data()
    {
        // An empty source stands for the shared good video; other values name the kind of bad file
        // to make. The first two rows thus fail on reading and the last two on writing.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("outputName");
        QTest::addColumn<int>("code");
        QTest::newRow("unreadable source") << "text" << "Partwise 001.m4v" << int(MediaError::NotAVideo);
        QTest::newRow("audio-only source") << "audio only" << "Partwise 001.m4v" << int(MediaError::NoVideoTrack);
        QTest::newRow("missing folder") << "" << "missing/Partwise 001.m4v" << int(MediaError::WriteFailed);
        QTest::newRow("folder is a file") << "" << "taken/Partwise 001.m4v" << int(MediaError::WriteFailed);
    }

    void failedExportLeavesNoPartialFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, outputName);
        QFETCH(int, code);
        QTemporaryDir folder;
        // Made for every row, though only the "folder is a file" row uses it as a directory; the
        // other rows simply find it in both listings.
        QFile taken(folder.filePath(QStringLiteral("taken")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        const QString sourcePath = source.isEmpty() ? m_source : makeUnreadableSource(source, folder.path());
        // Listed after the fixtures are in place, so the comparison at the end sees only what the
        // export itself added or removed.
        const QStringList before = filesIn(folder.path());

        auto session = passthrough(sourcePath, folder.filePath(outputName), 0.0, 1.0);
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        waitForCompletion(probe);
        QCOMPARE(probe.calls, 1);
        QCOMPARE(session->status(), Status::Failed);
        QVERIFY(session->error());
        QCOMPARE(session->error()->code, code);
        QVERIFY(!session->error()->description.isEmpty());
        QCOMPARE(filesIn(folder.path()), before);
    }

    void fullDiskFailsWithDiskFull()
    {
        QTemporaryDir folder;
        auto session = passthrough(m_source, folder.filePath(QStringLiteral("Partwise 001.m4v")), 0.0, 10.0);
        CompletionProbe probe;
        {
            // The limit is 262144 bytes, which ten seconds of the source have to exceed for the
            // write to fail. The wait belongs inside this block, because the export writes on
            // another thread and must meet the limit while it is still in force.
            FileSizeLimit limit(256 * 1024);
            session->exportAsynchronously(probe.callback());
            waitForCompletion(probe);
        }
        QCOMPARE(session->status(), Status::Failed);
        QVERIFY(session->error());
        QCOMPARE(session->error()->code, int(MediaError::DiskFull));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // Cancelled while the remuxer writes: status Cancelled and no file at all.
    void cancelMidwayLeavesNothing()
    {
        QTemporaryDir folder;
        auto session = passthrough(m_source, folder.filePath(QStringLiteral("Partwise 001.m4v")), 0.0, 20.0);
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        // Waits for the first sign of progress. The status check ends the loop for an export that
        // stops without ever reporting any, which would otherwise spin here forever.
        while (session->progress() <= 0.0 && session->status() == Status::Exporting)
            std::this_thread::yield();
        session->cancel();
        waitForCompletion(probe);
        QCOMPARE(probe.calls, 1);
        // Stream copies are fast: on a quick machine the export may be done before the cancel lands.
        // The scripted runner below covers a cancel that always arrives mid-way.
        if (session->status() == Status::Completed)
            QSKIP("the export finished before the cancel arrived");
        QCOMPARE(session->status(), Status::Cancelled);
        // A cancelled session carries an error as well, with its own code, so a caller cannot take
        // the presence of an error to mean Failed.
        QCOMPARE(session->error()->code, int(MediaError::Cancelled));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    void cancelWhileTheRunnerWaitsRemovesItsOutput()
    {
        QTemporaryDir folder;
        FfmpegExportSession session(m_source, ExportPreset::Passthrough, &writeThenWaitForCancel);
        session.setOutputPath(folder.filePath(QStringLiteral("Partwise 001.m4v")));
        CompletionProbe probe;
        session.exportAsynchronously(probe.callback());
        // Progress 0.5 is the runner's signal that it has written and is now waiting, so the
        // cancel below is certain to land midway.
        QTRY_COMPARE(session.progress(), 0.5);
        QCOMPARE(filesIn(folder.path()).size(), 1);   // the hidden file being written
        // The data goes to a dot-named file first, so the final name does not appear while the
        // export is incomplete.
        QVERIFY(filesIn(folder.path()).first().startsWith(u'.'));
        session.cancel();
        waitForCompletion(probe);
        QCOMPARE(session.status(), Status::Cancelled);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    void cancelBeforeTheStartCompletesCancelled()
    {
        QTemporaryDir folder;
        auto session = passthrough(m_source, folder.filePath(QStringLiteral("Partwise 001.m4v")), 0.0, 1.0);
        // A cancel made before the start is remembered: the later start still reports a
        // completion, but as Cancelled and without leaving a file.
        session->cancel();
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        waitForCompletion(probe);
        QCOMPARE(session->status(), Status::Cancelled);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A session destroyed while it runs stops its worker and never calls back.
    void destroyedSessionNeverCallsBack()
    {
        QTemporaryDir folder;
        auto session = std::make_unique<FfmpegExportSession>(m_source, ExportPreset::Passthrough, &writeThenWaitForCancel);
        session->setOutputPath(folder.filePath(QStringLiteral("Partwise 001.m4v")));
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        QTRY_COMPARE(session->progress(), 0.5);
        session.reset();   // waits for the running task to stop
        // Delivers anything the worker may have posted before it stopped; without this, a late
        // callback would go unnoticed and the count of 0 would prove little.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(probe.calls, 0);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // Sessions given one worker (as a factory's are) run one after another on its one thread,
    // and a session destroyed while queued behind another never runs.
    void sessionsSharingAWorkerRunOnItsThread()
    {
        QTemporaryDir folder;
        auto worker = std::make_shared<Worker>("test-export");
        // Filled on the worker and read here without a lock. That works because the list is read
        // only after the completions of the sessions that add to it have arrived.
        std::vector<std::thread::id> threads;
        const auto recordThread = [&threads](const ExportJob &, ExportControl &) {
            threads.push_back(std::this_thread::get_id());
            return std::optional<MediaError>();
        };
        // Occupies the shared worker until it is cancelled, so the next session has to stay in the
        // queue.
        FfmpegExportSession blocking(m_source, ExportPreset::Passthrough, &writeThenWaitForCancel, worker);
        blocking.setOutputPath(folder.filePath(QStringLiteral("blocking.m4v")));
        CompletionProbe blockingProbe;
        blocking.exportAsynchronously(blockingProbe.callback());
        {
            FfmpegExportSession queued(m_source, ExportPreset::Passthrough, recordThread, worker);
            queued.setOutputPath(folder.filePath(QStringLiteral("queued.m4v")));
            queued.exportAsynchronously([] {});
            // Once progress is 0.5 the worker is known to be busy with the blocking session, so
            // the end of this block destroys the other one while it is still queued.
            QTRY_COMPARE(blocking.progress(), 0.5);
        }
        // Must come after the queued session is gone: cancelling earlier would free the worker to
        // run it.
        blocking.cancel();
        waitForCompletion(blockingProbe);

        for (int part = 1; part <= 3; ++part) {
            FfmpegExportSession session(m_source, ExportPreset::Passthrough, recordThread, worker);
            session.setOutputPath(folder.filePath(QStringLiteral("Partwise %1.m4v").arg(part)));
            CompletionProbe probe;
            session.exportAsynchronously(probe.callback());
            waitForCompletion(probe);
            // The recording runner writes nothing and returns no error, and that is enough for the
            // session to count as Completed.
            QCOMPARE(session.status(), Status::Completed);
        }
        // One entry for each session of the loop; a fourth would mean that the destroyed session
        // ran after all.
        QCOMPARE(threads.size(), size_t(3));
        for (const std::thread::id &thread : threads) {
            QCOMPARE(thread, threads.front());
            // One common thread is not enough, as runners called directly on the main thread would
            // also match each other.
            QVERIFY(thread != std::this_thread::get_id());
        }
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("queued.m4v"))));
    }

    // The runner's error reaches the caller unchanged; "interrupted" keeps its own code for retries.
    void runnerErrorsPassThrough()
    {
        QTemporaryDir folder;
        const MediaError interrupted{MediaError::Interrupted, QStringLiteral("The operation was interrupted.")};
        // The error is captured by value, so the runner has its own copy to return from the worker
        // thread.
        FfmpegExportSession session(m_source, ExportPreset::Passthrough,
                                    [interrupted](const ExportJob &, ExportControl &) { return std::optional(interrupted); });
        session.setOutputPath(folder.filePath(QStringLiteral("Partwise 001.m4v")));
        CompletionProbe probe;
        session.exportAsynchronously(probe.callback());
        waitForCompletion(probe);
        // An interruption ends as Failed, not Cancelled; only the code tells a caller that a retry
        // may make sense.
        QCOMPARE(session.status(), Status::Failed);
        QCOMPARE(session.error()->code, int(MediaError::Interrupted));
        QCOMPARE(session.error()->description, interrupted.description);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // The factory routes passthrough to the stream copy and the scaled presets to the transcoder.
    void factoryRoutesEachPreset_data()
    {
        QTest::addColumn<ExportPreset>("preset");
        QTest::addColumn<int>("expectedWidth");
        QTest::newRow("passthrough keeps the size") << ExportPreset::Passthrough << 640;
        // The source is 640x360, which already fits inside 960x540, so scaling to the preset would
        // enlarge it. Both rows therefore expect a width of 640.
        QTest::newRow("540p is never upscaled") << ExportPreset::Preset960x540 << 640;
    }

    void factoryRoutesEachPreset()
    {
        QFETCH(ExportPreset, preset);
        QFETCH(int, expectedWidth);
        FfmpegExportSessionFactory factory;
        // An empty source path gives no session at all, so callers of the factory have to check
        // for null.
        QVERIFY(!factory.create(QString(), preset));
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("Partwise 001.m4v"));
        std::unique_ptr<ExportSession> session = factory.create(m_source, preset);
        QVERIFY(session);
        session->setOutputPath(output);
        session->setTimeRange(rangeOf(1.0, 2.0, m_timescale));
        CompletionProbe probe;
        session->exportAsynchronously(probe.callback());
        waitForCompletion(probe);
        QVERIFY2(session->status() == Status::Completed, session->error() ? qPrintable(session->error()->description) : "");
        auto asset = MediaAsset::open(output);
        QVERIFY(std::holds_alternative<MediaAsset>(asset));
        QCOMPARE(std::get<MediaAsset>(asset).videoStream().size.width(), expectedWidth);
        // One second at 25 frames per second. Both routes must give the same count, so neither may
        // drop or repeat frames at the cut.
        QCOMPARE(decodeVideo(output).size(), 25);
    }

    // A session completed and deleted from inside its own completion does not crash.
    void sessionMayBeDeletedInItsCompletion()
    {
        QTemporaryDir folder;
        // Ownership is released because the callback deletes the session; a unique_ptr kept here
        // would delete it a second time.
        auto *session = passthrough(m_source, folder.filePath(QStringLiteral("Partwise 001.m4v")), 0.0, 1.0).release();
        bool done = false;
        session->exportAsynchronously([&] {
            // The status is read before the delete, since the session cannot be asked afterwards.
            // The result lives in a local that outlasts it.
            done = session->status() == Status::Completed;
            delete session;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    }
};

// Creates a QCoreApplication without a GUI, which these tests need: completions arrive through its
// event loop, and CompletionProbe compares against its thread.
QTEST_GUILESS_MAIN(ExportSessionTest)
#include "tst_exportsession.moc"
