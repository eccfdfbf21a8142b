// Several albums saved one after another through the library's saving: the order of the albums
// and of their change blocks, and the first failure, which ends the run with the earlier albums kept.

#include "FakePhotoLibrary.h"

#include "processing/library/AlbumSequence.h"
#include "processing/library/LibrarySaving.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Uses the fake library's held changes to stop the run between albums, so each step can be looked
// at before the next is let through.
class TestAlbumSequence : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before the saving object, which is given its address in init, so the library is
    // destroyed after it.
    FakePhotoLibrary m_library;
    LibrarySaving m_saving;

    // Creates a small real file, because an album with a file that is not on disk fails before the
    // library sees it. Returns an empty URL if the file can't be written.
    QUrl touched(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("part");
        return QUrl::fromLocalFile(path);
    }

    // The albums hold two, one and three files, so neighbouring change blocks differ in size and a
    // mixed-up album shows in the count.
    QList<AlbumSequence::Album> threeAlbums()
    {
        return {{{QStringLiteral("run/0"), QStringLiteral("beach.mov")}, {touched("a1"), touched("a2")}},
                {{QStringLiteral("run/1"), QStringLiteral("party.mp4")}, {touched("b1")}},
                {{QStringLiteral("run/2"), QStringLiteral("hike.mkv")}, {touched("c1"), touched("c2"), touched("c3")}}};
    }

    struct Recorder
    {
        QList<std::pair<qsizetype, QString>> saved;
        // Stays empty until the run reports its end, which keeps "not finished" apart from a
        // reported error.
        std::optional<base::Result<QStringList>> outcome;
    };

    // Only starts the run, which may go on after this returns. The callbacks keep a reference to
    // the recorder, so it has to outlive them.
    void run(const QList<AlbumSequence::Album> &albums, Recorder &recorder)
    {
        AlbumSequence::save(
            m_saving, albums,
            [&recorder](qsizetype index, const QString &folder) { recorder.saved.append({index, folder}); },
            [&recorder](const base::Result<QStringList> &outcome) { recorder.outcome = outcome; });
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Assigns a fresh state to the same object, which drops the held setting, blocks and
        // failure of the test before while its address stays the same.
        m_library = FakePhotoLibrary();
        m_saving.setPhotoLibrary(&m_library);
    }

    // One change block per album, each begun once the one before is in, in the order given.
    void albumsAreSavedInOrder()
    {
        m_library.holdChanges = true;
        const QList<AlbumSequence::Album> albums = threeAlbums();
        Recorder recorder;
        run(albums, recorder);
        for (int album = 0; album < 3; ++album) {
            // All three albums were handed over at once, yet the first pass has to find just one
            // block. The second appears only after the first is finished, and so on up to three.
            QTRY_COMPARE(m_library.changeBlocks.size(), album + 1);
            QCOMPARE(m_library.albums.constLast().id, albums.at(album).album.id);
            QCOMPARE(m_library.changeBlocks.constLast().size(), albums.at(album).files.size());
            QCOMPARE(m_library.changeBlocks.constLast().constFirst().filePath, albums.at(album).files.constFirst().toLocalFile());
            m_library.finishChanges();
            QTRY_COMPARE(recorder.saved.size(), album + 1);
        }
        QTRY_VERIFY(recorder.outcome.has_value());
        const QString library = m_library.folder.toLocalFile();
        // Each saved entry pairs the album's place in the given list with its folder, so both the
        // order and the index are checked.
        QCOMPARE(recorder.saved, (QList<std::pair<qsizetype, QString>>{
                                     {0, library + "/beach.mov"}, {1, library + "/party.mp4"}, {2, library + "/hike.mkv"}}));
        QVERIFY(recorder.outcome->ok());
        QCOMPARE(recorder.outcome->value(),
                 (QStringList{library + "/beach.mov", library + "/party.mp4", library + "/hike.mkv"}));
    }

    // The second album fails: its error ends the run, the first stays saved, the third is never asked.
    void theFirstFailureEndsTheRun()
    {
        m_library.holdChanges = true;
        Recorder recorder;
        run(threeAlbums(), recorder);
        QTRY_COMPARE(m_library.changeBlocks.size(), 1);
        m_library.finishChanges();
        QTRY_COMPARE(m_library.changeBlocks.size(), 2);
        // Set only when the second block is already waiting, so the first album has gone in and
        // the error hits the second.
        m_library.failure = base::Error{base::Error::FilesNotOnDisk, QStringLiteral("The disk is read-only.")};
        m_library.finishChanges();
        QTRY_VERIFY(recorder.outcome.has_value());
        QCOMPARE(recorder.outcome->error().code, int(base::Error::FilesNotOnDisk));
        QCOMPARE(recorder.outcome->error().description, QStringLiteral("The disk is read-only."));
        QCOMPARE(recorder.saved, (QList<std::pair<qsizetype, QString>>{{0, m_library.folder.toLocalFile() + "/beach.mov"}}));
        // Still two blocks after the outcome, so the third album did not reach the library.
        QCOMPARE(m_library.changeBlocks.size(), 2);
    }

    // A missing file fails its album before the library is asked; nothing at all is a failure too.
    void missingPartsFailBeforeTheLibraryIsAsked()
    {
        QList<AlbumSequence::Album> albums = threeAlbums();
        // The first album now has two files on disk and a third that was never created; one
        // missing file is enough to fail the whole album.
        albums[0].files.append(QUrl::fromLocalFile(m_dir.filePath("gone")));
        Recorder recorder;
        run(albums, recorder);
        QTRY_VERIFY(recorder.outcome.has_value());
        QCOMPARE(recorder.outcome->error().code, int(base::Error::MissingVideoPart));
        QVERIFY(recorder.saved.isEmpty());
        QVERIFY(m_library.changeBlocks.isEmpty());

        Recorder none;
        run({}, none);
        // Read without waiting, so an empty list has to report its failure before save returns.
        QCOMPARE(none.outcome->error().code, int(base::Error::MissingVideoPart));
    }
};

QTEST_GUILESS_MAIN(TestAlbumSequence)
#include "tst_album_sequence.moc"
