/*
 * Drives a SelectVideoViewModel through the calls its screen would make and checks the state it
 * shows, the requests that reach a scripted engine and the routes it pushes. A test that needs the
 * view model builds a fresh Screen, sets the fake's answers, brings in one or more videos, and
 * then starts a split. Loading ends asynchronously, so tests wait for it with the QTRY macros. A
 * split moves on only when the test calls report() and finish() on the engine, which lets the
 * states in between be checked. The data-driven tests take their cases from the _data function of
 * the same name, and quality indexes 0 to 3 stand for original, full HD, HD and compact
 * throughout.
 */
#include "FakeSplitEngine.h"
#include "TestEnvironment.h"

#include "platform/CameraPermission.h"
#include "screens/select_video/SelectVideoViewModel.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using Access = CaptureAuthorization::Status;
using AlertKind = SelectVideoViewModel::AlertKind;
using Alert = SelectVideoViewModel::Alert;
using SizeLimitChoice = SelectVideoViewModel::SizeLimitChoice;

// Cells of a test data table are stored by meta type, so the access status has to be declared as
// one before addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Access)
Q_DECLARE_METATYPE(std::optional<double>)

// The selection screen's state and flows over a scripted engine and scripted capture access.
class TestSelectVideoViewModel : public QObject
{
    Q_OBJECT

    struct Screen
    {
        // The order of these members matters. They are destroyed in reverse, so the view model
        // goes first, while the engine and the environment it was given still exist.
        TestEnvironment env;
        FakeSplitEngine engine;
        SelectVideoViewModel vm;

        // The environment needs its engine before build() is called, because the view model
        // receives the result of that call. The tests here keep the default of 60 seconds, which
        // is why the expected texts speak of parts of up to 1m.
        explicit Screen(double cutPartSeconds = 60)
        {
            env.splitEngine = &engine;
            vm.setEnvironment(env.build());
            vm.setPlatform(0);
            vm.setCutPartSeconds(cutPartSeconds);
        }
        // Library flow up to the end of the load.
        void pickFromLibrary(const QString &name = QStringLiteral("/videos/clip.mov"))
        {
            // Waits for the end of loading and not for the dialog, so the helper serves failing
            // imports as well as good ones. The check returns from this helper only: if the wait
            // times out, the failure is recorded but the calling test runs on to its next line.
            vm.chooseGallery();
            vm.galleryPicked(QUrl::fromLocalFile(name));
            QTRY_VERIFY(!vm.isLoadingVideo());
        }
    };

private slots:
    void cameraFlowFollowsTheAccessAnswer_data()
    {
        // Each row below must stream its values in the order and with the types of these columns,
        // since QFETCH looks them up by name and checks the type.
        QTest::addColumn<Access>("video");
        QTest::addColumn<Access>("audio");
        QTest::addColumn<bool>("cameraAvailable");
        QTest::addColumn<bool>("presentsCamera");
        // Held as an int so that -1 can mean that no alert is expected, a value the enum does not
        // offer.
        QTest::addColumn<int>("alertKind");
        QTest::addColumn<QString>("alertMessage");

        QTest::newRow("authorized") << Access::Authorized << Access::Authorized << true << true << -1 << QString();
        // One access is refused at a time, so the message shows which of the two was the reason.
        // Both kinds of refusal lead to the settings alert, because the user can change the answer
        // there.
        QTest::newRow("camera denied") << Access::Denied << Access::Authorized << true << false
                                       << int(AlertKind::settings) << CameraPermission::cameraMessage();
        QTest::newRow("camera restricted") << Access::Restricted << Access::Authorized << true << false
                                           << int(AlertKind::settings) << CameraPermission::cameraMessage();
        QTest::newRow("microphone denied") << Access::Authorized << Access::Denied << true << false
                                           << int(AlertKind::settings) << CameraPermission::microphoneMessage();
        // Both permissions are granted here, so only the missing device can stop the flow. There
        // is nothing to change in the settings, hence the other alert kind.
        QTest::newRow("no camera") << Access::Authorized << Access::Authorized << false << false
                                   << int(AlertKind::unsupportedFile) << QStringLiteral("You don't have camera");
    }

    void cameraFlowFollowsTheAccessAnswer()
    {
        QFETCH(Access, video);
        QFETCH(Access, audio);
        QFETCH(bool, cameraAvailable);
        QFETCH(bool, presentsCamera);
        QFETCH(int, alertKind);
        QFETCH(QString, alertMessage);

        // The answers are written after the view model has received its environment. The test
        // therefore relies on access being looked up when chooseCamera() is called and not once at
        // setup.
        Screen screen;
        screen.env.captureAuthorization.video = video;
        screen.env.captureAuthorization.audio = audio;
        screen.env.captureAuthorization.cameraAvailable = cameraAvailable;
        screen.vm.chooseCamera();

        QCOMPARE(screen.vm.isCameraPresented(), presentsCamera);
        // The documents folder is cleared only when the camera really opens.
        QCOMPARE(screen.engine.removeAllCount, presentsCamera ? 1 : 0);
        if (alertKind < 0) {
            QVERIFY(!screen.vm.hasActiveAlert());
        } else {
            // Comparing the whole optional checks three things at once: that there is an alert,
            // its kind and its text.
            QCOMPARE(screen.vm.activeAlert(), std::optional(Alert{AlertKind(alertKind), alertMessage}));
        }
    }

    // With both accesses undetermined the user is asked twice, one question after the other, and
    // the camera may open only after the second yes.
    void promptsAreAnsweredBeforeTheCameraOpens()
    {
        Screen screen;
        screen.env.captureAuthorization.video = Access::NotDetermined;
        screen.env.captureAuthorization.audio = Access::NotDetermined;
        screen.vm.chooseCamera();
        QVERIFY(!screen.vm.isCameraPresented());
        screen.env.captureAuthorization.answer(true);
        // The second question does not have to be there as soon as the first is answered. Waiting
        // for a pending answer keeps the next answer() from coming before there is a question to
        // reply to.
        QTRY_VERIFY(screen.env.captureAuthorization.pendingAnswer);
        screen.env.captureAuthorization.answer(true);
        QTRY_VERIFY(screen.vm.isCameraPresented());
    }

    void allowOpensTheSettingsPage()
    {
        // The opener's counter is compared after both ways of closing the alert. It rises to 1
        // with allowAccess() and stays at 1 after dismissAlert(), so the two cannot be confused.
        Screen screen;
        screen.env.captureAuthorization.video = Access::Denied;
        screen.vm.chooseCamera();
        QCOMPARE(screen.vm.alertKind(), AlertKind::settings);
        screen.vm.allowAccess();
        QCOMPARE(screen.env.urlOpener.settingsOpened, 1);
        QVERIFY(!screen.vm.hasActiveAlert());

        // Cancel of the same alert opens nothing.
        screen.vm.chooseCamera();
        screen.vm.dismissAlert();
        QCOMPARE(screen.env.urlOpener.settingsOpened, 1);
        QVERIFY(!screen.vm.hasActiveAlert());
    }

    // Follows the order of a real recording: the pick hides the camera and starts the load, then
    // the sheet reports that it has closed, and the quality dialog follows once the load is done.
    void recordedVideoIsImportedAndOffersTheDialogAfterTheSheetCloses()
    {
        Screen screen;
        screen.engine.duration = 45.0;
        screen.vm.chooseCamera();
        QVERIFY(screen.vm.isCameraPresented());
        const QUrl recording = QUrl::fromLocalFile(QStringLiteral("/tmp/no-such-recording.mp4"));
        screen.vm.cameraPicked(recording);
        QVERIFY(!screen.vm.isCameraPresented());
        QVERIFY(screen.vm.isLoadingVideo());
        // The dismissal arrives while the copy is still running. It must not be taken for a
        // cancel, or the recording would be lost before the dialog could be shown.
        screen.vm.cameraDismissed();
        QTRY_VERIFY(!screen.vm.isLoadingVideo());
        // Comparing the list and not just its size shows that the recording was imported exactly
        // once and under the URL the camera gave.
        QCOMPARE(screen.engine.imported(), QList<QUrl>{recording});
        QVERIFY(screen.vm.hasImportedVideo());
        QVERIFY(screen.vm.isQualityDialogPresented());
    }

    void recordingThatCannotBeCopiedSaysWhy()
    {
        Screen screen;
        // The failure has to be scripted before cameraPicked(), which starts the import. The
        // alert's text then comes from the DiskFull error and not from a general message about
        // recordings.
        screen.engine.importSucceeds = false;
        screen.engine.importError = base::errors::make(base::Error::DiskFull);
        screen.vm.chooseCamera();
        screen.vm.cameraPicked(QUrl::fromLocalFile(QStringLiteral("/tmp/broken.mp4")));
        screen.vm.cameraDismissed();
        QTRY_VERIFY(!screen.vm.isLoadingVideo());
        QCOMPARE(screen.vm.activeAlert(),
                 std::optional(Alert{AlertKind::unsupportedFile,
                                     QStringLiteral("There is not enough free space to save the video.")}));
        QVERIFY(!screen.vm.isQualityDialogPresented());
    }

    void cancelledCameraOffersNothing()
    {
        Screen screen;
        screen.vm.chooseCamera();
        // A cancelled camera still reports its closing afterwards, so both calls are made. The
        // second must not find anything to load or to offer.
        screen.vm.cameraCancelledOrFailed();
        screen.vm.cameraDismissed();
        QVERIFY(!screen.vm.isCameraPresented());
        QVERIFY(!screen.vm.isQualityDialogPresented());
        QVERIFY(!screen.vm.hasActiveAlert());
        QVERIFY(screen.engine.imported().isEmpty());
    }

    void libraryFlowLoadsBehindTheSpinner()
    {
        Screen screen;
        screen.vm.chooseGallery();
        // The documents folder is already cleared when the picker opens, before a file has been
        // chosen.
        QCOMPARE(screen.engine.removeAllCount, 1);
        QVERIFY(screen.vm.isGalleryPresented());
        // The spy starts after the picker has opened, so it sees just the load itself: one change
        // to true and one back to false, which makes the two signals expected below.
        QSignalSpy loading(&screen.vm, &SelectVideoViewModel::isLoadingVideoChanged);
        screen.vm.galleryPicked(QUrl::fromLocalFile(QStringLiteral("/videos/a.mov")));
        QVERIFY(!screen.vm.isGalleryPresented());
        QVERIFY(screen.vm.isLoadingVideo());
        // The dialog has to wait for the end of the load, because its message and labels are built
        // from the duration and the size found there.
        QVERIFY(!screen.vm.isQualityDialogPresented());
        QTRY_VERIFY(!screen.vm.isLoadingVideo());
        QCOMPARE(loading.size(), 2);
        QVERIFY(screen.vm.isQualityDialogPresented());
        // Neither value is set in this test, so 10 seconds and 1'234'567 bytes are what the fake
        // engine reports by default. Other tests lean on these defaults too.
        QCOMPARE(screen.vm.importedDuration(), 10.0);
        QCOMPARE(screen.vm.importedFileSize(), std::optional<qint64>(1'234'567));
    }

    void dismissedFileDialogChangesNothing()
    {
        Screen screen;
        screen.vm.chooseGallery();
        // Closing the picker without a choice must leave no spinner, alert or import behind,
        // although the picker had already been opened.
        screen.vm.galleryDismissed();
        QVERIFY(!screen.vm.isGalleryPresented());
        QVERIFY(!screen.vm.isLoadingVideo());
        QVERIFY(!screen.vm.hasActiveAlert());
        QVERIFY(screen.engine.imported().isEmpty());
    }

    // Every import failure shows the engine's own text; the one-second rule is only for videos.
    void libraryFileThatCannotBeImportedSaysWhy_data()
    {
        QTest::addColumn<int>("copyError");     // 0: the copy succeeds
        QTest::addColumn<int>("durationError");
        QTest::addColumn<QString>("message");
        // A plain literal streamed into a row is stored as a QString, so it fits the message
        // column without a wrapper.
        QTest::newRow("missing") << int(base::Error::FileMissing) << 0 << "The video file could not be found.";
        QTest::newRow("unreadable") << int(base::Error::CannotOpen) << 0 << "The video file could not be read.";
        QTest::newRow("disk full") << int(base::Error::DiskFull) << 0
                                   << "There is not enough free space to save the video.";
        QTest::newRow("not a video") << 0 << int(base::Error::NotAVideo) << "The file is not a video that can be read.";
        QTest::newRow("damaged") << 0 << int(base::Error::Damaged) << "The video file is incomplete or damaged.";
        QTest::newRow("a playlist") << 0 << int(base::Error::Unsupported)
                                    << "This kind of file is not supported. Choose a video recorded by a phone, a "
                                       "camera or a computer.";
    }
    void libraryFileThatCannotBeImportedSaysWhy()
    {
        // An import can fail at two stages: while the file is copied, or afterwards when the
        // duration of the copy is read. A row sets one of the two codes and leaves the other at 0,
        // which stands for no error.
        QFETCH(int, copyError);
        QFETCH(int, durationError);
        QFETCH(QString, message);
        Screen screen;
        screen.engine.importSucceeds = copyError == 0;
        if (copyError)
            screen.engine.importError = base::errors::make(base::Error::Code(copyError));
        // The copy succeeds in these rows, but no duration can be read from it. The error that
        // goes with the missing duration must decide the text, and not the rule about videos
        // shorter than one second.
        if (durationError) {
            screen.engine.duration = std::nullopt;
            screen.engine.durationError = base::errors::make(base::Error::Code(durationError));
        }
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.activeAlert(), std::optional(Alert{AlertKind::unsupportedFile, message}));
        // A file that was copied but could not be read as a video must not count as imported, or a
        // split could be started on it.
        QVERIFY(!screen.vm.hasImportedVideo());
        QVERIFY(!screen.vm.isQualityDialogPresented());
    }

    void workingCopyMustLastOneSecond_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("accepted");
        // The limit is inclusive: exactly 1.0 is accepted and 0.99 is not.
        QTest::newRow("1.0 s") << 1.0 << true;
        QTest::newRow("0.99 s") << 0.99 << false;
        // Comparisons with NaN are false, so a check that rejects durations below 1 would let this
        // one through. The row holds the rule to the form that accepts durations of at least 1.
        QTest::newRow("not a number") << std::nan("") << false;
    }

    void workingCopyMustLastOneSecond()
    {
        QFETCH(double, duration);
        QFETCH(bool, accepted);
        Screen screen;
        screen.engine.duration = duration;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.hasImportedVideo(), accepted);
        QCOMPARE(screen.vm.isQualityDialogPresented(), accepted);
        if (accepted) {
            QVERIFY(!screen.vm.hasActiveAlert());
        } else {
            // A short video has an alert kind of its own, apart from the one used for files that
            // cannot be imported.
            QCOMPARE(screen.vm.activeAlert(), std::optional(Alert{AlertKind::videoTooShort,
                                                                  QStringLiteral("Video should be greater than 1 second.")}));
        }
    }

    void originalButtonShowsTheSizeWhenKnown()
    {
        Screen screen;
        // Without a known size the Original label stands alone, with no empty or zero size after
        // it. The scaled qualities show no size in either half of this test.
        screen.engine.fileSize = std::nullopt;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.qualityButtonLabels(),
                 (QStringList{QStringLiteral("Original (Preserve HDR/Dolby Vision)"), QStringLiteral("Full HD (1080p)"),
                              QStringLiteral("HD (720p)"), QStringLiteral("Small (540p)")}));
        QVERIFY(screen.vm.importedFileSize() == std::nullopt);

        // The same screen is used again, so the second half also shows that the label follows the
        // newly loaded video and does not keep what it said for the first.
        screen.vm.dismissQualityDialog();
        screen.engine.fileSize = 2048;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.qualityButtonLabels().first(),
                 QStringLiteral("Original (Preserve HDR/Dolby Vision) · ~2048 bytes"));
    }

    // A video with bitmap subtitles says under the quality buttons that the parts leave them
    // out; the next video without them says nothing.
    void qualityDialogNamesBitmapSubtitlesLeftOut()
    {
        Screen screen;
        QSignalSpy noteChanged(&screen.vm, &SelectVideoViewModel::qualityDialogNoteChanged);
        screen.engine.notes.dropsBitmapSubtitles = true;
        screen.pickFromLibrary();
        QVERIFY(screen.vm.isQualityDialogPresented());
        QCOMPARE(screen.vm.qualityDialogNote(), QStringLiteral("Bitmap subtitles can't be kept in the parts."));
        // One signal for the first load. The dismissal and the second load below together add just
        // one more, so the note is announced when its text changes and not at each step.
        QCOMPARE(noteChanged.size(), 1);

        screen.vm.dismissQualityDialog();
        screen.engine.notes.dropsBitmapSubtitles = false;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.qualityDialogNote(), QString());
        QCOMPARE(noteChanged.size(), 2);
    }

    // Each other kind of track a part leaves out is named under the quality buttons too.
    void qualityDialogNamesWhatThePartsLeaveOut_data()
    {
        // The kind is an index into the array of member pointers in the test function. A new row
        // needs its flag at the same position there, or the note is checked against the wrong
        // flag.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("note");
        QTest::newRow("unreadable subtitles") << 0 << "Subtitles in an unknown format can't be kept in the parts.";
        QTest::newRow("second video track") << 1 << "Only the first video track is kept in the parts.";
        QTest::newRow("data tracks") << 2 << "Timecode and sensor data tracks can't be kept in the parts.";
        QTest::newRow("attachments") << 3 << "Attached files (fonts, cover pictures) can't be kept in the parts.";
    }

    void qualityDialogNamesWhatThePartsLeaveOut()
    {
        QFETCH(int, kind);
        QFETCH(QString, note);
        // Pointers to the bool members of SourceNotes let one test body switch on whichever flag a
        // row names. The subscript binds tighter than the .* operator, so notes.*kinds[kind] picks
        // the pointer first and then applies it.
        constexpr bool SourceNotes::*kinds[] = {&SourceNotes::dropsUnreadableSubtitles, &SourceNotes::dropsFurtherVideo,
                                                &SourceNotes::dropsDataTracks, &SourceNotes::dropsAttachments};
        Screen screen;
        screen.engine.notes.*kinds[kind] = true;
        screen.pickFromLibrary();
        // The note must equal the one sentence exactly, so this also fails if a flag the row did
        // not set adds a text of its own.
        QCOMPARE(screen.vm.qualityDialogNote(), note);
    }

    // A video whose Original parts keep hidden frames before their start (no encoder can match
    // its frames) says where they play exactly; with bitmap subtitles too, both are said.
    void qualityDialogSaysWhereOriginalPartsPlayExactly()
    {
        Screen screen;
        screen.engine.notes.originalKeepsPreRoll = true;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.qualityDialogNote(), QStringLiteral("Original: Plays exactly in apps that honour edit lists."));
        screen.vm.dismissQualityDialog();
        // The notes stay on the fake engine between picks, so the pre-roll flag is still set and
        // the second video has both. The subtitle sentence comes first although its flag was set
        // last: the order is fixed and does not follow the flags.
        screen.engine.notes.dropsBitmapSubtitles = true;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.qualityDialogNote(),
                 QStringLiteral("Bitmap subtitles can't be kept in the parts. "
                                "Original: Plays exactly in apps that honour edit lists."));
    }

    void pickingTheSameVideoAgainLoadsItAgain()
    {
        Screen screen;
        screen.pickFromLibrary(QStringLiteral("/videos/same.mov"));
        screen.vm.dismissQualityDialog();
        // Closing the dialog does not drop the imported video. That makes the next pick a real
        // repeat of a file that is still loaded.
        QVERIFY(screen.vm.hasImportedVideo());
        screen.pickFromLibrary(QStringLiteral("/videos/same.mov"));
        // Two imports and two clearings of the folder show that an unchanged URL is not taken as a
        // reason to skip the work.
        QCOMPARE(screen.engine.imported().size(), 2);
        QCOMPARE(screen.engine.removeAllCount, 2);
        QVERIFY(screen.vm.isQualityDialogPresented());
    }

    void splitShowsProgressAndPushesTheParts()
    {
        Screen screen;
        // 150 seconds in parts of 60 make 2.5, rounded up to 3 parts, the last one 30 seconds
        // long.
        screen.engine.duration = 150.0;
        screen.pickFromLibrary();
        // Takes the first line of the message, so the check does not depend on the lines that may
        // follow it.
        QCOMPARE(screen.vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Split into 3 parts of up to 1m each."));

        screen.vm.startSplit(2);
        QVERIFY(!screen.vm.isQualityDialogPresented());
        QVERIFY(screen.vm.isProcessing());
        // Processing starts at once, but there is no progress to show until the engine sends its
        // first report.
        QVERIFY(!screen.vm.hasSplitProgress());
        QCOMPARE(screen.vm.progressDetail(), QString());
        QCOMPARE(screen.engine.splitCalls.size(), 1);
        QCOMPARE(screen.engine.splitCalls.first().quality, ExportQuality::hd);
        QCOMPARE(screen.engine.splitCalls.first().partLength, 60.0);

        // The arguments are the part under way, the number of parts and the completed fraction of
        // the whole split. An optional fourth says whether the number of parts is still an
        // estimate.
        screen.engine.report(2, 3, 0.5);
        QCOMPARE(screen.vm.progressDetail(), QStringLiteral("Part 2 of 3"));
        QCOMPARE(screen.vm.fractionCompleted(), 0.5);
        // A second split cannot start while one runs.
        screen.vm.startSplit(0);
        QCOMPARE(screen.engine.splitCalls.size(), 1);

        // The result of a successful run is the number of parts, passed as a qint64. It becomes
        // the first argument of the pushed route, and the second is the index of the chosen
        // quality.
        screen.engine.finish(qint64(3));
        QVERIFY(!screen.vm.isProcessing());
        QVERIFY(!screen.vm.hasSplitProgress());
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(3, 2));
    }

    void splitFailureLeavesTheScreenUsable()
    {
        Screen screen;
        screen.pickFromLibrary();
        screen.vm.startSplit(0);
        screen.engine.report(1, 1, 0.3);
        // The depth is taken just before the failure arrives, so the comparison below shows that a
        // failed split pushes no page.
        const int depth = screen.env.router->depth();
        // This failure carries no error code. That sends it to the processing error even at the
        // original quality, unlike the unsupported codec in the next test.
        screen.engine.finish(FakeSplitEngine::failure(QStringLiteral("The video could not be converted.")));
        QVERIFY(!screen.vm.isProcessing());
        QVERIFY(!screen.vm.hasSplitProgress());
        QVERIFY(screen.vm.isProcessingErrorPresented());
        QCOMPARE(screen.vm.processingErrorMessage(), QStringLiteral("The video could not be converted."));
        QCOMPARE(screen.env.router->depth(), depth);
        screen.vm.dismissProcessingError();
        QVERIFY(!screen.vm.isProcessingErrorPresented());

        // Opening the picker again shows that the failed run has left no busy state behind that
        // would block a new choice.
        screen.vm.chooseGallery();
        QVERIFY(screen.vm.isGalleryPresented());
    }

    // A video the original quality cannot carry: the same dialog comes back with the scaled
    // qualities and the reason, and a scaled split runs without choosing the file again.
    void originalRefusedOffersTheScaledQualitiesInTheSameDialog()
    {
        Screen screen;
        screen.engine.duration = 150.0;
        screen.pickFromLibrary();
        QVERIFY(screen.vm.isOriginalAvailable());
        screen.vm.startSplit(0);
        const QString refusal = base::errors::userText(base::Error::UnsupportedCodec);
        // The code given with the text makes the difference: an unsupported codec at the original
        // quality reopens the dialog and shows no processing error.
        screen.engine.finish(FakeSplitEngine::failure(refusal, base::Error::UnsupportedCodec));
        QVERIFY(!screen.vm.isProcessing());
        QVERIFY(!screen.vm.isProcessingErrorPresented());
        QVERIFY(screen.vm.isQualityDialogPresented());
        QVERIFY(!screen.vm.isOriginalAvailable());
        // The reason takes the first line of the message and the sentence about the parts moves
        // below it, so both can be read in the same dialog.
        QCOMPARE(screen.vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0), refusal);
        QVERIFY(screen.vm.qualityDialogMessage().contains(QStringLiteral("Split into 3 parts of up to 1m each.")));

        // Original is no longer a choice; a scaled one splits the same working copy.
        screen.vm.startSplit(0);
        // The count stays at 1 because the view model itself turns the call down. It does not rely
        // on the dialog hiding the button.
        QCOMPARE(screen.engine.splitCalls.size(), 1);
        screen.vm.startSplit(3);
        QCOMPARE(screen.engine.splitCalls.size(), 2);
        // Still one import after two splits: the refusal has not thrown away the working copy.
        QCOMPARE(screen.engine.imported().size(), 1);
        screen.engine.finish(qint64(3));
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(3, 3));

        // A new video may be kept in the original quality again.
        screen.pickFromLibrary(QStringLiteral("/videos/other.mp4"));
        // The refusal belongs to the video and not to the screen. If it outlived the next import,
        // Original would stay closed to files that it can carry.
        QVERIFY(screen.vm.isOriginalAvailable());
        QCOMPARE(screen.vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Split into 3 parts of up to 1m each."));
    }

    void cancelStopsTheRunAndClearsTheOverlay()
    {
        Screen screen;
        screen.pickFromLibrary();
        screen.vm.startSplit(1);
        screen.engine.report(1, 2, 0.25);
        screen.vm.cancelSplit();
        // A second tap on cancel must not reach the engine again, hence the count of 1 below.
        screen.vm.cancelSplit();
        QCOMPARE(screen.engine.cancelCount, 1);
        QVERIFY(screen.vm.isCancellingSplit());
        // Progress still arriving while the session winds down does not matter.
        screen.engine.report(1, 2, 0.26);
        // The run is over only when the engine answers with the cancelled error. Until then the
        // screen stays in its cancelling state, and the answer itself is not shown as a failure.
        screen.engine.finish(base::errors::cancelled());
        QVERIFY(!screen.vm.isProcessing());
        QVERIFY(!screen.vm.isCancellingSplit());
        QVERIFY(!screen.vm.hasSplitProgress());
        QVERIFY(!screen.vm.isProcessingErrorPresented());
        QVERIFY(!screen.vm.hasActiveAlert());
        QCOMPARE(screen.env.router->depth(), 0);
        // Usable again: the same video can be split again at once.
        screen.vm.startSplit(0);
        QCOMPARE(screen.engine.splitCalls.size(), 2);
    }

    void droppedVideoGoesThroughTheSameImport()
    {
        Screen screen;
        // The return value tells the caller whether the drop was taken. The folder is cleared here
        // too, although no picker was opened first.
        QVERIFY(screen.vm.importVideo(QUrl::fromLocalFile(QStringLiteral("/videos/dropped.webm"))));
        QCOMPARE(screen.engine.removeAllCount, 1);
        QVERIFY(screen.vm.isLoadingVideo());
        // Busy: a second drop is refused.
        QVERIFY(!screen.vm.importVideo(QUrl::fromLocalFile(QStringLiteral("/videos/other.webm"))));
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        QCOMPARE(screen.engine.imported(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/videos/dropped.webm"))});

        screen.vm.startSplit(0);
        // The first refusal came while a video was loading and this one comes while a split is
        // running: both states count as busy.
        QVERIFY(!screen.vm.importVideo(QUrl::fromLocalFile(QStringLiteral("/videos/other.webm"))));
    }

    // Where the cuts move, the engine's count is an estimate: the overlay says "about" until the
    // last part is under way, alone and among several videos.
    void anEstimatedCountSaysAbout()
    {
        Screen screen;
        screen.engine.duration = 150.0;
        screen.pickFromLibrary();
        screen.vm.chooseSizeLimit(int(SizeLimitChoice::sixteenMB));
        screen.vm.startSplit(2);
        // The last argument marks the 7 as an estimate. The later report corrects the total to 6
        // and clears the mark, and the word "about" disappears with it.
        screen.engine.report(1, 7, 0.1, true);
        QCOMPARE(screen.vm.progressDetail(), QStringLiteral("Part 1 of about 7"));
        screen.engine.report(6, 6, 0.9, false);
        QCOMPARE(screen.vm.progressDetail(), QStringLiteral("Part 6 of 6"));
        screen.engine.finish(qint64(6));

        // A second screen keeps the batch free of the video, the limit and the finished split of
        // the first one.
        Screen batch;
        batch.engine.duration = 100.0;
        batch.vm.chooseGallery();
        batch.vm.galleryPickedFiles({QUrl::fromLocalFile(QStringLiteral("/videos/a.mov")),
                                     QUrl::fromLocalFile(QStringLiteral("/videos/b.mov"))});
        QTRY_VERIFY(batch.vm.isQualityDialogPresented());
        batch.vm.chooseSizeLimit(int(SizeLimitChoice::custom));
        // With the fake's 1'234'567 bytes, a limit of 100 kB means at least 13 parts for the
        // original quality. There would be a count to show here, so its absence from the labels
        // means something.
        batch.vm.setCustomSizeLimitText(QStringLiteral("100 kB"));
        // The first video's count would mislead about the others: each is planned in its turn.
        for (const QString &label : batch.vm.qualityButtonLabels())
            QVERIFY2(!label.contains(QStringLiteral("parts")), qPrintable(label));
        // The limit is raised before the split because 100 kB cannot hold one second at any of the
        // qualities, and startSplit() would then be turned down.
        batch.vm.setCustomSizeLimitText(QStringLiteral("10 MB"));
        batch.vm.startSplit(3);
        batch.engine.report(2, 3, 0.5, true);
        QCOMPARE(batch.vm.progressDetail(), QStringLiteral("Video 1 of 2 · Part 2 of about 3"));
    }

    // Several videos: imported and split one after another with one choice; a file that is no
    // video is reported at the end and the others go on.
    void severalVideosAreSplitInTurnAndAFailureDoesNotStopThem()
    {
        Screen screen;
        screen.engine.duration = 100.0;
        // Failures are keyed by file name, so one file of the batch can fail while the others are
        // copied as usual.
        screen.engine.importFailsFor.insert(QStringLiteral("notes.txt"), base::errors::make(base::Error::NotAVideo));
        QStringList details;
        // Collects the overlay's texts in the order they appear. Empty texts and direct repeats
        // are left out, so the list checked at the end does not depend on how often the signal is
        // sent.
        connect(&screen.vm, &SelectVideoViewModel::splitProgressChanged, this, [&] {
            const QString detail = screen.vm.progressDetail();
            if (!detail.isEmpty() && (details.isEmpty() || details.last() != detail))
                details.append(detail);
        });
        // As the sheet does: its closing, whatever closed it, reports a dismissal.
        connect(&screen.vm, &SelectVideoViewModel::isQualityDialogPresentedChanged, this, [&] {
            if (!screen.vm.isQualityDialogPresented())
                screen.vm.dismissQualityDialog();
        });

        const QList<QUrl> videos{QUrl::fromLocalFile(QStringLiteral("/videos/beach.mov")),
                                 QUrl::fromLocalFile(QStringLiteral("/videos/notes.txt")),
                                 QUrl::fromLocalFile(QStringLiteral("/videos/party.mp4"))};
        screen.vm.chooseGallery();
        screen.vm.galleryPickedFiles(videos);
        QVERIFY(screen.vm.isLoadingVideo());
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        // The first video asks the quality of all three; one video's size would mislead.
        QCOMPARE(screen.engine.imported(), videos.mid(0, 1));
        QCOMPARE(screen.vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("3 videos, each split into parts of up to 1m."));
        QCOMPARE(screen.vm.qualityButtonLabels().first(), QStringLiteral("Original (Preserve HDR/Dolby Vision)"));

        screen.vm.startSplit(2);
        QCOMPARE(screen.vm.progressDetail(), QStringLiteral("Video 1 of 3"));
        screen.engine.report(1, 2, 0.5);
        QCOMPARE(screen.vm.progressDetail(), QStringLiteral("Video 1 of 3 · Part 1 of 2"));
        // Each video has an equal share of the bar. Half of the first of three gives (0 + 0.5) /
        // 3, about 0.17.
        QCOMPARE(screen.vm.fractionCompleted(), 0.5 / 3);
        screen.engine.report(2, 2, 0.9);
        screen.engine.finish(qint64(2));
        // The failed import is passed over; the third video is split at the same quality.
        QTRY_COMPARE(screen.engine.splitCalls.size(), 2);
        QVERIFY(screen.vm.isProcessing());
        QCOMPARE(screen.engine.splitCalls.last().quality, ExportQuality::hd);
        QCOMPARE(screen.engine.imported(), videos);
        screen.engine.report(1, 2, 0.5);
        // The failed second video counts as done, so half of the third gives (2 + 0.5) / 3, about
        // 0.83. Without that the bar would fall behind and never reach its end.
        QCOMPARE(screen.vm.fractionCompleted(), 2.5 / 3);
        screen.engine.finish(qint64(2));

        QVERIFY(!screen.vm.isProcessing());
        // The second video appears without a part, because its import fails before a split can
        // begin.
        QCOMPARE(details, (QStringList{"Video 1 of 3", "Video 1 of 3 · Part 1 of 2", "Video 1 of 3 · Part 2 of 2",
                                       "Video 2 of 3", "Video 3 of 3", "Video 3 of 3 · Part 1 of 2"}));
        // One entry for each video that was split, with its name and number of parts. The file
        // that failed leaves no entry.
        QCOMPARE(screen.engine.keptApart, (QList<std::pair<QString, qint64>>{{"beach.mov", 2}, {"party.mp4", 2}}));
        // The outcomes keep the order of the choice, with the failure in its place between the
        // others. A split video carries its folder and part count, a failed one its error text.
        const QVariantList outcomes{
            QVariantMap{{"name", "beach.mov"}, {"folder", "/documents/beach.mov"}, {"partCount", qint64(2)}},
            QVariantMap{{"name", "notes.txt"}, {"error", base::errors::userText(base::Error::NotAVideo)}},
            QVariantMap{{"name", "party.mp4"}, {"folder", "/documents/party.mp4"}, {"partCount", qint64(2)}}};
        // The 4 is the sum over the batch, 2 parts from each of the two split videos, and the 2 is
        // the quality index they share.
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(4, 2, outcomes));
        QVERIFY(!screen.vm.hasActiveAlert());
        QVERIFY(!screen.vm.isProcessingErrorPresented());
    }

    // What ends a video's split (a format the original quality cannot carry, a failed encode)
    // goes to the list of failures instead of the dialog; with no video left, the alert says it all.
    void failedSplitsAreCollected_data()
    {
        QTest::addColumn<bool>("secondSucceeds");
        QTest::newRow("one of two fails") << true;
        QTest::newRow("both fail") << false;
    }
    void failedSplitsAreCollected()
    {
        QFETCH(bool, secondSucceeds);
        Screen screen;
        // The files are handed over directly here, without opening the picker first, and go
        // through the same queue.
        QVERIFY(screen.vm.importVideos({QUrl::fromLocalFile(QStringLiteral("/videos/a.webm")),
                                        QUrl::fromLocalFile(QStringLiteral("/videos/b.mov"))}));
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        screen.vm.startSplit(0);
        const QString refusal = base::errors::userText(base::Error::UnsupportedCodec);
        screen.engine.finish(FakeSplitEngine::failure(refusal, base::Error::UnsupportedCodec));
        // For a single video this refusal would bring the dialog back. In a batch it must not,
        // since the question would hold up the videos that follow.
        QVERIFY(!screen.vm.isQualityDialogPresented());
        QTRY_COMPARE(screen.engine.splitCalls.size(), 2);
        if (secondSucceeds) {
            screen.engine.finish(qint64(1));
            const QVariantList outcomes{
                QVariantMap{{"name", "a.webm"}, {"error", refusal}},
                QVariantMap{{"name", "b.mov"}, {"folder", "/documents/b.mov"}, {"partCount", qint64(1)}}};
            // One success is enough to open the parts page. The total of 1 comes from the second
            // video alone, and the refusal travels along in the outcomes.
            QCOMPARE(screen.env.router->path().last(), Route::videoParts(1, 0, outcomes));
            QVERIFY(!screen.vm.isProcessingErrorPresented());
        } else {
            const int depth = screen.env.router->depth();
            screen.engine.finish(FakeSplitEngine::failure(QStringLiteral("The video could not be converted.")));
            QCOMPARE(screen.env.router->depth(), depth);
            QVERIFY(screen.vm.isProcessingErrorPresented());
            // With nothing to show on the parts page, the error lists each video on a line of its
            // own, as name and reason, in the order they were chosen.
            QCOMPARE(screen.vm.processingErrorMessage(),
                     "a.webm: " + refusal + "\nb.mov: The video could not be converted.");
        }
        QVERIFY(!screen.vm.isProcessing());
    }

    // The dialog of a video before closes late, as a sheet's closing does, once several videos are
    // already being copied: they still ask for their quality.
    void aLateDismissalOfAnEarlierDialogKeepsTheVideos()
    {
        Screen screen;
        screen.pickFromLibrary();
        QVERIFY(screen.vm.isQualityDialogPresented());
        // The new videos are accepted although the earlier dialog is still open: an open dialog
        // does not count as busy.
        QVERIFY(screen.vm.importVideos({QUrl::fromLocalFile(QStringLiteral("/videos/a.mov")),
                                        QUrl::fromLocalFile(QStringLiteral("/videos/b.mov"))}));
        // This dismissal belongs to the earlier video. Taken as an answer for the new ones, it
        // would empty the queue and their dialog would not appear.
        screen.vm.dismissQualityDialog();
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        QCOMPARE(screen.vm.videoCount(), 2);
        screen.vm.startSplit(1);
        screen.engine.finish(qint64(1));
        // The second split call shows that the whole queue has survived, and not just the video
        // that opened the dialog.
        QTRY_COMPARE(screen.engine.splitCalls.size(), 2);
    }

    void severalVideosThatCannotBeImportedShowOneAlert()
    {
        Screen screen;
        // The duration holds for any file the fake copies, so a.mov is copied and then found too
        // short, while b.txt already fails in the copy. Both reasons end up in the same alert.
        screen.engine.duration = 0.5;
        screen.engine.importFailsFor.insert(QStringLiteral("b.txt"), base::errors::make(base::Error::NotAVideo));
        QVERIFY(screen.vm.importVideos({QUrl::fromLocalFile(QStringLiteral("/videos/a.mov")),
                                        QUrl::fromLocalFile(QStringLiteral("/videos/b.txt"))}));
        QTRY_VERIFY(screen.vm.hasActiveAlert());
        QVERIFY(!screen.vm.isLoadingVideo());
        // With no video left there is nothing to choose a quality for, so the dialog is passed
        // over and the alert appears in its place.
        QVERIFY(!screen.vm.isQualityDialogPresented());
        QCOMPARE(screen.vm.alertMessage(), "a.mov: Video should be greater than 1 second.\nb.txt: "
                                               + base::errors::userText(base::Error::NotAVideo));
        QVERIFY(screen.engine.splitCalls.isEmpty());
    }

    // A cancel stops the videos still to come.
    void cancellingSeveralVideosStopsThemAll()
    {
        Screen screen;
        const QList<QUrl> videos{QUrl::fromLocalFile(QStringLiteral("/videos/a.mov")),
                                 QUrl::fromLocalFile(QStringLiteral("/videos/b.mov"))};
        QVERIFY(screen.vm.importVideos(videos));
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        screen.vm.startSplit(1);
        screen.vm.cancelSplit();
        // A cancelled run ends the whole batch, while a failed one is noted and the next video
        // follows. The kind of error decides between the two.
        screen.engine.finish(base::errors::cancelled());
        QVERIFY(!screen.vm.isProcessing());
        QCOMPARE(screen.vm.progressDetail(), QString());
        // The second video is not even copied.
        QVERIFY(!screen.vm.isLoadingVideo());
        QCOMPARE(screen.engine.splitCalls.size(), 1);
        QCOMPARE(screen.env.router->depth(), 0);
        QVERIFY(!screen.vm.isProcessingErrorPresented());
    }

    void commandLineNamesTheVideo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // Relative names are expected to be resolved against the current directory, which is read
        // here so that the test can run from any folder.
        const QString here = QDir::currentPath();
        // The first argument is the program itself and must not be taken for a video, so a list
        // with nothing else gives an empty result.
        QTest::newRow("none") << QStringList{"partwise"} << QString();
        QTest::newRow("absolute") << QStringList{"partwise", "/videos/a.mp4"} << QStringLiteral("/videos/a.mp4");
        QTest::newRow("relative") << QStringList{"partwise", "clip.mov"} << here + QStringLiteral("/clip.mov");
        // A launch option takes the argument after it as its value. YES is therefore skipped, and
        // the first argument left over is the video.
        QTest::newRow("after a launch option") << QStringList{"partwise", "-HAS_COMPLETED_ONBOARDING", "YES", "b.mkv"}
                                               << here + QStringLiteral("/b.mkv");
        QTest::newRow("only launch options") << QStringList{"partwise", "-HAS_COMPLETED_ONBOARDING", "YES"} << QString();
        // After the double hyphen an argument is a file name even if it starts with a hyphen.
        // Without that mark it would be read as an option.
        QTest::newRow("after --") << QStringList{"partwise", "--", "-odd.mp4"} << here + QStringLiteral("/-odd.mp4");
        QTest::newRow("file URL") << QStringList{"partwise", "file:///videos/c.webm"} << QStringLiteral("/videos/c.webm");
    }

    void commandLineNamesTheVideo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const QUrl url = OpenedVideo::fromArguments(arguments);
        // An empty QUrl has an empty local path, so the rows without a video can be compared in
        // the same way as the others.
        QCOMPARE(url.toLocalFile(), expected);
    }

    void commandLineVideoIsLoadedWhenTheScreenAppears()
    {
        Screen screen;
        // The video has to be set before appear(), which picks it up. Afterwards it is no longer
        // pending, so it will not be loaded again when the screen appears another time.
        screen.env.openedVideo.set(QUrl::fromLocalFile(QStringLiteral("/videos/named.mp4")));
        screen.vm.appear();
        QTRY_VERIFY(screen.vm.isQualityDialogPresented());
        QVERIFY(!screen.env.openedVideo.isPending());
        QCOMPARE(screen.engine.imported().size(), 1);
    }
    // The dialog's size limit and cut mode reach the engine with the quality and the part
    // length; by default no limit and cuts by length, as before.
    void chosenLimitAndCutModeReachTheEngine_data()
    {
        // The value -1 leaves the limit control untouched, so those rows test the default itself
        // and not an explicit choice of no limit.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atKeyframes");   // switched on first
        QTest::addColumn<bool>("atPause");
        QTest::addColumn<int>("quality");
        QTest::addColumn<SplitOptions>("expected");

        // The fields are the quality, the part length, the size limit in bytes and the cut mode.
        // Those left out keep their defaults, and a size limit of 0 means none.
        QTest::newRow("defaults") << -1 << QString() << false << false << 2 << SplitOptions{ExportQuality::hd, 60.0};
        QTest::newRow("16 MB") << int(SizeLimitChoice::sixteenMB) << QString() << false << false << 0
                               << SplitOptions{ExportQuality::original, 60.0, 16'000'000};
        QTest::newRow("25 MB at a pause") << int(SizeLimitChoice::twentyFiveMB) << QString() << false << true << 3
                                          << SplitOptions{ExportQuality::compact, 60.0, 25'000'000, CutMode::pause};
        QTest::newRow("typed 10 MB") << int(SizeLimitChoice::custom) << QStringLiteral("10 MB") << false << false << 1
                                     << SplitOptions{ExportQuality::fullHD, 60.0, 10'000'000};
        // The typed text is present but the choice is no limit, so it must not reach the engine:
        // the expected size limit is 0.
        QTest::newRow("pause without a limit") << int(SizeLimitChoice::none) << QStringLiteral("10 MB") << false << true << 2
                                               << SplitOptions{ExportQuality::hd, 60.0, 0, CutMode::pause};
        QTest::newRow("keyframes") << -1 << QString() << true << false << 0
                                   << SplitOptions{ExportQuality::original, 60.0, 0, CutMode::keyframe};
        // The two cut modes exclude each other: the last one switched on holds.
        QTest::newRow("keyframes, then a pause") << -1 << QString() << true << true << 0
                                                 << SplitOptions{ExportQuality::original, 60.0, 0, CutMode::pause};
    }
    void chosenLimitAndCutModeReachTheEngine()
    {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(bool, atKeyframes);
        QFETCH(bool, atPause);
        QFETCH(int, quality);
        QFETCH(SplitOptions, expected);

        Screen screen;
        screen.pickFromLibrary();
        QCOMPARE(screen.vm.sizeLimitChoice(), int(SizeLimitChoice::none));
        QVERIFY(!screen.vm.cutsAtPause());
        if (!typed.isEmpty())
            screen.vm.setCustomSizeLimitText(typed);
        if (choice >= 0)
            screen.vm.chooseSizeLimit(choice);
        // Called in each row, also with false, so that switching off a mode that was never on is
        // covered as well.
        screen.vm.setCutsAtKeyframes(atKeyframes);
        QCOMPARE(screen.vm.cutsAtKeyframes(), atKeyframes);
        if (atPause)
            screen.vm.setCutsAtPause(true);
        // Switching on the pause mode has to switch the keyframe mode off. The check before this
        // one has shown that it was on until then.
        QCOMPARE(screen.vm.cutsAtKeyframes(), atKeyframes && !atPause);
        QCOMPARE(screen.vm.sizeLimitProblem(), QString());
        screen.vm.startSplit(quality);
        QVERIFY(screen.vm.isProcessing());
        // Comparing the list with one expected entry checks the number of calls and all the
        // compared options together.
        QCOMPARE(screen.engine.splitCalls, QList<SplitOptions>{expected});
    }

    // The counts and the buttons' sizes follow the limit: 600 s of 1 MB a second in parts of
    // 1 minute; the scaled qualities are counted at their usual rates (500, 250, 150 kB a second)
    // and planned to 95 % of the limit, and every part has its header. Where the limit cuts, the
    // sizes are the encoder's: "about" so many parts.
    void partCountsAndSizesFollowTheLimit_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QStringList>("labels");

        // These are also the labels expected when a limit is set but does not add parts: a quality
        // gets its count and limit only where the size, and not the length, decides the cuts.
        const QStringList plain{QStringLiteral("Original (Preserve HDR/Dolby Vision) · ~600000000 bytes"),
                                QStringLiteral("Full HD (1080p)"), QStringLiteral("HD (720p)"),
                                QStringLiteral("Small (540p)")};
        QTest::newRow("no limit") << int(SizeLimitChoice::none) << QString() << QList<qint64>{10, 10, 10, 10}
                                  << QStringLiteral("Split into 10 parts of up to 1m each.")
                                  << plain;
        // Original: 600 MB / 16 MB = 37.5, so 38 parts. Full HD: 300 MB / 15.2 MB = 19.7, so 20. A
        // minute of HD is 15 MB and fits into the planned 15.2 MB, so HD and Small stay at the 10
        // parts given by the length. The first line names the smallest count of the four.
        QTest::newRow("16 MB") << int(SizeLimitChoice::sixteenMB) << QString() << QList<qint64>{38, 20, 10, 10}
                               << QStringLiteral("Split into 10 or more parts of up to 1m, each under 16000000 bytes.")
                               << QStringList{QStringLiteral("Original (Preserve HDR/Dolby Vision) · about 38 parts ≤ 16000000 bytes"),
                                              QStringLiteral("Full HD (1080p) · about 20 parts ≤ 16000000 bytes"),
                                              QStringLiteral("HD (720p)"), QStringLiteral("Small (540p)")};
        // Original is exactly 75 times the limit, and the room taken by the headers makes it 76.
        // The others are planned to 7.6 MB a part: 300 / 7.6 gives 40, 150 / 7.6 gives 20 and 90 /
        // 7.6 gives 12, each rounded up.
        QTest::newRow("typed 8 MB") << int(SizeLimitChoice::custom) << QStringLiteral("8M") << QList<qint64>{76, 40, 20, 12}
                                    << QStringLiteral("Split into 12 or more parts of up to 1m, each under 8000000 bytes.")
                                    << QStringList{QStringLiteral("Original (Preserve HDR/Dolby Vision) · about 76 parts ≤ 8000000 bytes"),
                                                   QStringLiteral("Full HD (1080p) · about 40 parts ≤ 8000000 bytes"),
                                                   QStringLiteral("HD (720p) · about 20 parts ≤ 8000000 bytes"),
                                                   QStringLiteral("Small (540p) · about 12 parts ≤ 8000000 bytes")};
        // A minute of the original is 60 MB, far below 1 GB, so the length alone decides. The
        // message still names the limit, but the buttons look as they do without one.
        QTest::newRow("limit above the parts") << int(SizeLimitChoice::custom) << QStringLiteral("1 GB")
                                               << QList<qint64>{10, 10, 10, 10}
                                               << QStringLiteral("Split into 10 or more parts of up to 1m, each under 1000000000 bytes.")
                                               << plain;
    }
    void partCountsAndSizesFollowTheLimit()
    {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, labels);

        Screen screen;
        screen.engine.duration = 600.0;
        screen.engine.fileSize = 600'000'000;
        screen.pickFromLibrary();
        // The spy is set up after the import, so what it records comes from the limit controls
        // alone.
        QSignalSpy changes(&screen.vm, &SelectVideoViewModel::importedVideoChanged);
        screen.vm.setCustomSizeLimitText(typed);
        screen.vm.chooseSizeLimit(choice);
        // The labels and counts are refreshed through this signal. In the row without a limit the
        // choice does not change, so no signal is demanded there.
        if (choice != int(SizeLimitChoice::none))
            QVERIFY(!changes.isEmpty());
        QList<qint64> estimated;
        for (int quality = 0; quality < 4; ++quality)
            estimated.append(screen.vm.estimatedPartCount(quality));
        QCOMPARE(estimated, counts);
        QCOMPARE(screen.vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0), firstLine);
        QCOMPARE(screen.vm.qualityButtonLabels(), labels);
        QCOMPARE(screen.vm.qualityButtonsEnabled(), (QVariantList{true, true, true, true}));
    }

    // A limit that can't hold one second at a quality disables that quality's button and says
    // why in the dialog; no split begins. 10 s of 1 MB a second: 400 kB holds the two smaller
    // qualities only, 100 kB none.
    void tooSmallALimitIsRefusedInTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("enabled");
        QTest::addColumn<QString>("problem");
        // 95 % of 400 kB is 380 kB. One second of HD (250 kB) or Small (150 kB) fits, one of Full
        // HD (500 kB) or of the 1 MB original does not.
        QTest::newRow("too small for the larger qualities")
            << QStringLiteral("400 kB") << QVariantList{false, false, true, true}
            << QStringLiteral("Parts under 400000 bytes can't hold one second of this video at %1. "
                              "Choose a larger size or another quality.")
                   .arg(QLocale().createSeparatedList({QStringLiteral("Original"), QStringLiteral("Full HD")}));
        // Even Small needs 150 kB a second. With no quality left to turn to, the message names
        // none and advises just a larger size.
        QTest::newRow("too small for all")
            << QStringLiteral("100k") << QVariantList{false, false, false, false}
            << QStringLiteral("Parts under 100000 bytes can't hold one second of this video. Choose a larger size.");
    }
    void tooSmallALimitIsRefusedInTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QVariantList, enabled);
        QFETCH(QString, problem);

        Screen screen;
        // The duration is left at the fake's default of 10 seconds, which makes the original run
        // at 1 MB a second.
        screen.engine.fileSize = 10'000'000;
        screen.pickFromLibrary();
        screen.vm.chooseSizeLimit(int(SizeLimitChoice::custom));
        screen.vm.setCustomSizeLimitText(typed);
        QCOMPARE(screen.vm.qualityButtonsEnabled(), enabled);
        QCOMPARE(screen.vm.sizeLimitProblem(), problem);
        for (int quality = 0; quality < 4; ++quality) {
            // The label and the enabled state are compared for each quality, so a button cannot be
            // disabled without saying why, or carry the remark while it still works.
            QCOMPARE(screen.vm.qualityButtonLabels()[quality].endsWith(QStringLiteral(" · limit too small")),
                     !enabled[quality].toBool());
            if (enabled[quality].toBool())
                continue;
            // The call is made although the button is disabled: the view model must refuse it on
            // its own and leave the dialog open for a correction.
            screen.vm.startSplit(quality);
            QVERIFY(!screen.vm.isProcessing());
            QVERIFY(screen.vm.isQualityDialogPresented());
        }
        QVERIFY(screen.engine.splitCalls.isEmpty());
        // Back to no limit: every quality again.
        screen.vm.chooseSizeLimit(int(SizeLimitChoice::none));
        QCOMPARE(screen.vm.qualityButtonsEnabled(), (QVariantList{true, true, true, true}));
        QCOMPARE(screen.vm.sizeLimitProblem(), QString());
    }

    // The typed size is read as the apps count (decimal units); text that is no size says so and
    // holds back every quality until it is corrected. An empty field holds them back without an error.
    void typedSizeIsReadOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("bytes");   // 0: no size
        QTest::newRow("10 MB") << QStringLiteral("10 MB") << qint64(10'000'000);
        QTest::newRow("10MB") << QStringLiteral("10MB") << qint64(10'000'000);
        QTest::newRow("800k") << QStringLiteral("800k") << qint64(800'000);
        // Spaces around the text are ignored, a fraction is allowed and the unit may be a single
        // letter: 1.5 times 1'000'000'000 bytes.
        QTest::newRow("1.5 G") << QStringLiteral(" 1.5 G ") << qint64(1'500'000'000);
        // A number without a unit is a count of bytes.
        QTest::newRow("plain bytes") << QStringLiteral("2000000") << qint64(2'000'000);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("words") << QStringLiteral("ten MB") << qint64(0);
        QTest::newRow("negative") << QStringLiteral("-5 MB") << qint64(0);
        QTest::newRow("zero") << QStringLiteral("0 MB") << qint64(0);
        // A binary unit is refused and not quietly read as its decimal neighbour, which would give
        // a limit other than the one typed.
        QTest::newRow("binary unit") << QStringLiteral("10 MiB") << qint64(0);
    }
    void typedSizeIsReadOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, bytes);

        Screen screen;
        screen.pickFromLibrary();
        screen.vm.chooseSizeLimit(int(SizeLimitChoice::custom));
        screen.vm.setCustomSizeLimitText(typed);
        // The field keeps the text exactly as typed, spaces and refused input included, so the
        // user's typing is not rewritten under the cursor.
        QCOMPARE(screen.vm.customSizeLimitText(), typed);
        if (bytes > 0) {
            QCOMPARE(screen.vm.sizeLimit(), std::optional(bytes));
            QCOMPARE(screen.vm.sizeLimitProblem(), QString());
            // The smallest size accepted in the table is 800 kB, enough for a second of HD at 250
            // kB, so the split is not held back by a limit that is too small.
            screen.vm.startSplit(2);
            QCOMPARE(screen.engine.splitCalls.size(), 1);
            QCOMPARE(screen.engine.splitCalls.first().sizeLimit, bytes);
        } else {
            // There is no value at all, and not a limit of 0, which the split options use for no
            // limit.
            QVERIFY(!screen.vm.sizeLimit());
            // Nothing typed yet is no error to show; anything else that is no size is.
            QCOMPARE(screen.vm.sizeLimitProblem(),
                     typed.trimmed().isEmpty() ? QString() : QStringLiteral("Type a size such as 10 MB, 800 kB or 1 GB."));
            // A custom limit without a readable size must block the split. Treated as no limit, it
            // would produce parts larger than the user asked for.
            QCOMPARE(screen.vm.qualityButtonsEnabled(), (QVariantList{false, false, false, false}));
            screen.vm.startSplit(2);
            QVERIFY(screen.engine.splitCalls.isEmpty());
            QVERIFY(screen.vm.isQualityDialogPresented());
        }
    }
};

// The test class is declared in this .cpp, so the code moc generates for it has to be included
// after the class. Without it the program would not link.
QTEST_MAIN(TestSelectVideoViewModel)
#include "tst_selectvideoviewmodel.moc"
