/*
 * Drives the welcome view model directly, without any QML. Appearing queues the staged entrance in
 * the fake scheduler, and its last step starts the loops by raising the loop generation. Coming to
 * the front raises that generation again, while being on screen decides separately whether the
 * loops run. The remaining tests cover the actions, whose results show up in the fake router, the
 * fake URL opener or the model's own properties.
 */
#include "TestEnvironment.h"

#include "screens/welcome/WelcomeViewModel.h"

#include <QSignalSpy>
#include <QTest>

// The entrance runs once, the loops restart on coming back to the front, and the actions.
class TestWelcomeViewModel : public QObject
{
    Q_OBJECT

    static bool allVisible(const WelcomeViewModel &vm)
    {
        return vm.heroVisible() && vm.titleVisible() && vm.buttonVisible() && vm.promoVisible();
    }

private slots:
    void entranceIsStagedThenLoopsStart()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        QVERIFY(!vm.heroVisible() && !vm.titleVisible() && !vm.buttonVisible() && !vm.promoVisible());

        vm.appear();
        // The flag is set by appear itself, before any step has run.
        QVERIFY(vm.animationsStarted());
        std::vector<qint64> delays;
        for (const auto &entry : env.scheduler.pending)
            delays.push_back(entry.delay.count());
        // All five steps are queued at once, so the delays count from the same moment: the title
        // follows the hero after 350, and the later steps come 250 apart.
        QCOMPARE(delays, (std::vector<qint64>{100, 450, 700, 950, 1200}));

        // Step by step, in order.
        auto runNext = [&env] {
            // The entry is moved out and erased before its action runs, so an action that queues
            // something new cannot invalidate it.
            auto entry = std::move(env.scheduler.pending.front());
            env.scheduler.pending.erase(env.scheduler.pending.begin());
            entry.action();
        };
        runNext();
        QVERIFY(vm.heroVisible() && !vm.titleVisible());
        runNext();
        QVERIFY(vm.titleVisible() && !vm.buttonVisible());
        runNext();
        QVERIFY(vm.buttonVisible() && !vm.promoVisible());
        runNext();
        QVERIFY(vm.promoVisible());
        // The four reveals leave the loops alone; only the fifth step raises the generation.
        QCOMPARE(vm.loopGeneration(), 0);
        runNext();
        QCOMPARE(vm.loopGeneration(), 1);
    }

    void entranceRunsOncePerScreenLifetime()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        vm.appear();
        env.scheduler.runAll();
        QVERIFY(allVisible(vm));
        // Created after the first entrance, so it counts only what the second appear causes.
        QSignalSpy heroSpy(&vm, &WelcomeViewModel::heroVisibleChanged);

        vm.appear(); // back from the home screen
        QVERIFY(env.scheduler.pending.empty());
        QVERIFY(allVisible(vm));
        QCOMPARE(heroSpy.count(), 0);
        // Appearing again does not restart the loops either.
        QCOMPARE(vm.loopGeneration(), 1);
    }

    void comingBackToTheFrontRestartsTheLoops()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        env.lifecycle.becomeActive(); // before the entrance: nothing to restart
        QCOMPARE(vm.loopGeneration(), 0);

        vm.appear();
        // Back from the background while the entrance is still running: the loops start at once,
        // and the scheduled start restarts them again.
        env.lifecycle.becomeActive();
        QCOMPARE(vm.loopGeneration(), 1);
        env.scheduler.runAll();
        QCOMPARE(vm.loopGeneration(), 2);
        // With the entrance over and nothing left queued, one activation adds exactly one restart.
        env.lifecycle.becomeActive();
        QCOMPARE(vm.loopGeneration(), 3);
    }

    void loopsRunOnlyWhileTheScreenIsSeen()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        QSignalSpy running(&vm, &WelcomeViewModel::loopsRunningChanged);
        vm.appear();
        QVERIFY(!vm.loopsRunning()); // not before the entrance starts them
        env.scheduler.runAll();
        QVERIFY(vm.loopsRunning());

        vm.setOnScreen(false); // a screen pushed over it, the settings sheet, a minimised window
        QVERIFY(!vm.loopsRunning());
        // The generation may rise while hidden, but that must not make the loops run.
        env.lifecycle.becomeActive(); // a restart while hidden stays stopped
        QVERIFY(!vm.loopsRunning());
        vm.setOnScreen(true);
        QVERIFY(vm.loopsRunning());
        // On at the end of the entrance, off when hidden, on when seen again. The restart while
        // hidden emits nothing.
        QCOMPARE(running.count(), 3);

        // Hidden before the scheduled start: they start only once the screen is seen.
        WelcomeViewModel hidden;
        // Takes the environment already built for vm, which is still alive, rather than building
        // another.
        hidden.setEnvironment(env.environment.get());
        hidden.setOnScreen(false);
        hidden.appear();
        env.scheduler.runAll();
        // The scheduled start is not lost while hidden: the generation is already 1, so being seen
        // is all that is missing.
        QCOMPARE(hidden.loopGeneration(), 1);
        QVERIFY(!hidden.loopsRunning());
        hidden.setOnScreen(true);
        QVERIFY(hidden.loopsRunning());
    }

    void scheduledStepsDieWithTheScreen()
    {
        TestEnvironment env;
        // Held by pointer so that it can be destroyed in the middle of the entrance.
        auto vm = std::make_unique<WelcomeViewModel>();
        vm->setEnvironment(env.build());
        vm->appear();
        vm.reset();
        // The steps queued by appear would act on a destroyed model, so none of them may run.
        QCOMPARE(env.scheduler.runAll(), 0);
    }

    void getStartedOpensTheHomeScreen()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        // Navigation does not wait for the entrance: appear was never called.
        vm.getStarted();
        QCOMPARE(env.router->path(), QList<Route>{Route::choosePlatform()});
    }

    void settingsSheetFollowsItsFlag()
    {
        // No environment is set, as the flag needs none.
        WelcomeViewModel vm;
        QSignalSpy spy(&vm, &WelcomeViewModel::showSettingsChanged);
        vm.openSettings();
        QVERIFY(vm.showSettings());
        vm.settingsDismissed();
        QVERIFY(!vm.showSettings());
        // A repeated dismissal changes nothing and stays silent, so the count is 2: one opening
        // and one closing.
        vm.settingsDismissed();
        QCOMPARE(spy.count(), 2);
    }

    void promoRowsShowEntriesOneToThreeAndFourToSix()
    {
        WelcomeViewModel vm;
        QList<CrossPromoApp> apps;
        // Numbered from 1, so app4 is the fourth entry and has to open the second row.
        for (int i = 1; i <= 6; ++i)
            apps.append({QStringLiteral("https://example.com/app%1").arg(i), QStringLiteral("icon%1").arg(i)});
        vm.setCrossPromoApps(apps);
        QCOMPARE(vm.firstPromoRow().size(), 3);
        QCOMPARE(vm.secondPromoRow().size(), 3);
        QCOMPARE(vm.firstPromoRow().first().toMap().value(QStringLiteral("appStoreURL")).toString(), QStringLiteral("https://example.com/app1"));
        QCOMPARE(vm.secondPromoRow().first().toMap().value(QStringLiteral("appStoreURL")).toString(), QStringLiteral("https://example.com/app4"));
        // The model turns the bare icon name into a full resource path, here icon6 into icon6.svg
        // in the icons folder.
        QCOMPARE(vm.secondPromoRow().last().toMap().value(QStringLiteral("imageSource")).toString(),
                 QStringLiteral("qrc:/Partwise/resources/config/icons/icon6.svg"));
    }

    void promoIconOpensItsLinkWhenItFormsOne()
    {
        TestEnvironment env;
        WelcomeViewModel vm;
        vm.setEnvironment(env.build());
        // Text that forms no link and an empty string are both dropped before they reach the
        // opener.
        vm.openCrossPromo(QStringLiteral("not a url"));
        vm.openCrossPromo(QString());
        QVERIFY(env.urlOpener.opened.isEmpty());
        vm.openCrossPromo(QStringLiteral("https://example.org/apps/1"));
        QCOMPARE(env.urlOpener.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/apps/1"))});
    }
};

QTEST_MAIN(TestWelcomeViewModel)
#include "tst_welcomeviewmodel.moc"
