/*
 * Loads the real QML offscreen and works it as a user would, by tapping items found by object
 * name, while a scripted engine stands in for the import and the split. The test decides when the
 * engine reports progress and how it finishes, so each state of the overlay can be held still and
 * looked at. Checks look both ways: at the visible texts and buttons, and at the calls the engine,
 * router and URL opener recorded. Since QML bindings, popups and animations settle over several
 * turns of the event loop, a change on screen is waited for, while direct effects of a tap are
 * compared at once.
 */
#include "FakeSplitEngine.h"
#include "QmlScene.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QTest>

// The real selection screen offscreen over a scripted engine: the gallery flow with a file
// handed to the file dialog, the quality dialog's buttons, the overlay and the push of the parts.
class TestSelectVideoView : public QObject
{
    Q_OBJECT

    struct Scene
    {
        // The scene is declared after the environment and the engine, so it is destroyed before
        // them and no QML object is left holding either.
        TestEnvironment env;
        FakeSplitEngine engine;
        QmlScene scene;
        QTemporaryDir videos;

        // The whole window, with the navigation bar, opened at the selection screen.
        bool loadInWindow()
        {
            // Everything the environment should start with is put in place before build().
            // Completed onboarding and an answered tracking question are the state of a returning
            // user.
            env.splitEngine = &engine;
            env.defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
            env.tracking.current = TrackingAuthorization::Status::Denied;
            AppEnvironment *environment = env.build();
            // Two routes above the root page put the selection screen third on the stack, so the
            // pushed parts screen makes it four deep. Platform 2 with 90 s parts differs from
            // load(), which uses platform 0 and 60 s.
            env.router->push(Route::choosePlatform());
            env.router->push(Route::selectVideo(2, 90));
            return scene.load(QStringLiteral("app/RootView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(environment)}});
        }
        // Loads the selection view alone, without a window's navigation around it, so the scene's
        // root is the view itself and its properties can be read directly. No route is pushed
        // beforehand: the router's depth starts at 0.
        bool load(QSize size = {430, 900})
        {
            env.splitEngine = &engine;
            return scene.load(QStringLiteral("screens/select_video/SelectVideoView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(env.build())},
                               {QStringLiteral("platform"), 0},
                               {QStringLiteral("cutPartSeconds"), 60.0}},
                              size);
        }
        // A file the dialog can select (the scripted engine never reads it).
        QUrl video(const QString &name) const
        {
            // The file is really written, so that the dialog is given a path that exists; the
            // QFile closes it on return. The folder belongs to this Scene, so names can repeat
            // between tests.
            QFile file(videos.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write("movie");
            return QUrl::fromLocalFile(file.fileName());
        }
        bool waitForTappable(const QString &objectName) const { return scene.waitForTappable(objectName); }
        QString text(const QString &objectName) const
        {
            // An item that isn't visible reads as an empty text, so a waiting comparison on a text
            // also waits for its item to appear.
            QQuickItem *item = scene.findVisibleItem(objectName);
            return item ? item->property("text").toString() : QString();
        }
        // Meaningful only after load(), where the root is the selection view. In the full window
        // the tests look for the back button itself.
        bool hidesBackButton() const { return scene.root()->property("hidesBackButton").toBool(); }
        QObject *fileDialog() const { return scene.find<QObject>(QStringLiteral("videoFileDialog")); }
        // The dialog is looked up each time and may not be found, so its existence is checked
        // before its property is read.
        bool isFileDialogOpen() const { return fileDialog() && fileDialog()->property("visible").toBool(); }
        // Answers the open file dialog with a file, as the user's choice would: the dialog's
        // own list is not driven here, its result is.
        bool chooseInFileDialog(const QUrl &file)
        {
            // The order matters: the file is set first because the accepted handler reads it, then
            // the signal is emitted, then the dialog is closed, since emitting the signal doesn't
            // hide it. Returns false if the dialog isn't open or the signal couldn't be invoked.
            QObject *dialog = fileDialog();
            if (!isFileDialogOpen() || !dialog->setProperty("selectedFile", file))
                return false;
            const bool emitted = QMetaObject::invokeMethod(dialog, "accepted");
            QMetaObject::invokeMethod(dialog, "close");
            return emitted;
        }
        void shoot(const QString &name, int settleMs = 0) const { scene.shoot(name, settleMs); }
    };

private slots:
    // The whole path through the screen in one run: gallery tap, file choice, quality dialog,
    // spinner, progress, and the route at the end. The later tests cover the branches that leave
    // this path.
    void galleryFlowSplitsAndPushesTheParts()
    {
        Scene s;
        // 150 s at 60 s a part is what makes the dialog say 3 parts below.
        s.engine.duration = 150.0;
        s.engine.fileSize = 5'000'000;
        QVERIFY(s.load());
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("cameraCard")));
        QVERIFY(!s.hidesBackButton());
        s.shoot(QStringLiteral("select-video"));

        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        // Earlier output is removed at the tap on the card, before the user has chosen a file.
        QCOMPARE(s.engine.removeAllCount, 1);
        const QUrl file = s.video(QStringLiteral("holiday.mov"));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(file));
        QTRY_COMPARE(s.engine.imported(), QList<QUrl>{file});

        QObject *vm = s.scene.find<QObject>(QStringLiteral("selectVideoViewModel"));
        QTRY_VERIFY(vm->property("isQualityDialogPresented").toBool());
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogMessage")),
                 QStringLiteral("Split into 3 parts of up to 1m each.\n\nAll split videos will be prepared at this "
                                "quality. Export will be ready immediately afterward."));
        // The scripted engine writes sizes as plain byte counts, which keeps the expected text
        // independent of unit rounding. Only the original shows a size, as only its output is
        // known from the source.
        QCOMPARE(s.text(QStringLiteral("qualityButton_original")),
                 QStringLiteral("Original (Preserve HDR/Dolby Vision) · ~5000000 bytes"));
        QCOMPARE(s.text(QStringLiteral("qualityButton_fullHD")), QStringLiteral("Full HD (1080p)"));
        QCOMPARE(s.text(QStringLiteral("qualityButton_hd")), QStringLiteral("HD (720p)"));
        QCOMPARE(s.text(QStringLiteral("qualityButton_compact")), QStringLiteral("Small (540p)"));
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("qualityCancelButton")));
        s.shoot(QStringLiteral("select-video-quality"));

        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_hd")));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_hd")));
        // Compared without waiting: the split is requested within the tap itself.
        QCOMPARE(s.engine.splitCalls.size(), 1);
        QCOMPARE(s.engine.splitCalls.first().quality, ExportQuality::hd);
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("qualityButton_hd")));
        // Until the first report there is no fraction to show, so the overlay spins; the report
        // below replaces the spinner with a percentage.
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("processingSpinner")));
        QVERIFY(s.hidesBackButton());

        // The fraction belongs to the whole run and not to the part: 0.5 during part 2 of 3 shows
        // as 50%.
        s.engine.report(2, 3, 0.5);
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Part 2 of 3"));
        QCOMPARE(s.text(QStringLiteral("progressPercentage")), QStringLiteral("50%"));
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("processingSpinner")));
        s.shoot(QStringLiteral("select-video-progress"), 150); // after the bar's 0.1 s animation

        s.engine.report(3, 3, 0.9);
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Part 3 of 3"));
        // Finishing with a number means success with that many parts. It goes into the route next
        // to the index of the tapped quality, 2 for HD.
        s.engine.finish(qint64(3));
        // The whole path is compared, so a second push of the parts screen would fail here too.
        QCOMPARE(s.env.router->path(), QList<Route>{Route::videoParts(3, 2)});
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("processingOverlay")));
        QVERIFY(!s.hidesBackButton());
    }

    // Several videos: the overlay tells which video and which of its parts is being made.
    void overlayCountsTheVideos()
    {
        Scene s;
        s.engine.duration = 150.0;
        QVERIFY(s.load());
        QObject *vm = s.scene.find<QObject>(QStringLiteral("selectVideoViewModel"));
        bool accepted = false;
        // Called on the view model because the file dialog helper hands over a single file. The
        // return of invokeMethod only says that the call took place; the method's own answer
        // arrives in accepted.
        QVERIFY(QMetaObject::invokeMethod(vm, "importVideos", Q_RETURN_ARG(bool, accepted),
                                          Q_ARG(QList<QUrl>, (QList<QUrl>{s.video(QStringLiteral("beach.mov")),
                                                                          s.video(QStringLiteral("party.mp4"))}))));
        QVERIFY(accepted);
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_hd")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogMessage")).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("2 videos, each split into parts of up to 1m."));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_hd")));
        // Without a report from the engine no part is known yet, so the overlay names the video
        // alone.
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Video 1 of 2"));
        s.engine.finish(qint64(3));
        // The second video's copy: the bar stays at half way.
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Video 2 of 2"));
        // Each video has an equal share of the bar: one of two finished is 50%.
        QCOMPARE(s.text(QStringLiteral("progressPercentage")), QStringLiteral("50%"));
        // The second split begins only after its video has been copied, so the test waits for the
        // call before it reports progress on it.
        QTRY_COMPARE(s.engine.splitCalls.size(), 2);
        s.engine.report(2, 3, 0.5);
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Video 2 of 2 · Part 2 of 3"));
        // One finished video plus half of the second: (1 + 0.5) / 2 = 75%.
        QCOMPARE(s.text(QStringLiteral("progressPercentage")), QStringLiteral("75%"));
        s.shoot(QStringLiteral("select-video-progress-several"), 150);
        s.engine.finish(qint64(3));
        // The route counts the parts of both videos together, 3 + 3.
        QCOMPARE(s.env.router->path().last().partCount(), 6);
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("processingOverlay")));
    }

    // Cancelling is a request: the tap reaches the engine, but the overlay stays until the engine
    // has ended the run. The scripted engine doesn't end by itself, so the test finishes it with
    // the cancelled error.
    void cancelOnTheOverlayStopsTheSplit()
    {
        Scene s;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("a.mp4"))));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogMessage")).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Your video fits in a single part."));
        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_original")));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_original")));
        s.engine.report(1, 1, 0.3);
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("cancelProcessingButton")));
        QVERIFY(s.waitForTappable(QStringLiteral("cancelProcessingButton")));
        QVERIFY(s.scene.tap(QStringLiteral("cancelProcessingButton")));
        QCOMPARE(s.engine.cancelCount, 1);
        s.engine.finish(base::errors::cancelled());
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("processingOverlay")));
        // The cancelled error ends the run like any other error but must not raise the failure
        // alert, as the user asked for it.
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("processingFailedAlertOkButton")));
        QCOMPARE(s.env.router->depth(), 0);
        // The screen answers again.
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        // One removal for each tap on the gallery card, which also shows that the second tap got
        // through to the view model.
        QCOMPARE(s.engine.removeAllCount, 2);
    }

    void cancelOnTheOverlayStopsTheCopy()
    {
        Scene s;
        // Stays on until the overlay has gone, so nothing but the cancel can end this copy.
        s.engine.holdsImport = true;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("long.mov"))));
        // A copy has no part count or percentage, so its overlay shows the spinner, with the same
        // cancel button as a split.
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("processingSpinner")));
        QVERIFY(s.waitForTappable(QStringLiteral("cancelProcessingButton")));
        QVERIFY(s.scene.tap(QStringLiteral("cancelProcessingButton")));
        QCOMPARE(s.engine.cancelImportCount.load(), 1);
        // The copy stops: no alert, no quality dialog, and the screen answers again.
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("processingOverlay")));
        QObject *vm = s.scene.find<QObject>(QStringLiteral("selectVideoViewModel"));
        // A cancelled copy has to leave the state of a screen where nothing was chosen; a
        // remaining video or alert would show up in one of these three.
        QVERIFY(!vm->property("hasActiveAlert").toBool());
        QVERIFY(!vm->property("isQualityDialogPresented").toBool());
        QVERIFY(!vm->property("hasImportedVideo").toBool());
        // Lets the next import run through, to prove that the earlier cancel doesn't carry over to
        // it.
        s.engine.holdsImport = false;
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("short.mov"))));
        QTRY_VERIFY(vm->property("isQualityDialogPresented").toBool());
    }

    // A video with bitmap subtitles: the quality sheet says, below its settings, that the parts
    // leave them out; a video without says nothing there.
    void qualitySheetNamesBitmapSubtitlesLeftOut()
    {
        Scene s;
        // Set before the file is chosen, since the note describes the video being imported.
        s.engine.notes.dropsBitmapSubtitles = true;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("film.mkv"))));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityDialogNote")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogNote")), QStringLiteral("Bitmap subtitles can't be kept in the parts."));
        s.shoot(QStringLiteral("select-video-quality-note"), 300);

        QVERIFY(s.scene.tap(QStringLiteral("qualityCancelButton")));
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        s.engine.notes.dropsBitmapSubtitles = false;
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("holiday.mov"))));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        // Checked only after a quality button of the new sheet is visible. Before that the note
        // would be absent simply because no sheet was open.
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("qualityDialogNote")));
    }

    // A failure that carries only a text ends in the alert, with that text unchanged. Compare the
    // refused original below, where the error's code brings the dialog back instead.
    void splitFailureShowsProcessingFailed()
    {
        Scene s;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("a.mp4"))));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_compact")));
        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_compact")));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_compact")));
        s.engine.finish(FakeSplitEngine::failure(QStringLiteral("The video could not be converted.")));
        QTRY_COMPARE(s.text(QStringLiteral("processingFailedAlertMessage")),
                     QStringLiteral("The video could not be converted."));
        QVERIFY(s.waitForTappable(QStringLiteral("processingFailedAlertOkButton")));
        QVERIFY(s.scene.tap(QStringLiteral("processingFailedAlertOkButton")));
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("processingFailedAlertOkButton")));
        // Dismissing the alert returns to the screen itself, with the gallery card there for
        // another try.
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("galleryCard")));
    }

    // Original refused for this video: the dialog comes back at once without it, says why, and
    // its buttons still start the quality they name.
    void originalRefusedBringsTheDialogBackWithTheScaledQualities()
    {
        Scene s;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("old.wmv"))));
        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_original")));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_original")));
        // Waits until the first sheet has gone, so that the buttons found after the failure belong
        // to the sheet that came back.
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        const QString refusal = base::errors::userText(base::Error::UnsupportedCodec);
        // The code is what marks this failure as one that other qualities can avoid; the text
        // becomes the first line of the dialog's message.
        s.engine.finish(FakeSplitEngine::failure(refusal, base::Error::UnsupportedCodec));

        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_hd")));
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("qualityButton_original")));
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("processingFailedAlertOkButton")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogMessage")).section(QLatin1Char('\n'), 0, 0), refusal);
        QCOMPARE(s.text(QStringLiteral("qualityButton_fullHD")), QStringLiteral("Full HD (1080p)"));
        s.shoot(QStringLiteral("select-video-quality-without-original"));
        // Clicked as such: the sheet may still be settling into its new height.
        QVERIFY(QMetaObject::invokeMethod(s.scene.findVisibleItem(QStringLiteral("qualityButton_hd")), "clicked"));
        // The refused attempt counts as the first call and HD as the second, while the single
        // import shows that the video already copied is used again.
        QCOMPARE(s.engine.splitCalls.size(), 2);
        QCOMPARE(s.engine.splitCalls.last().quality, ExportQuality::hd);
        QCOMPARE(s.engine.imported().size(), 1);
    }

    void warningAlertsCanBeShownAgainAndAllowOpensSettings()
    {
        Scene s;
        s.env.captureAuthorization.cameraAvailable = false;
        QVERIFY(s.load());
        // The second round is the point: if dismissing the alert left its state set, the same
        // warning would be no change and would not open again.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(s.scene.tap(QStringLiteral("cameraCard")));
            QTRY_COMPARE(s.text(QStringLiteral("warningAlertMessage")), QStringLiteral("You don't have camera"));
            // This warning offers nothing to confirm, so it has only the OK button; the one for
            // denied access has Cancel and Allow.
            QVERIFY(!s.scene.findVisibleItem(QStringLiteral("warningAlertConfirmButton")));
            QVERIFY(s.waitForTappable(QStringLiteral("warningAlertOkButton")));
            QVERIFY(s.scene.tap(QStringLiteral("warningAlertOkButton")));
            QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("warningAlertOkButton")));
        }

        // The camera is still marked as missing, so this also shows that a denied permission is
        // reported ahead of a missing camera.
        s.env.captureAuthorization.video = CaptureAuthorization::Status::Denied;
        QVERIFY(s.scene.tap(QStringLiteral("cameraCard")));
        QTRY_COMPARE(s.text(QStringLiteral("warningAlertConfirmButton")), QStringLiteral("Allow"));
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("warningAlertCancelButton")));
        QVERIFY(s.waitForTappable(QStringLiteral("warningAlertConfirmButton")));
        QVERIFY(s.scene.tap(QStringLiteral("warningAlertConfirmButton")));
        // Allow leads to the system settings, because an app can't ask again for access that was
        // denied.
        QCOMPARE(s.env.urlOpener.settingsOpened, 1);
        QTRY_VERIFY(!s.scene.findVisibleItem(QStringLiteral("warningAlertConfirmButton")));
    }

    void backButtonIsHiddenWhileTheSplitRuns()
    {
        Scene s;
        // 200 s at the 90 s set in loadInWindow() is 2.2, so 3 parts, and the length reads as "1m
        // 30s".
        s.engine.duration = 200.0;
        QVERIFY(s.loadInWindow());
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("backButton")));
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("long.mp4"))));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_fullHD")));
        QCOMPARE(s.text(QStringLiteral("qualityDialogMessage")).section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Split into 3 parts of up to 1m 30s each."));
        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_fullHD")));
        QVERIFY(s.scene.tap(QStringLiteral("qualityButton_fullHD")));
        s.engine.report(2, 3, 0.62);
        QTRY_COMPARE(s.text(QStringLiteral("progressDetail")), QStringLiteral("Part 2 of 3"));
        // Leaving the screen in the middle of a run would abandon it, so the way back disappears
        // while the overlay is up. The button was found before the split, so its absence here is a
        // change and not a wrong name.
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("backButton")));
        s.shoot(QStringLiteral("select-video-window-progress"), 150);

        s.engine.finish(qint64(3));
        QCOMPARE(s.env.router->path().last(), Route::videoParts(3, 1));
        // Root, platform choice, selection and the new parts screen make four. The route is there
        // at once, but the stack view follows it later, hence the wait.
        QTRY_COMPARE(s.scene.find<QQuickItem>(QStringLiteral("navigationStack"))->property("depth").toInt(), 4);
    }

    // In a wide window the column stops growing at 640 and is centred, with a margin of 24 on each
    // side inside it.
    void regularWidthCapsTheColumn()
    {
        Scene s;
        QVERIFY(s.load({1000, 800}));
        QQuickItem *card = s.scene.findVisibleItem(QStringLiteral("galleryCard"));
        QVERIFY(card);
        // 640 less the two margins leaves a card 592 wide.
        QCOMPARE(card->width(), 640.0 - 48);
        const QPointF left = card->mapToScene({0, 0});
        // Half of the unused width, (1000 - 640) / 2 = 180, plus the margin puts the card's left
        // edge at 204. The position is mapped to the scene because x() alone is relative to the
        // card's parent.
        QCOMPARE(left.x(), (1000 - 640) / 2 + 24.0);
    }
    // The dialog's size limit, typed size and pause switch reach the view model and back: a size
    // too small for the video disables the qualities and says why; the split gets the choice.
    void sizeLimitAndPauseAreChosenInTheDialog()
    {
        Scene s;
        s.engine.duration = 150.0;
        // Chosen for both limits below: 200,000,000 bytes over 150 s is about 1.33 MB a second, so
        // a 16 MB limit works and a 1 MB limit can't hold even one second.
        s.engine.fileSize = 200'000'000;
        QVERIFY(s.load());
        QVERIFY(s.scene.tap(QStringLiteral("galleryCard")));
        QTRY_VERIFY(s.isFileDialogOpen());
        QVERIFY(s.chooseInFileDialog(s.video(QStringLiteral("long.mov"))));
        QObject *vm = s.scene.find<QObject>(QStringLiteral("selectVideoViewModel"));
        QVERIFY(s.waitForTappable(QStringLiteral("sizeLimitButton_1")));
        // The field belongs to the custom choice, so it stays away until that button is tapped.
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("customSizeLimitField")));
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("sizeLimitProblem")));

        QVERIFY(s.scene.tap(QStringLiteral("sizeLimitButton_1")));
        QCOMPARE(vm->property("sizeLimitChoice").toInt(), 1);
        QVERIFY(s.scene.tap(QStringLiteral("cutAtPauseSwitch")));
        QTRY_VERIFY(vm->property("cutsAtPause").toBool());
        // 200,000,000 / 16,000,000 = 12.5, rounded up to 13. With a limit set, the label tells the
        // count and the limit in place of the file size.
        QTRY_COMPARE(s.text(QStringLiteral("qualityButton_original")),
                     QStringLiteral("Original (Preserve HDR/Dolby Vision) · about 13 parts ≤ 16000000 bytes"));
        s.shoot(QStringLiteral("select-video-quality-size-limit"), 300);

        QVERIFY(s.scene.tap(QStringLiteral("sizeLimitButton_3")));
        QVERIFY(s.waitForTappable(QStringLiteral("customSizeLimitField")));
        QVERIFY(s.scene.tap(QStringLiteral("customSizeLimitField")));
        // Keys go to whichever item has the focus, so typing before the field has it would lose
        // the first characters.
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("customSizeLimitField"))->hasActiveFocus());
        // Typed one key at a time through the window, so the text takes the field's real input
        // path to the view model.
        for (const char key : QByteArrayLiteral("1 MB"))
            QTest::keyClick(s.scene.window(), key);
        QTRY_COMPARE(vm->property("customSizeLimitText").toString(), QStringLiteral("1 MB"));
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("sizeLimitProblem")));
        // Shown, dimmed and deaf: the original can't hold one second under 1 MB here.
        const QList<QQuickItem *> originals = s.scene.findItems(QStringLiteral("qualityButton_original"));
        // Looked up among all items with this name, then tested for being visible and disabled
        // separately, as the button should be dimmed and not removed.
        QCOMPARE(originals.size(), 1);
        QQuickItem *original = originals.first();
        QVERIFY(original->isVisible() && !original->isEnabled());
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("qualityButton_hd")));
        s.shoot(QStringLiteral("select-video-quality-size-too-small"), 300);
        // Neither typing nor the refused limit may have started a split.
        QVERIFY(s.engine.splitCalls.isEmpty());

        // The sheet grew with the text above: its button is clicked where it is now, not tapped
        // where it was a moment ago.
        QVERIFY(s.waitForTappable(QStringLiteral("qualityButton_hd")));
        QVERIFY(QMetaObject::invokeMethod(s.scene.findVisibleItem(QStringLiteral("qualityButton_hd")), "clicked"));
        // The one call carries all the dialog's choices together: HD, the 60 s part length, "1 MB"
        // as 1,000,000 bytes, and cutting at pauses. The limit that rules out the original is
        // still accepted for HD.
        QCOMPARE(s.engine.splitCalls, (QList<SplitOptions>{{ExportQuality::hd, 60.0, 1'000'000, CutMode::pause}}));
    }
};

QTEST_MAIN(TestSelectVideoView)
#include "tst_selectvideoview.moc"
