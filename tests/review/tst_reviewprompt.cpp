/*
 * Drives ReviewPrompt::requestReviewIfNeeded against the fakes in TestEnvironment and checks what
 * it leaves in the defaults, the scheduler and the store review service. Each test seeds the
 * defaults, calls build(), and only then uses env.appState. One visit is one call that is passed
 * openedCountForReview(). A request shows up in two stages: a job waits in env.scheduler.pending,
 * and storeReview.requests can rise only when runAll() runs it. The count to judge by and the
 * count to store can differ, because another build restarts the stored count at 1.
 */
#include "TestEnvironment.h"

#include "processing/review/ReviewPrompt.h"

#include <QTest>

// The visit counter per build and the delayed store request.
class TestReviewPrompt : public QObject
{
    Q_OBJECT

    static ReviewPrompt::Services services(TestEnvironment &env)
    {
        // The services must lead back to env's own fakes, since the tests read
        // env.scheduler.pending and env.storeReview.requests after the call.
        return {env.defaults, env.appInfo, env.storeReview, env.scheduler};
    }

private slots:
    // countBefore is the stored number, and the visit is judged by the next one: 2 becomes 3 and
    // asks, 100 becomes 101 and does not. The hundreds need rows of their own because 100 and 200
    // are not multiples of three. schedules and requests are separate columns because a job is
    // also queued for visits that end without a request, such as the second.
    void countsVisitsAndRequestsOnThirdAndHundredth_data()
    {
        QTest::addColumn<qint64>("countBefore");
        QTest::addColumn<QVariant>("storedBuild");
        QTest::addColumn<qint64>("countAfter");
        QTest::addColumn<bool>("schedules");
        QTest::addColumn<int>("requests");

        const QVariant current = QStringLiteral("41");
        QTest::newRow("first visit only starts the count") << qint64(0) << current << qint64(1) << false << 0;
        QTest::newRow("negative count starts afresh") << qint64(-7) << current << qint64(1) << false << 0;
        QTest::newRow("second visit asks nothing") << qint64(1) << current << qint64(2) << true << 0;
        QTest::newRow("third visit asks") << qint64(2) << current << qint64(3) << true << 1;
        QTest::newRow("hundredth visit asks") << qint64(99) << current << qint64(100) << true << 1;
        QTest::newRow("102 is a multiple of three") << qint64(101) << current << qint64(102) << true << 1;
        QTest::newRow("200 is a hundredth") << qint64(199) << current << qint64(200) << true << 1;
        QTest::newRow("101 asks nothing") << qint64(100) << current << qint64(101) << true << 0;
        // The old count still decides the request although it is then dropped: 5 + 1 = 6 is a
        // multiple of three, so the visit asks, while the new build starts at 1.
        QTest::newRow("new build: count 1, judged by 6") << qint64(5) << QVariant(QStringLiteral("40")) << qint64(1) << true << 1;
        QTest::newRow("no stored build: count 1, judged by 4") << qint64(3) << QVariant() << qint64(1) << true << 0;
        QTest::newRow("stored build that is not text") << qint64(2) << QVariant(41) << qint64(1) << true << 1;
    }
    void countsVisitsAndRequestsOnThirdAndHundredth()
    {
        QFETCH(qint64, countBefore);
        QFETCH(QVariant, storedBuild);
        QFETCH(qint64, countAfter);
        QFETCH(bool, schedules);
        QFETCH(int, requests);

        TestEnvironment env;
        env.defaults.values.insert(AppState::appOpenedCountKey, countBefore);
        // An invalid QVariant stands for a build that was never stored, so the key is left out
        // altogether.
        if (storedBuild.isValid())
            env.defaults.values.insert(ReviewPrompt::lastVersionPromptedKey, storedBuild);
        env.build();

        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));

        QCOMPARE(env.appState->appOpenedCount(), countAfter);
        // The count is checked in the defaults as well as in AppState, so a change kept only in
        // memory would fail here.
        QCOMPARE(env.defaults.values.value(AppState::appOpenedCountKey).toLongLong(), countAfter);
        // The request is never made on the spot.
        QCOMPARE(env.storeReview.requests, 0);
        QCOMPARE(env.scheduler.pending.size(), schedules ? size_t(1) : size_t(0));
        if (schedules)
            QCOMPARE(env.scheduler.pending.front().delay, std::chrono::milliseconds(3000));
        // Running the queued job by hand replaces the three second wait and shows whether it ends
        // in a request.
        env.scheduler.runAll();
        QCOMPARE(env.storeReview.requests, requests);
    }

    // Starts at 5 under build 40, so the first call is judged by 6 and asks, stores 41 and sets
    // the count to 1. The later visits then show that the stored build is recognised, because the
    // count goes on to 2 and 3 instead of restarting.
    void newBuildIsRememberedWhetherOrNotAsked()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::appOpenedCountKey, qint64(5));
        env.defaults.values.insert(ReviewPrompt::lastVersionPromptedKey, QStringLiteral("40"));
        env.build();
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        QCOMPARE(env.defaults.values.value(ReviewPrompt::lastVersionPromptedKey), QVariant(QStringLiteral("41")));

        // The next two visits of the same build count on from 1: 2 asks nothing, 3 asks.
        env.scheduler.runAll();
        QCOMPARE(env.storeReview.requests, 1);
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        env.scheduler.runAll();
        QCOMPARE(env.appState->appOpenedCount(), 2);
        QCOMPARE(env.storeReview.requests, 1);
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        env.scheduler.runAll();
        QCOMPARE(env.appState->appOpenedCount(), 3);
        QCOMPARE(env.storeReview.requests, 2);
    }

    // With no count stored, the visit only starts the count, so the missing build is not filled in
    // until a later visit.
    void firstVisitDoesNotStoreTheBuild()
    {
        TestEnvironment env;
        env.build();
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        QVERIFY(!env.defaults.values.contains(ReviewPrompt::lastVersionPromptedKey));
    }

    // Without the snapshot key this visit would be judged by 6 and ask. With it the build and
    // count are still updated, but no job is even queued.
    void snapshotModeCountsButNeverAsks()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::appOpenedCountKey, qint64(5));
        env.defaults.values.insert(ReviewPrompt::lastVersionPromptedKey, QStringLiteral("40"));
        env.defaults.values.insert(ReviewPrompt::snapshotTestingKey, true);
        env.build();
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        QCOMPARE(env.appState->appOpenedCount(), 1);
        QCOMPARE(env.defaults.values.value(ReviewPrompt::lastVersionPromptedKey), QVariant(QStringLiteral("41")));
        QVERIFY(env.scheduler.pending.empty());
        QCOMPARE(env.storeReview.requests, 0);
    }

    void missingOrNonTextBuildChangesNothing_data()
    {
        QTest::addColumn<QVariant>("build");
        QTest::newRow("missing") << QVariant();
        QTest::newRow("a number") << QVariant(41);
    }
    void missingOrNonTextBuildChangesNothing()
    {
        QFETCH(QVariant, build);
        TestEnvironment env;
        env.appInfo.build = build;
        env.defaults.values.insert(AppState::appOpenedCountKey, qint64(2));
        env.build();
        // Read after build(), so that writes made while the environment is set up are not charged
        // to the call. The stored count of 2 would otherwise lead to a request on this visit.
        const int writesBefore = env.defaults.writes;
        ReviewPrompt::requestReviewIfNeeded(env.appState->openedCountForReview(), env.appState, services(env));
        QCOMPARE(env.appState->appOpenedCount(), 2);
        QCOMPARE(env.defaults.writes, writesBefore);
        QVERIFY(env.scheduler.pending.empty());
    }
};

QTEST_MAIN(TestReviewPrompt)
#include "tst_reviewprompt.moc"
