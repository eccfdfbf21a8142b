/*
 * Checks how AppState reads the open count and the onboarding flag from a defaults store, and that
 * its setters write back and notify. The tests put values into an in-memory store before building
 * the state on it, then compare what the state reports or what the store holds afterwards. Each
 * test builds its own store, so no values carry over between them.
 */
#include "FakePorts.h"

#include "app/state/AppState.h"

#include <QSignalSpy>
#include <QTest>

class TestAppState : public QObject
{
    Q_OBJECT

private slots:
    void loadsStoredValues_data()
    {
        QTest::addColumn<QVariant>("storedCount");
        QTest::addColumn<QVariant>("storedOnboarding");
        QTest::addColumn<qint64>("expectedCount");
        QTest::addColumn<bool>("expectedOnboarding");

        // An invalid QVariant stands for a key that is absent from the store.
        QTest::newRow("fresh install") << QVariant() << QVariant() << qint64(0) << false;
        QTest::newRow("stored integer") << QVariant(qint64(7)) << QVariant(true) << qint64(7) << true;
        QTest::newRow("whole double") << QVariant(12.0) << QVariant(false) << qint64(12) << false;
        // QVariant itself would convert this text to 5; expecting 0 pins down that a count stored
        // as text is not accepted.
        QTest::newRow("text count") << QVariant(QStringLiteral("5")) << QVariant() << qint64(0) << false;
        // Neither rounded nor truncated: 2.5 gives 0, while the whole double 12.0 above gives 12.
        QTest::newRow("fractional count") << QVariant(2.5) << QVariant() << qint64(0) << false;
    }

    void loadsStoredValues()
    {
        QFETCH(QVariant, storedCount);
        QFETCH(QVariant, storedOnboarding);
        MemoryUserDefaults defaults;
        if (storedCount.isValid())
            defaults.values.insert(AppState::appOpenedCountKey, storedCount);
        if (storedOnboarding.isValid())
            defaults.values.insert(AppState::hasCompletedOnboardingKey, storedOnboarding);

        AppState state(defaults);
        QTEST(state.appOpenedCount(), "expectedCount");
        QTEST(state.hasCompletedOnboarding(), "expectedOnboarding");
    }

    void textCountIncrementsToOne()
    {
        MemoryUserDefaults defaults;
        defaults.values.insert(AppState::appOpenedCountKey, QStringLiteral("many"));
        AppState state(defaults);
        // The unreadable text loads as 0, so the sum is 1, and the write replaces the text with an
        // integer.
        state.setAppOpenedCount(state.appOpenedCount() + 1);
        QCOMPARE(defaults.values.value(AppState::appOpenedCountKey), QVariant(qint64(1)));
    }

    void everyAssignmentWritesAndNotifies()
    {
        MemoryUserDefaults defaults;
        AppState state(defaults);
        QSignalSpy willChange(&state, &AppState::willChange);
        QSignalSpy countChanged(&state, &AppState::appOpenedCountChanged);

        state.setAppOpenedCount(0); // same value as loaded
        state.setHasCompletedOnboarding(false); // same value as loaded
        // Both setters write and emit willChange even for an equal value, which makes two of each;
        // an early return on equality would break this. Only one of the calls sets the count,
        // hence a single countChanged.
        QCOMPARE(defaults.writes, 2);
        QCOMPARE(willChange.count(), 2);
        QCOMPARE(countChanged.count(), 1);
        QCOMPARE(defaults.values.value(AppState::appOpenedCountKey), QVariant(qint64(0)));
        QCOMPARE(defaults.values.value(AppState::hasCompletedOnboardingKey), QVariant(false));

        state.setHasCompletedOnboarding(true);
        QCOMPARE(defaults.values.value(AppState::hasCompletedOnboardingKey), QVariant(true));
        // A new process sees it at once.
        AppState reloaded(defaults);
        // The first state is still alive here, so the value cannot depend on a write made at its
        // destruction.
        QVERIFY(reloaded.hasCompletedOnboarding());
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
