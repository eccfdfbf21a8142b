// The documents folder: file layout, importing the working copy, clearing the folder, sizes.

#include "FakeExportSession.h"
#include "FakePorts.h"
#include "ReflinkVolume.h"
#include "TestSupport.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// Creates the file or empties an existing one first, so no old bytes survive. The content is on
// disk once the local QFile closes on return. QVERIFY2 leaves only this helper: on failure the
// test is marked as failed, yet the caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

// A file that can't be opened reads as empty, just like an empty one. Comparing against non-empty
// content therefore also proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// "furtherVideo dataTracks": the kinds of track the notes say a part leaves out.
QString leftOut(const SourceNotes &notes)
{
    QStringList kinds;
    // The order of this table fixes the order of the words in the result, so expected strings must
    // follow it. With no flag set the result is an empty string.
    const std::pair<bool, const char *> flags[] = {{notes.dropsBitmapSubtitles, "bitmapSubtitles"},
                                                   {notes.dropsUnreadableSubtitles, "unreadableSubtitles"},
                                                   {notes.dropsFurtherVideo, "furtherVideo"},
                                                   {notes.dropsDataTracks, "dataTracks"},
                                                   {notes.dropsAttachments, "attachments"}};
    for (const auto &[set, kind] : flags)
        if (set)
            kinds << QString::fromLatin1(kind);
    return kinds.join(u' ');
}

// Lists hidden items and, through QDir::System, broken links as well, so a leftover of either kind
// can't go unnoticed. Sorted by name, case-sensitively, so the result can be compared with a fixed
// list.
QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test, and each row of a data-driven one, gets a new temporary folder and a new service from
// init(). The fakes are plain members and live for the whole run, so whatever state they hold
// carries over from one test to the next.
class TestProcessingFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_documents;
    // The fakes are declared before m_service, so they are destroyed after it.
    FakeAppLifecycle m_lifecycle;
    FakeBackgroundTasks m_tasks;
    FakeScheduler m_scheduler;
    FakeExportSessionFactory m_factory;
    std::unique_ptr<PartwiseService> m_service;

    QString workingCopy() const { return m_service->sourceFileURL().toLocalFile(); }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_documents = m_root->filePath("Documents");
        QVERIFY(QDir().mkpath(m_documents));
        // The duration reader answers 30/1 for whatever path it is given, so short text files can
        // stand in for videos here.
        m_service = std::make_unique<PartwiseService>(m_documents, m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
                                                      [](const QString &) { return base::Result<media::MediaTime>(media::MediaTime{30, 1}); });
    }
    void cleanup()
    {
        // The service goes before the folder it works in, since dropping m_root deletes the folder
        // with all its content.
        m_service.reset();
        m_root.reset();
    }

    void fileLayout()
    {
        QCOMPARE(m_service->sourceFileURL(), QUrl::fromLocalFile(m_documents + "/TestVideo.mp4"));
        QCOMPARE(m_service->reversedFileURL(), QUrl::fromLocalFile(m_documents + "/reversedMovie.m4v"));
        // Part numbers start at 1 and are padded to at least three digits: 1 gives 001 and 42
        // gives 042, while 1000 keeps all four digits.
        QCOMPARE(m_service->partFileURL(1), QUrl::fromLocalFile(m_documents + "/Partwise 001.m4v"));
        QCOMPARE(m_service->partFileURL(42), QUrl::fromLocalFile(m_documents + "/Partwise 042.m4v"));
        QCOMPARE(m_service->partFileURL(1000), QUrl::fromLocalFile(m_documents + "/Partwise 1000.m4v"));
        // A count of zero or less gives an empty list, not an error.
        QVERIFY(m_service->partFileURLs(0).isEmpty());
        QVERIFY(m_service->partFileURLs(-2).isEmpty());
        QCOMPARE(m_service->partFileURLs(3), (QList<QUrl>{m_service->partFileURL(1), m_service->partFileURL(2),
                                                          m_service->partFileURL(3)}));
    }

    void importSourceCopiesAndReplaces()
    {
        const QString first = m_root->filePath("first.mov");
        const QString second = m_root->filePath("second.mov");
        writeFile(first, QByteArray(3 << 20, 'a'));   // larger than one copy buffer
        writeFile(second, "second video");

        QVERIFY(m_service->importSource(QUrl::fromLocalFile(first)).ok());
        QCOMPARE(readFile(workingCopy()), QByteArray(3 << 20, 'a'));
        // The second video has 12 bytes against 3 MiB before, so a copy written over the old one
        // without cutting it short would show up in the comparison.
        QVERIFY(m_service->importSource(QUrl::fromLocalFile(second)).ok());
        QCOMPARE(readFile(workingCopy()), QByteArray("second video"));
        // The working copy is alone in the folder: no temporary file of either import remains.
        QCOMPARE(everythingIn(m_documents), QStringList{"TestVideo.mp4"});
        QVERIFY(QFile::exists(first));   // the source is untouched

        // Importing the working copy onto itself keeps it.
        QVERIFY(m_service->importSource(m_service->sourceFileURL()).ok());
        QCOMPARE(readFile(workingCopy()), QByteArray("second video"));
    }

    // Where the file system shares blocks, the working copy shares every block of the chosen
    // video: the import costs no space.
    void importSharesTheVideosBlocksWhereTheFileSystemCan()
    {
        // mount() returns the reason when such a volume can't be set up here; the test is then
        // skipped, not failed.
        testsupport::ReflinkVolume volume;
        if (const auto missing = volume.mount())
            QSKIP(qPrintable(*missing));
        // The service from init() works in the temporary folder, so this test needs its own, with
        // video and documents folder on the same volume: blocks can't be shared across file
        // systems.
        PartwiseService service(volume.filePath("Documents"), m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
                                [](const QString &) { return base::Result<media::MediaTime>(media::MediaTime{30, 1}); });
        const QString video = volume.filePath("video.mov");
        QByteArray content(5 << 20, Qt::Uninitialized);
        // The first term alone repeats every 256 bytes, which would make all blocks alike. The
        // second shifts the pattern as the index grows: byte 0 is 0, while byte 8192 is 57344 + 1,
        // which is 1 as a char. Blocks put in the wrong place thus change the content.
        for (qsizetype index = 0; index < content.size(); ++index)
            content[index] = char(index * 7 + index / 4099);
        // Adds 11 bytes, so the size is no multiple of a block and the partly filled last block
        // has to be shared too.
        content.append("an odd tail");
        writeFile(video, content);

        QVERIFY(service.importSource(QUrl::fromLocalFile(video)).ok());
        const QString copy = service.sourceFileURL().toLocalFile();
        QCOMPARE(readFile(copy), content);
        // Equal content would also come from an ordinary copy; only this count, over the full
        // length including the tail, shows that the blocks are shared.
        QCOMPARE(testsupport::sharedBytes(copy, 0, content.size()), qint64(content.size()));
        QCOMPARE(everythingIn(volume.filePath("Documents")), QStringList{"TestVideo.mp4"});
    }

    // The import reads the duration (off the main thread in the app); the split takes it from
    // there, and reads the file again only once it has changed.
    void splitUsesTheDurationReadByTheImport()
    {
        // Declared before the service, whose duration reader holds a reference to it, so it
        // outlives the service.
        int reads = 0;
        PartwiseService service(m_documents, m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler}, [&reads](const QString &) {
            ++reads;
            return base::Result<media::MediaTime>(media::MediaTime{30, 1});
        });
        const QString video = m_root->filePath("video.mov");
        writeFile(video, "a video");
        QVERIFY(service.importSource(QUrl::fromLocalFile(video)).ok());
        QCOMPARE(reads, 1);
        // Answered from the import's reading: 30/1 comes back as 30.0 and the counter stays at 1.
        QCOMPARE(service.sourceDuration().value(), 30.0);
        QCOMPARE(reads, 1);

        std::optional<base::Result<qint64>> result;
        service.split(ExportQuality::original, 10.0, [](const SplitProgress &) {},
                      [&result](const base::Result<qint64> &value) { result = value; });
        QCOMPARE(reads, 1);
        // The split needn't run to its end, as the count after its start is what matters. The wait
        // below is needed because the finish callback writes to result, a local that is destroyed
        // before the service.
        service.cancel();
        QTRY_VERIFY(result.has_value());

        // Changes both content and size, from 7 to 21 bytes, so the duration known from the import
        // no longer counts and exactly one more read follows.
        writeFile(service.sourceFileURL().toLocalFile(), "another, longer video");
        QVERIFY(service.sourceDuration().ok());
        QCOMPARE(reads, 2);
    }

    void failedImportLeavesNoWorkingCopy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("missing file") << QStringLiteral("missing.mov");
        QTest::newRow("a folder") << QStringLiteral("folder");
        // Opens, then fails on the first read (EIO): the copy breaks off after it has begun.
        QTest::newRow("read error") << QStringLiteral("/proc/self/mem");
    }
    void failedImportLeavesNoWorkingCopy()
    {
        QFETCH(QString, source);
        QVERIFY(QDir().mkpath(m_root->filePath("folder")));
        // Absolute sources are taken as they are; the others are names inside the temporary
        // folder. "missing.mov" is never created, while "folder" is made above for every row.
        const QString path = source.startsWith('/') ? source : m_root->filePath(source);
        if (source.startsWith("/proc") && !QFile::exists(path))
            QSKIP("no /proc on this system");
        // An earlier video is in place first, so the empty folder at the end shows that a failed
        // import removes it too.
        writeFile(workingCopy(), "previous video");

        // Besides silencing the warning, this requires it: the test fails if no matching message
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Unable to create video "));
        QVERIFY(!m_service->importSource(QUrl::fromLocalFile(path)).ok());
        // Neither the previous video nor a half copy is left to be split by mistake.
        QCOMPARE(everythingIn(m_documents), QStringList());
    }

    void unreadableSourceIsRefused()
    {
        // Root may read files whatever their permissions, so the import would succeed and the test
        // would fail.
        if (geteuid() == 0)
            QSKIP("file permissions do not apply to root");
        const QString source = m_root->filePath("locked.mov");
        writeFile(source, "secret");
        // Only writing is left to the owner, so the file exists and has a size but can't be opened
        // for reading.
        QVERIFY(QFile::setPermissions(source, QFileDevice::WriteOwner));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Unable to create video "));
        QVERIFY(!m_service->importSource(QUrl::fromLocalFile(source)).ok());
        QCOMPARE(everythingIn(m_documents), QStringList());
    }

    // A cancelled still never answers; the requests after it still do, in order.
    void cancelledThumbnailNeverAnswers()
    {
        const QString notVideo = m_root->filePath("notes.mp4");
        writeFile(notVideo, "not a video");
        QStringList answered;
        // Builds a callback that notes who was answered and ignores the picture, as the file holds
        // none. The name is captured by value because the callback runs after record() has
        // returned; the list is captured by reference and must outlive the answers.
        const auto record = [&answered](const QString &name) {
            return [&answered, name](std::optional<QImage>) { answered.append(name); };
        };
        const auto first = m_service->thumbnail(QUrl::fromLocalFile(notVideo), 0, 64, 64, record("first"));
        const auto second = m_service->thumbnail(QUrl::fromLocalFile(notVideo), 0, 64, 64, record("second"));
        const auto third = m_service->thumbnail(QUrl::fromLocalFile(notVideo), 0, 64, 64, record("third"));
        // Every request gets a non-zero id, and the first two differ, so that cancelling one can't
        // hit the other.
        QVERIFY(first != 0 && second != 0 && third != 0 && first != second);
        m_service->cancelThumbnail(first);
        m_service->cancelThumbnail(second);
        m_service->cancelThumbnail(second);   // twice is once
        // Runs the event loop until the list matches. An answer to "first" or "second" would stay
        // in the list and keep it from ever matching.
        QTRY_COMPARE(answered, QStringList{"third"});
        m_service->cancelThumbnail(third);    // already answered: nothing happens
        QCOMPARE(answered, QStringList{"third"});
    }

    void removeAllFilesKeepsHiddenFilesAndNeverFollowsLinks()
    {
        // The link targets lie beside the documents folder, so following a link while emptying
        // would destroy files that don't belong to it.
        const QString outside = m_root->filePath("outside");
        QVERIFY(QDir().mkpath(outside));
        writeFile(outside + "/precious.mov", "keep me");
        writeFile(outside + "/inside-linked-folder.mov", "keep me too");

        writeFile(m_documents + "/TestVideo.mp4", "video");
        writeFile(m_documents + "/Partwise 001.m4v", "part");
        writeFile(m_documents + "/.settings", "hidden");
        QVERIFY(QDir().mkpath(m_documents + "/sub/deeper"));
        writeFile(m_documents + "/sub/deeper/file", "nested");
        // Only hidden items at the top level are kept; this one goes together with its folder.
        writeFile(m_documents + "/sub/.hidden-inside", "nested hidden");
        QVERIFY(QFile::link(outside + "/precious.mov", m_documents + "/a-link-to-a-file"));
        QVERIFY(QFile::link(outside, m_documents + "/b-link-to-a-folder"));
        // QFile::exists() is false for a link without a target, so emptying must not rely on it to
        // find this entry.
        QVERIFY(QFile::link(m_root->filePath("nowhere"), m_documents + "/c-broken-link"));

        m_service->removeAllFiles();

        QCOMPARE(everythingIn(m_documents), QStringList{".settings"});
        QCOMPARE(readFile(outside + "/precious.mov"), QByteArray("keep me"));
        QCOMPARE(readFile(outside + "/inside-linked-folder.mov"), QByteArray("keep me too"));
    }

    void removeAllFilesStopsAtTheFirstFailure()
    {
        if (geteuid() == 0)
            QSKIP("file permissions do not apply to root");
        // The names set the order a, b, c: the first item is deleted, the second fails and the
        // third must not be touched.
        QVERIFY(QDir().mkpath(m_documents + "/b-locked"));
        writeFile(m_documents + "/a-first", "1");
        writeFile(m_documents + "/b-locked/inner", "2");
        writeFile(m_documents + "/c-last", "3");
        // Without write permission the folder can still be listed, but "inner" can't be deleted
        // from it.
        QVERIFY(QFile::setPermissions(m_documents + "/b-locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".+"));
        m_service->removeAllFiles();
        // Restored before the comparison, because a failing QCOMPARE leaves the test at once and
        // the temporary folder could then not be deleted.
        QVERIFY(QFile::setPermissions(m_documents + "/b-locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                    | QFileDevice::ExeOwner));
        QCOMPARE(everythingIn(m_documents), (QStringList{"b-locked", "c-last"}));
    }

    // Each of several videos' parts in a folder named after the video: never hidden (the
    // emptying keeps hidden items), never "." or "..", numbered on a clash; only that video's
    // parts move, and emptying the folder removes them all.
    void partsOfSeveralVideosMoveIntoAFolderEach_data()
    {
        QTest::addColumn<QStringList>("videos");
        QTest::addColumn<QStringList>("folders");
        // Only the last suffix is dropped, so "cat.video.mov" becomes "cat.video".
        QTest::newRow("names") << QStringList{"holiday.mp4", "cat.video.mov"} << QStringList{"holiday", "cat.video"};
        QTest::newRow("same name") << QStringList{"clip.mp4", "clip.mov", "clip.mkv"}
                                   << QStringList{"clip", "clip (2)", "clip (3)"};
        // Leading dots go, which turns ".secret.mp4" into "secret". The other three names leave
        // nothing usable and fall back to "Video", numbered from (2) on a clash.
        QTest::newRow("hidden") << QStringList{".secret.mp4", "..mp4", "...", " .mp4"}
                                << QStringList{"secret", "Video", "Video (2)", "Video (3)"};
    }
    void partsOfSeveralVideosMoveIntoAFolderEach()
    {
        QFETCH(QStringList, videos);
        QFETCH(QStringList, folders);
        // A hidden file that has to survive both the moves and the emptying at the end.
        writeFile(m_documents + "/.partwise.lock", "");
        for (qsizetype i = 0; i < videos.size(); ++i) {
            writeFile(workingCopy(), "video");
            // A longer earlier video's part stays where it was.
            for (int number = 1; number <= 3; ++number)
                writeFile(m_service->partFileURL(number).toLocalFile(), videos[i].toUtf8() + QByteArray::number(number));
            // Three parts exist but the count is 2, so parts 1 and 2 move and part 3 stays, to be
            // overwritten in the next round.
            const base::Result<QString> folder = m_service->movePartsApart(videos[i], 2);
            QVERIFY(folder.ok());
            QCOMPARE(folder.value(), m_documents + u'/' + folders[i]);
            QCOMPARE(everythingIn(folder.value()), (QStringList{"Partwise 001.m4v", "Partwise 002.m4v"}));
            // Each part holds its video's name and its number, such as "clip.mov2", so a mix-up
            // between videos or parts would show.
            QCOMPARE(readFile(DocumentsFolder::partFileURL(folder.value(), 2).toLocalFile()), videos[i].toUtf8() + "2");
            QVERIFY(!QFile::exists(m_service->partFileURL(1).toLocalFile()));
        }
        QStringList expected = folders;
        expected << ".partwise.lock" << "Partwise 003.m4v" << "TestVideo.mp4";
        // everythingIn() sorts by name, so the expected list needs the same case-sensitive order.
        expected.sort();
        QCOMPARE(everythingIn(m_documents), expected);

        m_service->removeAllFiles();
        QCOMPARE(everythingIn(m_documents), QStringList{".partwise.lock"});
    }

    void partsThatCannotMoveAreReported()
    {
        // Part 2 is missing: the move says so instead of leaving a folder that looks complete.
        writeFile(m_service->partFileURL(1).toLocalFile(), "part");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to move .+"));
        const base::Result<QString> folder = m_service->movePartsApart("clip.mp4", 2);
        QVERIFY(!folder.ok());
        QCOMPARE(folder.error().code, base::Error::WriteFailed);
        // After the failure neither the new folder nor part 1 is left.
        QCOMPARE(everythingIn(m_documents), QStringList{});
    }

    // What the quality dialog names as left out, read from files of each kind the ffmpeg tool writes.
    void notesNameWhatThePartsLeaveOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");   // after a first input of pictures
        QTest::addColumn<QString>("expected");
        const QString pictures = QStringLiteral("testsrc=size=160x120:rate=10:duration=1");
        QTest::newRow("plain") << "plain.mp4" << QStringList{"-c:v", "libx264"} << "";
        QTest::newRow("sound is kept")
            << "sound.mkv" << QStringList{"-f", "lavfi", "-i", "anullsrc=duration=1", "-map", "0", "-map", "1"} << "";
        // Both inputs are mapped by hand, as ffmpeg would otherwise pick just one video stream for
        // the output.
        QTest::newRow("second video track")
            << "two.mkv" << QStringList{"-f", "lavfi", "-i", pictures, "-map", "0", "-map", "1", "-c:v", "libx264"}
            << "furtherVideo";
        // For a .mov output this option makes ffmpeg add a separate timecode track, which counts
        // as a data track.
        QTest::newRow("timecode track") << "timecode.mov" << QStringList{"-timecode", "01:00:00:00", "-c:v", "libx264"}
                                        << "dataTracks";
        // Any file will do as the attachment, so this source file is used; ffmpeg needs the
        // mimetype to write one into Matroska.
        QTest::newRow("attached font")
            << "font.mkv"
            << QStringList{"-attach", QFINDTESTDATA("tst_processing_files.cpp"), "-metadata:s:t",
                           "mimetype=application/x-truetype-font", "-c:v", "libx264"}
            << "attachments";
    }

    void notesNameWhatThePartsLeaveOut()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const QString path = m_root->filePath(name);
        QString log;
        // The row's arguments stand between the first input and the output path, because ffmpeg
        // applies options to the file that follows them. "-v error" keeps the log to what is worth
        // showing on failure.
        QVERIFY2(testsupport::run(QStringLiteral("ffmpeg"),
                                  QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                              "testsrc=size=160x120:rate=10:duration=1"}
                                      + arguments + QStringList{path},
                                  &log),
                 qPrintable(log));
        QCOMPARE(leftOut(WorkingCopy::notesOf(path)), expected);
    }

    void fileSize()
    {
        writeFile(m_documents + "/five", "12345");
        QCOMPARE(m_service->fileSize(QUrl::fromLocalFile(m_documents + "/five")), qint64(5));
        // A missing file, a folder and an address that isn't local all give no value, which
        // callers can tell apart from a size of 0.
        QVERIFY(!m_service->fileSize(QUrl::fromLocalFile(m_documents + "/missing")).has_value());
        QVERIFY(!m_service->fileSize(QUrl::fromLocalFile(m_documents)).has_value());
        QVERIFY(!m_service->fileSize(QUrl("https://example.com/video.mp4")).has_value());
    }
};

// Provides the event loop that the QTRY_ checks need without requiring a display.
QTEST_GUILESS_MAIN(TestProcessingFiles)
#include "tst_processing_files.moc"
