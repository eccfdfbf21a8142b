/*
 * Checks how VideoPickerCoordinator turns the end of a recording into one signal, either picked or
 * cancelOrFail, and what happens to the recorded file. The tests call finishPicking, cancel or
 * fail as a camera page would, count both signals with spies, then look for the file on disk. The
 * answer and the cleanup are separate steps: after a cancel or failure the file may still be
 * written, and it goes when the recorder reports its stop or the coordinator is destroyed.
 */
#include "platform/VideoPickerCoordinator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The camera page's coordinator: one answer per presentation, picked only with a real movie file.
class TestVideoPicker : public QObject
{
    Q_OBJECT

private slots:
    // Both coordinators are alive at once and must not share a path. The location is only a name
    // at this point; no file has been created there.
    void outputLocationIsAFreshTemporaryFile()
    {
        VideoPickerCoordinator first;
        VideoPickerCoordinator second;
        QVERIFY(first.outputLocation().isLocalFile());
        QVERIFY(first.outputLocation() != second.outputLocation());
        QVERIFY(!QFile::exists(first.outputLocation().toLocalFile()));
    }

    void recordedMovieIsPickedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("movie.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content matters, since a file of zero bytes counts as no movie, as the "empty file"
        // row further down shows.
        file.write("not empty");
        file.close();

        VideoPickerCoordinator coordinator;
        QSignalSpy picked(&coordinator, &VideoPickerCoordinator::picked);
        QSignalSpy cancelled(&coordinator, &VideoPickerCoordinator::cancelOrFail);
        coordinator.finishPicking(QUrl::fromLocalFile(path));
        // The first answer stands: neither this cancel nor the second finish may add a signal,
        // which leaves one picked and no cancelOrFail.
        coordinator.cancel();
        coordinator.finishPicking(QUrl::fromLocalFile(path));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toUrl(), QUrl::fromLocalFile(path));
        QCOMPARE(cancelled.size(), 0);
        // The picker leaves the movie where the recorder wrote it, also once the page is gone.
        coordinator.recorderStopped(QUrl::fromLocalFile(path));
        QVERIFY(QFile::exists(path));
    }

    // A recording that was not picked must not stay behind in the temporary folder, whether the
    // recorder closes its file after the answer or the page goes away first.
    void unpickedRecordingIsDeleted_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled, recorder stops later") << "cancelThenStop";
        QTest::newRow("failed, recorder stops later") << "failThenStop";
        QTest::newRow("cancelled, page closed before the stop") << "cancelThenClose";
    }
    void unpickedRecordingIsDeleted()
    {
        QFETCH(QString, how);
        // Held by pointer so that one row can destroy the coordinator in the middle of the test,
        // as closing the page does.
        auto coordinator = std::make_unique<VideoPickerCoordinator>();
        const QString path = coordinator->outputLocation().toLocalFile();
        if (how == u"failThenStop")
            coordinator->fail(QStringLiteral("disk full"));
        else
            coordinator->cancel();
        // The file first appears after the answer, so deleting at the moment of cancelling would
        // not be enough to pass.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));   // the recorder finishing its file after the answer
        file.write("partial movie");
        file.close();
        if (how == u"cancelThenClose") {
            // No stop is reported in this row, so the destructor alone has to remove the file.
            coordinator.reset();
        } else {
            coordinator->recorderStopped(QUrl::fromLocalFile(path));
        }
        QVERIFY(!QFile::exists(path));
    }

    void noMovieMeansCancelOrFail_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("recorder failed") << "fail";
        QTest::newRow("stopped without a location") << "empty";
        QTest::newRow("location names no file") << "missing";
        QTest::newRow("empty file") << "emptyFile";
    }

    // Each row ends without a usable movie in its own way, and all must give the same outcome: one
    // cancelOrFail and no picked.
    void noMovieMeansCancelOrFail()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        VideoPickerCoordinator coordinator;
        QSignalSpy picked(&coordinator, &VideoPickerCoordinator::picked);
        QSignalSpy cancelled(&coordinator, &VideoPickerCoordinator::cancelOrFail);
        if (how == u"cancel") {
            coordinator.cancel();
        } else if (how == u"fail") {
            coordinator.fail(QStringLiteral("No camera detected"));
        } else if (how == u"empty") {
            coordinator.finishPicking(QUrl());
        } else if (how == u"missing") {
            coordinator.finishPicking(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.mp4"))));
        } else {
            // This file exists but has no bytes, unlike the "missing" row, so checking for
            // existence alone would wrongly pick it.
            QFile file(dir.filePath(QStringLiteral("empty.mp4")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            coordinator.finishPicking(QUrl::fromLocalFile(file.fileName()));
        }
        // Comes after an answer in every row, so the count of one below also shows that a late
        // cancel is ignored.
        coordinator.cancel();
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(picked.size(), 0);
        QVERIFY(coordinator.hasAnswered());
    }
};

QTEST_MAIN(TestVideoPicker)
#include "tst_videopicker.moc"
