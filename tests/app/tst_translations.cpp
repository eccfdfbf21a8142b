// The app in other languages: the translation main installs, as each screen shows it; the
// engine's texts in the locale's words and number formats; the command line in German.

#include "FakeSplitEngine.h"
#include "QmlScene.h"
#include "TestEnvironment.h"

#include "base/Error.h"
#include "platform/AppTranslations.h"
#include "processing/planning/PartPlanning.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QTest>

// Tests that check translated text in this process create an AppTranslations before they load a
// screen or ask for a text, and keep it as a local until the test ends. The command line is
// checked through child processes instead, where only the environment picks the language.
class TestTranslations : public QObject
{
    Q_OBJECT

    // The texts of every visible item in the window (Text, Label, Button...).
    static QStringList shownTexts(const QmlScene &scene)
    {
        // Walks the item tree with a list used as a stack, so the last child is visited first and
        // the texts do not come out in reading order. Callers only look for membership or join
        // them for a message.
        QStringList texts;
        QList<QQuickItem *> pending{scene.window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            // An item's visibility includes that of its parents, so a hidden item's whole subtree
            // can be skipped. Opacity does not count: a fully faded item that is still visible has
            // its text listed.
            if (!item->isVisible())
                continue;
            // Items without a text property give an invalid QVariant, which the type check drops
            // along with texts that are not plain strings.
            const QVariant text = item->property("text");
            if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
                texts.append(text.toString());
            pending += item->childItems();
        }
        return texts;
    }

    // Compares whole strings, case included: "3 parts will be removed." does not count as showing
    // "3 parts".
    static bool shows(const QmlScene &scene, const QString &text) { return shownTexts(scene).contains(text); }

    // Waits for the text to be shown; on failure names what the window shows instead.
    static bool waitForText(const QmlScene &scene, const QString &text)
    {
        // The wait keeps the event loop running, so bindings, transitions and loading go on
        // between checks, for up to 5 seconds.
        if (QTest::qWaitFor([&] { return shows(scene, text); }, 5000))
            return true;
        qWarning().noquote() << "Not shown:" << text << "- shown:" << shownTexts(scene).join(QStringLiteral(" | "));
        return false;
    }

    // Read from the item in the window rather than from the router, so waiting on it waits for the
    // screens themselves to follow a change of path.
    static int stackDepth(const QmlScene &scene)
    {
        return scene.find<QQuickItem>(QStringLiteral("navigationStack"))->property("depth").toInt();
    }

private slots:
    // Qt Test calls this after every test function and every data row. The default locale is
    // shared by the whole process, so without the reset the one set in engineTextsFollowTheLocale
    // would carry over into the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Every screen from the first launch on, with the translation for the language as main installs it.
    void screensShowTheLanguage_data()
    {
        // One column for each stop of the walk in screensShowTheLanguage, in the order they are
        // reached. One part and three parts have columns of their own because the count selects a
        // singular or plural form. A list means that each of its texts must be shown.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("onboarding");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("selectVideo");
        QTest::addColumn<QStringList>("oneVideoPart");
        QTest::addColumn<QString>("threeVideoParts");
        QTest::addColumn<QStringList>("reversed");
        QTest::addColumn<QStringList>("leavePrompt");
        QTest::newRow("German") << "de" << QStringList{"Jedes Video aufteilen", "Überspringen", "Weiter"}
                                << "Los geht’s" << "Eigene"
                                << QStringList{"Wähle dein Video", "Öffne eine Videodatei oder nimm ein neues Video auf", "Kamera"}
                                << QStringList{"1 Teil", "Alle exportieren", "Umkehren"} << "3 Teile"
                                << QStringList{"Umkehren", "Übernehmen"}
                                << QStringList{"Ohne Speichern verlassen?", "3 Teile werden entfernt.", "Behalten", "Verlassen"};
        // The English translation names the desktop's Videos folder where the source texts name Photos.
        QTest::newRow("English") << "en" << QStringList{"Split Any Video", "Skip", "Next"} << "Get Started" << "Custom"
                                 << QStringList{"Choose Your Video", "Open a video file or record a new video", "Camera"}
                                 << QStringList{"1 part", "Export All", "Export Selected or Export All, then Save to Videos, places the parts in your Videos folder, in order."}
                                 << "3 parts" << QStringList{"Reverse", "Set"}
                                 << QStringList{"Leave without saving?", "3 parts will be removed.", "Keep", "Leave"};
    }
    void screensShowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, onboarding);
        QFETCH(QString, welcome);
        QFETCH(QString, home);
        QFETCH(QStringList, selectVideo);
        QFETCH(QStringList, oneVideoPart);
        QFETCH(QString, threeVideoParts);
        QFETCH(QStringList, reversed);
        QFETCH(QStringList, leavePrompt);

        // Must come before the scene is loaded, so that the first texts the screens ask for are
        // already translated.
        const AppTranslations translations{QLocale(language)};
        // Only the language code is compared, so a result that carries a territory, such as de_DE,
        // would pass for "de". A fallback to another language fails here, before any screen is
        // looked at.
        QCOMPARE(translations.language().left(2), language);
        TestEnvironment env;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("app/RootView.qml"), {{QStringLiteral("environment"), QVariant::fromValue(env.build())}}));

        for (const QString &text : onboarding)
            QVERIFY(waitForText(scene, text));
        scene.shoot(QStringLiteral("onboarding-") + language, 2000);
        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("onboardingSkipButton")));
        QVERIFY(scene.tap(QStringLiteral("onboardingSkipButton")));
        // The comma expression runs the scheduler anew on each poll and then yields the button, so
        // work queued between two polls is carried out too. The extra parentheses keep the macro
        // from reading the comma as an argument separator.
        QTRY_VERIFY((env.scheduler.runAll(), scene.findVisibleItem(QStringLiteral("getStartedButton"))));
        QVERIFY(waitForText(scene, welcome));
        scene.shoot(QStringLiteral("welcome-") + language, 2500);

        QVERIFY(scene.tap(QStringLiteral("getStartedButton")));
        QVERIFY(waitForText(scene, home));
        scene.shoot(QStringLiteral("home-") + language, 500);

        // From here the screens are reached by pushing routes on the router, with no video chosen
        // by hand. The stack goes on from the earlier taps, so each screen lies on top of the ones
        // before it.
        env.router->push(Route::selectVideo(0, 60));
        for (const QString &text : selectVideo)
            QVERIFY(waitForText(scene, text));
        scene.shoot(QStringLiteral("select-video-") + language, 1500);

        env.router->push(Route::videoParts(1, 0));
        for (const QString &text : oneVideoPart)
            QVERIFY(waitForText(scene, text));
        scene.shoot(QStringLiteral("parts-") + language, 500);
        env.router->removeLast();
        // Four screens were stacked: welcome, home, video selection and parts. The wait for three
        // makes sure the old parts screen has left the stack before another of the same kind is
        // pushed; otherwise the search could meet texts of both.
        QTRY_COMPARE(stackDepth(scene), 3);
        env.router->push(Route::videoParts(3, 0));
        QVERIFY(waitForText(scene, threeVideoParts));
        scene.shoot(QStringLiteral("parts-three-") + language, 500);
        // Going back with nothing saved asks first; Keep stays.
        QTRY_VERIFY(!scene.find<QQuickItem>(QStringLiteral("navigationStack"))->property("busy").toBool());
        // Keys reach the window's shortcuts once it is the active one (on a display without a
        // window manager too).
        scene.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(scene.window()));
        // The first Escape asks to go back and brings up the prompt, whose "3 parts" comes from
        // the route pushed above. The second one, below, answers the prompt itself.
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        for (const QString &text : leavePrompt)
            QVERIFY(waitForText(scene, text));
        scene.shoot(QStringLiteral("leave-prompt-") + language, 500);
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        // The prompt has to be gone before the next route is pushed, so that the reversed screen
        // is not looked at with the prompt still open.
        QTRY_VERIFY(!scene.findVisibleItem(QStringLiteral("leavePromptCancelButton")));

        env.router->push(Route::reversedVideo());
        for (const QString &text : reversed)
            QVERIFY(waitForText(scene, text));
        scene.shoot(QStringLiteral("reversed-") + language, 500);
    }

    // The quality dialog's message counts the parts in the language's plural forms.
    void qualityDialogInGerman_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("firstLine");
        // The screen is given parts of 60 seconds: 150 / 60 = 2.5, which takes three parts, the
        // last one shorter. That is why the sentence says "up to".
        QTest::newRow("three parts") << 150.0 << "" << "Aufteilen in 3 Teile von je bis zu 1m.\n";
        // 45 seconds is less than one 60-second part, so a sentence of its own is expected,
        // without a part length.
        QTest::newRow("one part") << 45.0 << "" << "Dein Video passt in einen einzigen Teil.\n";
        // The unit's own full stop ends the sentence: one, not two.
        QTest::newRow("abbreviation with a full stop") << 150.0 << "1 Min." << "Aufteilen in 3 Teile von je bis zu 1 Min.\n";
    }
    void qualityDialogInGerman()
    {
        QFETCH(double, duration);
        QFETCH(QString, abbreviation);
        QFETCH(QString, firstLine);
        const AppTranslations translations{QLocale(QLocale::German)};
        TestEnvironment env;
        FakeSplitEngine engine;
        // The engine's answers are set before env.build() hands the environment to the screen. The
        // environment holds only a pointer to this local; being declared before the scene, the
        // engine is destroyed after it.
        engine.abbreviatedText = abbreviation;
        engine.duration = duration;
        engine.fileSize = 5'000'000;
        env.splitEngine = &engine;
        QmlScene scene;
        QVERIFY(scene.load(QStringLiteral("screens/select_video/SelectVideoView.qml"),
                           {{QStringLiteral("environment"), QVariant::fromValue(env.build())},
                            {QStringLiteral("platform"), 0},
                            {QStringLiteral("cutPartSeconds"), 60.0}}));
        QVERIFY(scene.tap(QStringLiteral("galleryCard")));
        QTemporaryDir videos;
        QFile file(videos.filePath(QStringLiteral("urlaub.mov")));
        // The file has to exist but is no real movie: the length and size under test are those set
        // on the fake engine. The check covers both the opening and the writing of all five bytes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("movie") == 5);
        // Writes are buffered, so the file is closed before its address is given to the screen.
        file.close();
        QVERIFY(scene.answerFileDialog(QStringLiteral("videoFileDialog"), QUrl::fromLocalFile(file.fileName())));

        QTRY_VERIFY(scene.findVisibleItem(QStringLiteral("qualityDialogMessage")));
        // More text may follow the first line, hence startsWith. The line break at the end of the
        // expected text pins down where the sentence ends: "1 Min..", with two full stops, would
        // fail.
        QVERIFY(scene.findVisibleItem(QStringLiteral("qualityDialogMessage"))->property("text").toString().startsWith(firstLine));
        QVERIFY(waitForText(scene, QStringLiteral("Qualität wählen")));
        scene.shoot(QStringLiteral("quality-de-") + QString::number(duration), 800);
    }

    // The engine's texts: words from the translation, numbers, sizes and percentages as the locale writes them.
    void engineTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");   // 90 s, 125 s and 1 s in full, 90 s short, 1.234567 MB, 42 %
        // German and French put a no-break space before the percent sign, written as an escape
        // here because it looks like a plain space; the Portuguese and English rows have none.
        QTest::newRow("German") << "de"
                                << QStringList{"1 Minute, 30 Sekunden", "2 Minuten, 5 Sekunden", "1 Sekunde", "1 Min. 30 s",
                                               "1,2 MB", QString::fromUtf8("42\u00a0%")};
        QTest::newRow("French") << "fr"
                                << QStringList{"1 minute, 30 secondes", "2 minutes, 5 secondes", "1 seconde", "1 min 30 s",
                                               "1,2 Mo", QString::fromUtf8("42\u00a0%")};
        QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                              << QStringList{"1 minuto, 30 segundos", "2 minutos, 5 segundos", "1 segundo",
                                                             "1 min 30 s", "1,2 MB", "42%"};
        QTest::newRow("English") << "en"
                                 << QStringList{"1 minute, 30 seconds", "2 minutes, 5 seconds", "1 second", "1m 30s", "1.2 MB", "42%"};
    }
    void engineTextsFollowTheLocale()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        const QLocale locale(language);
        // The default locale and the translation are set from the same locale, since the expected
        // texts mix translated words with the locale's number formats. cleanup() undoes the first
        // of the two.
        QLocale::setDefault(locale);   // what the system's locale is to the app
        const AppTranslations translations{locale};
        using PartPlanning::DurationStyle;
        // The order must match the expected list, which is compared entry by entry. 90 s is one
        // minute and 30 seconds, singular beside plural; 125 s is 2 × 60 + 5; 1 s leaves the
        // minutes out. 1,234,567 bytes round to 1.2 MB, and the percentage is passed as a
        // fraction.
        const QStringList texts{PartPlanning::durationText(90, DurationStyle::full),
                                PartPlanning::durationText(125, DurationStyle::full),
                                PartPlanning::durationText(1, DurationStyle::full),
                                PartPlanning::durationText(90, DurationStyle::abbreviated),
                                PartPlanning::fileSizeText(1'234'567),
                                PartPlanning::percentText(0.42)};
        QCOMPARE(texts, expected);
    }

    // The user reads the engine's error text in the language; it reaches the app's alerts and the command line alike.
    void errorTextsAreTranslated()
    {
        const AppTranslations translations{QLocale(QLocale::German)};
        // The texts are compared in full, so a change of wording in the German translation has to
        // be made here as well.
        QCOMPARE(base::errors::userText(base::Error::FileMissing), QStringLiteral("Die Videodatei wurde nicht gefunden."));
        QCOMPARE(base::errors::userText(base::Error::LibraryAccessDenied),
                 QStringLiteral("Zum Speichern von Videos wird Zugriff auf den Ordner „Videos“ benötigt."));
    }

    // The command line follows LANG (and LANGUAGE before it); an unknown language gets English.
    void commandLineFollowsTheSystemLanguage_data()
    {
        // Each entry is one NAME=value setting for the child process, applied in list order.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("missingFile");
        QTest::addColumn<QString>("usage");
        QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << "Die Videodatei wurde nicht gefunden."
                                     << "Aufruf: partwise-cli <Befehl> [Optionen]";
        QTest::newRow("LANGUAGE before LANG") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=fr_FR"}
                                              << "Le fichier vidéo est introuvable." << "Utilisation\u00a0: partwise-cli";
        QTest::newRow("Brazilian Portuguese") << QStringList{"LANG=pt_BR.UTF-8"} << "O arquivo de vídeo não foi encontrado."
                                              << "Uso: partwise-cli <comando>";
        QTest::newRow("no translation: English") << QStringList{"LANG=ja_JP.UTF-8"} << "The video file could not be found."
                                                 << "Usage: partwise-cli <command>";
    }
    void commandLineFollowsTheSystemLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, missingFile);
        QFETCH(QString, usage);
        QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        // All four can decide the language, and LC_ALL and LC_MESSAGES go before LANG. One left
        // over from the machine running the test could override the row's setting. The rest of the
        // environment is kept for the child.
        for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            system.remove(QString::fromLatin1(name));
        // Splits at the first equals sign only: "LANG=de_DE.UTF-8" gives the name LANG and the
        // value de_DE.UTF-8, and further equals signs would stay in the value.
        for (const QString &variable : environment)
            system.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));

        QProcess probe;
        probe.setProcessEnvironment(system);
        probe.start(QStringLiteral(PARTWISE_CLI), {QStringLiteral("probe"), QStringLiteral("/nonexistent/holiday.mp4")});
        // False when the program could not be started as well as when it runs past 30 seconds, so
        // the exit code below belongs to a run that ended.
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 1);
        // An exact comparison: apart from white space at the ends, any further output on the error
        // stream, such as a warning, fails the test.
        QCOMPARE(QString::fromUtf8(probe.readAllStandardError()).trimmed(),
                 QStringLiteral("partwise-cli: /nonexistent/holiday.mp4: ") + missingFile);

        // The usage needs a run of its own and is read from standard output, while the error above
        // came on standard error. Only its beginning is compared, as the rest of the help follows
        // it.
        QProcess help;
        help.setProcessEnvironment(system);
        help.start(QStringLiteral(PARTWISE_CLI), {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(help.readAllStandardOutput()).startsWith(usage), qPrintable(usage));
    }
};

// The screens need a GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
