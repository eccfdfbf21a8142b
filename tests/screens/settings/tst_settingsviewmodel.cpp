#include "TestEnvironment.h"

#include "screens/share_sheet/ShareSheetController.h"
#include "screens/common/BundledConfiguration.h"
#include "screens/settings/SettingsViewModel.h"

#include <QSignalSpy>
#include <QTest>

// The rows' actions, the share item, the version line and the bundled configuration.
class TestSettingsViewModel : public QObject
{
    Q_OBJECT

    static LinkSettings links()
    {
        // The values are matched to LinkSettings by position: support, feedback, developer page,
        // terms, EULA, privacy, store page. Each address is different, so two swapped entries show
        // up as a row opening the wrong link.
        return {QStringLiteral("mailto:help@example.com"), QStringLiteral("https://example.com/feedback"),
                QStringLiteral("https://example.com/apps"),  QStringLiteral("https://example.com/terms"),
                QStringLiteral("https://example.com/eula"),  QStringLiteral("https://example.com/privacy"),
                QStringLiteral("https://example.com/app")};
    }

private slots:
    void rowsInOrder()
    {
        // Neither environment nor links are set, so the row lists have to be available from a bare
        // view model.
        SettingsViewModel vm;
        QStringList general, legal;
        for (const QVariant &row : vm.generalRows())
            general << row.toMap().value(QStringLiteral("title")).toString();
        for (const QVariant &row : vm.legalRows())
            legal << row.toMap().value(QStringLiteral("title")).toString();
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE(general, (QStringList{QStringLiteral("Support"), QStringLiteral("Suggestion / Issue"), QStringLiteral("Rate App"),
                                       QStringLiteral("Share App"), QStringLiteral("More Apps")}));
        QCOMPARE(legal, (QStringList{QStringLiteral("Terms of Use"), QStringLiteral("EULA"), QStringLiteral("Privacy Policy")}));
    }

    // Qt Test calls this slot first, then runs the slot of the same name without _data once for
    // each row added here.
    void linkRowsOpenTheirLink_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QUrl>("expected");
        QTest::newRow("support") << "support" << QUrl(QStringLiteral("mailto:help@example.com"));
        QTest::newRow("suggestion") << "suggestion" << QUrl(QStringLiteral("https://example.com/feedback"));
        QTest::newRow("more apps") << "moreApps" << QUrl(QStringLiteral("https://example.com/apps"));
        QTest::newRow("terms") << "termsOfUse" << QUrl(QStringLiteral("https://example.com/terms"));
        QTest::newRow("eula") << "eula" << QUrl(QStringLiteral("https://example.com/eula"));
        QTest::newRow("privacy") << "privacyPolicy" << QUrl(QStringLiteral("https://example.com/privacy"));
    }
    void linkRowsOpenTheirLink()
    {
        QFETCH(QString, key);
        QFETCH(QUrl, expected);
        // Declared before the view model and therefore destroyed after it, so the environment
        // outlives its user.
        TestEnvironment env;
        SettingsViewModel vm;
        vm.setEnvironment(env.build());
        vm.setLinks(links());
        vm.activateRow(key);
        // Comparing with a one-element list also proves that the link was opened once, not twice.
        QCOMPARE(env.urlOpener.opened, QList<QUrl>{expected});
        QCOMPARE(env.storeReview.requests, 0);
        QVERIFY(!vm.showShareSheet());
    }

    void linkThatFormsNoUrlOpensNothing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("not a link");
        QTest::newRow("space in host") << QStringLiteral("https://exa mple.com/terms");
        // QUrl accepts this as a relative address with an empty scheme, so a validity check alone
        // would let it through.
        QTest::newRow("no scheme") << QStringLiteral("example.com/terms");
        QTest::newRow("leading space") << QStringLiteral(" https://example.com");
    }
    void linkThatFormsNoUrlOpensNothing()
    {
        QFETCH(QString, value);
        TestEnvironment env;
        SettingsViewModel vm;
        vm.setEnvironment(env.build());
        // Only the terms link is spoiled; the others stay usable, so falling back to another row's
        // link would fail the test too.
        LinkSettings broken = links();
        broken.termsOfUseURL = value;
        vm.setLinks(broken);
        vm.activateRow(QStringLiteral("termsOfUse"));
        QVERIFY(env.urlOpener.opened.isEmpty());
    }

    void rateAppAsksTheStoreEveryTime()
    {
        TestEnvironment env;
        SettingsViewModel vm;
        vm.setEnvironment(env.build());
        // No links are set, because rating goes through the store review request and not through
        // an address.
        vm.activateRow(QStringLiteral("rateApp"));
        vm.activateRow(QStringLiteral("rateApp"));
        QCOMPARE(env.storeReview.requests, 2);
        // The manual request keeps no count.
        QCOMPARE(env.appState->appOpenedCount(), 0);
        QVERIFY(env.urlOpener.opened.isEmpty());
    }

    void shareAppSharesTheStorePageOnce()
    {
        TestEnvironment env;
        SettingsViewModel vm;
        vm.setEnvironment(env.build());
        vm.setLinks(links());
        // Created before the row is activated so that it catches both changes: the sheet shown,
        // then hidden, which gives the count of 2 below.
        QSignalSpy spy(&vm, &SettingsViewModel::showShareSheetChanged);
        vm.activateRow(QStringLiteral("shareApp"));
        QVERIFY(vm.showShareSheet());
        // The item is a QUrl, not text. The type matters to the share sheet, which offers copy and
        // open for a link but only copy for plain text.
        QCOMPARE(vm.shareItems(), QVariantList{QUrl(QStringLiteral("https://example.com/app"))});
        vm.shareSheetDismissed();
        QVERIFY(!vm.showShareSheet());
        QCOMPARE(spy.count(), 2);
    }

    void storePageThatFormsNoUrlIsSharedAsText()
    {
        SettingsViewModel vm;
        LinkSettings odd = links();
        odd.appStorePageURL = QStringLiteral("Partwise in the store");
        vm.setLinks(odd);
        QCOMPARE(vm.shareItems(), QVariantList{QStringLiteral("Partwise in the store")});
    }

    void closeRequestsDismissal()
    {
        SettingsViewModel vm;
        QSignalSpy spy(&vm, &SettingsViewModel::dismissRequested);
        vm.close();
        QCOMPARE(spy.count(), 1);
    }

    void versionLine_data()
    {
        // Version and build are QVariant columns so that a row can hold a missing value or one of
        // the wrong type.
        QTest::addColumn<QVariant>("version");
        QTest::addColumn<QVariant>("build");
        QTest::addColumn<QString>("expected");
        const QVariant v = QStringLiteral("2.3"), b = QStringLiteral("41");
        QTest::newRow("both") << v << b << QStringLiteral("Version 2.3 (Build 41)");
        QTest::newRow("no build") << v << QVariant() << QStringLiteral("Version 2.3 (Build \u2013)");
        QTest::newRow("no version") << QVariant() << b << QStringLiteral("Version \u2013 (Build 41)");
        // A number is not converted: 41 as an integer gives the same dash as no build at all,
        // while the text "41" is printed.
        QTest::newRow("build not text") << v << QVariant(41) << QStringLiteral("Version 2.3 (Build \u2013)");
        QTest::newRow("neither") << QVariant() << QVariant() << QStringLiteral("Version \u2013 (Build \u2013)");
    }
    void versionLine()
    {
        QFETCH(QVariant, version);
        QFETCH(QVariant, build);
        QFETCH(QString, expected);
        TestEnvironment env;
        // Filled in before the environment is built, so the result does not depend on when the
        // view model reads them.
        env.appInfo.version = version;
        env.appInfo.build = build;
        SettingsViewModel vm;
        vm.setEnvironment(env.build());
        QCOMPARE(vm.versionText(), expected);
    }

    void bundledConfigurationHasSevenLinksAndSixApps()
    {
        // This is the real configuration, not links() above, so editing the bundled data can fail
        // this test.
        const BundledConfiguration &config = BundledConfiguration::bundled();
        QCOMPARE(config.crossPromoApps.size(), 6);
        const LinkSettings &l = config.links;
        for (const QString &value : {l.supportEmailURL, l.feedbackFormURL, l.developerPageURL, l.termsOfUseURL, l.eulaURL,
                                     l.privacyPolicyURL, l.appStorePageURL}) {
            // Strict mode refuses text that QUrl would otherwise repair, and the scheme check
            // rejects relative addresses, which count as valid.
            QVERIFY2(QUrl(value, QUrl::StrictMode).isValid() && !QUrl(value).scheme().isEmpty(), qPrintable(value));
        }
        QCOMPARE(QUrl(l.supportEmailURL).scheme(), QStringLiteral("mailto"));
        for (const CrossPromoApp &app : config.crossPromoApps) {
            // QFile does not understand a qrc: address, so the first three characters are dropped:
            // "qrc:/x.png" becomes ":/x.png", the resource path it can look up.
            QVERIFY2(QFile::exists(app.imageSource().mid(3)), qPrintable(app.imageSource()));
            QVERIFY(QUrl(app.appStoreURL, QUrl::StrictMode).isValid());
        }
    }

    void configurationParsingIsLenient()
    {
        // Text that is not JSON and JSON whose root is an array both give no configuration;
        // leniency starts below the root object.
        QVERIFY(!BundledConfiguration::parse("not json"));
        QVERIFY(!BundledConfiguration::parse("[1, 2]"));
        // A bad entry costs only itself. The numeric eulaURL reads as empty while termsOfUseURL
        // survives, and of the three apps only "a" remains: "b" has no appStoreURL and 7 is not an
        // object.
        const auto parsed = BundledConfiguration::parse(
            "{\"links\": {\"eulaURL\": 3, \"termsOfUseURL\": \"https://example.com/t\"},"
            " \"crossPromoApps\": [{\"appStoreURL\": \"https://example.com/a\", \"imageName\": \"a\"},"
            " {\"imageName\": \"b\"}, 7]}");
        QVERIFY(parsed);
        QCOMPARE(parsed->links.termsOfUseURL, QStringLiteral("https://example.com/t"));
        QVERIFY(parsed->links.eulaURL.isEmpty());
        QCOMPARE(parsed->crossPromoApps.size(), 1);
    }

    // The share sheet the settings present: which activities fit which items.
    void shareSheetOffersActivitiesForTheItems()
    {
        using A = ShareSheet::Activity;
        const QVariantList files{QUrl::fromLocalFile(QStringLiteral("/tmp/a.m4v")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.m4v"))};
        // The order of the activities is part of the comparison. The second argument lists
        // activities to leave out, as the next check does with saveToVideos.
        QCOMPARE(ShareSheet::activities(files, {}),
                 (QList<A>{A::saveToFolder, A::copy, A::open, A::showInFolder, A::saveToVideos}));
        QCOMPARE(ShareSheet::activities(files, {A::saveToVideos}), (QList<A>{A::saveToFolder, A::copy, A::open, A::showInFolder}));
        QCOMPARE(ShareSheet::activities({QUrl(QStringLiteral("https://example.com/app"))}, {}), (QList<A>{A::copy, A::open}));
        QCOMPARE(ShareSheet::activities({QStringLiteral("plain text")}, {}), QList<A>{A::copy});
        QVERIFY(ShareSheet::activities({}, {}).isEmpty());
    }

    void shareSheetControllerReportsTheOutcome()
    {
        TestEnvironment env;
        ShareSheetController controller;
        controller.setEnvironment(env.build());
        controller.setItems({QUrl(QStringLiteral("https://example.com/app"))});
        // begin() is never called here, so finished has to arrive for an activity even without an
        // opening being announced.
        QSignalSpy finished(&controller, &ShareSheetController::finished);

        controller.perform(int(ShareSheet::Activity::saveToVideos)); // not offered for a link
        QVERIFY(env.shareSheet.performed.isEmpty());

        controller.perform(int(ShareSheet::Activity::copy));
        QCOMPARE(env.shareSheet.performed.size(), 1);
        QVERIFY(controller.isBusy());
        controller.perform(int(ShareSheet::Activity::open)); // one activity at a time
        QCOMPARE(env.shareSheet.performed.size(), 1);
        env.shareSheet.finish(false);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!controller.isBusy());

        // Succeeds only if the failed copy released the controller; a failure must not block the
        // next activity.
        controller.perform(int(ShareSheet::Activity::open));
        env.shareSheet.finish(true);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.last().first().toBool(), true);
    }
};

// Supplies main() and runs the private slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSettingsViewModel)
#include "tst_settingsviewmodel.moc"
