/*
 * Loads real QML screens into a scene, taps items by identifier and checks what the fake services
 * recorded or what the QML properties say. Entrance steps wait in the environment's scheduler
 * until a test runs them, so a test first waits for the screen to queue them and then releases
 * them. Effects that may need the event loop are polled with the QTRY macros, while plain checks
 * demand that the effect is there as soon as the call returns. Tests about loops and pushed
 * screens load the root view, the others the welcome view alone.
 */
#include "QmlScene.h"
#include "TestEnvironment.h"

#include <QQuickItem>
#include <QTest>
#include <QWindow>

// The welcome screen offscreen: hidden until the entrance, then Get Started, the promoted apps
// and the settings sheet, tapped by their identifiers.
class TestWelcomeView : public QObject
{
    Q_OBJECT

    static QVariantMap properties(TestEnvironment &env)
    {
        // The environment is built here, so anything a test wants to configure on env has to be
        // set before this call.
        return {{QStringLiteral("environment"), QVariant::fromValue(env.build())}};
    }

private slots:
    void entranceRevealsTheScreenThenGetStartedOpensHome()
    {
        // Declared before the scene and so destroyed after it: the loaded QML uses the environment
        // until the scene is gone.
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/welcome/WelcomeView.qml"), properties(env)));
        // Loading alone does not prove that the entrance was queued. Running the scheduler too
        // early would release nothing and leave the button hidden.
        QTRY_VERIFY(!env.scheduler.pending.empty());
        QVERIFY(!scene.findVisibleItem(QStringLiteral("getStartedButton")));
        QVERIFY(scene.findVisibleItem(QStringLiteral("settingsButton")));

        env.scheduler.runAll();
        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("getStartedButton")));
        // Opacity is polled because it may still be fading in after the step has run.
        QTRY_COMPARE(scene.find<QQuickItem>(QStringLiteral("crossPromoBlock"))->opacity(), 1.0);
        QVERIFY(scene.tap(QStringLiteral("getStartedButton")));
        QCOMPARE(env.router->path(), QList<Route>{Route::choosePlatform()});
    }

    void actionsAreCappedOnRegularWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("buttonWidth");
        // The compact button leaves 48 in total at the sides: 430 - 48 = 382, so its left edge is
        // at 24. The regular one stops at 560, which puts its left edge at (900 - 560) / 2 = 170.
        QTest::newRow("compact") << 430 << qreal(430 - 48);
        QTest::newRow("regular") << 900 << qreal(560);
    }
    void actionsAreCappedOnRegularWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(qreal, buttonWidth);
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/welcome/WelcomeView.qml"), properties(env), QSize(windowWidth, 900)));
        // The entrance is not run here, so the button is looked up with find rather than
        // findVisibleItem; its geometry is already settled while hidden.
        auto *button = scene.find<QQuickItem>(QStringLiteral("getStartedButton"));
        QCOMPARE(button->width(), buttonWidth);
        // Centred.
        QCOMPARE(button->mapToScene({0, 0}).x(), (windowWidth - buttonWidth) / 2);
    }

    void promotedAppOpensItsStoreLink()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/welcome/WelcomeView.qml"), properties(env)));
        QTRY_VERIFY(!env.scheduler.pending.empty());
        env.scheduler.runAll();
        QTRY_COMPARE(scene.find<QQuickItem>(QStringLiteral("crossPromoBlock"))->opacity(), 1.0);
        const auto icons = scene.findItems(QStringLiteral("crossPromoApp_0"));
        // Identifiers restart in each row, so index 0 matches twice.
        QCOMPARE(icons.size(), 2); // first entry of each row
        QVERIFY(scene.tap(icons.first()));
        QCOMPARE(env.urlOpener.opened.size(), 1);
        QVERIFY(env.urlOpener.opened.first().isValid());
    }

    void loopsStopUnderTheSettingsSheetAndAPushedScreen()
    {
        TestEnvironment env;
        env.asReturningUser();
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), properties(env)));
        // The comma expression runs the scheduler again on every poll, which catches steps queued
        // after the first try. The extra parentheses keep it a single macro argument.
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
        QObject *loops = scene.find(QStringLiteral("welcomeLoops"));
        QVERIFY(loops);
        QTRY_VERIFY(loops->property("running").toBool());

        // The sheet must stop the loops within the tap itself, hence no polling on the next check.
        // Leaving through Escape may take a while, so the restart is polled.
        QVERIFY(scene.tap(QStringLiteral("settingsButton")));
        QVERIFY(!loops->property("running").toBool());
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(loops->property("running").toBool());

        // This time a screen is pushed over the welcome screen, and Escape goes back from it.
        QVERIFY(scene.tap(QStringLiteral("getStartedButton")));
        QTRY_VERIFY(!loops->property("running").toBool());
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(loops->property("running").toBool());

        // A hidden window counts as unseen too, and showing it again needs no new entrance.
        scene.window()->hide();
        QTRY_VERIFY(!loops->property("running").toBool());
        scene.window()->show();
        QTRY_VERIFY(loops->property("running").toBool());
    }

    // A window in the background keeps its look and rests; back in front, the loops go on.
    void loopsRestWhileAnotherWindowIsActive()
    {
        TestEnvironment env;
        env.asReturningUser();
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), properties(env)));
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
        QObject *loops = scene.find(QStringLiteral("welcomeLoops"));
        QVERIFY(loops);
        QTRY_VERIFY(loops->property("ticking").toBool());
        // Time has to have moved before it is held, otherwise the comparison at the end would
        // start from zero.
        QTRY_VERIFY(loops->property("time").toDouble() > 0);

        QWindow other;
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!loops->property("ticking").toBool());
        // Only ticking stops for an inactive window; running stays true, unlike under the sheet or
        // a pushed screen.
        QVERIFY(loops->property("running").toBool());
        const double held = loops->property("time").toDouble();

        scene.window()->requestActivate();
        QTRY_VERIFY(loops->property("ticking").toBool());
        // Ticking alone is not enough: time must also move past the value read while the other
        // window was in front.
        QTRY_VERIFY(loops->property("time").toDouble() > held);
    }

    void settingsSheetOpensRunsARowAndCloses()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/welcome/WelcomeView.qml"), properties(env)));
        QObject *sheet = scene.find(QStringLiteral("settingsSheet"));
        QVERIFY(sheet);
        QVERIFY(scene.tap(QStringLiteral("settingsButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());

        // The row is awaited separately, since an item can only be tapped once it is visible.
        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("settingsRow_rateApp")));
        QVERIFY(scene.tap(QStringLiteral("settingsRow_rateApp")));
        QCOMPARE(env.storeReview.requests, 1);

        QVERIFY(scene.tap(QStringLiteral("settingsCloseButton")));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Opens again after closing: the flag went back to false.
        QVERIFY(scene.tap(QStringLiteral("settingsButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Escape is the second way to close, after the close button above.
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // A short pull on the sheet's bar springs back; a long one closes the sheet.
    void settingsSheetClosesOnASwipeDown_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("closes");
        // The pull is split into ten moves: 40 gives steps of 4, 200 gives steps of 20.
        QTest::newRow("short pull") << 40 << false;
        QTest::newRow("swipe down") << 200 << true;
    }
    void settingsSheetClosesOnASwipeDown()
    {
        QFETCH(int, distance);
        QFETCH(bool, closes);
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/welcome/WelcomeView.qml"), properties(env)));
        QObject *sheet = scene.find(QStringLiteral("settingsSheet"));
        QVERIFY(scene.tap(QStringLiteral("settingsButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());

        auto *strip = scene.find<QQuickItem>(QStringLiteral("settingsSheetGrabStrip"));
        QVERIFY(strip);
        // Mouse events take window positions, so the point inside the strip is mapped to the scene
        // first.
        const QPoint start = strip->mapToScene(QPointF(strip->width() / 3, strip->height() / 2)).toPoint();
        QTest::mousePress(scene.window(), Qt::LeftButton, {}, start);
        // Multiplying before dividing keeps the integer positions exact, and the last step lands
        // on the full distance where the button is released. The pause before each move makes it a
        // drag over time rather than one jump.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(scene.window(), start + QPoint(0, distance * step / 10), 10);
        QTest::mouseRelease(scene.window(), Qt::LeftButton, {}, start + QPoint(0, distance), 10);

        if (closes) {
            QTRY_VERIFY(!sheet->property("visible").toBool());
            // The view model heard of it: the button opens the sheet again.
            QVERIFY(scene.tap(QStringLiteral("settingsButton")));
            QTRY_VERIFY(sheet->property("opened").toBool());
        } else {
            // The release decides at once: the content is back in place and the sheet stays open.
            QCOMPARE(strip->property("offset").toReal(), 0.0);
            QVERIFY(sheet->property("opened").toBool());
        }
    }
};

// Provides the application object and runs the private slots; a slot ending in _data supplies the
// rows for its namesake.
QTEST_MAIN(TestWelcomeView)
#include "tst_welcomeview.moc"
