/*
 * Exercises HomeViewModel without any QML, calling the methods the view would call and reading the
 * router, the flags and the review count. A fixed target pushes its route at once. The custom
 * target takes three calls in order: selectPlatform(5) opens the sheet, confirmCustomTime() marks
 * the choice and closes it, and customTimeSheetDismissed() pushes the route if the choice was
 * confirmed. The tests break that order in several ways to show that a route is pushed once or not
 * at all. Those that navigate or count visits call setEnvironment() first.
 */
#include "TestEnvironment.h"

#include "processing/review/ReviewPrompt.h"
#include "screens/home/HomeViewModel.h"

#include <QSignalSpy>
#include <QTest>

// Cards to routes, the custom sheet's confirm and dismiss paths, and the review rule on appearance.
class TestHomeViewModel : public QObject
{
    Q_OBJECT

private slots:
    // The position in the list must equal the platform's raw value, since the same number is
    // passed to selectPlatform() and into the route. No environment is set, so the cards have to
    // be available without one.
    void cardsInTargetOrderWithTheirIdentifiers()
    {
        HomeViewModel vm;
        const QVariantList cards = vm.platformCards();
        const QStringList expected{QStringLiteral("whatsapp"), QStringLiteral("facebook"), QStringLiteral("instagram"),
                                   QStringLiteral("snapchat"), QStringLiteral("telegram"), QStringLiteral("custom")};
        // Checked before the loop, which uses the index of a card to look into expected.
        QCOMPARE(cards.size(), expected.size());
        for (int i = 0; i < cards.size(); ++i) {
            const QVariantMap card = cards[i].toMap();
            QCOMPARE(card.value(QStringLiteral("platform")).toInt(), i);
            QCOMPARE(card.value(QStringLiteral("identifier")).toString(), QStringLiteral("platformCard_") + expected[i]);
        }
        QCOMPARE(cards[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Whatsapp"));
        QCOMPARE(cards[0].toMap().value(QStringLiteral("symbolName")).toString(), QStringLiteral("phone.fill"));
        QCOMPARE(cards[5].toMap().value(QStringLiteral("symbolName")).toString(), QStringLiteral("plus"));
    }

    void fixedTargetOpensSelectionWithSixtySeconds_data()
    {
        QTest::addColumn<int>("platform");
        // Raw values 0 to 4 are the fixed targets; 5 is the custom one and has its own tests.
        for (int raw = 0; raw <= 4; ++raw)
            QTest::addRow("raw %d", raw) << raw;
    }
    void fixedTargetOpensSelectionWithSixtySeconds()
    {
        QFETCH(int, platform);
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.selectPlatform(platform);
        QCOMPARE(env.router->path(), QList<Route>{Route::selectVideo(platform, 60.0)});
        QVERIFY(!vm.showCustomTimeSheet());
    }

    // Tries the values just outside the valid range of 0 to 5 on both sides. Neither may push a
    // route or fall through to the custom sheet.
    void unknownTargetDoesNothing()
    {
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.selectPlatform(6);
        vm.selectPlatform(-1);
        QCOMPARE(env.router->depth(), 0);
        QVERIFY(!vm.showCustomTimeSheet());
    }

    void goPushesOnlyAfterTheSheetHasClosed()
    {
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        QCOMPARE(vm.customSeconds(), 60);

        vm.selectPlatform(5);
        QVERIFY(vm.showCustomTimeSheet());
        QVERIFY(!vm.isCustomTimeConfirmed());
        QCOMPARE(env.router->depth(), 0);

        vm.setCustomSeconds(90);
        vm.confirmCustomTime();
        QVERIFY(!vm.showCustomTimeSheet());
        QVERIFY(vm.isCustomTimeConfirmed());
        // Confirming only records the choice. Pushing here would put the selection screen on the
        // stack while the sheet is still on its way out.
        QCOMPARE(env.router->depth(), 0); // still closing

        vm.customTimeSheetDismissed();
        QCOMPARE(env.router->path(), QList<Route>{Route::selectVideo(5, 90.0)});
        // The confirmation is used up by the push, which is what makes the repeated report below
        // harmless.
        QVERIFY(!vm.isCustomTimeConfirmed());

        // A second report of the same closing pushes nothing more.
        vm.customTimeSheetDismissed();
        QCOMPARE(env.router->depth(), 1);
    }

    // Dismissal without a confirmation is the cancel path. The view model has to lower its own
    // flag here, because confirmCustomTime(), which does so otherwise, was not called.
    void swipingTheSheetAwayOpensNothingAndKeepsTheWheel()
    {
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        QSignalSpy sheetSpy(&vm, &HomeViewModel::showCustomTimeSheetChanged);

        vm.selectPlatform(5);
        vm.setCustomSeconds(240);
        vm.customTimeSheetDismissed();
        QVERIFY(!vm.showCustomTimeSheet());
        // One change for opening and one for closing; choosing 240 on the wheel must not signal
        // the sheet's flag.
        QCOMPARE(sheetSpy.count(), 2);
        QCOMPARE(env.router->depth(), 0);

        vm.selectPlatform(5);
        QVERIFY(vm.showCustomTimeSheet());
        QCOMPARE(vm.customSeconds(), 240);
    }

    // A confirmation belongs to one opening of the sheet. If it survived the reopening, the next
    // dismissal would push a route that the user had not confirmed this time.
    void reopeningClearsAnEarlierConfirmation()
    {
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.selectPlatform(5);
        vm.confirmCustomTime();
        // The sheet is opened again before the first closing was reported.
        vm.selectPlatform(5);
        QVERIFY(!vm.isCustomTimeConfirmed());
        vm.customTimeSheetDismissed();
        QCOMPARE(env.router->depth(), 0);
    }

    // With no sheet open the confirmation must not stick, or the dismissal report that follows
    // would push a route with the preset 60 seconds.
    void goWithoutAnOpenSheetDoesNothing()
    {
        TestEnvironment env;
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.confirmCustomTime();
        vm.customTimeSheetDismissed();
        QCOMPARE(env.router->depth(), 0);
    }

    void wheelOffersTheSixteenLengthsAndNothingElse()
    {
        HomeViewModel vm;
        const QVariantList rows = vm.customLengthRows();
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("seconds")).toInt(), 10);
        QCOMPARE(rows.last().toMap().value(QStringLiteral("seconds")).toInt(), 600);
        const QHash<int, QString> texts{{45, QStringLiteral("45 seconds")}, {60, QStringLiteral("1 minute")},
                                        {90, QStringLiteral("1 minute, 30 seconds")}, {600, QStringLiteral("10 minutes")}};
        // Only the lengths listed in texts are compared, one for each form of wording: seconds
        // alone, a single minute, minutes with seconds, and several minutes. Other rows are passed
        // over.
        for (const QVariant &row : rows) {
            const QVariantMap map = row.toMap();
            const int seconds = map.value(QStringLiteral("seconds")).toInt();
            if (texts.contains(seconds))
                QCOMPARE(map.value(QStringLiteral("text")).toString(), texts.value(seconds));
        }

        // None of the three calls may signal: 61 and 0 are not among the offered lengths and are
        // refused, and 60 is already the current value.
        QSignalSpy spy(&vm, &HomeViewModel::customSecondsChanged);
        vm.setCustomSeconds(61);
        vm.setCustomSeconds(0);
        vm.setCustomSeconds(60);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(vm.customSeconds(), 60);
    }

    // The stored build is the current one, so the count goes on from 1 instead of restarting.
    void everyAppearanceRunsTheReviewRule()
    {
        TestEnvironment env;
        env.defaults.values.insert(AppState::appOpenedCountKey, qint64(1));
        env.defaults.values.insert(ReviewPrompt::lastVersionPromptedKey, QStringLiteral("41"));
        HomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.appear();
        QCOMPARE(env.appState->appOpenedCount(), 2);
        vm.appear(); // back from the selection screen
        QCOMPARE(env.appState->appOpenedCount(), 3);
        env.scheduler.runAll();
        // Both visits are over before the jobs run, yet only visit 3 may ask. A job that read the
        // count when it ran, and not at its own visit, would see 3 for visit 2 as well and ask
        // twice.
        QCOMPARE(env.storeReview.requests, 1);
    }
};

QTEST_MAIN(TestHomeViewModel)
#include "tst_homeviewmodel.moc"
