/*
 * Drives OnboardingViewModel directly, with no QML scene, and watches its signals through
 * QSignalSpy. Tests that concern tracking hand the model an environment built from
 * TestEnvironment, whose tracking fake holds the current status and counts requests; the others
 * run the model without one. Since the question is posted to a later turn of the event loop, a
 * request count means something only after events have been processed. Fakes are set up before
 * env.build() and the model is declared after env, so it is destroyed first.
 */
#include "TestEnvironment.h"

#include "app/theme/Theme.h"
#include "processing/review/ReviewPrompt.h"
#include "screens/onboarding/OnboardingViewModel.h"

#include <QSignalSpy>
#include <QTest>

using Status = TrackingAuthorization::Status;

// The pages, moving through them, finishing, and the tracking question asked once on the first
// arrival at the third page.
class TestOnboardingViewModel : public QObject
{
    Q_OBJECT

    static QVariantMap page(const OnboardingViewModel &vm, int index) { return vm.pages().at(index).toMap(); }

private slots:
    void fourPagesWithTheirSymbolsAccentsAndTexts()
    {
        OnboardingViewModel vm;
        // A failed QCOMPARE returns from the test, so the loop below cannot index past the end of
        // the page list.
        QCOMPARE(vm.pageCount(), 4);
        const QStringList symbols{"square.split.2x1.fill", "square.grid.2x2.fill", "slider.horizontal.3", "paperplane.fill"};
        const QList<QColor> accents{Theme::accentGreen(), Theme::accentBlue(), Theme::accentGold(), Theme::accentGreen()};
        const QStringList titles{"Split Any Video", "Made for Social", "Your Rules", "Share Instantly"};
        QSet<QString> ids;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(page(vm, i).value("symbol").toString(), symbols[i]);
            QCOMPARE(page(vm, i).value("accent").value<QColor>(), accents[i]);
            QCOMPARE(page(vm, i).value("title").toString(), titles[i]);
            ids.insert(page(vm, i).value("id").toString());
        }
        QCOMPARE(page(vm, 1).value("subtitle").toString(),
                 QStringLiteral("Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat & Telegram."));
        // A set drops duplicates, so four entries prove that the four ids differ from each other.
        QCOMPARE(ids.size(), 4);
        // Pages are values of this screen: a second onboarding gets new identities.
        OnboardingViewModel other;
        QVERIFY(!ids.contains(page(other, 0).value("id").toString()));
    }

    void nextAdvancesThenGetStartedFinishes()
    {
        TestEnvironment env;
        // With the status already decided, passing the third page brings no tracking question into
        // this test.
        env.tracking.current = Status::Denied;
        OnboardingViewModel vm;
        vm.setEnvironment(env.build());
        QSignalSpy finished(&vm, &OnboardingViewModel::finishRequested);
        QSignalSpy selection(&vm, &OnboardingViewModel::selectionChanged);

        QList<QColor> accents;
        for (int expected = 1; expected <= 3; ++expected) {
            QVERIFY(!vm.isLastPage());
            vm.advanceOrFinish();
            QCOMPARE(vm.selection(), expected);
            accents.append(vm.accent());
        }
        // Each accent is read after the move, so the list starts with page 1; the green at its end
        // belongs to page 3, not to the opening page.
        QCOMPARE(accents, (QList<QColor>{Theme::accentBlue(), Theme::accentGold(), Theme::accentGreen()}));
        QVERIFY(vm.isLastPage());
        QCOMPARE(finished.count(), 0);
        vm.advanceOrFinish();
        vm.advanceOrFinish(); // a second tap before the screen has gone does no harm
        QCOMPARE(vm.selection(), 3);
        // Each tap on the last page emits the signal again, so whoever handles it must cope with
        // repeats.
        QCOMPARE(finished.count(), 2);
        // Only the moves 0 to 1, 1 to 2 and 2 to 3 count; the two finishing taps leave the
        // selection alone.
        QCOMPARE(selection.count(), 3);
    }

    void skipFinishesExceptOnTheLastPage()
    {
        OnboardingViewModel vm;
        QSignalSpy finished(&vm, &OnboardingViewModel::finishRequested);
        vm.skip();
        QCOMPARE(finished.count(), 1);
        vm.setSelection(3);
        vm.skip(); // disabled on the last page
        // The count still stands at 1 from the first skip, so the second one emitted nothing.
        QCOMPARE(finished.count(), 1);
    }

    void keysAndSwipesStayWithinThePages()
    {
        OnboardingViewModel vm;
        vm.showPreviousPage();
        QCOMPARE(vm.selection(), 0);
        vm.showNextPage();
        QCOMPARE(vm.selection(), 1);
        vm.setSelection(3);
        vm.showNextPage(); // the arrow key never finishes
        QCOMPARE(vm.selection(), 3);
        // Out-of-range selections are clamped rather than ignored: 99 from page 3 stays at 3, and
        // -5 lands on 0.
        vm.setSelection(99);
        QCOMPARE(vm.selection(), 3);
        vm.setSelection(-5);
        QCOMPARE(vm.selection(), 0);
    }

    void trackingQuestion_data()
    {
        QTest::addColumn<QList<int>>("visits");
        QTest::addColumn<bool>("snapshotTesting");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("requests");

        QTest::newRow("to page 2, back to 1, to 2 again: asked once")
            << QList<int>{1, 2, 1, 2, 3, 2} << false << Status::NotDetermined << 1;
        // Only a selection that stops on page 2 counts, so a jump from 0 to 3 asks nothing.
        QTest::newRow("straight to the last page passes page 2 by")
            << QList<int>{3} << false << Status::NotDetermined << 0;
        QTest::newRow("never reaching page 2") << QList<int>{1, 0, 1} << false << Status::NotDetermined << 0;
        QTest::newRow("snapshot mode never asks") << QList<int>{1, 2, 3} << true << Status::NotDetermined << 0;
        // Reaching page 2 still sets hasRequestedATT here, although the decided status means no
        // request goes out.
        QTest::newRow("already answered") << QList<int>{1, 2} << false << Status::Denied << 0;
    }
    void trackingQuestion()
    {
        QFETCH(QList<int>, visits);
        QFETCH(bool, snapshotTesting);
        QFETCH(Status, status);
        QFETCH(int, requests);

        TestEnvironment env;
        env.defaults.values.insert(ReviewPrompt::snapshotTestingKey, snapshotTesting);
        env.tracking.current = status;
        OnboardingViewModel vm;
        vm.setEnvironment(env.build());
        for (int index : visits) {
            vm.setSelection(index);
            // Events run after each visit, not once at the end, so every arrival at page 2 gets
            // its own chance to ask. The first row arrives there three times and must still give
            // one request.
            QCoreApplication::processEvents(); // the question is asked on a later turn of the event loop
        }
        QCOMPARE(env.tracking.requests, requests);
        // The flag records the arrival at the tracking page outside snapshot mode, not the request
        // itself, so it can be true while the request count is 0.
        QCOMPARE(vm.hasRequestedATT(), !snapshotTesting && visits.contains(OnboardingViewModel::trackingPageIndex));
    }

    void trackingQuestionByNextDoesNotBlockThePages()
    {
        TestEnvironment env;
        OnboardingViewModel vm;
        vm.setEnvironment(env.build());
        vm.advanceOrFinish();
        vm.advanceOrFinish();
        // Two advances lead from page 0 to page 2, but no event has run yet. The QTRY_COMPARE
        // below spins the event loop, which lets the posted question through.
        QCOMPARE(env.tracking.requests, 0); // not asked synchronously
        QTRY_COMPARE(env.tracking.requests, 1);
        // The prompt is up and unanswered: the pages still move and finish.
        vm.advanceOrFinish();
        QCOMPARE(vm.selection(), 3);
        QSignalSpy finished(&vm, &OnboardingViewModel::finishRequested);
        vm.advanceOrFinish();
        QCOMPARE(finished.count(), 1);
        // The answer comes only after the finish signal, and must not set off a second request.
        env.tracking.answer(Status::Authorized);
        QCOMPARE(env.tracking.requests, 1);
    }

    void skipOnTheFirstPageAsksNothing()
    {
        TestEnvironment env;
        OnboardingViewModel vm;
        vm.setEnvironment(env.build());
        QSignalSpy finished(&vm, &OnboardingViewModel::finishRequested);
        vm.skip();
        // Gives a posted question its turn to run; without this the zero below would prove
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(env.tracking.requests, 0);
        QVERIFY(!vm.hasRequestedATT());
    }
};

QTEST_MAIN(TestOnboardingViewModel)
#include "tst_onboardingviewmodel.moc"
