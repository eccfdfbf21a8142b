/*
 * Loads the settings QML into a scene backed by a test environment, then checks it by counting
 * visible items and by sending clicks. Results are read either from QML properties or from the
 * environment's recorders, which list the opened URLs and the performed shares. Each test builds
 * its own environment and scene, so recorded lists start fresh, and declares the environment first
 * so that the scene is destroyed before it.
 */
#include "QmlScene.h"
#include "TestEnvironment.h"

#include <QQuickItem>
#include <QTest>

// The settings sheet's content offscreen: rows, separators, chevrons, the version line and the
// share sheet of "Share App".
class TestSettingsView : public QObject
{
    Q_OBJECT

    static QVariantMap properties(TestEnvironment &env)
    {
        return {{QStringLiteral("environment"), QVariant::fromValue(env.build())}};
    }
    static int visibleCount(QmlScene &scene, const QString &name, QQuickItem *within)
    {
        // isVisible() is the effective state, so an item under a hidden parent is not counted even
        // if its own flag is set.
        int count = 0;
        for (QQuickItem *item : scene.findItems(name, within))
            count += item->isVisible() ? 1 : 0;
        return count;
    }

private slots:
    void cardsHaveTheirRowsSeparatorsAndChevrons()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/settings/SettingsView.qml"), properties(env)));
        auto *general = scene.find<QQuickItem>(QStringLiteral("generalSection"));
        auto *legal = scene.find<QQuickItem>(QStringLiteral("legalSection"));
        // Separators sit one below the chevron count in both cards, 4 against 5 and 2 against 3,
        // so adding a row usually means changing both numbers.
        QCOMPARE(visibleCount(scene, QStringLiteral("settingsSeparator"), general), 4);
        QCOMPARE(visibleCount(scene, QStringLiteral("settingsSeparator"), legal), 2);
        QCOMPARE(visibleCount(scene, QStringLiteral("settingsChevron"), general), 5);
        QCOMPARE(visibleCount(scene, QStringLiteral("settingsChevron"), legal), 3);
        QCOMPARE(scene.find(QStringLiteral("versionText"))->property("text").toString(), QStringLiteral("Version 2.3 (Build 41)"));
    }

    void tappingARowAnywhereRunsItsAction()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/settings/SettingsView.qml"), properties(env)));
        QQuickItem *row = scene.findVisibleItem(QStringLiteral("settingsRow_privacyPolicy"));
        QVERIFY(row);
        // Near the trailing end, on the empty space before the chevron.
        const QPointF point = row->mapToScene({row->width() - 60, row->height() / 2});
        // The click goes through the window at scene coordinates, so normal hit testing decides
        // what receives it. For a row 360 wide, the point lies 300 from its left edge.
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
        QCOMPARE(env.urlOpener.opened.size(), 1);
        QVERIFY(env.urlOpener.opened.first().toString().contains(QStringLiteral("privacy")));

        QVERIFY(scene.tap(QStringLiteral("settingsRow_support")));
        // The list still holds the privacy URL from the first click, so the support address is
        // read from its end.
        QCOMPARE(env.urlOpener.opened.last().scheme(), QStringLiteral("mailto"));
    }

    void shareAppOffersTheStoreLinkAndLeavesSettingsOpen()
    {
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/settings/SettingsView.qml"), properties(env)));
        // Looked up once while closed; the same pointer is used through closing and reopening, so
        // the sheet object must outlive both.
        QObject *share = scene.find(QStringLiteral("settingsShareSheet"));
        QVERIFY(scene.tap(QStringLiteral("settingsRow_shareApp")));
        QTRY_VERIFY(share->property("opened").toBool());
        // A link can be copied or opened; there are no file activities.
        QVERIFY(scene.findVisibleItem(QStringLiteral("shareActivity_copy")));
        QVERIFY(scene.findVisibleItem(QStringLiteral("shareActivity_open")));
        QVERIFY(!scene.findVisibleItem(QStringLiteral("shareActivity_saveToVideos")));

        QVERIFY(scene.tap(QStringLiteral("shareActivity_copy")));
        QCOMPARE(env.shareSheet.performed.size(), 1);
        QCOMPARE(env.shareSheet.performed.first().items.size(), 1);
        // The shared item must be a real QUrl, since a string with the same text would fail here.
        QCOMPARE(env.shareSheet.performed.first().items.first().typeId(), QMetaType::QUrl);
        env.shareSheet.finish(true);
        QTRY_VERIFY(!share->property("visible").toBool());
        QVERIFY(scene.findVisibleItem(QStringLiteral("settingsRow_shareApp")));

        // Reopens: the flag was cleared when it closed. Cancel closes it without an activity.
        QVERIFY(scene.tap(QStringLiteral("settingsRow_shareApp")));
        QTRY_VERIFY(share->property("opened").toBool());
        QVERIFY(scene.tap(QStringLiteral("shareCancelButton")));
        QTRY_VERIFY(!share->property("visible").toBool());
        // Still 1 from the earlier copy, which shows that cancelling added no entry.
        QCOMPARE(env.shareSheet.performed.size(), 1);
    }
};

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
