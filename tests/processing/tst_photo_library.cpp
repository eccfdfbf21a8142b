// Saving parts to the video library: creation dates, the order of requests, the failures, and
// the desktop folder library on real files (all or nothing, no overwrite, untouched frames).

#include "FakeExportSession.h"
#include "FakePhotoLibrary.h"
#include "FakePorts.h"
#include "RecordingFileSync.h"
#include "ReflinkVolume.h"
#include "TestSupport.h"
#include "../media/MediaFixtures.h"

#include "media/FileCopy.h"
#include "media/MediaAsset.h"
#include "media/io/Mp4Boxes.h"
#include "media/io/Mp4CreationTime.h"
#include "platform/FolderPhotoLibrary.h"
#include "processing/PartwiseService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

using Status = PhotoLibrary::AuthorizationStatus;

// A fixed day in UTC, so neither the date of the run nor a change to summer time can move the
// expected values.
QDateTime utc(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second, ms), Qt::UTC);
}

// What one save reported, and on which thread.
struct SaveReport
{
    // saveWait() polls this flag, so the completion may arrive at any time while events are
    // processed.
    bool done = false;
    bool onMainThread = false;
    // Empty until the completion has run, which keeps "nothing reported yet" apart from a reported
    // error.
    std::optional<base::Result<QStringList>> result;
};

// The completion holds a reference to the report, so the report must stay alive until the save has
// completed.
PartwiseService::SaveCompletion recorder(SaveReport &report)
{
    return [&report](const base::Result<QStringList> &result) {
        report.done = true;
        // The application object lives on the main thread, so its thread is the one to compare
        // with.
        report.onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        report.result = result;
    };
}

} // namespace

// Each test gets a new temporary folder and a new service from init(), sets the library it wants
// on the service, and saves through saveWait(). Tests of refusals and of the order of requests use
// a fake library and files that only exist by name; tests of copying, dates and cleaning up use
// the folder library on real videos, which are made once for the whole run.
class TestPhotoLibrary : public QObject
{
    Q_OBJECT

private:
    // Holds the service's documents and the library folder of one test. It is replaced in init(),
    // so no test sees files another one saved.
    std::unique_ptr<QTemporaryDir> m_root;
    FakeAppLifecycle m_lifecycle;
    FakeBackgroundTasks m_tasks;
    FakeScheduler m_scheduler;
    FakeExportSessionFactory m_factory;
    // Declared after the fakes it is given. Members are destroyed in reverse order, so the service
    // goes before them.
    std::unique_ptr<PartwiseService> m_service;
    // Only a path: init() does not create the folder, so a first save also shows that the library
    // makes it.
    QString m_libraryFolder;
    // Three short H.264 + AAC parts, made once.
    QTemporaryDir m_fixtures;
    // Shared by all tests and therefore only ever read or copied from. A test that wants a broken
    // file replaces the URL in its own copy of the list.
    QList<QUrl> m_parts;

    // Makes small files under the service's own part names. They are no videos, which is enough
    // for the fake library. If one cannot be written the list comes back empty, and saving an
    // empty list is reported as a missing part, so the test fails and does not pass by accident.
    QList<QUrl> touchedParts(int count)
    {
        QList<QUrl> urls;
        for (int number = 1; number <= count; ++number) {
            QFile file(m_service->partFileURL(number).toLocalFile());
            if (!file.open(QIODevice::WriteOnly) || file.write("part") != 4)
                return {};
            urls.append(QUrl::fromLocalFile(file.fileName()));
        }
        return urls;
    }

    // Starts a save and waits for its completion. If none comes within 30 s it warns and returns a
    // report with done still false and no result.
    SaveReport saveWait(const QList<QUrl> &urls, const PhotoLibrary::Album &album = {})
    {
        SaveReport report;
        m_service->saveToPhotoLibrary(urls, recorder(report), album);
        // The completion is delivered on the main thread, which is this one, so events have to be
        // processed while waiting. Blocking here would keep it from arriving.
        if (!QTest::qWaitFor([&report] { return report.done; }, 30'000))
            qWarning("the save did not complete");
        return report;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixtures.isValid());
        for (int number = 1; number <= 3; ++number) {
            // The fixtures carry the names the service gives its parts, because the folder library
            // names its copies after the files it is given.
            const QString path = m_fixtures.filePath(DocumentsFolder::partFileName(number));
            // The parts last 0.8, 1.0 and 1.2 s, so two that were mixed up would differ in their
            // number of frames. The container is named outright because ffmpeg would otherwise
            // choose one from the .m4v suffix.
            QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(0.6 + 0.2 * number) + QStringList{"-f", "mp4"},
                                                  path));
            m_parts.append(QUrl::fromLocalFile(path));
        }
    }

    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // The last argument, a function from a path to a media time, answers NotAVideo whatever it
        // is given, so no test here gets a time through it.
        m_service = std::make_unique<PartwiseService>(m_root->filePath("Documents"), m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
                                                      [](const QString &) -> base::Result<media::MediaTime> { return base::errors::make(base::Error::NotAVideo); });
        m_libraryFolder = m_root->filePath("Videos/Partwise");
    }
    void cleanup()
    {
        // The service goes first, while its folder still exists. The library a test set on it was
        // a local of that test and is already gone, so the service must not use it while being
        // destroyed.
        m_service.reset();
        m_root.reset();
    }

    // The last part is dated now and the ones before it go back in equal steps. A step is one
    // second, or the time since midnight divided by the count when that is less, so no part falls
    // on the day before.
    void creationDates_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QDateTime>>("expected");
        QTest::newRow("10:00:00, three parts one second apart")
            << utc(10, 0, 0) << 3 << QList<QDateTime>{utc(9, 59, 58), utc(9, 59, 59), utc(10, 0, 0)};
        // One second since midnight shared by three parts makes steps of 333.3 ms. The dates are
        // rounded to 333 and 667 ms, so the step itself must not be rounded first: that would give
        // 334 and 667.
        QTest::newRow("00:00:01, thirds of a second")
            << utc(0, 0, 1) << 3 << QList<QDateTime>{utc(0, 0, 0, 333), utc(0, 0, 0, 667), utc(0, 0, 1)};
        // No time has passed since midnight, so the step is 0. Equal dates are accepted here in
        // preference to dates on the day before.
        QTest::newRow("midnight, all equal")
            << utc(0, 0, 0) << 3 << QList<QDateTime>{utc(0, 0, 0), utc(0, 0, 0), utc(0, 0, 0)};
        QTest::newRow("one part is now") << utc(15, 42, 7, 250) << 1 << QList<QDateTime>{utc(15, 42, 7, 250)};
        QTest::newRow("half a second, two parts")
            << utc(0, 0, 0, 500) << 2 << QList<QDateTime>{utc(0, 0, 0, 250), utc(0, 0, 0, 500)};
        QTest::newRow("none") << utc(10, 0, 0) << 0 << QList<QDateTime>{};
    }
    void creationDates()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, count);
        QFETCH(QList<QDateTime>, expected);
        QCOMPARE(LibrarySaving::creationDates(now, count), expected);
    }

    void manyPartsStayOnTodayAndInOrder()
    {
        // Two seconds shared by 500 parts makes steps of 4 ms, and the first part lies 499 steps
        // back, at 4 ms past midnight. Steps of a whole second would reach more than eight minutes
        // into the day before.
        const QDateTime now = utc(0, 0, 2);
        const QList<QDateTime> dates = LibrarySaving::creationDates(now, 500);
        QCOMPARE(dates.size(), 500);
        QCOMPARE(dates.constLast(), now);
        QCOMPARE(dates.constFirst().date(), now.date());
        for (qsizetype index = 1; index < dates.size(); ++index) {
            // Equal neighbours are allowed, but a date may never go back, since the dates are what
            // keeps the parts in order.
            const qint64 gap = dates.at(index - 1).msecsTo(dates.at(index));
            QVERIFY(gap >= 0 && gap <= 1000);
        }
    }

    void missingPartIsReportedBeforeAnythingIsAsked_data()
    {
        QTest::addColumn<int>("missingNumber");   // 0: an empty list
        QTest::newRow("empty list") << 0;
        QTest::newRow("first of three") << 1;
        QTest::newRow("middle of three") << 2;
    }
    void missingPartIsReportedBeforeAnythingIsAsked()
    {
        QFETCH(int, missingNumber);
        FakePhotoLibrary library;
        m_service->setPhotoLibrary(&library);
        QList<QUrl> urls;
        if (missingNumber > 0) {
            urls = touchedParts(3);
            // The file is made and then removed, so its URL stays in the list and only the check
            // on the disk can find it missing.
            QVERIFY(QFile::remove(urls.at(missingNumber - 1).toLocalFile()));
        }
        SaveReport report;
        // Called directly and not through saveWait(), which would process events and so hide
        // whether the completion ran before the call returned.
        m_service->saveToPhotoLibrary(urls, recorder(report));
        QVERIFY(report.done);   // before the call returned
        QVERIFY(!report.result->ok());
        QVERIFY(report.result->error().is(base::Error::MissingVideoPart));
        QCOMPARE(report.result->error().description, "One or more video parts could not be found.");
        // The check for missing files must come before the request for access, or the user would
        // be asked for permission for a save that cannot happen.
        QCOMPARE(library.authorizationRequests, 0);
        QVERIFY(library.changeBlocks.isEmpty());
    }

    // A status still undetermined after the request counts as a refusal, just like denied and
    // restricted.
    void refusedAccessAddsNothing_data()
    {
        QTest::addColumn<Status>("status");
        QTest::newRow("denied") << Status::denied;
        QTest::newRow("restricted") << Status::restricted;
        QTest::newRow("not determined") << Status::notDetermined;
    }
    void refusedAccessAddsNothing()
    {
        QFETCH(Status, status);
        FakePhotoLibrary library;
        library.status = status;
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait(touchedParts(2));
        QVERIFY(report.onMainThread);
        QVERIFY(report.result->error().is(base::Error::LibraryAccessDenied));
        QCOMPARE(report.result->error().description, "Photos access is required to save videos.");
        QVERIFY(library.changeBlocks.isEmpty());
    }

    void oneChangeBlockInListOrderWithTheDates_data()
    {
        // Limited access is enough, since saving only adds videos.
        QTest::addColumn<Status>("status");
        QTest::newRow("authorized") << Status::authorized;
        QTest::newRow("limited") << Status::limited;
    }
    void oneChangeBlockInListOrderWithTheDates()
    {
        QFETCH(Status, status);
        FakePhotoLibrary library;
        library.status = status;
        m_service->setPhotoLibrary(&library);
        // A fixed clock makes the dates predictable: three parts at 10:00:00 are dated 9:59:58,
        // 9:59:59 and 10:00:00.
        m_service->library().setClock([] { return utc(10, 0, 0); });
        const QList<QUrl> parts = touchedParts(3);
        // Part 3 comes first here. The dates have to follow the list and not the part numbers, so
        // part 3 gets the earliest one.
        const QList<QUrl> reordered{parts.at(2), parts.at(0), parts.at(1)};
        const SaveReport report = saveWait(reordered);
        QVERIFY(report.onMainThread);
        QVERIFY(report.result->ok());
        QCOMPARE(library.authorizationRequests, 1);
        // All parts go into a single change block, so the library can accept or refuse them
        // together. One block for each part could leave half a split saved.
        QCOMPARE(library.changeBlocks.size(), 1);
        const auto &block = library.changeBlocks.constFirst();
        QCOMPARE(block.size(), 3);
        for (int index = 0; index < 3; ++index)
            QCOMPARE(block.at(index).filePath, reordered.at(index).toLocalFile());
        QCOMPARE(block.at(0).creationDate, utc(9, 59, 58));
        QCOMPARE(block.at(2).creationDate, utc(10, 0, 0));
    }

    // The library's error reaches the caller as it was given: its code and its text.
    void failedChangeBlockReportsTheLibrarysError_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("not on the disk") << int(base::Error::FilesNotOnDisk) << "The disk is full.";
        QTest::newRow("stopped") << int(base::Error::SavingStopped) << "Saving was stopped.";
    }
    void failedChangeBlockReportsTheLibrarysError()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        FakePhotoLibrary library;
        // The fake answers the change block with this error. Code and text are compared separately
        // below, so a service that made its own message from the code would fail.
        library.failure = base::Error{code, text};
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait(touchedParts(2));
        QVERIFY(!report.result->ok());
        QCOMPARE(report.result->error().code, code);
        QCOMPARE(report.result->error().description, text);
    }

    // --- The desktop folder library on real files ---

    void unwritableLibraryIsDenied()
    {
        // A folder that cannot be made (its parent is a file): refused even for root.
        QFile blocker(m_root->filePath("Videos"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The library is given its copier and its date writer as functions. Real ones are used
        // here; other tests pass a writer of their own to fail or to pause a save at a chosen
        // file.
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait({m_parts.at(0)});
        QVERIFY(report.result->error().is(base::Error::LibraryAccessDenied));
        QVERIFY(!QFileInfo(m_libraryFolder).exists());
    }

    void savedCopiesKeepEveryFrameAndCarryTheirDates()
    {
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        // A whole second well after midnight: the parts are dated exactly one second apart, and no
        // fraction is lost when the dates are stored in whole seconds.
        const QDateTime now = QDateTime(QDate::currentDate(), QTime(10, 0, 0));
        m_service->library().setClock([now] { return now; });
        const SaveReport report = saveWait(m_parts);
        QVERIFY(report.onMainThread);
        QVERIFY(report.result.has_value());
        if (!report.result->ok())
            QFAIL(qPrintable(report.result->error().description));

        const QStringList saved = report.result->value();
        QCOMPARE(saved.size(), 3);
        const QList<QDateTime> dates = LibrarySaving::creationDates(now, 3);
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(saved.at(index), QDir(m_libraryFolder).filePath(DocumentsFolder::partFileName(index + 1)));
            const auto decodedSaved = mediafixtures::decodeVideo(saved.at(index));
            const auto decodedPart = mediafixtures::decodeVideo(m_parts.at(index).toLocalFile());
            // Without this, two files that both failed to decode would count as equal.
            QVERIFY(!decodedPart.isEmpty());
            QCOMPARE(decodedSaved.size(), decodedPart.size());
            // Each decoded picture is compared by its checksum, which shows that the video was
            // copied and not encoded again.
            for (qsizetype frame = 0; frame < decodedPart.size(); ++frame)
                QCOMPARE(decodedSaved.at(frame).checksum, decodedPart.at(frame).checksum);

            const auto asset = media::MediaAsset::open(saved.at(index));
            // std::get throws when the variant holds something else, so the failure to open has to
            // be caught here first.
            QVERIFY(std::holds_alternative<media::MediaAsset>(asset));
            const auto created = std::get<media::MediaAsset>(asset).creationTime();
            QVERIFY(created.has_value());
            // The creation time in an MP4 header counts whole seconds, so it is compared in
            // seconds. The file's modification time below can be compared as it is.
            QCOMPARE(created->toSecsSinceEpoch(), dates.at(index).toSecsSinceEpoch());
            QCOMPARE(QFileInfo(saved.at(index)).lastModified(), dates.at(index));
            // Only the time fields changed: same size as the part.
            QCOMPARE(QFileInfo(saved.at(index)).size(), QFileInfo(m_parts.at(index).toLocalFile()).size());
        }
        // No staging file is left.
        QCOMPARE(mediafixtures::filesIn(m_libraryFolder).size(), 3);
    }

    // Where the file system shares blocks, a saved copy shares every block of its part except
    // those holding the header fields its dates were written into.
    void savedCopiesShareAllButTheirHeaderBlocks()
    {
        testsupport::ReflinkVolume volume;
        // mount() returns the reason when there is no such volume to be had, and the test is then
        // skipped, not failed.
        if (const auto missing = volume.mount())
            QSKIP(qPrintable(*missing));
        // A short part, and a long one whose movie box spans many blocks (its sample tables).
        QList<QUrl> parts;
        // The one-minute part is there for its long sample tables. In a short file the whole movie
        // box may fit in a block or two, and rewriting all of it would go unnoticed.
        for (const double seconds : {1.0, 60.0}) {
            const QString path = volume.filePath(QStringLiteral("part %1.m4v").arg(seconds));
            QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(seconds, "25", 12, true, "160x120")
                                                      + QStringList{"-f", "mp4"},
                                                  path));
            parts.append(QUrl::fromLocalFile(path));
        }
        QFile longPart(parts.last().toLocalFile());
        QVERIFY(longPart.open(QIODevice::ReadOnly));
        const auto boxes = media::readTopLevelBoxes(longPart);
        const auto moov = std::find_if(boxes.begin(), boxes.end(), [](const media::Mp4Box &box) { return box.type == "moov"; });
        QVERIFY(moov != boxes.end());
        // Makes sure the fixture can show a difference: with a movie box of more than five blocks,
        // a writer that rewrote the whole box would also unshare blocks whose contents had not
        // changed.
        QVERIFY(moov->size > 5 * QStorageInfo(volume.path()).blockSize());
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, volume.filePath("Videos/Partwise"));
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait(parts);
        QVERIFY(report.result.has_value());
        if (!report.result->ok())
            QFAIL(qPrintable(report.result->error().description));

        const qint64 block = QStorageInfo(volume.path()).blockSize();
        QCOMPARE(report.result->value().size(), parts.size());
        for (qsizetype index = 0; index < parts.size(); ++index) {
            const QString saved = report.result->value().at(index);
            const QByteArray original = testsupport::fileContents(parts.at(index).toLocalFile());
            const QByteArray copy = testsupport::fileContents(saved);
            QCOMPARE(copy.size(), original.size());
            QVERIFY(original.size() > 2 * block);
            int ownBlocks = 0;
            for (qint64 offset = 0; offset < original.size(); offset += block) {
                // The last block of a file is usually not full, so only the bytes that exist are
                // compared and counted as shared.
                const qint64 length = std::min(block, original.size() - offset);
                const bool changed = original.mid(offset, length) != copy.mid(offset, length);
                const qint64 shared = testsupport::sharedBytes(saved, offset, length);
                // Writing into a shared block gives the copy a block of its own. A changed block
                // must therefore share nothing and an unchanged one everything; an unchanged block
                // that is not shared was written without need.
                QVERIFY2(shared == (changed ? 0 : length), qPrintable(QStringLiteral("%1: block at %2, %3 shared, %4")
                                                                          .arg(saved).arg(offset).arg(shared)
                                                                          .arg(changed ? "changed" : "unchanged")));
                ownBlocks += changed ? 1 : 0;
            }
            // The movie, track and media headers of a two-track file, at most one block each.
            QVERIFY(ownBlocks >= 1);
            // One movie header, and a track header and a media header for each of the two tracks:
            // 1 + 2 + 2 = 5.
            QVERIFY(ownBlocks <= 5);
        }
    }

    void clashesKeepBothFiles()
    {
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        QVERIFY(saveWait(m_parts).result->ok());
        const QString first = QDir(m_libraryFolder).filePath("Partwise 001.m4v");
        const QByteArray firstBytes = testsupport::fileContents(first);
        QVERIFY(!firstBytes.isEmpty());

        // The same parts again, while their first copies are still there. Each name is taken, so
        // each new copy gets the number 2 and the first one keeps its bytes.
        const SaveReport again = saveWait(m_parts);
        QVERIFY(again.result->ok());
        QCOMPARE(again.result->value(), (QStringList{QDir(m_libraryFolder).filePath("Partwise 001 (2).m4v"),
                                                     QDir(m_libraryFolder).filePath("Partwise 002 (2).m4v"),
                                                     QDir(m_libraryFolder).filePath("Partwise 003 (2).m4v")}));
        QCOMPARE(testsupport::fileContents(first), firstBytes);
        QCOMPARE(mediafixtures::filesIn(m_libraryFolder).size(), 6);
    }

    // Each split's parts go into an album folder named after its video: a second split of a video
    // of the same name gets a numbered folder of its own, later saves of a split join its folder,
    // and the name can never lead out of the library or hide the folder.
    void albumsKeepEachSplitApart()
    {
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        const QDir videos(m_libraryFolder);
        // The two albums have the same title and differ only in their identifier, so only the
        // identifier can tell the library which folder belongs to which split.
        const PhotoLibrary::Album first{QStringLiteral("split-1"), QStringLiteral("Holiday")};
        const PhotoLibrary::Album second{QStringLiteral("split-2"), QStringLiteral("Holiday")};

        const SaveReport selected = saveWait({m_parts.at(1)}, first);
        QVERIFY(selected.result->ok());
        QCOMPARE(selected.result->value(), QStringList{videos.filePath("Holiday/Partwise 002.m4v")});
        const SaveReport other = saveWait(m_parts, second);
        QVERIFY(other.result->ok());
        QCOMPARE(other.result->value(), (QStringList{videos.filePath("Holiday (2)/Partwise 001.m4v"),
                                                     videos.filePath("Holiday (2)/Partwise 002.m4v"),
                                                     videos.filePath("Holiday (2)/Partwise 003.m4v")}));
        // Part 2 is already in the folder from the first save, so only its new copy is numbered.
        // Parts 1 and 3 find their names free.
        const SaveReport all = saveWait(m_parts, first);
        QVERIFY(all.result->ok());
        QCOMPARE(all.result->value(), (QStringList{videos.filePath("Holiday/Partwise 001.m4v"),
                                                   videos.filePath("Holiday/Partwise 002 (2).m4v"),
                                                   videos.filePath("Holiday/Partwise 003.m4v")}));

        // A folder of the user's under the same name is never filled.
        QVERIFY(videos.mkpath("Trip"));
        // The folder "Trip" was made above by the test and not by the library, so the album has to
        // go to "Trip (2)" although "Trip" is empty.
        QVERIFY(saveWait({m_parts.at(0)}, {QStringLiteral("split-3"), QStringLiteral("Trip")}).result->ok());
        QVERIFY(QDir(videos.filePath("Trip")).isEmpty());
        QVERIFY(QFileInfo::exists(videos.filePath("Trip (2)/Partwise 001.m4v")));

        // Used as a path, this title would lead two levels above the library. Nothing usable is
        // left of it, so the folder gets the fallback name "Partwise", inside the library.
        const SaveReport escaping = saveWait({m_parts.at(0)}, {QStringLiteral("split-4"), QStringLiteral("../..")});
        QVERIFY(escaping.result->ok());
        QCOMPARE(escaping.result->value(), QStringList{videos.filePath("Partwise/Partwise 001.m4v")});
    }

    // Only the last suffix is dropped. Separators and control characters become spaces, leading
    // dots and outer spaces go, and the result is cut to 100 characters. If nothing is left, the
    // name is "Partwise".
    void albumFolderNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Holiday 2026.mp4" << "Holiday 2026";
        QTest::newRow("dots inside stay") << "my.trip.mov" << "my.trip";
        QTest::newRow("backslash") << "back\\slash.mp4" << "back slash";
        QTest::newRow("leading dots would hide it") << "..hidden.mp4" << "hidden";
        QTest::newRow("parent folder") << ".." << "Partwise";
        QTest::newRow("parents") << "../.." << "Partwise";
        // The line break becomes a space within the name. The tab becomes one at the end, once the
        // suffix is gone, and is trimmed away.
        QTest::newRow("control characters") << "line\nbreak\t.mp4" << "line break";
        QTest::newRow("empty") << "  " << "Partwise";
        QTest::newRow("long") << QString(150, u'x') + ".mp4" << QString(100, u'x');
    }
    void albumFolderNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        QCOMPARE(FolderPhotoLibrary::albumFolderName(title), expected);
    }

    // The second of three files fails, so one file has already been handled and has to be taken
    // back, and one has not been started.
    void failureInTheMiddleAddsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the second file is no video") << "not a video";
        QTest::newRow("writing the second date fails") << "writer fails";
    }
    void failureInTheMiddleAddsNothing()
    {
        QFETCH(QString, how);
        QList<QUrl> urls = m_parts;
        int writes = 0;
        FolderPhotoLibrary::CreationDateWriter writer = &media::writeCreationTime;
        if (how == "not a video") {
            const QString text = m_root->filePath("notes.m4v");
            QFile file(text);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a video") > 0);
            urls[1] = QUrl::fromLocalFile(text);
        } else {
            writer = [&writes](const QString &path, const QDateTime &date) -> std::optional<QString> {
                // The writer returns an error text on failure and an empty optional on success.
                // The first call goes through to the real writer, so the save has done some work
                // when the second one fails.
                if (++writes == 2)
                    return QStringLiteral("no space left");
                return media::writeCreationTime(path, date);
            };
        }
        FolderPhotoLibrary library(&media::copyWholeFile, writer, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait(urls, {QStringLiteral("split"), QStringLiteral("Holiday")});
        QVERIFY(!report.result->ok());
        QVERIFY(!report.result->error().description.isEmpty());
        // Nothing is left: no file, and no album folder the failed save made.
        QCOMPARE(QDir(m_libraryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // "Saved" only once every part is on the disk: the parts' data synced (every write-back begun
    // before the first wait), then the names, then the album and the library that holds it.
    void saveIsOnTheDiskBeforeItIsReported()
    {
        RecordingFileSync sync;
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder, sync);
        const QList<PhotoLibrary::CreationRequest> requests{{m_parts.at(0).toLocalFile(), utc(9, 0, 0)},
                                                            {m_parts.at(1).toLocalFile(), utc(9, 0, 1)},
                                                            {m_parts.at(2).toLocalFile(), utc(9, 0, 2)}};
        // Calls the library itself, without the service. addVideos() returns its outcome directly,
        // so no events have to be processed and the recorded calls are complete when it returns.
        const PhotoLibrary::ChangeOutcome outcome = library.addVideos({QStringLiteral("split"), QStringLiteral("Holiday")}, requests);
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.value().size(), 3);
        // Phases in order, each file in request order within its phase.
        QStringList kinds;
        // Each recorded call is a line of text with its kind as the first word, followed by the
        // names it was made with.
        for (const QString &call : std::as_const(sync.calls))
            kinds.append(call.section(u' ', 0, 0));
        // Waiting for the data before renaming means that no final name can point to a file whose
        // contents are not on the disk yet. The folders come last because a new name is kept in
        // its folder and is only durable once that is synced.
        QCOMPARE(kinds, (QStringList{"start", "start", "start", "data", "data", "data", "rename", "rename", "rename", "folder", "folder"}));
        QCOMPARE(sync.callsOf("folder"), (QStringList{"folder Holiday", "folder Partwise"}));
        for (int index = 0; index < 3; ++index) {
            // The staging name that was synced must be the one that is renamed. Matching them for
            // each index shows that the order of the requests holds through both phases.
            const QString staging = sync.callsOf("data").at(index).section(u' ', 1);
            QCOMPARE(sync.callsOf("rename").at(index), QStringLiteral("rename %1 Partwise 00%2.m4v").arg(staging).arg(index + 1));
        }
        // A later save into the same album has no new album name to keep.
        sync.calls.clear();
        QVERIFY(library.addVideos({QStringLiteral("split"), QStringLiteral("Holiday")}, requests.mid(0, 1)).ok());
        QCOMPARE(sync.callsOf("folder"), QStringList{"folder Holiday"});
    }

    // A save whose data or names cannot be put on the disk is a failed save: it says so and
    // leaves nothing, neither a part under its final name nor a staging file nor the album.
    void saveThatCannotBeSyncedAddsNothing_data()
    {
        // failOnCall counts calls of the named kind only: the album's folder is the first to be
        // synced and the library's the second. In both folder rows the parts already have their
        // final names when the failure comes, so those have to be removed as well, not just
        // staging files.
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<int>("failOnCall");
        QTest::newRow("the second part's data") << "data" << 2;
        QTest::newRow("the album's folder") << "folder" << 1;
        QTest::newRow("the library's folder") << "folder" << 2;
    }
    void saveThatCannotBeSyncedAddsNothing()
    {
        QFETCH(QString, failOn);
        QFETCH(int, failOnCall);
        RecordingFileSync sync;
        sync.failOn = failOn;
        sync.failOnCall = failOnCall;
        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder, sync);
        m_service->setPhotoLibrary(&library);
        const SaveReport report = saveWait(m_parts, {QStringLiteral("split"), QStringLiteral("Holiday")});
        QVERIFY(report.done);
        QVERIFY(!report.result->ok());
        // The error must carry the system's own text for EIO, so the user learns why the save
        // failed and not only that it did.
        QVERIFY2(report.result->error().description.contains(qt_error_string(EIO)), qPrintable(report.result->error().description));
        QCOMPARE(QDir(m_libraryFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Quitting during a save (the library is cancelled, then destroyed): the save stops at its
    // next step, adds nothing and leaves no staging file; the library is usable again after a cancel.
    void cancelledSaveAddsNothingAndLeavesNoStagingFile_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("cancelled") << false;
        QTest::newRow("destroyed while saving") << true;
    }
    void cancelledSaveAddsNothingAndLeavesNoStagingFile()
    {
        QFETCH(bool, destroy);
        // Both flags are shared between this thread and the one the save runs on, so they have to
        // be atomic.
        std::atomic<bool> entered = false;
        std::atomic<bool> released = false;
        // Holds the save inside its first file until the test lets it go.
        FolderPhotoLibrary::CreationDateWriter writer = [&](const QString &path, const QDateTime &date) {
            entered = true;
            while (!released)
                QThread::yieldCurrentThread();
            return media::writeCreationTime(path, date);
        };
        // Held by pointer so that the test can destroy the library in the middle of a save.
        auto library = std::make_unique<FolderPhotoLibrary>(&media::copyWholeFile, writer, m_libraryFolder);
        std::optional<PhotoLibrary::ChangeOutcome> outcome;
        library->performChanges({}, {{m_parts.at(0).toLocalFile(), utc(9, 0, 0)}, {m_parts.at(1).toLocalFile(), utc(9, 0, 1)}},
                                [&outcome](const PhotoLibrary::ChangeOutcome &value) { outcome = value; });
        // Only once the writer has been entered is the save known to be under way. Cancelling
        // earlier could hit it before its first file, which is a different case.
        QTRY_VERIFY(entered);
        // The cancel comes before the release, so the save is sure to find it when the first file
        // is done. The other way round, both files could be finished before the cancel arrived.
        library->cancelChanges();
        released = true;
        if (destroy)
            library.reset();
        // The outcome has to arrive even when the library is already gone, so whoever waits for a
        // save is told that it stopped.
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(!outcome->ok());
        QVERIFY(outcome->error().is(base::Error::SavingStopped));
        QCOMPARE(QDir(m_libraryFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (destroy)
            return;
        // A later change block runs as usual.
        outcome.reset();
        // released is still true, so the writer no longer waits. This save must not see the
        // earlier cancel.
        library->performChanges({}, {{m_parts.at(0).toLocalFile(), utc(9, 0, 0)}},
                                [&outcome](const PhotoLibrary::ChangeOutcome &value) { outcome = value; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(outcome->ok());
    }

    // Staging files a killed save left are swept when the library is next used: only our own
    // hidden names, and only when older than a day.
    void staleStagingFilesAreSweptOnNextUse()
    {
        QVERIFY(QDir().mkpath(m_libraryFolder));
        const QDateTime now = QDateTime::currentDateTime();
        // Leaves a file with a chosen age. QVERIFY returns from the function it stands in, which
        // here is only the lambda, so the lambda must return nothing and a failure does not end
        // the test itself.
        const auto leave = [this](const QString &name, const QDateTime &modified) {
            QFile file(QDir(m_libraryFolder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("left behind");
            QVERIFY(file.flush());   // a later write would make it new again
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        };
        leave(".partwise-0f8c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6.m4v", now.addDays(-2));
        // Stale as well, though it has no identifier and no suffix: this kind of hidden name has
        // to be recognised on its own.
        leave(".partwise-access-Ab12Cd", now.addDays(-3));
        leave("..partwise-0f8c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6-Xy12Zw.m4v", now.addDays(-2));   // the copier's own
        // An hour is less than the limit of a day, so the file stays. Removing it could take a
        // file away from another save that is still running.
        leave(".partwise-11111111-2222-4333-8444-555555555555.m4v", now.addSecs(-3600));   // a save in flight elsewhere
        // Old enough and with the right prefix, but without an identifier after it. The whole
        // pattern has to match, so this file stays, as does the one ending in .bak below.
        leave(".partwise-notes.m4v", now.addDays(-5));
        leave("Partwise 009.m4v", now.addDays(-5));
        leave(".partwise-0f8c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6.m4v.bak", now.addDays(-5));
        QVERIFY(QDir(m_libraryFolder).mkpath("Holiday"));
        leave("Holiday/.partwise-22222222-2222-4333-8444-555555555555.m4v", now.addDays(-2));   // in an album

        FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, m_libraryFolder);
        m_service->setPhotoLibrary(&library);
        // An ordinary save is what sets off the sweep; the test does not ask for it separately.
        QVERIFY(saveWait({m_parts.at(0)}).result->ok());
        // Sorted by name so that the list can be compared as a whole. Four of the files were left
        // by the test, and "Partwise 001.m4v" is the one just saved.
        QCOMPARE(QDir(m_libraryFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".partwise-0f8c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6.m4v.bak",
                              ".partwise-11111111-2222-4333-8444-555555555555.m4v", ".partwise-notes.m4v",
                              "Partwise 001.m4v", "Partwise 009.m4v"}));
        // The album folder stays, but the stale file in it is gone although the save went to no
        // album. isEmpty() skips hidden files unless told otherwise, so Hidden has to be among the
        // filters for the check to mean anything.
        QVERIFY(QDir(QDir(m_libraryFolder).filePath("Holiday")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The number goes before the suffix, so a numbered file keeps its type. A name without a
    // suffix gets it at the end.
    void numberedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        // Counting starts at 1, which stands for the plain name. A search for a free name can
        // therefore try 1, 2, 3 and so on without a special case for the first.
        QTest::newRow("first keeps its name") << "Partwise 001.m4v" << 1 << "Partwise 001.m4v";
        QTest::newRow("second") << "Partwise 001.m4v" << 2 << "Partwise 001 (2).m4v";
        QTest::newRow("no suffix") << "clip" << 3 << "clip (3)";
    }
    void numberedNames()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(QString, expected);
        QCOMPARE(FolderPhotoLibrary::numberedFileName(name, number), expected);
    }
};

// Gives the tests a QCoreApplication without a display. It is needed for more than starting them:
// completions are delivered through its event loop, and recorder() asks it for the main thread.
QTEST_GUILESS_MAIN(TestPhotoLibrary)
#include "tst_photo_library.moc"
