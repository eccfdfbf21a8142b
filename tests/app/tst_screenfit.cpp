// Every screen and sheet in the windows the app opens on small screens and at large scale
// factors: no text or control drawn over another, and none cut by the window's edge or a clipping
// parent where it cannot be scrolled into view. 390x700 is the smallest window a screen is laid out for; 430x720 is the window on a
// 1366x768 screen, 430x672 and 430x492 on a 1920x1080 one at scale 1.5 and 2 (the window fits the
// screen's free area less a title bar).

#include "FakeSplitEngine.h"
#include "LayoutProbe.h"
#include "ScreenScene.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

class TestScreenFit : public QObject
{
    Q_OBJECT

private:
    static void addSizes(const QString &what, const QString &screen, const QString &opener)
    {
        const QList<std::pair<const char *, QSize>> sizes{{"390x700", {390, 700}},
                                                         {"1366x768 at 1", {430, 720}},
                                                         {"1920x1080 at 1.5", {430, 672}},
                                                         {"1920x1080 at 2", {430, 492}}};
        for (const auto &[name, size] : sizes)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(what, QLatin1String(name)))) << screen << opener << size;
    }

    // Whether exactly one popup shows, and it has opened (risen, faded in).
    static bool oneOpenPopup(const ScreenScene &s)
    {
        // A popup's item lies in the window's popup layer; its QObject parent is the popup.
        const QList<QQuickItem *> layers = layoutprobe::layers(s.window());
        return layers.size() == 1 && layers.first()->inherits("QQuickPopupItem") && layers.first()->parent()
               && layers.first()->parent()->property("opened").toBool();
    }

private slots:
    void nothingOverlapsOrLeavesTheWindow_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");   // tapped first: the sheet it opens is looked at
        QTest::addColumn<QSize>("size");
        addSizes("onboarding", "onboarding", "");
        addSizes("welcome", "welcome", "");
        addSizes("settings sheet", "welcome", "settingsButton");
        addSizes("targets", "home", "");
        addSizes("custom length sheet", "home", "platformCard_custom");
        addSizes("selection", "selectVideo", "");
        addSizes("quality sheet", "selectVideo", "qualitySheet");
        addSizes("parts", "parts", "");
        addSizes("export sheet", "parts", "exportAllButton");
        addSizes("reversed", "reversed", "");
        addSizes("settings", "settings", "");
    }
    void nothingOverlapsOrLeavesTheWindow()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(QSize, size);
        ScreenScene s;
        FakeSplitEngine engine;
        engine.duration = 150.0;
        engine.fileSize = 5'000'000;
        s.env.splitEngine = &engine;
        QVERIFY(s.load(screen, size));
        QTemporaryDir videos;
        if (opener == QLatin1String("qualitySheet")) {
            QVERIFY(s.scene.tap(s.shown(QStringLiteral("galleryCard"))));
            QFile file(videos.filePath(QStringLiteral("holiday.mov")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("movie") == 5);
            file.close();
            QVERIFY(s.scene.answerFileDialog(QStringLiteral("videoFileDialog"), QUrl::fromLocalFile(file.fileName())));
            QTRY_VERIFY_WITH_TIMEOUT(s.isShown(QStringLiteral("qualityCancelButton")), 10000);
        } else if (!opener.isEmpty()) {
            QVERIFY(s.scene.tap(s.shown(opener)));
        }
        // A sheet is looked at once it has risen, alone; a page once its entrance has settled.
        if (!opener.isEmpty())
            QTRY_VERIFY(oneOpenPopup(s));
        if (screen == QLatin1String("onboarding"))
            QTRY_COMPARE(s.shown(QStringLiteral("onboardingPage_0"))->property("appearProgress").toReal(), 1.0);
        s.scene.shoot(QStringLiteral("fit-%1-%2x%3").arg(QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0).replace(u' ', u'-'))
                          .arg(size.width()).arg(size.height()));
        const QStringList overlaps = layoutprobe::overlaps(s.window());
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
        const QStringList outside = layoutprobe::cutOff(s.window());
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
