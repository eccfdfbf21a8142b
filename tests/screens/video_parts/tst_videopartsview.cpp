// The real parts screen offscreen: rows, selection and reload, the preview's controls, both
// export dialogs, the share sheet without the save-to-library activity, the notice, and lazy
// thumbnails over 200 parts.

#include "FocusRingProbe.h"
#include "ServiceScene.h"

#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "app/state/AppState.h"
#include "processing/files/DocumentsFolder.h"
#include "screens/video_parts/PartThumbnail.h"
#include "screens/video_parts/VideoPartsViewModel.h"

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestVideoPartsView : public QObject
{
    Q_OBJECT

    struct Scene : ServiceScene
    {
        bool load(int partCount, QSize size = {430, 900}, const QVariantList &videos = {})
        {
            startService();
            return scene.load(QStringLiteral("screens/video_parts/VideoPartsView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(env.build())},
                               {QStringLiteral("partCount"), partCount},
                               {QStringLiteral("quality"), 0},
                               {QStringLiteral("videos"), videos}},
                              size);
        }
        // The whole window at the parts screen, pushed with its route as the app pushes it.
        bool loadInWindow(const Route &parts)
        {
            startService();
            env.asReturningUser();
            return loadWindow({Route::choosePlatform(), Route::selectVideo(2, 90), parts});
        }
        VideoPartsViewModel *vm() const { return scene.find<VideoPartsViewModel>(QStringLiteral("videoPartsViewModel")); }
        bool waitForTappable(const QString &objectName) const { return scene.waitForTappable(objectName); }
        bool tapWhenShown(const QString &objectName)
        {
            return waitForTappable(objectName) && scene.tap(objectName);
        }
        QString text(const QString &objectName) const
        {
            QQuickItem *item = scene.findVisibleItem(objectName);
            return item ? item->property("text").toString() : QString();
        }
        void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(scene.window(), key, modifiers); }
        // Shift+Tab until the item has the focus, as a user walks back to the Back button.
        bool backtabTo(const QString &objectName) const
        {
            QQuickItem *item = scene.findVisibleItem(objectName);
            for (int press = 0; item && press < 40 && !item->hasActiveFocus(); ++press)
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            return item && item->hasActiveFocus();
        }
        bool hidesBackButton() const { return scene.root()->property("hidesBackButton").toBool(); }
        bool isShown(const QString &objectName) const { return scene.findVisibleItem(objectName) != nullptr; }
        void shoot(const QString &name) const { scene.shoot(name); }
    };

private slots:
    void selectReloadAndBothDialogs()
    {
        Scene s;
        QVERIFY(s.load(3));
        QVERIFY(s.touchParts(3));
        VideoPartsViewModel *vm = s.vm();
        QVERIFY(vm);
        QVERIFY(s.waitForTappable("videoPartRow_3"));
        QVERIFY(s.isShown("partPreview"));
        QVERIFY(s.isShown("previewPlayButton"));
        QCOMPARE(s.text("partCountChip"), "3 parts");
        QCOMPARE(s.text("qualityChip"), "Original");
        QCOMPARE(s.text("videoPartsTitle"), "Partwise");
        // One video's parts have no heading.
        QVERIFY(!s.isShown("videoSectionHeader_1"));
        QCOMPARE(s.scene.findVisibleItem("selectionMark_1")->property("name").toString(), "checkmark.circle.fill");
        const int firstGeneration = vm->previewGeneration();

        QVERIFY(s.scene.tap("videoPartRow_2"));
        QCOMPARE(vm->selectedIndex(), 2);
        QCOMPARE(vm->previewGeneration(), firstGeneration + 1);
        QTRY_COMPARE(s.scene.findVisibleItem("selectionMark_2")->property("name").toString(), "checkmark.circle.fill");
        QCOMPARE(s.scene.findVisibleItem("selectionMark_1")->property("name").toString(), "circle");

        // Play, then reload by tapping the selected row: the play button is back.
        QVERIFY(s.scene.tap("previewPlayButton"));
        QVERIFY(vm->playback()->isPlaying());
        QTRY_VERIFY(!s.isShown("previewPlayButton"));
        QVERIFY(s.scene.tap("videoPartRow_2"));
        QCOMPARE(vm->previewGeneration(), firstGeneration + 2);
        QTRY_VERIFY(s.isShown("previewPlayButton"));

        // Export Selected: title, message, Cancel closes it and does nothing.
        QVERIFY(s.scene.tap("exportSelectedButton"));
        QVERIFY(s.waitForTappable("exportSelectedButton_saveToPhotos"));
        QCOMPARE(s.text("exportSelectedDialogTitle"), "Export Selected");
        QCOMPARE(s.text("exportSelectedDialogMessage"), "Use Save to Photos to place exports under Today.");
        QCOMPARE(s.text("exportSelectedButton_share"), "Share Selected");
        s.shoot("video-parts-export-selected");
        QVERIFY(s.scene.tap("exportSelectedCancelButton"));
        QTRY_VERIFY(!vm->isExportSelectedDialogPresented());
        QTRY_VERIFY(!s.isShown("exportSelectedButton_saveToPhotos"));
        QVERIFY(s.library.changeBlocks.isEmpty());

        // Export Selected → Save to Photos: the selected part, then the notice with the folder.
        QVERIFY(s.scene.tap("exportSelectedButton"));
        QVERIFY(s.tapWhenShown("exportSelectedButton_saveToPhotos"));
        QTRY_VERIFY(s.isShown("exportNoticeMessage"));
        QCOMPARE(s.library.changeBlocks.size(), 1);
        QCOMPARE(s.library.changeBlocks.constFirst().constFirst().filePath, s.service->partFileURL(2).toLocalFile());
        QCOMPARE(s.text("exportNoticeMessage"), "Selected video was saved to Photos under Today.");
        QCOMPARE(s.text("exportNoticeLink"), "/videos/Partwise");
        QVERIFY(s.tapWhenShown("exportNoticeLink"));
        QTRY_COMPARE(s.env.urlOpener.opened, QList<QUrl>{s.library.folder});
        QVERIFY(s.tapWhenShown("exportNoticeOkButton"));
        QTRY_VERIFY(!vm->hasExportNotice());

        // Export All: its own texts; Share All opens the sheet without "Save to Videos".
        QVERIFY(s.scene.tap("exportAllButton"));
        QVERIFY(s.waitForTappable("exportAllButton_share"));
        QCOMPARE(s.text("exportAllDialogTitle"), "Export All");
        QCOMPARE(s.text("exportAllDialogMessage"), "Choose how to export all video parts.");
        QCOMPARE(s.text("exportAllButton_saveToPhotos"), "Save All to Photos");
        s.shoot("video-parts-export-all");
        QVERIFY(s.scene.tap("exportAllButton_share"));
        QVERIFY(s.waitForTappable("shareActivity_copy"));
        QVERIFY(!s.isShown("shareActivity_saveToVideos"));
        QVERIFY(s.isShown("shareActivity_showInFolder"));
        QVERIFY(s.scene.tap("shareActivity_copy"));
        QCOMPARE(s.env.shareSheet.performed.size(), 1);
        QCOMPARE(s.env.shareSheet.performed.constFirst().items.size(), 3);
        s.env.shareSheet.finish(true);
        QTRY_VERIFY(s.isShown("exportNoticeMessage"));
        QCOMPARE(s.text("exportNoticeMessage"), "All video parts were exported in sequence.");
        QVERIFY(!s.isShown("exportNoticeLink"));
        QVERIFY(!vm->hasShareRequest());
        QVERIFY(s.tapWhenShown("exportNoticeOkButton"));
        QTRY_VERIFY(!vm->hasExportNotice());

        // A share that stops midway says so, with what was written; the screen stays while it runs.
        QVERIFY(s.scene.tap("exportAllButton"));
        QVERIFY(s.tapWhenShown("exportAllButton_share"));
        QVERIFY(s.waitForTappable("shareActivity_showInFolder"));
        QVERIFY(s.scene.tap("shareActivity_showInFolder"));
        QTRY_VERIFY(s.hidesBackButton());
        const QString failure = QStringLiteral("2 of 3 files were saved to /media/stick: “Partwise 001.m4v”, "
                                               "“Partwise 002.m4v”. “Partwise 003.m4v” could not be copied: there is "
                                               "not enough free space.");
        s.env.shareSheet.finish(false, failure);
        QTRY_VERIFY(s.isShown("exportNoticeMessage"));
        QCOMPARE(vm->exportNoticeTitle(), "Export Failed");
        QCOMPARE(s.text("exportNoticeMessage"), failure);
        QVERIFY(!s.hidesBackButton());
        s.shoot("video-parts-share-failed");
    }

    // Back, Escape, the Back button or closing the window while parts are not saved: the screen asks
    // first. Keep (the focused button: a stray Space keeps) and Escape stay; Leave goes where the
    // user was going. Once every part is saved, the screen goes at once.
    void leavingUnsavedPartsAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Shift+Tab to Back, Space") << "back by keys";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Back button tapped") << "back tapped";
        QTest::newRow("window closed") << "close";
    }
    void leavingUnsavedPartsAsksFirst()
    {
        QFETCH(QString, way);
        Scene s;
        QVERIFY(s.loadInWindow(Route::videoParts(3, 0)));
        QVERIFY(s.touchParts(3));
        QVERIFY(s.waitForTappable("videoPartRow_3"));
        const QList<Route> partsPath = s.env.router->path();
        const auto leave = [&] {
            if (way == "back by keys") {
                QVERIFY(s.backtabTo("backButton"));
                s.key(Qt::Key_Space);
            } else if (way == "escape") {
                s.key(Qt::Key_Escape);
            } else if (way == "back tapped") {
                QVERIFY(s.scene.tap("backButton"));
            } else {
                s.scene.window()->close();
            }
        };

        // Keep, by the key that left: the screen stays with its parts.
        leave();
        QVERIFY(s.waitForTappable("leavePromptConfirmButton"));
        QCOMPARE(s.text("leavePromptMessage"), "3 parts will be removed.");
        QCOMPARE(s.text("leavePromptCancelButton"), "Keep");
        QCOMPARE(s.text("leavePromptConfirmButton"), "Leave");
        QTRY_VERIFY(s.scene.findVisibleItem("leavePromptCancelButton")->hasActiveFocus());
        s.shoot("video-parts-leave-prompt");
        s.key(Qt::Key_Space);
        QTRY_VERIFY(!s.isShown("leavePromptConfirmButton"));
        QCOMPARE(s.env.router->path(), partsPath);
        QVERIFY(s.scene.window()->isVisible());
        QVERIFY(QFileInfo::exists(s.service->partFileURL(3).toLocalFile()));

        // Escape in the prompt keeps too.
        leave();
        QVERIFY(s.waitForTappable("leavePromptConfirmButton"));
        s.key(Qt::Key_Escape);
        QTRY_VERIFY(!s.isShown("leavePromptConfirmButton"));
        QCOMPARE(s.env.router->path(), partsPath);

        // Leave, tapped: gone where the user was going.
        leave();
        QVERIFY(s.tapWhenShown("leavePromptConfirmButton"));
        if (way == "close") {
            QTRY_VERIFY(!s.scene.window()->isVisible());
            QCOMPARE(s.env.router->path(), partsPath);
        } else {
            QTRY_COMPARE(s.env.router->path(), partsPath.mid(0, 2));
        }
    }

    // Reverse pressed by the keys, then back by Escape: the focus is on Reverse again, and shows.
    void focusComesBackFromTheReversedScreen()
    {
        Scene s;
        QVERIFY(s.loadInWindow(Route::videoParts(3, 0)));
        QVERIFY(s.touchParts(3));
        QVERIFY(s.waitForTappable("reverseButton_2"));
        QQuickItem *reverse = s.scene.findVisibleItem("reverseButton_2");
        QVERIFY(focusring::tabTo(s.scene.window(), reverse));
        s.key(Qt::Key_Return);
        QTRY_VERIFY(s.env.partReverser.isRunning());
        s.env.partReverser.finish(PartReverser::Outcome{});
        QTRY_COMPARE(s.env.router->path().constLast(), Route::reversedVideo());
        QVERIFY(s.waitForTappable("setButton"));
        QTRY_VERIFY(!s.scene.find<QQuickItem>("navigationStack")->property("busy").toBool());
        s.key(Qt::Key_Escape);
        QTRY_COMPARE(s.env.router->path().constLast(), Route::videoParts(3, 0));
        QTRY_VERIFY(!s.scene.find<QQuickItem>("navigationStack")->property("busy").toBool());
        QTRY_VERIFY(reverse->hasActiveFocus());
        const QQuickItem *ring = focusring::ringOf(reverse);
        QVERIFY(ring);
        QTRY_VERIFY(ring->isVisible());
        QTRY_COMPARE(focusring::ringPixelsIn(s.scene.window()->grabWindow(), ring), 2);
    }

    // Saved to the library part by part: the count falls with each save, and with none left the
    // screen goes at once.
    void savedPartsLeaveWithoutAsking()
    {
        Scene s;
        QVERIFY(s.loadInWindow(Route::videoParts(3, 0)));
        QVERIFY(s.touchParts(3));
        QVERIFY(s.waitForTappable("videoPartRow_3"));
        VideoPartsViewModel *vm = s.vm();
        vm->saveSelectedToPhotos();
        QTRY_VERIFY(s.isShown("exportNoticeOkButton"));
        QVERIFY(s.tapWhenShown("exportNoticeOkButton"));
        QTRY_VERIFY(!vm->hasExportNotice());
        s.key(Qt::Key_Escape);
        QVERIFY(s.waitForTappable("leavePromptConfirmButton"));
        QCOMPARE(s.text("leavePromptMessage"), "2 parts will be removed.");
        s.key(Qt::Key_Escape);
        QTRY_VERIFY(!s.isShown("leavePromptConfirmButton"));

        QVERIFY(s.scene.tap("exportAllButton"));
        QVERIFY(s.tapWhenShown("exportAllButton_saveToPhotos"));
        QVERIFY(s.tapWhenShown("exportNoticeOkButton"));
        QTRY_VERIFY(!vm->hasExportNotice());
        QCOMPARE(vm->unsavedPartCount(), 0);
        const QList<Route> partsPath = s.env.router->path();
        s.key(Qt::Key_Escape);
        QTRY_COMPARE(s.env.router->path(), partsPath.mid(0, 2));
        QVERIFY(!s.isShown("leavePromptConfirmButton"));
    }

    // The preview carries its controls: the seek bar, a click on the picture and Space ask the
    // player to play or pause, and a dialog over the screen keeps them from starting it.
    // Two videos: each one's name above its first part, as a split of several leaves them; the
    // video that failed is told first and keeps a line in its place.
    void severalVideosShowTheirNamesAboveTheirParts()
    {
        Scene s;
        const QString beach = s.documents.filePath("beach");
        const QString party = s.documents.filePath("party");
        QVERIFY(s.loadInWindow(Route::videoParts(
            5, 0,
            {QVariantMap{{"name", "beach.mov"}, {"folder", beach}, {"partCount", 2}},
             QVariantMap{{"name", "notes.txt"}, {"error", "The file is not a video that can be read."}},
             QVariantMap{{"name", "party.mp4"}, {"folder", party}, {"partCount", 3}}})));
        QVERIFY(s.touchParts(2));
        QCOMPARE(s.service->movePartsApart(QStringLiteral("beach.mov"), 2).value(), beach);
        QVERIFY(s.touchParts(3));
        QCOMPARE(s.service->movePartsApart(QStringLiteral("party.mp4"), 3).value(), party);

        // What failed, over the parts that worked.
        QTRY_VERIFY(s.isShown("exportNoticeMessage"));
        QCOMPARE(s.text("exportNoticeMessage"), "notes.txt: The file is not a video that can be read.");
        s.scene.shoot("parts-two-videos-failure", 300);
        QVERIFY(s.tapWhenShown("exportNoticeOkButton"));
        QTRY_VERIFY(!s.isShown("exportNoticeMessage"));

        QVERIFY(s.waitForTappable("videoPartRow_3"));
        QCOMPARE(s.text("videoSectionHeader_1"), "beach.mov");
        QCOMPARE(s.text("videoSectionHeader_3"), "party.mp4");
        QVERIFY(!s.isShown("videoSectionHeader_2"));
        QCOMPARE(s.text("partCountChip"), "5 parts");
        const auto top = [&](const char *name) { return s.scene.findVisibleItem(name)->mapToScene({0, 0}).y(); };
        QVERIFY(top("videoSectionHeader_1") < top("videoPartRow_1"));
        QVERIFY(top("videoPartRow_2") < top("videoSectionHeader_3"));
        QVERIFY(top("videoSectionHeader_3") < top("videoPartRow_3"));
        // Once the notice is gone, the video that failed is still named in its place.
        QQuickItem *failed = s.scene.findVisibleItem("failedVideoLine");
        QVERIFY(failed);
        QCOMPARE(failed->property("text").toString(), "notes.txt was not split: The file is not a video that can be read.");
        QVERIFY(top("videoPartRow_2") < top("failedVideoLine"));
        QVERIFY(top("failedVideoLine") < top("videoSectionHeader_3"));
        s.scene.shoot("parts-two-videos", 300);

        // The list is headed by the selected part's video.
        QCOMPARE(s.text("videoPartsTitle"), "beach.mov");
        QVERIFY(s.scene.tap("videoPartRow_3"));
        QCOMPARE(s.vm()->selectedIndex(), 3);
        QCOMPARE(s.vm()->previewSource(), DocumentsFolder::partFileURL(party, 1));
        QTRY_COMPARE(s.text("videoPartsTitle"), "party.mp4");
    }

    void previewControlsAndSpace()
    {
        Scene s;
        QVERIFY(s.load(3));
        QVERIFY(s.touchParts(3));
        QVERIFY(s.waitForTappable("videoPartRow_1"));
        VideoPlayback *playback = s.vm()->playback();
        QVERIFY(s.isShown("previewPlayerSeekBar"));
        QCOMPARE(s.text("seekBarPosition"), "0:00");
        s.shoot("video-parts-controls");
        QSignalSpy playRequests(playback, &VideoPlayback::playRequested);

        QTest::keyClick(s.scene.window(), Qt::Key_Space);
        QCOMPARE(playRequests.size(), 1);
        playback->followPlayer(false);   // these parts are not real videos: the player gives up
        QQuickItem *surface = s.scene.findVisibleItem(QStringLiteral("previewPlayerSurface"));
        QVERIFY(surface);
        QTest::mouseClick(s.scene.window(), Qt::LeftButton, Qt::NoModifier, surface->mapToScene({20, 20}).toPoint());
        QCOMPARE(playRequests.size(), 2);
        playback->followPlayer(false);

        QVERIFY(s.scene.tap("exportAllButton"));
        QVERIFY(s.waitForTappable("exportAllButton_share"));
        QTest::keyClick(s.scene.window(), Qt::Key_Space);
        QCOMPARE(playRequests.size(), 2);
    }

    void overlayHidesBackWhileReversing()
    {
        Scene s;
        QVERIFY(s.load(3));
        QVERIFY(s.waitForTappable("reverseButton_2"));
        QVERIFY(s.scene.tap("reverseButton_2"));
        QVERIFY(s.hidesBackButton());
        QVERIFY(s.waitForTappable("cancelProcessingButton"));
        s.env.partReverser.currentProgress = 0.5;
        s.env.scheduler.runPending();   // the next progress tick
        QTRY_COMPARE(s.text("progressPercentage"), QLocale().toString(50) + QLocale().percent());
        QCOMPARE(s.text("progressDetail"), "Partwise 002");
        s.shoot("video-parts-reversing");
        QVERIFY(s.scene.tap("cancelProcessingButton"));
        QCOMPARE(s.env.partReverser.cancels, 1);
        s.env.partReverser.finish(base::errors::cancelled());
        QTRY_VERIFY(!s.isShown("cancelProcessingButton"));
        QVERIFY(!s.hidesBackButton());
    }

    // The keyboard does not reach what the overlay covers: Space on the focused Export All
    // button, or Tab to another button, opens nothing while a save runs.
    void keysDoNotReachWhatTheOverlayCovers()
    {
        Scene s;
        QVERIFY(s.load(3));
        QVERIFY(s.touchParts(3));
        s.library.holdChanges = true;
        QVERIFY(s.waitForTappable("exportAllButton"));
        auto *exportAll = s.scene.findVisibleItem("exportAllButton");
        exportAll->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(exportAll->hasActiveFocus());
        QQuickItem *exportSelected = s.scene.findVisibleItem("exportSelectedButton");
        QSignalSpy allPressed(exportAll, SIGNAL(pressed()));
        QSignalSpy selectedPressed(exportSelected, SIGNAL(pressed()));
        s.vm()->saveAllToPhotos();
        QVERIFY(s.waitForTappable("processingOverlay"));
        QTRY_VERIFY(!exportAll->hasActiveFocus());
        s.shoot("video-parts-saving");
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Backtab, Qt::Key_Space})
            QTest::keyClick(s.scene.window(), key);
        QTest::keyClick(s.scene.window(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(allPressed.size(), 0);
        QCOMPARE(selectedPressed.size(), 0);
        QVERIFY(!exportSelected->hasActiveFocus());
        QVERIFY(!s.vm()->isExportAllDialogPresented());
        QVERIFY(!s.vm()->isExportSelectedDialogPresented());
        QVERIFY(!s.isShown("exportAllDialog"));
        QVERIFY(s.hidesBackButton());
        s.library.finishChanges();
        QTRY_VERIFY(!s.isShown("processingOverlay"));
        QVERIFY(!s.hidesBackButton());
    }

    void threeRowsShowBesideThePreview_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(390, 844);
        QTest::newRow("tall phone") << QSize(430, 900);
        QTest::newRow("tablet") << QSize(1024, 768);
        QTest::newRow("laptop") << QSize(1280, 720);
    }
    void threeRowsShowBesideThePreview()
    {
        QFETCH(QSize, size);
        Scene s;
        QVERIFY(s.load(3, size));
        QTRY_VERIFY(s.isShown(QStringLiteral("partPreview")));
        auto *preview = s.scene.findVisibleItem(QStringLiteral("partPreview"));
        QVERIFY(preview->height() >= 150);
        auto *list = s.scene.find<QQuickItem>(QStringLiteral("videoPartsList"));
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        for (int part = 1; part <= 3; ++part) {
            QQuickItem *row = s.scene.findVisibleItem(QStringLiteral("videoPartRow_%1").arg(part));
            QVERIFY(row);
            const QRectF rowRect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            QVERIFY2(shown.contains(rowRect), qPrintable(QStringLiteral("row %1 at %2, list ends at %3")
                                                             .arg(part).arg(rowRect.bottom()).arg(shown.bottom())));
        }
        s.shoot(QStringLiteral("video-parts-%1x%2").arg(size.width()).arg(size.height()));
    }

    void onlyRowsOnScreenAskForThumbnails()
    {
        Scene s;
        QVERIFY(s.load(0));
        QList<int> asked;
        QList<quint64> cancelled;
        // Answers nothing: every request stays pending until its row cancels it. The id is the part number.
        s.vm()->setThumbnailLoader(
            [&asked](int number, VideoPartsViewModel::ThumbnailHandler) {
                asked.append(number);
                return quint64(number);
            },
            [&cancelled](quint64 request) { cancelled.append(request); });
        s.scene.root()->setProperty("partCount", 200);
        QTRY_VERIFY(!asked.isEmpty());
        QVERIFY(s.waitForTappable("videoPartRow_1"));

        auto *list = s.scene.find<QQuickItem>("videoPartsList");
        QVERIFY(list);
        const int rowPitch = 74 + 6;
        const int onScreen = int(list->height()) / rowPitch + 1;
        QVERIFY2(asked.size() <= onScreen && asked.size() >= 2, qPrintable(QString::number(asked.size())));
        for (int index = 0; index < asked.size(); ++index)
            QCOMPARE(asked.at(index), index + 1);

        // Scrolled to the end: the last rows ask, the ones scrolled past never do.
        const QList<int> firstRows = asked;
        QVERIFY(cancelled.isEmpty());
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(asked.contains(200));
        QVERIFY(asked.size() <= 2 * onScreen + 1);
        QVERIFY(!asked.contains(100));

        // The rows that went away cancelled their requests; the rows on screen did not.
        // (The list keeps its current row, the first, alive wherever it scrolls.)
        const int kept = list->property("currentIndex").toInt() + 1;
        for (int number : firstRows) {
            if (number != kept)
                QTRY_VERIFY2(cancelled.contains(quint64(number)), qPrintable(QString::number(number)));
        }
        QVERIFY(!cancelled.contains(200));
    }
};

QTEST_MAIN(TestVideoPartsView)
#include "tst_videopartsview.moc"
