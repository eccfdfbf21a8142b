/*
 * Checks that settings written to a file come back with their values and types in a later store,
 * and that launch arguments override them without being saved. A run of the app is played by one
 * SettingsUserDefaults object: each test writes in an inner block, whose end destroys the store,
 * and then opens the same file anew. Each file lies in a temporary folder of its own.
 */
#include "platform/SettingsUserDefaults.h"

#include <QTemporaryDir>
#include <QTest>

class TestUserDefaults : public QObject
{
    Q_OBJECT

private slots:
    void valuesKeepTheirTypesAcrossRuns()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("defaults.json"));
        {
            SettingsUserDefaults defaults({}, file);
            defaults.setInteger(QStringLiteral("COUNT"), 41);
            defaults.setBool(QStringLiteral("FLAG"), true);
            defaults.setString(QStringLiteral("BUILD"), QStringLiteral("7"));
        }
        SettingsUserDefaults reopened({}, file);
        QCOMPARE(reopened.object(QStringLiteral("COUNT")).toDouble(), 41.0);
        QVERIFY(reopened.object(QStringLiteral("COUNT")).typeId() != QMetaType::QString);
        QVERIFY(reopened.boolForKey(QStringLiteral("FLAG")));
        QCOMPARE(reopened.stringForKey(QStringLiteral("BUILD")), QStringLiteral("7"));
        QVERIFY(!reopened.boolForKey(QStringLiteral("MISSING")));
    }

    void launchArgumentsOverrideForOneRun()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("defaults.json"));
        {
            SettingsUserDefaults defaults({}, file);
            defaults.setBool(QStringLiteral("SNAPSHOT_SCREEN_4"), false);
        }
        // The first entry is the program's name; "-KEY value" pairs follow, and the last entry
        // belongs to no pair.
        const QStringList arguments{QStringLiteral("partwise"), QStringLiteral("-SNAPSHOT_SCREEN_4"), QStringLiteral("YES"),
                                    QStringLiteral("-APP_OPENED_COUNT"), QStringLiteral("5"), QStringLiteral("video.mp4")};
        SettingsUserDefaults overridden(arguments, file);
        QVERIFY(overridden.boolForKey(QStringLiteral("SNAPSHOT_SCREEN_4")));
        QCOMPARE(overridden.object(QStringLiteral("APP_OPENED_COUNT")), QVariant(qint64(5)));

        // Opened without arguments, the store reads false again.
        SettingsUserDefaults plain({}, file);
        QVERIFY(!plain.boolForKey(QStringLiteral("SNAPSHOT_SCREEN_4")));
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
