// The parts screen's view model through fakes: preview generations and their playback, both
// export dialogs, the save notices and processing flag, sharing, and the reversal with its progress and cancel.

#include "FakeExportSession.h"
#include "FakePhotoLibrary.h"
#include "TestEnvironment.h"

#include "processing/PartwiseService.h"
#include "processing/files/DocumentsFolder.h"
#include "screens/video_parts/VideoPartsViewModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs the view model against a real PartwiseService in a temporary folder, while the photo
// library, the reverser and the scheduler are fakes the tests steer by hand. Qt Test calls init()
// before every test, and before every data row of one, and cleanup() after it, so each starts with
// three part files, a part count of 3 and no preview. A test then acts as the view would: it calls
// the view model, feeds player reports in through the playback object, and checks state, signal
// counts and what the fakes recorded. Saves and reversals can be held open until the test ends
// them, which lets it look at the busy state in between.
class TestVideoPartsViewModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // One factory serves every test; unlike the library below, init() does not replace it.
    FakeExportSessionFactory m_factory;
    FakePhotoLibrary m_library;
    std::unique_ptr<PartwiseService> m_service;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<VideoPartsViewModel> m_vm;

    // Writes parts 1 to count at the paths the service gives them, replacing files already there.
    // Four bytes of text stand in for a video, so tests can check paths and existence but not
    // playback. A failing QVERIFY returns from this helper alone: the test is marked as failed,
    // yet the caller runs on.
    void makeParts(int count)
    {
        for (int number = 1; number <= count; ++number) {
            QFile file(m_service->partFileURL(number).toLocalFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("part");
        }
    }
    // QTRY_VERIFY runs the event loop between its checks, so work that ends through queued events
    // can finish here. It gives up after Qt's default timeout, and like the QVERIFY above it then
    // leaves just this helper. It watches m_vm; a test with a second view model has to wait on
    // that one itself.
    void waitForIdle() { QTRY_VERIFY(!m_vm->isProcessing()); }

private slots:
    void init()
    {
        // The order matters: the service takes the folder's path and the environment's ports, so
        // both have to exist before it is made.
        m_dir = std::make_unique<QTemporaryDir>();
        m_env = std::make_unique<TestEnvironment>();
        // The last argument, which would give a file's duration, refuses every file with
        // NotAVideo. The text files made here are therefore not read as videos, and
        // savedPartsGoToTheVideosAlbum() counts on that refusal.
        m_service = std::make_unique<PartwiseService>(m_dir->path(), m_factory, PartwiseService::Ports{m_env->lifecycle, m_env->backgroundTasks, m_env->scheduler},
                                                      [](const QString &) -> base::Result<media::MediaTime> { return base::errors::make(base::Error::NotAVideo); });
        // A new value is assigned to the same member, so held changes, a denied status, a set
        // failure or recorded albums from one test do not reach the next, and the address given to
        // the service stays valid.
        m_library = FakePhotoLibrary();
        m_service->setPhotoLibrary(&m_library);
        m_env->partwiseService = m_service.get();
        m_vm = std::make_unique<VideoPartsViewModel>();
        m_vm->setEnvironment(m_env->build());
        m_vm->setPartCount(3);
        makeParts(3);
    }
    void cleanup()
    {
        // The view model goes first, while the environment and the service it works with still
        // exist. The folder goes last, because QTemporaryDir deletes its files when destroyed.
        m_vm.reset();
        m_env.reset();
        m_service.reset();
        m_dir.reset();
    }

    // Quality is given as a number that the view model turns into a title: 0 reads Original, 1
    // reads 1080p and 3 reads 540p. The word after the count does not change with it, so a count
    // of 1 reads "1 parts".
    void headerTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("qualityTitle");
        QTest::newRow("one part, original") << 1 << 0 << "1 parts" << "Original";
        QTest::newRow("three parts, 1080p") << 3 << 1 << "3 parts" << "1080p";
        QTest::newRow("540p") << 12 << 3 << "12 parts" << "540p";
    }
    void headerTexts()
    {
        QFETCH(int, count);
        QFETCH(int, quality);
        // The count is simply set, with no matching files: init() left three on disk while the
        // rows use 1, 3 and 12.
        m_vm->setPartCount(count);
        m_vm->setQuality(quality);
        QTEST(m_vm->partCountText(), "countText");
        QTEST(m_vm->qualityTitle(), "qualityTitle");
        // Numbers are padded with zeros to three digits. Part 7 lies beyond the count in the rows
        // with 1 and 3 parts, so the title comes from the number without a check against the
        // count.
        QCOMPARE(m_vm->partTitle(7), "Partwise 007");
    }

    // Each load raises the generation by one, even when the source stays the same, so a reload of
    // the same part can be told from no reload. Traced here: the first appear() gives 1, selecting
    // part 1 again gives 2, part 3 gives 3 and the second appear() gives 4. disappear() adds
    // nothing.
    void previewIsNewAndPausedOnEveryLoad()
    {
        QVERIFY(!m_vm->hasPreview());
        QCOMPARE(m_vm->selectedIndex(), 1);
        m_vm->appear();
        QVERIFY(m_vm->hasPreview());
        QCOMPARE(m_vm->previewSource(), m_service->partFileURL(1));
        QCOMPARE(m_vm->previewGeneration(), 1);
        QVERIFY(!m_vm->playback()->isPlaying());

        QSignalSpy playRequests(m_vm->playback(), &VideoPlayback::playRequested);
        // isPlaying() turns true with the request itself, before the player has reported anything
        // through followPlayer().
        m_vm->playback()->play();
        QVERIFY(m_vm->playback()->isPlaying());
        QCOMPARE(playRequests.size(), 1);

        // Tapping the selected row again: a new, paused player for the same part.
        m_vm->selectPart(1);
        QCOMPARE(m_vm->previewGeneration(), 2);
        QVERIFY(!m_vm->playback()->isPlaying());

        m_vm->selectPart(3);
        QCOMPARE(m_vm->selectedIndex(), 3);
        QCOMPARE(m_vm->previewSource(), m_service->partFileURL(3));
        m_vm->playback()->play();
        // The reversed screen covers this one: the player pauses.
        QSignalSpy pauses(m_vm->playback(), &VideoPlayback::pauseRequested);
        m_vm->disappear();
        QCOMPARE(pauses.size(), 1);
        // Coming back from the reversed screen: the selected part again, paused.
        m_vm->appear();
        QCOMPARE(m_vm->previewSource(), m_service->partFileURL(3));
        QCOMPARE(m_vm->previewGeneration(), 4);
        QVERIFY(!m_vm->playback()->isPlaying());

        m_vm->selectPart(4);   // no such part
        QCOMPARE(m_vm->selectedIndex(), 3);
    }

    // The view's player reports what it does: the end of the part, or a file it cannot read,
    // brings the play button back, and nothing asks a player that does not play to pause.
    void playerReportsDecideWhetherThePreviewPlays()
    {
        QSignalSpy playRequests(m_vm->playback(), &VideoPlayback::playRequested);
        QSignalSpy pauses(m_vm->playback(), &VideoPlayback::pauseRequested);
        m_vm->playback()->play(); // no preview yet: nothing to play
        QCOMPARE(playRequests.size(), 0);
        QVERIFY(!m_vm->playback()->isPlaying());

        m_vm->appear();
        // Created after appear(), so it counts just what follows: play() turns the state on and
        // followPlayer(false) turns it off, which makes two. The followPlayer(true) between them
        // confirms what play() had already set and emits nothing.
        QSignalSpy playing(m_vm->playback(), &VideoPlayback::playingChanged);
        m_vm->playback()->play();
        m_vm->playback()->followPlayer(true);
        m_vm->playback()->followPlayer(false);
        QVERIFY(!m_vm->playback()->isPlaying());
        QCOMPARE(playing.size(), 2);
        QCOMPARE(playRequests.size(), 1);
        m_vm->disappear();
        QCOMPARE(pauses.size(), 0);
    }

    // The preview's playback as the view's player drives it: pause only asks a playing player,
    // a seek goes where the bar says (inside the part) at once, holding the handle pauses until it
    // is let go, and the end brings the play button back with the next play from the start.
    void playbackPausesSeeksAndEnds()
    {
        m_vm->appear();
        VideoPlayback *playback = m_vm->playback();
        QSignalSpy playRequests(playback, &VideoPlayback::playRequested);
        QSignalSpy pauses(playback, &VideoPlayback::pauseRequested);
        QSignalSpy seeks(playback, &VideoPlayback::seekRequested);

        playback->seek(1000);   // nothing known of the part yet: nowhere to go
        QCOMPARE(seeks.size(), 0);
        playback->followDuration(5000);
        QCOMPARE(playback->durationText(), "0:05");
        // One call for both directions: it asks for play while paused, and the same call further
        // down asks for a pause while playing.
        playback->togglePlayback();
        playback->followPlayer(true);
        QCOMPARE(playRequests.size(), 1);
        playback->followPosition(1500);
        QCOMPARE(playback->positionText(), "0:01");

        playback->togglePlayback();
        QCOMPARE(pauses.size(), 1);
        playback->followPlayer(false);
        playback->pause();   // paused already
        QCOMPARE(pauses.size(), 1);

        // A seek is clamped to the range from 0 to the known duration, here 5000 ms: 2500 stays,
        // -40 becomes 0 and 9000 becomes 5000. position() shows the clamped value straight after
        // the call, without waiting for the player to report it, and the player is sent the same
        // value.
        for (const auto &[asked, reached] : {std::pair<qint64, qint64>{2500, 2500}, {-40, 0}, {9000, 5000}}) {
            playback->seek(asked);
            QCOMPARE(playback->position(), reached);
            QCOMPARE(seeks.constLast().constFirst().toLongLong(), reached);
        }

        // Scrubbing while playing: paused meanwhile, the bar keeps the handle's place, then on.
        playback->play();
        playback->followPlayer(true);
        // Grabbing the handle makes the second pause request. Letting go makes the third play
        // request, after the first toggle and the play() just above; it comes because the preview
        // was playing when the handle was taken.
        playback->setScrubbing(true);
        QCOMPARE(pauses.size(), 2);
        playback->followPlayer(false);
        playback->seek(3000);
        playback->followPosition(4700);   // the player catching up late
        QCOMPARE(playback->position(), qint64(3000));
        playback->setScrubbing(false);
        QCOMPARE(playRequests.size(), 3);
        playback->followPlayer(true);

        // The end: not playing, the button back, the player sent to the start.
        seeks.clear();
        playback->followPosition(5000);
        playback->followEnd();
        playback->followPlayer(false);
        QVERIFY(!playback->isPlaying());
        QVERIFY(playback->hasEnded());
        QCOMPARE(playback->position(), qint64(0));
        QCOMPARE(seeks.size(), 1);
        QCOMPARE(seeks.constFirst().constFirst().toLongLong(), 0);
        playback->play();   // again from the start, not a loop of the old play
        QCOMPARE(playRequests.size(), 4);
        QCOMPARE(seeks.constLast().constFirst().toLongLong(), 0);
        QVERIFY(!playback->hasEnded());

        // A new preview starts over: at the start, nothing known, not ended, paused.
        playback->followEnd();
        m_vm->selectPart(2);
        QVERIFY(!playback->hasEnded() && !playback->isPlaying());
        QCOMPARE(playback->position(), qint64(0));
        QCOMPARE(playback->duration(), qint64(0));
        QVERIFY(!playback->canSeek());
    }

    // Whatever the screen puts over the preview pauses it, and nothing plays it until it goes.
    void coveringThePreviewPausesIt_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("export selected dialog") << "selected";
        QTest::newRow("export all dialog") << "all";
        QTest::newRow("share sheet") << "share";
        QTest::newRow("reversal overlay") << "reverse";
        QTest::newRow("save overlay, then its notice") << "save";
    }
    // The rows share one course: start playing, put the cover up, report the player as paused, try
    // to play in two ways, take the cover away and play again. A new kind of cover needs a row in
    // the data and a branch in both chains below, since an unknown name ends up in the save
    // branch.
    void coveringThePreviewPausesIt()
    {
        QFETCH(QString, cover);
        m_vm->appear();
        VideoPlayback *playback = m_vm->playback();
        playback->play();
        playback->followPlayer(true);
        // Both spies start after the first play, so they count what happens from the cover
        // onwards: one pause, no play request under the cover, and one after it.
        QSignalSpy playRequests(playback, &VideoPlayback::playRequested);
        QSignalSpy pauses(playback, &VideoPlayback::pauseRequested);
        // Keeps the save unfinished until finishChanges(), so its overlay is still up for the
        // checks. The other rows make no library changes and are not affected.
        m_library.holdChanges = true;

        if (cover == "selected")
            m_vm->presentExportSelectedDialog();
        else if (cover == "all")
            m_vm->presentExportAllDialog();
        else if (cover == "share")
            m_vm->startShare({1}, QStringLiteral("Shared."));
        else if (cover == "reverse")
            m_vm->reversePart(1);
        else
            m_vm->saveAllToPhotos();
        QVERIFY(playback->isCovered());
        QCOMPARE(pauses.size(), 1);
        playback->followPlayer(false);
        playback->togglePlayback();   // Space or a click under the cover
        playback->play();
        QCOMPARE(playRequests.size(), 0);

        // Each cover goes away in its own manner. A share or a reversal that was cancelled leaves
        // no notice, so the preview is free at once, while a finished save puts up a notice that
        // has to be dismissed as well.
        if (cover == "selected" || cover == "all") {
            m_vm->dismissExportDialogs();
        } else if (cover == "share") {
            m_vm->finishShare(false);
        } else if (cover == "reverse") {
            m_env->partReverser.finish(base::errors::cancelled());
        } else {
            m_library.finishChanges();
            waitForIdle();
            QVERIFY(m_vm->hasExportNotice());
            QVERIFY(playback->isCovered());   // the notice covers it in turn
            m_vm->dismissExportNotice();
        }
        QVERIFY(!playback->isCovered());
        // The single request comes from this play(). Taking the cover away does not resume the
        // preview by itself, or the count would be 2.
        playback->play();
        QCOMPARE(playRequests.size(), 1);
    }

    // Times are cut to whole seconds, not rounded, so 999 ms still reads 0:00. Minutes have no
    // leading zero until there are hours: 65 000 ms gives 1:05, while 3 725 000 ms is 3725 s, or 1
    // hour, 2 minutes and 5 seconds, and gives 1:02:05.
    void playbackTimesReadAsClocks_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:00";
        QTest::newRow("a second not yet full") << qint64(999) << "0:00";
        QTest::newRow("over a minute") << qint64(65'000) << "1:05";
        QTest::newRow("ten minutes") << qint64(600'000) << "10:00";
        QTest::newRow("over an hour") << qint64(3'725'000) << "1:02:05";
    }
    void playbackTimesReadAsClocks()
    {
        QFETCH(qint64, milliseconds);
        QTEST(VideoPlayback::timeText(milliseconds), "text");
    }

    // In the share rows the button is the name of the method to call; in the save rows it is a
    // short key that dialogButtons() turns into the method's name. The parts column lists what the
    // button has to hand over, in order.
    void dialogButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save to Photos") << "saveSelected" << QList<int>{2} << true
                                        << "Selected video was saved to Photos under Today.";
        QTest::newRow("Share Selected") << "shareSelected" << QList<int>{2} << false << "Selected video exported.";
        QTest::newRow("Save All to Photos") << "saveAll" << QList<int>{1, 2, 3} << true
                                            << "All video parts were saved under Today in sequence.";
        QTest::newRow("Share All") << "shareAll" << QList<int>{1, 2, 3} << false
                                   << "All video parts were exported in sequence.";
    }
    // Saves and shares end in the same notice but get there differently. A save shows it once the
    // library is done; a share first puts up a request and shows the notice after
    // finishShare(true), which is why that branch checks that there is none yet.
    void dialogButtons()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, parts);
        QFETCH(bool, saves);
        QFETCH(QString, message);
        QList<QUrl> urls;
        for (int number : parts)
            urls.append(m_service->partFileURL(number));
        // Part 2 and not the initial part 1, so a button that ignored the selection would hand
        // over the wrong file.
        m_vm->selectPart(2);

        // Relies on the spelling of the row's button: saveSelected and shareSelected open the
        // dialog for one part, saveAll and shareAll the one for all.
        const bool selected = button.endsWith("Selected");
        if (selected)
            m_vm->presentExportSelectedDialog();
        else
            m_vm->presentExportAllDialog();
        QCOMPARE(m_vm->isExportSelectedDialogPresented(), selected);
        QCOMPARE(m_vm->isExportAllDialogPresented(), !selected);

        // The method is looked up by name at run time, so a misspelt name still compiles; Qt then
        // prints a warning, nothing is called and the checks below fail. The method has to be
        // invokable through the meta-object, as a slot or with Q_INVOKABLE.
        QMetaObject::invokeMethod(m_vm.get(), button == "saveSelected" ? "saveSelectedToPhotos"
                                              : button == "saveAll"    ? "saveAllToPhotos"
                                                                       : qPrintable(button));
        // Nothing here dismissed the dialog: the action closes it by itself.
        QVERIFY(!m_vm->isExportSelectedDialogPresented());
        QVERIFY(!m_vm->isExportAllDialogPresented());

        if (saves) {
            waitForIdle();
            // All the parts of one video go to the library in a single change block with one
            // request per part, so their order inside the block is the order checked here.
            QCOMPARE(m_library.changeBlocks.size(), 1);
            QList<QUrl> saved;
            for (const auto &request : m_library.changeBlocks.constFirst())
                saved.append(QUrl::fromLocalFile(request.filePath));
            QCOMPARE(saved, urls);
            QVERIFY(!m_vm->hasShareRequest());
        } else {
            QVERIFY(m_vm->hasShareRequest());
            QCOMPARE(m_vm->shareRequest()->urls, urls);
            // An open share makes the screen busy, as busyScreenRefusesEveryAction() shows, but it
            // does not raise the processing flag.
            QVERIFY(!m_vm->isProcessing());
            QVERIFY(!m_vm->hasExportNotice());
            m_vm->finishShare(true);
            QVERIFY(!m_vm->hasShareRequest());
        }
        QVERIFY(m_vm->hasExportNotice());
        QCOMPARE(m_vm->exportNoticeTitle(), "Done");
        QCOMPARE(m_vm->exportNoticeMessage(), message);
        // The library's folder on a line of its own after a save; nothing after a share.
        QCOMPARE(m_vm->exportNoticeFolderText().isEmpty(), !saves);
        m_vm->dismissExportNotice();
        QVERIFY(!m_vm->hasExportNotice());
    }

    // Two videos' parts, each in its folder as a split of several leaves them, listed under the
    // videos' names and numbered through: the preview, the selection and "save all" go across them.
    void severalVideosAreListedUnderTheirNames()
    {
        // Until setVideos() is called there is no heading, not even over the first part.
        QCOMPARE(m_vm->sectionTitle(1), QString());
        // Both videos are written to the same numbered paths, so the first one's parts have to be
        // moved to their own folder before the second's are made; otherwise these would overwrite
        // them. The value returned is the folder that setVideos() is given below.
        makeParts(2);
        const base::Result<QString> beach = m_service->movePartsApart(QStringLiteral("beach.mov"), 2);
        makeParts(3);
        const base::Result<QString> party = m_service->movePartsApart(QStringLiteral("party.mp4"), 3);
        QVERIFY(beach.ok() && party.ok());
        m_vm->setPartCount(5);
        // The video that failed carries an error in place of a folder and a part count, and it
        // takes up no numbers. The beach's two parts are 1 and 2 and the party's three are 3 to 5,
        // which adds up to the count of 5 set above.
        m_vm->setVideos({QVariantMap{{"name", "beach.mov"}, {"folder", beach.value()}, {"partCount", 2}},
                         QVariantMap{{"name", "notes.txt"}, {"error", "The file is not a video that can be read."}},
                         QVariantMap{{"name", "party.mp4"}, {"folder", party.value()}, {"partCount", 3}}});

        // A heading stands at the first part of each video and is empty for the others. Titles
        // start again with each video, so part 3 on the screen is titled Partwise 001.
        const QStringList sections{"beach.mov", "", "party.mp4", "", ""};
        const QStringList titles{"Partwise 001", "Partwise 002", "Partwise 001", "Partwise 002", "Partwise 003"};
        QList<QUrl> all;
        for (int number = 1; number <= 5; ++number) {
            QCOMPARE(m_vm->sectionTitle(number), sections[number - 1]);
            QCOMPARE(m_vm->partTitle(number), titles[number - 1]);
            all.append(m_vm->partFileUrl(number));
            QVERIFY2(QFile::exists(all.last().toLocalFile()), qPrintable(all.last().toString()));
        }
        QCOMPARE(m_vm->allPartFileUrls(), all);
        // The number on the screen is turned into a folder and a number within it: part 3 is the
        // party's part 1.
        QCOMPARE(all.mid(2, 1), QList<QUrl>{DocumentsFolder::partFileURL(party.value(), 1)});

        // What failed is told once, when the parts first show.
        m_vm->appear();
        QVERIFY(m_vm->hasExportNotice());
        QCOMPARE(m_vm->exportNoticeMessage(), "notes.txt: The file is not a video that can be read.");
        m_vm->dismissExportNotice();
        m_vm->appear();
        QVERIFY(!m_vm->hasExportNotice());

        // Part 4 on the screen is the party's second part, which sits at index 3 of the list that
        // counts from 0.
        m_vm->selectPart(4);
        QCOMPARE(m_vm->previewSource(), all[3]);
        m_vm->saveSelectedToPhotos();
        waitForIdle();
        m_vm->dismissExportNotice();
        m_vm->saveAllToPhotos();
        waitForIdle();
        // Each video's parts go to its own album, in order: the selected part's, then all of
        // the beach's and all of the party's.
        QCOMPARE(m_library.changeBlocks.size(), 3);
        QList<QUrl> saved;
        for (const auto &block : m_library.changeBlocks) {
            for (const auto &request : block)
                saved.append(QUrl::fromLocalFile(request.filePath));
        }
        // Six files in all, with part 4 there twice: saving it alone does not leave it out of a
        // later save of everything.
        QCOMPARE(saved, QList<QUrl>{all[3]} + all);
        QCOMPARE(m_library.changeBlocks[1].size(), 2);
        // The fake lists an album for each change block, so one that is used twice appears twice.
        // Entries 0 and 2 carry the same id, which shows that saving everything went on with the
        // album made for the single part.
        QCOMPARE(m_library.albums[0].title, "party.mp4");
        QCOMPARE(m_library.albums[1].title, "beach.mov");
        QCOMPARE(m_library.albums[2].title, "party.mp4");
        QCOMPARE(m_library.albums[2].id, m_library.albums[0].id);
        QVERIFY(m_library.albums[1].id != m_library.albums[0].id);
        QCOMPARE(m_vm->exportNoticeTitle(), "Done");
    }

    // One video's parts go to the album named after the video the working copy came from; a
    // later split (a new parts screen) gets an album of its own.
    void savedPartsGoToTheVideosAlbum()
    {
        // The file just has to exist and carry the right name, since the duration reader set up in
        // init() refuses it whatever it contains.
        QFile source(m_dir->filePath("holiday.mp4"));
        QVERIFY(source.open(QIODevice::WriteOnly) && source.write("not read") > 0);
        source.close();
        m_service->importSource(QUrl::fromLocalFile(source.fileName()));   // the copy is made, its duration refused
        // The name is kept although the duration was refused, and it becomes the album's title
        // below.
        QCOMPARE(m_service->sourceName(), "holiday.mp4");
        makeParts(3);
        m_vm->saveSelectedToPhotos();
        waitForIdle();
        m_vm->saveAllToPhotos();
        waitForIdle();
        // Two entries for two saves, but one album: the ids are equal.
        QCOMPARE(m_library.albums.size(), 2);
        QCOMPARE(m_library.albums[0].title, "holiday.mp4");
        QCOMPARE(m_library.albums[1].id, m_library.albums[0].id);
        QCOMPARE(m_library.changeBlocks[1].size(), 3);

        // The second view model shares the environment, the service and the source name with the
        // first. The different id must therefore come from the new view model, and the equal title
        // does not lead back to the old album.
        VideoPartsViewModel next;
        next.setEnvironment(m_vm->environment());
        next.setPartCount(3);
        next.saveSelectedToPhotos();
        // waitForIdle() watches m_vm, so the wait for this view model is on the library's own
        // record.
        QTRY_COMPARE(m_library.albums.size(), 3);
        QVERIFY(m_library.albums[2].id != m_library.albums[0].id);
    }

    // Both dialogs close through the same call, and neither opening nor closing one starts a save,
    // a share or a notice.
    void cancelCloseDialogsWithoutAction()
    {
        m_vm->presentExportAllDialog();
        m_vm->dismissExportDialogs();
        m_vm->presentExportSelectedDialog();
        m_vm->dismissExportDialogs();
        QVERIFY(!m_vm->isExportAllDialogPresented() && !m_vm->isExportSelectedDialogPresented());
        QVERIFY(m_library.changeBlocks.isEmpty());
        QVERIFY(!m_vm->hasShareRequest() && !m_vm->hasExportNotice() && !m_vm->isProcessing());
    }

    void processingFlagCoversTheSave()
    {
        m_library.holdChanges = true;
        QSignalSpy processing(m_vm.get(), &VideoPartsViewModel::isProcessingChanged);
        m_vm->saveAllToPhotos();
        QVERIFY(m_vm->isProcessing());
        QVERIFY(!m_vm->isReversing());
        // The change block may need a turn of the event loop to arrive, while the processing flag
        // is already up when saveAllToPhotos() returns.
        QTRY_COMPARE(m_library.changeBlocks.size(), 1);
        QVERIFY(m_vm->isProcessing());
        m_vm->saveSelectedToPhotos();   // covered by the overlay: ignored
        QCOMPARE(m_library.changeBlocks.size(), 1);
        m_library.finishChanges();
        waitForIdle();
        // Once up and once down. The save that was refused in between adds no change of its own.
        QCOMPARE(processing.size(), 2);
        QCOMPARE(m_vm->exportNoticeTitle(), "Done");
    }

    // While a save, a reversal or a share is under way, nothing else starts: no dialog, no
    // second save, no share, no reversal, no other selection.
    void busyScreenRefusesEveryAction_data()
    {
        QTest::addColumn<QString>("busyWith");
        QTest::newRow("saving") << "save";
        QTest::newRow("reversing") << "reverse";
        QTest::newRow("sharing") << "share";
    }
    void busyScreenRefusesEveryAction()
    {
        QFETCH(QString, busyWith);
        // Keeps the save row busy until finishChanges(), so the attempts below meet a save that is
        // still open.
        m_library.holdChanges = true;
        QSignalSpy busy(m_vm.get(), &VideoPartsViewModel::isBusyChanged);
        if (busyWith == "save")
            m_vm->saveAllToPhotos();
        else if (busyWith == "reverse")
            m_vm->reversePart(1);
        else
            m_vm->shareAll();
        QVERIFY(m_vm->isBusy());
        QCOMPARE(busy.size(), 1);
        // Taken as a snapshot because the number differs by row: a reversal or a share makes no
        // change block. What counts is that the attempts below leave it as it is.
        const int blocks = m_library.changeBlocks.size();
        // Each new share request gets a new id, so an unchanged id shows that shareSelected()
        // neither replaced the open request nor made one in the other rows.
        const QString shareId = m_vm->shareRequestId();

        m_vm->presentExportAllDialog();
        m_vm->presentExportSelectedDialog();
        QVERIFY(!m_vm->isExportAllDialogPresented() && !m_vm->isExportSelectedDialogPresented());
        m_vm->saveSelectedToPhotos();
        m_vm->shareSelected();
        m_vm->reversePart(2);
        m_vm->selectPart(3);
        QCOMPARE(m_library.changeBlocks.size(), blocks);
        QCOMPARE(m_vm->shareRequestId(), shareId);
        QCOMPARE(m_env->partReverser.reversed.size(), busyWith == "reverse" ? 1 : 0);
        QCOMPARE(m_vm->selectedIndex(), 1);

        if (busyWith == "save")
            m_library.finishChanges();
        else if (busyWith == "reverse")
            m_env->partReverser.finish(base::errors::cancelled());
        else
            m_vm->finishShare(false);
        // Waits because the end of a save may come through the event loop after finishChanges().
        // The two signals counted next are busy going up and coming down, with none from the
        // refused calls.
        QTRY_VERIFY(!m_vm->isBusy());
        QCOMPARE(busy.size(), 2);
        m_vm->presentExportAllDialog();
        QVERIFY(m_vm->isExportAllDialogPresented());
    }

    // The last column tells how far each save gets. A missing file is noticed before the user is
    // asked for access, so there are 0 requests; the other two fail at that question or after it,
    // with 1.
    void failedSavesShowExportFailed_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("authorizationRequests");
        QTest::newRow("missing part") << "missing" << "One or more video parts could not be found." << 0;
        QTest::newRow("access denied") << "denied" << "Photos access is required to save videos." << 1;
        QTest::newRow("library error") << "error" << "Disk full." << 1;
    }
    void failedSavesShowExportFailed()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, authorizationRequests);
        // Just one of the three files is removed, and that is enough to stop the save of all of
        // them.
        if (situation == "missing")
            QVERIFY(QFile::remove(m_service->partFileURL(2).toLocalFile()));
        else if (situation == "denied")
            m_library.status = PhotoLibrary::AuthorizationStatus::denied;
        else
            m_library.failure = base::Error{base::Error::FilesNotOnDisk, QStringLiteral("Disk full.")};
        m_vm->saveAllToPhotos();
        waitForIdle();
        QCOMPARE(m_vm->exportNoticeTitle(), "Export Failed");
        QCOMPARE(m_vm->exportNoticeMessage(), message);
        QVERIFY(m_vm->exportNoticeFolderText().isEmpty());
        QCOMPARE(m_library.authorizationRequests, authorizationRequests);
    }

    void shareCancelledShowsNothing()
    {
        m_vm->shareAll();
        // Kept to compare with the second request, since the list of files is the same and could
        // not tell the two apart.
        const QString firstId = m_vm->shareRequestId();
        m_vm->finishShare(false);
        QVERIFY(!m_vm->hasShareRequest());
        QVERIFY(!m_vm->hasExportNotice());
        // A new request is a new identity, for the same files.
        m_vm->shareAll();
        QVERIFY(m_vm->shareRequestId() != firstId);
        QCOMPARE(m_vm->shareExcludedActivityTypes(), QList<int>{int(ShareSheet::Activity::saveToVideos)});
    }

    // A share reports what happened: a failure with its text (never "Done"), a success with the
    // folder the files were put in.
    void shareOutcomeIsShownAsItHappened()
    {
        // finishShare() takes the success, an error text and the folder the files went to. Failure
        // with a text gives "Export Failed" and that text; failure without one counts as cancelled
        // and shows nothing, as the test above checks; success gives "Done", with the folder's
        // local path if there is one.
        m_vm->shareAll();
        m_vm->finishShare(false, QStringLiteral("1 of 3 files were saved to /media/stick: “Partwise 001.m4v”."));
        QVERIFY(!m_vm->hasShareRequest());
        QCOMPARE(m_vm->exportNoticeTitle(), "Export Failed");
        QCOMPARE(m_vm->exportNoticeMessage(), "1 of 3 files were saved to /media/stick: “Partwise 001.m4v”.");
        m_vm->dismissExportNotice();

        m_vm->shareSelected();
        m_vm->finishShare(true, {}, QUrl::fromLocalFile(QStringLiteral("/media/stick")));
        QCOMPARE(m_vm->exportNoticeTitle(), "Done");
        QCOMPARE(m_vm->exportNoticeMessage(), "Selected video exported.");
        QCOMPARE(m_vm->exportNoticeFolderText(), "/media/stick");
    }

    void reversalPushesTheReversedScreen()
    {
        FakePartReverser &reverser = m_env->partReverser;
        m_vm->reversePart(2);
        QVERIFY(m_vm->isProcessing() && m_vm->isReversing());
        QCOMPARE(reverser.reversed, QList<QUrl>{m_service->partFileURL(2)});
        QCOMPARE(m_vm->reversalDetail(), "Partwise 002");
        // Progress is fetched by a scheduled tick, not pushed by the reverser: 0.4 is set here,
        // the view model still shows 0.0, and the new value arrives when the scheduler runs. The 1
        // returned there means that a single tick was waiting.
        reverser.currentProgress = 0.4;
        QCOMPARE(m_vm->reversalFraction(), 0.0);
        QCOMPARE(m_env->scheduler.runPending(), 1);   // the next progress tick
        QCOMPARE(m_vm->reversalFraction(), 0.4);
        m_vm->reversePart(3);   // one at a time
        QCOMPARE(reverser.reversed.size(), 1);
        // An empty result is a success: it ends the processing and pushes the route checked below.
        reverser.finish({});
        QVERIFY(!m_vm->isProcessing());
        reverser.currentProgress = 0.7;
        QCOMPARE(m_env->scheduler.runAll(), 0);   // no tick after the end
        QCOMPARE(m_env->router->depth(), 1);
        QCOMPARE(m_env->router->path().constLast(), Route::reversedVideo());
    }

    void failedOrCancelledReversalStaysOnTheScreen_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("failed") << false;
        QTest::newRow("cancelled") << true;
    }
    // Neither outcome shows a notice or leaves the screen; a failure is written to the log
    // instead. Both have to clear the processing and the cancelling flags, or the second reversal
    // at the end would be refused.
    void failedOrCancelledReversalStaysOnTheScreen()
    {
        QFETCH(bool, cancel);
        FakePartReverser &reverser = m_env->partReverser;
        m_vm->reversePart(1);
        if (cancel) {
            // Cancelling is a request: the flag stays up until the reverser reports its end
            // through finish(). A second cancel during that time is not passed on, so the fake
            // counts one.
            m_vm->cancelReversal();
            QVERIFY(m_vm->isCancellingReversal());
            m_vm->cancelReversal();
            QCOMPARE(reverser.cancels, 1);
            reverser.finish(base::errors::cancelled());
        } else {
            // Has to be set before finish(), which brings the warning about. Qt Test also fails
            // the test if the expected message does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Reversal of part 1 failed: no video track"));
            reverser.finish(base::Error{base::Error::NoVideoTrack, QStringLiteral("no video track")});
        }
        QVERIFY(!m_vm->isProcessing());
        QVERIFY(!m_vm->isCancellingReversal());
        QVERIFY(!m_vm->hasExportNotice());
        QCOMPARE(m_env->router->depth(), 0);
        // The screen is usable again.
        m_vm->reversePart(1);
        QVERIFY(m_vm->isReversing());
    }

    void thumbnailsComeFromTheLoaderOnlyWhileTheScreenLives()
    {
        QList<int> asked;
        VideoPartsViewModel::ThumbnailHandler held;
        // The loader puts the handler aside so that the test decides when a thumbnail arrives,
        // even after the view model is gone. It captures locals by reference, which holds because
        // the view model and its loader are destroyed before the function returns.
        m_vm->setThumbnailLoader([&](int number, VideoPartsViewModel::ThumbnailHandler handler) {
            asked.append(number);
            held = std::move(handler);
            return quint64(number);
        });
        int delivered = 0;
        m_vm->loadThumbnail(2, [&delivered](std::optional<QImage>) { ++delivered; });
        QCOMPARE(asked, QList<int>{2});
        held(QImage(8, 8, QImage::Format_RGB32));
        QCOMPARE(delivered, 1);
        m_vm->loadThumbnail(3, [&delivered](std::optional<QImage>) { ++delivered; });
        // Destroyed with the request for part 3 still open. The late image is then delivered to a
        // handler that no longer calls the caller's function, so the count stays at 1. The reset
        // in cleanup() finds an empty pointer and does nothing.
        m_vm.reset();
        held(QImage(8, 8, QImage::Format_RGB32));
        QCOMPARE(delivered, 1);
    }

    // A part is kept by a save to the library or by a share that put it in a folder; opening it,
    // or a share that failed, keeps nothing. Leaving asks while any part is not kept, and Leave
    // is told once.
    void leavingAsksWhilePartsAreNotKept()
    {
        QSignalSpy confirmed(m_vm.get(), &VideoPartsViewModel::leaveConfirmed);
        QCOMPARE(m_vm->unsavedPartCount(), 3);
        m_vm->shareSelected();
        // A success without a folder does not count as kept, so the number stays at 3. The later
        // share of part 2 names a folder and brings it down to 2, and the failed share of all
        // parts changes nothing.
        m_vm->finishShare(true);   // opened in its application
        m_vm->dismissExportNotice();
        QCOMPARE(m_vm->unsavedPartCount(), 3);
        m_vm->selectPart(2);
        m_vm->shareSelected();
        m_vm->finishShare(true, {}, QUrl::fromLocalFile(QStringLiteral("/media/stick")));
        m_vm->dismissExportNotice();
        QCOMPARE(m_vm->unsavedPartCount(), 2);
        m_vm->shareAll();
        m_vm->finishShare(false, QStringLiteral("The disk is full."));
        m_vm->dismissExportNotice();
        QCOMPARE(m_vm->unsavedPartCount(), 2);
        QCOMPARE(m_vm->leavePromptMessage(), QStringLiteral("2 parts will be removed."));

        // Returns true when the screen may be left at once and false when it has put up the prompt
        // instead. The prompt covers the preview like the other dialogs do.
        QVERIFY(!m_vm->requestLeave());
        QVERIFY(m_vm->isLeavePromptPresented());
        QVERIFY(m_vm->playback()->isCovered());
        m_vm->dismissLeavePrompt();
        QVERIFY(!m_vm->isLeavePromptPresented());
        m_vm->confirmLeave();   // no prompt, nothing to confirm
        QCOMPARE(confirmed.size(), 0);
        QVERIFY(!m_vm->requestLeave());
        m_vm->confirmLeave();
        QCOMPARE(confirmed.size(), 1);
        QVERIFY(!m_vm->isLeavePromptPresented());
        // Two parts are still not kept, yet there is no second question: the confirmed answer is
        // remembered.
        QVERIFY(m_vm->requestLeave());

        // Saved, each part in the library: nothing to ask.
        VideoPartsViewModel fresh;
        fresh.setEnvironment(m_env->environment.get());
        fresh.setPartCount(3);
        fresh.saveAllToPhotos();
        // Waits on this view model itself, because waitForIdle() looks at m_vm.
        QTRY_VERIFY(!fresh.isProcessing());
        QCOMPARE(fresh.unsavedPartCount(), 0);
        QVERIFY(fresh.requestLeave());
        QVERIFY(!fresh.isLeavePromptPresented());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed, while the waits above still
// have an event loop. The moc file is included below because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVideoPartsViewModel)
#include "tst_videopartsviewmodel.moc"
