// The app by keyboard alone, screen by screen: Tab reaches the controls and the focused one draws
// its ring; the custom length wheel follows the arrows, a mouse wheel's notches and clicks; Escape
// cancels the overlay's work and closes sheets and notices; Return, Enter and Space take the
// notice's OK.

#include "FakeSplitEngine.h"
#include "FocusRingProbe.h"
#include "ScreenScene.h"

#include "screens/reversed_video/ReversedVideoViewModel.h"
#include "screens/video_parts/VideoPartsViewModel.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Screen = ScreenScene;

namespace {

// The selection screen over a fake engine, where a chosen video opens the quality dialog.
struct QualityScene
{
    TestEnvironment env;
    FakeSplitEngine engine;
    QmlScene scene;
    QTemporaryDir videos;

    bool load()
    {
        engine.duration = 150.0;
        engine.fileSize = 5'000'000;
        env.splitEngine = &engine;
        return scene.load(QStringLiteral("screens/select_video/SelectVideoView.qml"),
                          {{QStringLiteral("environment"), QVariant::fromValue(env.build())},
                           {QStringLiteral("platform"), 0},
                           {QStringLiteral("cutPartSeconds"), 60.0}});
    }
    // Picks a video from the gallery: the quality dialog opens for it.
    bool chooseVideo()
    {
        if (!scene.waitForTappable(QStringLiteral("galleryCard")) || !scene.tap(QStringLiteral("galleryCard")))
            return false;
        QFile file(videos.filePath(QStringLiteral("holiday.mov")));
        if (!file.open(QIODevice::WriteOnly) || file.write("movie") != 5)
            return false;
        file.close();
        return scene.answerFileDialog(QStringLiteral("videoFileDialog"), QUrl::fromLocalFile(file.fileName()));
    }
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Every screen and sheet: Tab reaches the control, which then draws its ring where nothing of
    // the ring's colour was before; a click gives no ring.
    void tabbedControlDrawsItsRing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("control");
        QTest::newRow("onboarding") << "onboarding" << "" << "onboardingMainButton";
        QTest::newRow("onboarding skip") << "onboarding" << "" << "onboardingSkipButton";
        QTest::newRow("onboarding pager") << "onboarding" << "" << "onboardingPager";
        QTest::newRow("welcome") << "welcome" << "" << "getStartedButton";
        QTest::newRow("welcome settings") << "welcome" << "" << "settingsButton";
        QTest::newRow("targets") << "home" << "" << "platformCard_instagram";
        QTest::newRow("custom length sheet") << "home" << "platformCard_custom" << "customTimeGoButton";
        QTest::newRow("selection") << "selectVideo" << "" << "galleryCard";
        QTest::newRow("parts row") << "parts" << "" << "videoPartRow_2";
        QTest::newRow("parts reverse") << "parts" << "" << "reverseButton_3";
        QTest::newRow("parts export") << "parts" << "" << "exportSelectedButton";
        QTest::newRow("parts preview") << "parts" << "" << "previewPlayer";
        QTest::newRow("export sheet") << "parts" << "exportAllButton" << "exportAllButton_share";
        QTest::newRow("share sheet") << "parts" << "exportSelectedButton_share" << "shareCancelButton";
        QTest::newRow("reversed") << "reversed" << "" << "setButton";
        QTest::newRow("reversed play") << "reversed" << "" << "playButton";
        QTest::newRow("settings") << "settings" << "" << "settingsRow_rateApp";
    }
    void tabbedControlDrawsItsRing()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(QString, control);
        Screen s;
        QVERIFY(s.load(screen));
        if (opener == QLatin1String("exportSelectedButton_share")) {
            QVERIFY(s.scene.tap(s.shown(QStringLiteral("exportSelectedButton"))));
            QVERIFY(s.scene.waitForTappable(opener));
        }
        if (!opener.isEmpty()) {
            QVERIFY(s.scene.waitForTappable(opener));
            QVERIFY(s.scene.tap(opener));
        }
        QVERIFY(s.scene.waitForTappable(control));
        QQuickItem *target = s.scene.findVisibleItem(control);
        QQuickItem *ring = focusring::ringOf(target);
        QVERIFY2(ring, "the control holds no focus ring");
        QVERIFY(!ring->isVisible());
        const QImage before = s.window()->grabWindow();
        QCOMPARE(focusring::ringPixelsIn(before, ring), 0);

        QVERIFY2(focusring::tabTo(s.window(), target), "Tab never reaches the control");
        QVERIFY(ring->isVisible());
        QTRY_COMPARE(focusring::ringPixelsIn(s.window()->grabWindow(), ring), 2);
    }

    void clickGivesNoRing()
    {
        Screen s;
        QVERIFY(s.load(QStringLiteral("parts")));
        QQuickItem *reverse = s.shown(QStringLiteral("exportSelectedButton"));
        QVERIFY(reverse);
        QTest::mousePress(s.window(), Qt::LeftButton, {}, reverse->mapToScene({10, 10}).toPoint());
        QVERIFY(reverse->hasActiveFocus());
        QVERIFY(!focusring::ringOf(reverse)->isVisible());
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, reverse->mapToScene({10, 10}).toPoint());
    }

    // The wheel has the focus when the sheet opens: arrows, notches (a touchpad's half notches
    // added up) and a click on an entry each move it; Return takes the length.
    void customLengthWheelByKeysNotchesAndClicks()
    {
        Screen s;
        QVERIFY(s.load(QStringLiteral("home")));
        QVERIFY(s.scene.tap(s.shown(QStringLiteral("platformCard_custom"))));
        // Risen all the way: the entries stay where they are clicked.
        QTRY_VERIFY(s.scene.find(QStringLiteral("customTimeSheet"))->property("opened").toBool());
        QQuickItem *wheel = s.shown(QStringLiteral("customTimeWheel"));
        QVERIFY(wheel);
        QTRY_VERIFY(wheel->hasActiveFocus());
        const auto index = [&] { return wheel->property("currentIndex").toInt(); };
        QCOMPARE(index(), 5); // 60 s

        s.key(Qt::Key_Down);
        QTRY_COMPARE(index(), 6);
        s.key(Qt::Key_Up);
        s.key(Qt::Key_Up);
        QTRY_COMPARE(index(), 4);

        const QPointF centre = wheel->mapToScene({wheel->width() / 2, wheel->height() / 2});
        const auto turn = [&](int delta) {
            QWheelEvent event(centre, s.window()->mapToGlobal(centre.toPoint()), {}, QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(s.window(), &event);
        };
        turn(-120); // one notch down
        QTRY_COMPARE(index(), 5);
        turn(-60);
        QCOMPARE(index(), 5);
        turn(-60);
        QTRY_COMPARE(index(), 6);
        turn(240); // two notches up
        QTRY_COMPARE(index(), 4);

        // The entry two below the middle: a click there selects it.
        QTRY_VERIFY(!wheel->property("moving").toBool());
        QQuickItem *entry = s.shown(QStringLiteral("customTimeEntry_6"));
        QVERIFY(entry);
        QVERIFY(s.scene.tap(entry));
        QTRY_COMPARE(index(), 6);

        QVERIFY(wheel->hasActiveFocus());
        s.key(Qt::Key_Return);
        QTRY_COMPARE(s.env.router->path(), QList<Route>{Route::selectVideo(5, 90.0)});
    }

    // A running reversal stops by Escape, or by Tab to Cancel and Return, Enter or Space.
    void overlayCancelsByKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("escape") << QList<int>{Qt::Key_Escape};
        QTest::newRow("tab, return") << QList<int>{Qt::Key_Tab, Qt::Key_Return};
        QTest::newRow("tab, enter") << QList<int>{Qt::Key_Tab, Qt::Key_Enter};
        QTest::newRow("tab, space") << QList<int>{Qt::Key_Tab, Qt::Key_Space};
    }
    void overlayCancelsByKeys()
    {
        QFETCH(QList<int>, keys);
        Screen s;
        QVERIFY(s.load(QStringLiteral("parts")));
        QVERIFY(s.scene.waitForTappable(QStringLiteral("reverseButton_2")));
        QVERIFY(s.scene.tap(QStringLiteral("reverseButton_2")));
        QTRY_VERIFY(s.scene.waitForTappable(QStringLiteral("cancelProcessingButton")));
        QVERIFY(s.env.partReverser.isRunning());
        // Keys meant for the screen underneath do nothing while the overlay covers it.
        s.key(Qt::Key_Down);
        s.key(Qt::Key_Right);
        QCOMPARE(s.env.partReverser.cancels, 0);

        for (int key : keys)
            s.key(Qt::Key(key));
        QCOMPARE(s.env.partReverser.cancels, 1);
        s.env.partReverser.finish(base::errors::cancelled());
        QTRY_VERIFY(!s.isShown(QStringLiteral("processingOverlay")));
        QVERIFY(s.shown(QStringLiteral("videoPartRow_1")));
    }

    // Escape closes each sheet; the screen under it stays.
    void escapeClosesSheets_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("inSheet");
        QTest::newRow("custom length") << "home" << "platformCard_custom" << "customTimeGoButton";
        QTest::newRow("export all") << "parts" << "exportAllButton" << "exportAllButton_share";
        QTest::newRow("export selected") << "parts" << "exportSelectedButton" << "exportSelectedButton_share";
        QTest::newRow("settings") << "welcome" << "settingsButton" << "settingsCloseButton";
        QTest::newRow("share") << "reversed" << "setButton" << "shareCancelButton";
    }
    void escapeClosesSheets()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(QString, inSheet);
        Screen s;
        QVERIFY(s.load(screen));
        QVERIFY(s.scene.waitForTappable(opener));
        QVERIFY(focusring::tabTo(s.window(), s.scene.findVisibleItem(opener)));
        s.key(Qt::Key_Return);
        QVERIFY(s.scene.waitForTappable(inSheet));
        s.key(Qt::Key_Escape);
        QTRY_VERIFY(!s.isShown(inSheet));
        QVERIFY(s.isShown(opener));
    }

    // The "Done" notice after a share: its OK has the focus, so Return, Enter, Space or Escape
    // closes it.
    void doneNoticeClosesByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }
    void doneNoticeClosesByKeys()
    {
        QFETCH(int, key);
        Screen s;
        QVERIFY(s.load(QStringLiteral("reversed")));
        QVERIFY(s.scene.waitForTappable(QStringLiteral("setButton")));
        QVERIFY(focusring::tabTo(s.window(), s.scene.findVisibleItem(QStringLiteral("setButton"))));
        s.key(Qt::Key_Space);
        QVERIFY(s.scene.waitForTappable(QStringLiteral("shareActivity_copy")));
        QVERIFY(focusring::tabTo(s.window(), s.scene.findVisibleItem(QStringLiteral("shareActivity_copy"))));
        s.key(Qt::Key_Return);
        QTRY_COMPARE(s.env.shareSheet.performed.size(), 1);
        s.env.shareSheet.finish(true);

        QVERIFY(s.scene.waitForTappable(QStringLiteral("doneAlertOkButton")));
        auto *vm = s.scene.find<ReversedVideoViewModel>(QStringLiteral("reversedVideoViewModel"));
        QVERIFY(vm->doneAlertPresented());
        QTRY_VERIFY(s.scene.findVisibleItem(QStringLiteral("doneAlertOkButton"))->hasActiveFocus());
        s.key(Qt::Key(key));
        QTRY_VERIFY(!vm->doneAlertPresented());
        QTRY_VERIFY(!s.isShown(QStringLiteral("doneAlertOkButton")));
    }

    // The arrows move the focus along the parts; Space selects the focused one.
    void arrowsMoveAlongTheParts()
    {
        Screen s;
        QVERIFY(s.load(QStringLiteral("parts")));
        QQuickItem *first = s.shown(QStringLiteral("videoPartRow_1"));
        QVERIFY(focusring::tabTo(s.window(), first));
        s.key(Qt::Key_Down);
        s.key(Qt::Key_Down);
        QTRY_VERIFY(s.shown(QStringLiteral("videoPartRow_3"))->hasActiveFocus());
        s.key(Qt::Key_Up);
        QQuickItem *second = s.shown(QStringLiteral("videoPartRow_2"));
        QTRY_VERIFY(second->hasActiveFocus());
        QVERIFY(focusring::ringOf(second)->isVisible());
        auto *vm = s.scene.find<VideoPartsViewModel>(QStringLiteral("videoPartsViewModel"));
        QCOMPARE(vm->selectedIndex(), 1);
        s.key(Qt::Key_Space);
        QTRY_COMPARE(vm->selectedIndex(), 2);
    }

    // The targets' grid: the arrows move the focus across and down it as it is laid out, and the
    // card they reach draws its ring.
    void arrowsMoveAcrossTheTargets()
    {
        Screen s;
        QVERIFY(s.load(QStringLiteral("home")));
        QQuickItem *grid = s.shown(QStringLiteral("platformGrid"));
        QVERIFY(grid);
        QList<QQuickItem *> cards;
        for (QQuickItem *child : grid->childItems()) {
            if (child->objectName().startsWith(QStringLiteral("platformCard_")))
                cards.append(child);
        }
        const int columns = grid->property("columns").toInt();
        QVERIFY(cards.size() > columns);
        QVERIFY(focusring::tabTo(s.window(), cards.at(0)));
        const QList<QPair<Qt::Key, int>> walk{{Qt::Key_Right, 1}, {Qt::Key_Down, 1 + columns}, {Qt::Key_Left, columns},
                                              {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_Left, 0}};
        for (const auto &[key, card] : walk) {
            s.key(key);
            QTRY_VERIFY2(cards.at(card)->hasActiveFocus(), qPrintable(cards.at(card)->objectName()));
            QVERIFY(focusring::ringOf(cards.at(card))->isVisible());
        }
    }

    // The quality dialog's size chips and its "Cut at a pause" switch draw their ring when Tab
    // reaches them.
    void qualityDialogControlsDrawTheirRing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("16 MB") << "sizeLimitButton_1";
        QTest::newRow("custom") << "sizeLimitButton_3";
        QTest::newRow("cut at a pause") << "cutAtPauseSwitch";
    }
    void qualityDialogControlsDrawTheirRing()
    {
        QFETCH(QString, control);
        QualityScene s;
        QVERIFY(s.load());
        QVERIFY(s.chooseVideo());

        QVERIFY(s.scene.waitForTappable(control));
        QQuickItem *target = s.scene.findVisibleItem(control);
        QQuickItem *ring = focusring::ringOf(target);
        QVERIFY2(ring, "the control holds no focus ring");
        QVERIFY(focusring::tabTo(s.scene.window(), target));
        QVERIFY(ring->isVisible());
        QTRY_COMPARE(focusring::ringPixelsIn(s.scene.window()->grabWindow(), ring), 2);
    }

    // The quality dialog opened again after a click in it: a control of the dialog that holds the
    // focus as it opens shows its ring, so the keyboard's place is never hidden.
    void reopenedQualityDialogShowsWhereTheFocusIs_data()
    {
        QTest::addColumn<QString>("clicked");   // clicked before the dialog is closed
        QTest::addColumn<int>("closeKey");      // 0: closed with Cancel
        QTest::newRow("size chip, Escape") << "sizeLimitButton_2" << int(Qt::Key_Escape);
        QTest::newRow("Cancel") << "qualityCancelButton" << 0;
    }
    void reopenedQualityDialogShowsWhereTheFocusIs()
    {
        QFETCH(QString, clicked);
        QFETCH(int, closeKey);
        QualityScene s;
        QVERIFY(s.load());
        QVERIFY(s.chooseVideo());
        QVERIFY(s.scene.waitForTappable(clicked));
        QVERIFY(s.scene.tap(clicked));
        if (closeKey != 0)
            QTest::keyClick(s.scene.window(), Qt::Key(closeKey));
        QObject *dialog = s.scene.find<QObject>(QStringLiteral("qualityDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->property("opened").toBool());

        QVERIFY(s.chooseVideo());
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem *focused = s.scene.window()->activeFocusItem();
        QVERIFY(focused);
        if (QQuickItem *ring = focusring::ringOf(focused)) {
            QVERIFY2(ring->isVisible(), qPrintable(focused->objectName() + QStringLiteral(" holds the focus without its ring")));
            QTRY_COMPARE(focusring::ringPixelsIn(s.scene.window()->grabWindow(), ring), 2);
        }
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
