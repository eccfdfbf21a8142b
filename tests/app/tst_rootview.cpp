/*
 * Loads the root QML view with a fake environment and works it by taps, keys and direct pushes on
 * the router. Each step is checked on two sides, the router's depth and the depth of the visible
 * stack, which must follow it. Tasks given to the fake scheduler run only when a test calls
 * runAll().
 */
#include "QmlScene.h"
#include "TestEnvironment.h"

#include <QQuickItem>
#include <QTest>

// The real root view offscreen: launch states, and the navigation stack following the router.
class TestRootView : public QObject
{
    Q_OBJECT

    static int stackDepth(QmlScene &scene)
    {
        // The stack counts its bottom page as well, so it is one deeper than the router's path.
        return scene.find<QQuickItem>(QStringLiteral("navigationStack"))->property("depth").toInt();
    }

private slots:
    void firstLaunchShowsOnboardingThenWelcome()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), {{QStringLiteral("environment"), QVariant::fromValue(env.build())}}));
        QCOMPARE(env.appState->appOpenedCount(), 1);
        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("onboardingSkipButton")));
        QVERIFY(scene.tap(QStringLiteral("onboardingSkipButton")));
        QVERIFY(env.appState->hasCompletedOnboarding());
        // The comma expression runs the scheduler again at each poll, so tasks queued between
        // polls are carried out too. The extra parentheses keep the macro from splitting it into
        // two arguments.
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
    }

    void pushesRoutesAndGoesBackOneAtATime()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
        // With tracking already decided and onboarding done, the launch goes straight to the
        // welcome screen.
        env.tracking.current = TrackingAuthorization::Status::Denied;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), {{QStringLiteral("environment"), QVariant::fromValue(env.build())}}));
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));

        QVERIFY(scene.tap(QStringLiteral("getStartedButton")));
        QCOMPARE(env.router->path(), QList<Route>{Route::choosePlatform()});
        env.router->push(Route::selectVideo(0, 60));
        env.router->push(Route::videoParts(2, 1));
        env.router->push(Route::reversedVideo());
        // Four routes, the tapped one and the three pushed, plus the welcome page.
        QTRY_COMPARE(stackDepth(scene), 5);

        // Counts the routes left after each tap: the first goes from 4 to 3, the last from 1 to 0,
        // with the stack at expected + 1.
        for (int expected = 3; expected >= 0; --expected) {
            QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("backButton")));
            QVERIFY(scene.tap(QStringLiteral("backButton")));
            // The parts, none of them saved: the screen asks first, and Leave goes.
            if (expected == 2) {
                QVERIFY(scene.waitForTappable(QStringLiteral("leavePromptConfirmButton")));
                // The tap on the back button has only opened the prompt; the route goes once Leave
                // is confirmed.
                QCOMPARE(env.router->depth(), 3);
                QVERIFY(scene.tap(QStringLiteral("leavePromptConfirmButton")));
            }
            QTRY_COMPARE(env.router->depth(), expected);
            QTRY_COMPARE(stackDepth(scene), expected + 1);
        }
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
        QVERIFY(!scene.findVisibleItem(QStringLiteral("backButton")));
    }

    void snapshotPathOpensThreeDeepAndEscapeGoesBack()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
        // This key makes the router start with three routes already on its path, hence the stack
        // depth of 4.
        env.defaults.values.insert(Router::snapshotScreenKey, true);
        env.defaults.values.insert(QStringLiteral("IS_SNAPSHOT_TESTING"), true);
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), {{QStringLiteral("environment"), QVariant::fromValue(env.build())}}));
        QTRY_COMPARE(stackDepth(scene), 4);
        // Its parts screen asks before its parts go; Leave, and it goes back.
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QVERIFY(scene.waitForTappable(QStringLiteral("leavePromptConfirmButton")));
        // Escape alone removes nothing, just like the back button on this screen.
        QCOMPARE(env.router->depth(), 3);
        QVERIFY(scene.tap(QStringLiteral("leavePromptConfirmButton")));
        QTRY_COMPARE(env.router->depth(), 2);
        QTRY_COMPARE(stackDepth(scene), 3);
    }
};

QTEST_MAIN(TestRootView)
#include "tst_rootview.moc"
