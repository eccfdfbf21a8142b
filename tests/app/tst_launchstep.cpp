/*
 * Checks when the root view model lets the app show: at once, or only after the tracking question
 * has been answered. Stored defaults and the tracking status are set on a fake environment,
 * runLaunchStep() is called, and the fake scheduler and tracking then show whether a question was
 * put off, asked or skipped. No real time passes, since delayed tasks run when the test says so.
 */
#include "TestEnvironment.h"

#include "app/RootViewModel.h"

#include <QSignalSpy>
#include <QTest>

using Status = TrackingAuthorization::Status;

class TestLaunchStep : public QObject
{
    Q_OBJECT

private slots:
    void revealsAtOnce_data()
    {
        QTest::addColumn<bool>("snapshotTesting");
        QTest::addColumn<bool>("onboardingDone");
        QTest::addColumn<Status>("status");

        // Onboarding is done and tracking undecided, which would otherwise lead to the question,
        // so snapshot mode alone must prevent it.
        QTest::newRow("snapshot mode, tracking undecided") << true << true << Status::NotDetermined;
        QTest::newRow("onboarding not done") << false << false << Status::NotDetermined;
        QTest::newRow("status authorized") << false << true << Status::Authorized;
        QTest::newRow("status denied") << false << true << Status::Denied;
        QTest::newRow("status restricted") << false << true << Status::Restricted;
    }

    void revealsAtOnce()
    {
        QFETCH(bool, snapshotTesting);
        QFETCH(bool, onboardingDone);
        QFETCH(Status, status);
        TestEnvironment env;
        env.defaults.values.insert(RootViewModel::snapshotTestingKey, snapshotTesting);
        env.defaults.values.insert(AppState::hasCompletedOnboardingKey, onboardingDone);
        env.tracking.current = status;
        RootViewModel root;
        root.setEnvironment(env.build());

        root.runLaunchStep();
        QVERIFY(root.isATTReady());
        // Nothing is queued, so the reveal comes from the call itself and no question can follow
        // later.
        QVERIFY(env.scheduler.pending.empty());
        QCOMPARE(env.tracking.requests, 0);
        QCOMPARE(root.showsOnboarding(), !onboardingDone);
    }

    void undecidedReturningUserIsAskedAfterOneSecond()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
        RootViewModel root;
        root.setEnvironment(env.build());

        root.runLaunchStep();
        QVERIFY(!root.isATTReady());
        QCOMPARE(env.scheduler.pending.size(), size_t(1));
        QCOMPARE(env.scheduler.pending.front().delay, std::chrono::milliseconds(1000));
        QCOMPARE(env.tracking.requests, 0);

        // Runs the delayed task now, in place of the one-second wait.
        env.scheduler.runAll();
        QCOMPARE(env.tracking.requests, 1);
        QVERIFY(!root.isATTReady()); // the prompt is open over the plain background

        // A refusal reveals the app too: what counts is that an answer came.
        env.tracking.answer(Status::Denied);
        QVERIFY(root.isATTReady());
    }

    void appearKeepsScreenAwakeAndCountsLaunch()
    {
        TestEnvironment env;
        RootViewModel root;
        root.setEnvironment(env.build());
        root.appear();
        QVERIFY(env.idleInhibitor.disabled);
        // The defaults start without a count, so the first launch stores 1.
        QCOMPARE(env.defaults.values.value(AppState::appOpenedCountKey), QVariant(qint64(1)));
    }

    void finishingOnboardingPersistsAndSwitches()
    {
        TestEnvironment env;
        RootViewModel root;
        root.setEnvironment(env.build());
        root.runLaunchStep();
        QVERIFY(root.showsOnboarding());
        // Attached after the launch step, so it counts only the change made by finishing
        // onboarding.
        QSignalSpy switched(&root, &RootViewModel::showsOnboardingChanged);

        root.finishOnboarding();
        QVERIFY(!root.showsOnboarding());
        QCOMPARE(switched.count(), 1);
        QCOMPARE(env.defaults.values.value(AppState::hasCompletedOnboardingKey), QVariant(true));
    }
};

// The view model is tested without a window, so a core application is enough.
QTEST_GUILESS_MAIN(TestLaunchStep)
#include "tst_launchstep.moc"
