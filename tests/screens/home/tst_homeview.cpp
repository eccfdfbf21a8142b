/*
 * Loads the real QML offscreen, taps items by their object names and checks the routes that reach
 * the router. Most tests load HomeView.qml alone, where a tap shows up in env.router; the last
 * loads RootView.qml, so that the home screen is pushed, covered and shown again by the navigation
 * stack. Opening and closing the sheet takes time, so the tests wait with QTRY macros before they
 * act on it or read what its closing caused. Properties set directly on the wheel take the place
 * of scrolling it.
 */
#include "QmlScene.h"
#include "TestEnvironment.h"

#include "processing/review/ReviewPrompt.h"

#include <QQuickItem>
#include <QTest>

// The home screen offscreen: cards tapped by their identifiers, the custom sheet, and the review
// rule each time the screen comes to the front of the real navigation stack.
class TestHomeView : public QObject
{
    Q_OBJECT

    static QVariantMap properties(TestEnvironment &env)
    {
        // Builds the environment as a side effect, so defaults and tracking status have to be set
        // before this call, and env.router and env.appState are read after it.
        return {{QStringLiteral("environment"), QVariant::fromValue(env.build())}};
    }
    // Used to wait until the sheet can be operated. A sheet that cannot be found counts as not
    // open.
    static bool sheetOpen(QmlScene &scene)
    {
        QObject *sheet = scene.find(QStringLiteral("customTimeSheet"));
        return sheet && sheet->property("opened").toBool();
    }
    // Differs from sheetOpen() while the sheet is closing: it stays true until the sheet has left
    // the screen. A missing sheet also gives false, so the tests first wait for sheetOpen() before
    // they wait for this to turn false.
    static bool sheetVisible(QmlScene &scene)
    {
        QObject *sheet = scene.find(QStringLiteral("customTimeSheet"));
        return sheet && sheet->property("visible").toBool();
    }

private slots:
    // The platform numbers are the raw values the route carries, in the order of the cards. The
    // custom card is left out because it opens the sheet instead of a route.
    void fixedCardsOpenTheSelectionScreen_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("platform");
        QTest::newRow("whatsapp") << "platformCard_whatsapp" << 0;
        QTest::newRow("facebook") << "platformCard_facebook" << 1;
        QTest::newRow("instagram") << "platformCard_instagram" << 2;
        QTest::newRow("snapchat") << "platformCard_snapchat" << 3;
        QTest::newRow("telegram") << "platformCard_telegram" << 4;
    }
    void fixedCardsOpenTheSelectionScreen()
    {
        QFETCH(QString, card);
        QFETCH(int, platform);
        // Declared before the scene so that it is destroyed after it; the QML holds a pointer to
        // what env built.
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/home/HomeView.qml"), properties(env)));
        QVERIFY(scene.tap(card));
        QCOMPARE(env.router->path(), QList<Route>{Route::selectVideo(platform, 60.0)});
    }

    void gridHasThreeColumnsCompactAndTwoRegular_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("compact") << 430 << 3;
        QTest::newRow("regular") << 820 << 2;
    }
    void gridHasThreeColumnsCompactAndTwoRegular()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/home/HomeView.qml"), properties(env), QSize(width, 900)));
        QCOMPARE(scene.find(QStringLiteral("platformGrid"))->property("columns").toInt(), columns);
        // Cards of one row share a top edge; the next row starts lower.
        QQuickItem *first = scene.findVisibleItem(QStringLiteral("platformCard_whatsapp"));
        // The cards to compare follow from the column count: with three columns the third card
        // ends the first row and the fourth starts the next, with two it is the second and the
        // third.
        QQuickItem *lastOfRow = scene.findVisibleItem(columns == 3 ? QStringLiteral("platformCard_instagram")
                                                                   : QStringLiteral("platformCard_facebook"));
        QQuickItem *nextRow = scene.findVisibleItem(columns == 3 ? QStringLiteral("platformCard_snapchat")
                                                                 : QStringLiteral("platformCard_instagram"));
        QVERIFY(first && lastOfRow && nextRow);
        QCOMPARE(lastOfRow->y(), first->y());
        QVERIFY(nextRow->y() > first->y());
        // The right edge of the row is measured in scene coordinates and has to stay clear of the
        // window edge, with one unit allowed for rounding: at most 411 for a width of 430, and 801
        // for 820.
        QVERIFY(lastOfRow->mapToScene({lastOfRow->width(), 0}).x() <= width - 20 + 1);
    }

    void customGoOpensTheSelectionAfterTheSheetHasGone()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/home/HomeView.qml"), properties(env)));
        QVERIFY(scene.tap(QStringLiteral("platformCard_custom")));
        QTRY_VERIFY(sheetOpen(scene));
        QObject *wheel = scene.find(QStringLiteral("customTimeWheel"));
        QCOMPARE(wheel->property("currentIndex").toInt(), 5); // 60 s

        // The chosen row has to travel from the wheel to the route, so a value other than the
        // preset 60 is picked; with 60 a lost change would go unnoticed.
        wheel->setProperty("currentIndex", 6); // 90 s
        QVERIFY(scene.tap(QStringLiteral("customTimeGoButton")));
        // Nothing is pushed while the sheet is still on screen.
        QVERIFY(sheetVisible(scene));
        QCOMPARE(env.router->depth(), 0);
        QTRY_VERIFY(!sheetVisible(scene));
        // Compared without waiting, so the push must already have happened by the time the sheet
        // reports that it is no longer visible.
        QCOMPARE(env.router->path(), QList<Route>{Route::selectVideo(5, 90.0)});
    }

    void escapingTheSheetOpensNothingAndKeepsTheWheel()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/home/HomeView.qml"), properties(env)));
        QVERIFY(scene.tap(QStringLiteral("platformCard_custom")));
        QTRY_VERIFY(sheetOpen(scene));
        scene.find(QStringLiteral("customTimeWheel"))->setProperty("currentIndex", 9); // 240 s
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheetVisible(scene));
        QCOMPARE(env.router->depth(), 0);

        QVERIFY(scene.tap(QStringLiteral("platformCard_custom")));
        QTRY_VERIFY(sheetOpen(scene));
        // The wheel was left at 9 and not at its starting index 5, so this tells a kept choice
        // from a reset one.
        QCOMPARE(scene.find(QStringLiteral("customTimeWheel"))->property("currentIndex").toInt(), 9);
    }

    // Follows one launch through welcome, home, selection and back. The fake scheduler runs its
    // jobs only when told to, which is why the wait for the start button calls runAll() on each
    // try.
    void reviewRuleRunsOnEveryAppearanceInTheStack()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
        env.tracking.current = TrackingAuthorization::Status::Denied;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), properties(env)));
        // The welcome screen's entrance runs on the scheduler.
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
        QCOMPARE(env.appState->appOpenedCount(), 1); // the launch

        QVERIFY(scene.tap(QStringLiteral("getStartedButton")));
        // First visit of this build: the build is stored and the count starts at 1.
        QTRY_COMPARE(env.defaults.values.value(ReviewPrompt::lastVersionPromptedKey), QVariant(QStringLiteral("41")));
        // The launch had already made the count 1, so this number alone would not show that the
        // rule ran; the stored build above does. The visit restarted the count instead of raising
        // it to 2.
        QCOMPARE(env.appState->appOpenedCount(), 1);

        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("platformCard_whatsapp")));
        QVERIFY(scene.tap(QStringLiteral("platformCard_whatsapp")));
        QVERIFY(scene.waitForTappable(QStringLiteral("backButton")));
        QVERIFY(scene.tap(QStringLiteral("backButton")));
        QTRY_COMPARE(env.appState->appOpenedCount(), 2);
        // Once the pop's transition is over, the home screen has appeared exactly once more.
        QTRY_VERIFY(!scene.find(QStringLiteral("navigationStack"))->property("busy").toBool());
        // The wait above passes as soon as the count reaches 2, so it is read again after the
        // transition to catch a second appearance that would make it 3.
        QCOMPARE(env.appState->appOpenedCount(), 2);
    }
};

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
