/*
 * Checks that routes compare and hash by their kind and values, and that a Router keeps its path
 * in push order. The equality cases come from a table, while each path test builds its own
 * defaults object and a Router over it, so no path starts from another test's routes. Results are
 * read through path() and depth(), with pathChanged counted as well in the removal test.
 */
#include "FakePorts.h"

#include "app/navigation/Route.h"
#include "app/navigation/Router.h"

#include <QSignalSpy>
#include <QTest>

class TestRouter : public QObject
{
    Q_OBJECT

private slots:
    void routeEquality_data()
    {
        QTest::addColumn<Route>("a");
        QTest::addColumn<Route>("b");
        QTest::addColumn<bool>("equal");

        const int custom = 5;
        const int whatsapp = 0;
        QTest::newRow("same custom length") << Route::selectVideo(custom, 45) << Route::selectVideo(custom, 45) << true;
        QTest::newRow("other length") << Route::selectVideo(custom, 45) << Route::selectVideo(custom, 46) << false;
        QTest::newRow("other platform") << Route::selectVideo(custom, 45) << Route::selectVideo(whatsapp, 45) << false;
        // 0.0 == -0.0 holds for doubles although their bits differ, so a hash taken from the raw
        // bits would break on this row.
        QTest::newRow("zero and minus zero") << Route::selectVideo(custom, 0.0) << Route::selectVideo(custom, -0.0) << true;
        QTest::newRow("choose vs reversed") << Route::choosePlatform() << Route::reversedVideo() << false;
        QTest::newRow("choose vs select") << Route::choosePlatform() << Route::selectVideo(0, 0) << false;
        QTest::newRow("reversed vs parts") << Route::reversedVideo() << Route::videoParts(0, 0) << false;
        QTest::newRow("same parts") << Route::videoParts(3, 0) << Route::videoParts(3, 0) << true;
        QTest::newRow("other quality") << Route::videoParts(3, 0) << Route::videoParts(3, 2) << false;
    }

    void routeEquality()
    {
        QFETCH(Route, a);
        QFETCH(Route, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        // Equal routes must hash alike to work as hash keys; unequal ones may collide, so their
        // hashes are not compared.
        if (equal)
            QCOMPARE(qHash(a), qHash(b));
    }

    void emptyPathWithoutSnapshotSwitch()
    {
        MemoryUserDefaults defaults;
        Router router(defaults);
        QCOMPARE(router.depth(), 0);
    }

    void snapshotSwitchStartsThreeDeep()
    {
        MemoryUserDefaults defaults;
        // The key must be set before the Router is built: the path is compared straight after
        // construction.
        defaults.values.insert(Router::snapshotScreenKey, true);
        Router router(defaults);
        const QList<Route> expected{Route::choosePlatform(), Route::selectVideo(0, 60), Route::videoParts(3, 0)};
        QCOMPARE(router.path(), expected);
    }

    void backRemovesOnlyTheLastOfEqualRoutes()
    {
        MemoryUserDefaults defaults;
        Router router(defaults);
        QSignalSpy changed(&router, &Router::pathChanged);
        router.push(Route::choosePlatform());
        router.push(Route::selectVideo(1, 60));
        router.push(Route::selectVideo(1, 60));
        QCOMPARE(router.depth(), 3);
        router.removeLast();
        QCOMPARE(router.path(), (QList<Route>{Route::choosePlatform(), Route::selectVideo(1, 60)}));
        router.removeLast();
        router.removeLast();
        router.removeLast(); // nothing left to remove: the welcome screen stays
        QCOMPARE(router.depth(), 0);
        // Three pushes and three removals that took something away make six signals; the fourth
        // removal emits none.
        QCOMPARE(changed.count(), 6);
    }
};

QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
