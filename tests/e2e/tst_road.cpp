// The real app from its first launch to parts saved, shared and reversed, driven through its
// window as a user drives it: taps and keys on items found by objectName, never a call into a
// view model. A home folder of its own holds the settings, the working files, the videos
// library and the folder shared to, so every run starts as a first launch.
//
// With --by-keys the same road is walked by the keyboard alone: Tab to each control (which must
// then draw its focus ring), Return or Space to press it, the arrows to turn the onboarding's pages
// and the custom length wheel, Escape to close sheets and go back. Only Qt Quick's own file and
// folder dialogs are still tapped.
//
// PARTWISE_WINDOW_SIZE (e.g. "1024x768") resizes the window first; PARTWISE_SCREENSHOT_DIR
// collects a picture of every screen on the way (scripts/screenshots uses both).

#include "../media/MediaFixtures.h"
#include "FocusRingProbe.h"
#include "QmlScene.h"
#include "TestSupport.h"

#include "app/PartwiseApp.h"
#include "media/MediaAsset.h"
#include "processing/PartwiseService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Generous for a loaded two-core machine; the whole walk takes well under a minute when idle.
constexpr int screenTimeoutMs = 20'000;
constexpr int mediaTimeoutMs = 120'000;

const QString videoName = QStringLiteral("Holiday.mp4");

QSize requestedWindowSize()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(qEnvironmentVariable("PARTWISE_WINDOW_SIZE"));
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

} // namespace

class TestRoad : public QObject
{
    Q_OBJECT

public:
    enum class Drive { Taps, Keys };
    TestRoad(QString home, Drive drive) : m_home(std::move(home)), m_byKeys(drive == Drive::Keys) {}

private:
    QString m_home;
    const bool m_byKeys;
    std::unique_ptr<PartwiseApp> m_app;
    QmlScene m_scene;
    // Each step starts where the one before ended; after a failure the rest cannot be walked.
    bool m_onRoad = true;

    QString videosFolder() const { return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation); }
    QString libraryFolder() const { return QDir(videosFolder()).filePath(QStringLiteral("Partwise")); }
    // The library's folder for the walk's video, named after it.
    QString albumFolder() const { return QDir(libraryFolder()).filePath(QFileInfo(videoName).completeBaseName()); }
    QString sharedFolder() const { return QDir(m_home).filePath(QStringLiteral("Shared")); }

    QQuickItem *visible(const QString &objectName) const { return m_scene.findVisibleItem(objectName); }
    QString text(const QString &objectName) const
    {
        QQuickItem *item = visible(objectName);
        return item ? item->property("text").toString() : QString();
    }
    // The navigation stack takes no input while a page slides in or out, as on the phone.
    bool isNavigating() const
    {
        const QObject *stack = m_scene.find(QStringLiteral("navigationStack"));
        return stack && stack->property("busy").toBool();
    }
    // Waits until the item can be tapped and no page is moving, then taps its middle.
    bool tap(const QString &objectName)
    {
        return QTest::qWaitFor([&] { return !isNavigating() && m_scene.waitForTappable(objectName); }, screenTimeoutMs)
               && m_scene.tap(objectName);
    }
    bool waitForTappable(const QString &objectName) const
    {
        return QTest::qWaitFor([&] { return m_scene.waitForTappable(objectName); }, screenTimeoutMs);
    }
    void key(Qt::Key key) const { QTest::keyClick(m_scene.window(), key); }
    // Presses a control as this walk does: a tap, or Tab until it has the focus and draws its
    // ring, then `key` (Return or Space).
    bool press(const QString &objectName, Qt::Key key)
    {
        if (!m_byKeys)
            return tap(objectName);
        if (!QTest::qWaitFor([&] { return !isNavigating() && m_scene.waitForTappable(objectName); }, screenTimeoutMs))
            return false;
        QQuickItem *control = visible(objectName);
        if (!focusring::tabTo(m_scene.window(), control)) {
            qWarning() << "Tab does not reach" << objectName;
            return false;
        }
        const QQuickItem *ring = focusring::ringOf(control);
        if (!ring || !QTest::qWaitFor([&] { return focusring::ringPixelsIn(m_scene.window()->grabWindow(), ring) == 2; })) {
            qWarning() << objectName << "draws no focus ring";
            return false;
        }
        m_scene.shoot(QStringLiteral("focus-") + objectName);
        this->key(key);
        return true;
    }
    // Closes a sheet: its close button, or Escape.
    bool closeSheet(const QString &closeButton)
    {
        if (!m_byKeys)
            return tap(closeButton);
        key(Qt::Key_Escape);
        return true;
    }
    // Takes a notice's OK: a tap, or `key` on the OK, which has the focus as the notice opens.
    bool acknowledge(const QString &okButton, Qt::Key key)
    {
        if (!m_byKeys)
            return tap(okButton);
        if (!waitForTappable(okButton) || !QTest::qWaitFor([&] { return visible(okButton)->hasActiveFocus(); }))
            return false;
        this->key(key);
        return true;
    }
    // A picture once the screen has come to rest.
    void shoot(const QString &name) { m_scene.shoot(name, 600); }

    // The onboarding page's icon and texts have come fully into place.
    bool hasEntered(int page) const
    {
        const QList<QQuickItem *> pages = m_scene.findItems(QStringLiteral("onboardingPage_%1").arg(page));
        return !pages.isEmpty()
               && QTest::qWaitFor([&] { return pages.first()->property("appearProgress").toDouble() == 1.0; },
                                  screenTimeoutMs);
    }

    // The first shown item at or under `within` in the visual tree that `matches`.
    static QQuickItem *firstShown(QQuickItem *within, const std::function<bool(const QQuickItem *)> &matches)
    {
        if (!within || !within->isVisible())
            return nullptr;
        if (matches(within))
            return within;
        for (QQuickItem *child : within->childItems()) {
            if (QQuickItem *found = firstShown(child, matches))
                return found;
        }
        return nullptr;
    }
    // A button of the dialog that shows this list. Qt Quick's own dialogs carry no names of
    // ours: the button is found by its text.
    QQuickItem *dialogButton(const QString &listName, const QString &buttonText) const
    {
        const auto isButton = [&](const QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") && item->isEnabled()
                   && item->property("text").toString() == buttonText;
        };
        for (QQuickItem *item = visible(listName); item && item != m_scene.window()->contentItem(); item = item->parentItem()) {
            if (QQuickItem *button = firstShown(item, isButton))
                return button;
        }
        return nullptr;
    }
    // The row of a file or folder dialog's list for this file or folder name.
    QQuickItem *dialogRow(const QString &listName, const QString &entryName) const
    {
        return firstShown(visible(listName), [&](const QQuickItem *item) {
            return item->objectName().contains(QStringLiteral("DialogDelegate"))
                   && QFileInfo(item->property("file").toUrl().toLocalFile()).fileName() == entryName;
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(videosFolder()));
        QVERIFY(QDir().mkpath(sharedFolder()));
        // 150 s with sound: three parts of up to a minute.
        QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(150.0, QStringLiteral("15"), 30, true,
                                                                            QStringLiteral("640x360")),
                                              QDir(videosFolder()).filePath(videoName)));

        m_app = std::make_unique<PartwiseApp>(*qGuiApp);
        QVERIFY(m_app->start());
        QQuickWindow *window = testsupport::appWindow();
        QVERIFY(window);
        if (const QSize size = requestedWindowSize(); size.isValid())
            window->resize(size);
        window->requestActivate();
        QVERIFY(m_scene.attach(window));
    }

    void init() { QVERIFY2(m_onRoad, "an earlier step of the road failed"); }
    void cleanup()
    {
        if (QTest::currentTestFailed() && m_onRoad)
            m_scene.shoot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
        m_onRoad = m_onRoad && !QTest::currentTestFailed();
    }

    void firstLaunchLeadsThroughOnboardingToTheTargets()
    {
        QVERIFY(waitForTappable(QStringLiteral("onboardingMainButton")));
        QObject *pager = m_scene.find(QStringLiteral("onboardingPager"));
        QVERIFY(pager);
        const int pageCount = pager->property("count").toInt();
        QVERIFY(pageCount > 1);
        for (int page = 0; page < pageCount - 1; ++page) {
            QCOMPARE(pager->property("currentIndex").toInt(), page);
            QCOMPARE(text(QStringLiteral("onboardingMainButton")), QStringLiteral("Next"));
            QVERIFY(hasEntered(page));
            shoot(QStringLiteral("onboarding-%1").arg(page + 1));
            if (m_byKeys)
                key(Qt::Key_Right);
            else
                QVERIFY(tap(QStringLiteral("onboardingMainButton")));
            QTRY_COMPARE(pager->property("currentIndex").toInt(), page + 1);
        }
        QTRY_COMPARE(text(QStringLiteral("onboardingMainButton")), QStringLiteral("Get Started"));
        QVERIFY(hasEntered(pageCount - 1));
        shoot(QStringLiteral("onboarding-%1").arg(pageCount));
        QVERIFY(press(QStringLiteral("onboardingMainButton"), Qt::Key_Return));

        // The welcome screen, its settings sheet there and gone again.
        QVERIFY(waitForTappable(QStringLiteral("getStartedButton")));
        QTRY_VERIFY(!visible(QStringLiteral("onboardingMainButton")));
        shoot(QStringLiteral("welcome"));
        QVERIFY(press(QStringLiteral("settingsButton"), Qt::Key_Space));
        QVERIFY(waitForTappable(QStringLiteral("settingsCloseButton")));
        shoot(QStringLiteral("settings"));
        QVERIFY(closeSheet(QStringLiteral("settingsCloseButton")));
        QTRY_VERIFY(!visible(QStringLiteral("settingsCloseButton")));

        QVERIFY(press(QStringLiteral("getStartedButton"), Qt::Key_Return));
        QVERIFY(waitForTappable(QStringLiteral("platformCard_whatsapp")));
        shoot(QStringLiteral("targets"));

        // The custom length asks for its length in a sheet; Esc closes it and stays on the targets.
        QVERIFY(press(QStringLiteral("platformCard_custom"), Qt::Key_Space));
        QVERIFY(waitForTappable(QStringLiteral("customTimeGoButton")));
        shoot(QStringLiteral("custom-length"));
        if (m_byKeys) {
            // The wheel has the focus: an arrow turns it by one length.
            QObject *wheel = m_scene.find(QStringLiteral("customTimeWheel"));
            const int index = wheel->property("currentIndex").toInt();
            key(Qt::Key_Down);
            QTRY_COMPARE(wheel->property("currentIndex").toInt(), index + 1);
        }
        QTest::keyClick(m_scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!visible(QStringLiteral("customTimeGoButton")));
        QVERIFY(waitForTappable(QStringLiteral("platformCard_whatsapp")));

        QVERIFY(press(QStringLiteral("platformCard_whatsapp"), Qt::Key_Return));
        QVERIFY(waitForTappable(QStringLiteral("galleryCard")));
        shoot(QStringLiteral("select-video"));
    }

    void aVideoFromTheGallerySplitsAt720p()
    {
        QVERIFY(press(QStringLiteral("galleryCard"), Qt::Key_Space));
        // The file dialog opens in the videos folder: the file, then Open.
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = dialogRow(QStringLiteral("fileDialogListView"), videoName)), screenTimeoutMs);
        QVERIFY(m_scene.tap(row));
        QQuickItem *open = nullptr;
        QTRY_VERIFY((open = dialogButton(QStringLiteral("fileDialogListView"), QStringLiteral("Open"))));
        QVERIFY(m_scene.tap(open));

        QVERIFY(waitForTappable(QStringLiteral("qualityButton_hd")));
        QVERIFY(text(QStringLiteral("qualityDialogMessage")).startsWith(QStringLiteral("Split into 3 parts of up to 1m each.")));
        QCOMPARE(text(QStringLiteral("qualityButton_hd")), QStringLiteral("HD (720p)"));
        shoot(QStringLiteral("quality"));
        QVERIFY(press(QStringLiteral("qualityButton_hd"), Qt::Key_Return));

        // The overlay counts the parts until the parts screen replaces the selection screen.
        bool sawProgress = false;
        QVERIFY(QTest::qWaitFor([&] {
            if (!sawProgress && visible(QStringLiteral("progressDetail"))
                && text(QStringLiteral("progressPercentage")) != QStringLiteral("0%")) {
                sawProgress = true;
                shoot(QStringLiteral("splitting"));
            }
            return visible(QStringLiteral("videoPartRow_1")) != nullptr;
        }, mediaTimeoutMs));
        QTRY_VERIFY(!visible(QStringLiteral("processingOverlay")));
        QVERIFY(!visible(QStringLiteral("processingFailedAlertOkButton")));
    }

    void thePartsScreenListsThreePartsWithThumbnails()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!isNavigating(), screenTimeoutMs);
        for (int part = 1; part <= 3; ++part) {
            QVERIFY(waitForTappable(QStringLiteral("videoPartRow_%1").arg(part)));
            const QString thumbnail = QStringLiteral("partThumbnail_%1").arg(part);
            QTRY_VERIFY_WITH_TIMEOUT(visible(thumbnail) && visible(thumbnail)->property("hasImage").toBool(),
                                     mediaTimeoutMs);
        }
        QVERIFY(m_scene.findItems(QStringLiteral("videoPartRow_4")).isEmpty());
        QCOMPARE(text(QStringLiteral("partCountChip")), QStringLiteral("3 parts"));
        QCOMPARE(text(QStringLiteral("qualityChip")), QStringLiteral("720p"));
        QTRY_VERIFY(visible(QStringLiteral("partPreview")));
        shoot(QStringLiteral("parts"));
    }

    void saveAllPutsThePartsInTheLibraryInOrder()
    {
        QVERIFY(press(QStringLiteral("exportAllButton"), Qt::Key_Space));
        QVERIFY(waitForTappable(QStringLiteral("exportAllButton_saveToPhotos")));
        shoot(QStringLiteral("export-all"));
        QVERIFY(press(QStringLiteral("exportAllButton_saveToPhotos"), Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(m_scene.waitForTappable(QStringLiteral("exportNoticeOkButton")), mediaTimeoutMs);
        shoot(QStringLiteral("saved"));
        QVERIFY2(text(QStringLiteral("exportNoticeLink")).endsWith(QStringLiteral("Partwise/Holiday")),
                 qPrintable(text(QStringLiteral("exportNoticeLink"))));
        QVERIFY(acknowledge(QStringLiteral("exportNoticeOkButton"), Qt::Key_Return));
        QTRY_VERIFY(!visible(QStringLiteral("exportNoticeOkButton")));

        // In a folder named after the video, which the notice pointed at: three files and nothing
        // half made, each dated a second after the one before it.
        QCOMPARE(QDir(libraryFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Holiday"});
        const QStringList files = QDir(albumFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(files, (QStringList{"Partwise 001.m4v", "Partwise 002.m4v", "Partwise 003.m4v"}));
        const QList<double> durations{60.0, 60.0, 30.0};
        QList<QDateTime> created;
        for (int index = 0; index < files.size(); ++index) {
            const auto opened = media::MediaAsset::open(QDir(albumFolder()).filePath(files.at(index)));
            const auto *asset = std::get_if<media::MediaAsset>(&opened);
            QVERIFY2(asset, qPrintable(files.at(index)));
            QVERIFY2(qAbs(asset->durationSeconds() - durations.at(index)) < 0.2, qPrintable(files.at(index)));
            QCOMPARE(asset->displaySize(), QSize(640, 360)); // fitted inside 720p, never enlarged
            QVERIFY(asset->audioStreamCount() == 1);
            QVERIFY(asset->creationTime().has_value());
            created.append(*asset->creationTime());
        }
        // Just after midnight the steps shrink below a second (the dates stay within the day).
        const bool nearMidnight = QTime::currentTime() < QTime(0, 1);
        for (int index = 1; index < created.size(); ++index) {
            const qint64 step = created.at(index - 1).secsTo(created.at(index));
            QVERIFY2(nearMidnight ? step >= 0 : step == 1, qPrintable(QString::number(step)));
        }
    }

    void shareSelectedCopiesThePartToAFolder()
    {
        QCOMPARE(visible(QStringLiteral("selectionMark_1"))->property("name").toString(),
                 QStringLiteral("checkmark.circle.fill"));
        QVERIFY(press(QStringLiteral("exportSelectedButton"), Qt::Key_Return));
        QVERIFY(press(QStringLiteral("exportSelectedButton_share"), Qt::Key_Space));
        QVERIFY(waitForTappable(QStringLiteral("shareActivity_saveToFolder")));
        shoot(QStringLiteral("share-sheet"));
        QVERIFY(press(QStringLiteral("shareActivity_saveToFolder"), Qt::Key_Return));

        // The folder dialog opens in the home folder: into the folder, then Save.
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = dialogRow(QStringLiteral("folderDialogListView"), QStringLiteral("Shared"))),
                                 screenTimeoutMs);
        QVERIFY(m_scene.tap(row));
        QQuickItem *save = nullptr;
        QTRY_VERIFY((save = dialogButton(QStringLiteral("folderDialogListView"), QStringLiteral("Save"))));
        QVERIFY(m_scene.tap(save));

        const QString copied = QDir(sharedFolder()).filePath(QStringLiteral("Partwise 001.m4v"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(copied).isFile(), mediaTimeoutMs);
        QTRY_VERIFY(!visible(QStringLiteral("shareActivity_saveToFolder")));
        // Only the part that was selected, whole.
        QCOMPARE(QDir(sharedFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Partwise 001.m4v"});
        QTRY_COMPARE(QFileInfo(copied).size(),
                     QFileInfo(QDir(albumFolder()).filePath(QStringLiteral("Partwise 001.m4v"))).size());
        if (m_scene.waitForTappable(QStringLiteral("exportNoticeOkButton")))
            QVERIFY(acknowledge(QStringLiteral("exportNoticeOkButton"), Qt::Key_Space));
        QTRY_VERIFY(!visible(QStringLiteral("exportNoticeOkButton")));
    }

    void reversingPartOneShowsItsPosterAndComesBack()
    {
        QVERIFY(press(QStringLiteral("reverseButton_1"), Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(visible(QStringLiteral("posterImage"))
                                     && !visible(QStringLiteral("posterImage"))->property("image").value<QImage>().isNull(),
                                 mediaTimeoutMs);
        QVERIFY(visible(QStringLiteral("playButton")));
        shoot(QStringLiteral("reversed"));

        if (m_byKeys)
            key(Qt::Key_Escape);
        else
            QVERIFY(tap(QStringLiteral("backButton")));
        QVERIFY(waitForTappable(QStringLiteral("videoPartRow_1")));
        QTRY_VERIFY(!visible(QStringLiteral("posterImage")));
        for (int part = 1; part <= 3; ++part)
            QVERIFY(visible(QStringLiteral("videoPartRow_%1").arg(part)));
        QVERIFY(visible(QStringLiteral("exportAllButton")));
    }

    void cleanupTestCase() { m_app.reset(); }
};

int main(int argc, char *argv[])
{
    // Set before the application reads any location.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    testsupport::useHomeFolder(home.path());

    // The app sees no arguments of the test runner (a test function's name is no video to open).
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    PartwiseApp::prepareApplication();
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    const bool byKeys = arguments.removeAll(QStringLiteral("--by-keys")) > 0;
    TestRoad road(home.path(), byKeys ? TestRoad::Drive::Keys : TestRoad::Drive::Taps);
    return QTest::qExec(&road, arguments);
}

#include "tst_road.moc"
