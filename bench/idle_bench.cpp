// How much processor time the app takes on one screen while nobody touches it. The real app in
// its own window is brought to the screen (through its router, as the walk's taps would), left to
// settle, and then its own CPU time (every thread: the GUI, the scene graph's render loop, the
// software rasteriser's) is read over a span of wall time. Used by bench/idle_cpu.sh, which runs it
// under a virtual display with a home folder of its own.
//
//   idle_bench <screen> <seconds> <clip> [inactive]
//
// screen: onboarding, welcome, targets, select-video, parts or reversed. The clip (any short
// video) stands in for the parts and the reversed copy. "inactive" leaves the window in the
// background (no window manager activates it under Xvfb), to see whether the loops stop there.
// Prints "measuring" when the span begins and, at its end, "<screen> <CPU seconds per second>
// <frames drawn per second>": on a loaded machine the app may get fewer frames than it asks for,
// and the frame rate shows it.

#include "app/PartwiseApp.h"
#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "app/state/AppEnvironment.h"
#include "processing/files/DocumentsFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <vector>

Q_IMPORT_QML_PLUGIN(PartwisePlugin)

namespace {

using namespace std::chrono_literals;

// Entrances, page transitions and the first frames of a poster are over by then.
constexpr auto settleTime = 4s;
const QSize phoneWindow(390, 844);

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoopFor(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout.count())
            return false;
        runEventLoopFor(20ms);
    }
    return true;
}

QQuickWindow *appWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    }
    return nullptr;
}

// The clip as every part of a three-part split and as the reversed copy.
bool placeClip(const QString &clip)
{
    const DocumentsFolder folder(DocumentsFolder::defaultPath());
    QDir().mkpath(folder.path());
    QList<QUrl> files = folder.partFileURLs(3);
    files.append(folder.reversedFileURL());
    for (const QUrl &file : files) {
        QFile::remove(file.toLocalFile());
        if (!QFile::copy(clip, file.toLocalFile()))
            return false;
    }
    return true;
}

QList<Route> routeTo(const QString &screen)
{
    constexpr int whatsapp = 0;
    constexpr int original = 0;
    const QList<Route> targets{Route::choosePlatform()};
    const QList<Route> selection = targets + QList<Route>{Route::selectVideo(whatsapp, 60.0)};
    const QList<Route> parts = selection + QList<Route>{Route::videoParts(3, original)};
    if (screen == u"targets")
        return targets;
    if (screen == u"select-video")
        return selection;
    if (screen == u"parts")
        return parts;
    if (screen == u"reversed")
        return parts + QList<Route>{Route::reversedVideo()};
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    static const QStringList screens{QStringLiteral("onboarding"), QStringLiteral("welcome"), QStringLiteral("targets"),
                                     QStringLiteral("select-video"), QStringLiteral("parts"), QStringLiteral("reversed")};
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    // The app sees none of the bench's arguments (it would open the clip as a video named on its
    // command line). Every screen but the onboarding is reached as a returning user reaches it: the
    // launch argument overrides the stored setting, as it does for the app.
    std::vector<char *> appArguments{argv[0]};
    char completedKey[] = "-HAS_COMPLETED_ONBOARDING";
    char yes[] = "YES";
    if (arguments.value(1) != u"onboarding") {
        appArguments.push_back(completedKey);
        appArguments.push_back(yes);
    }
    int appArgumentCount = int(appArguments.size());
    appArguments.push_back(nullptr);
    QGuiApplication app(appArgumentCount, appArguments.data());
    PartwiseApp::prepareApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() < 4 || !screens.contains(arguments.at(1))) {
        err << "usage: idle_bench <" << screens.join(u'|') << "> <seconds> <clip> [inactive]\n";
        return 2;
    }
    const QString screen = arguments.at(1);
    const auto span = std::chrono::milliseconds(qRound64(arguments.at(2).toDouble() * 1000));
    const bool inactive = arguments.contains(QStringLiteral("inactive"));
    if (!placeClip(arguments.at(3))) {
        err << "idle_bench: cannot place the clip in " << DocumentsFolder::defaultPath() << "\n";
        return 1;
    }

    PartwiseApp partwise(app);
    if (!partwise.start())
        return 1;
    QQuickWindow *window = appWindow();
    auto *environment = window ? window->property("environment").value<AppEnvironment *>() : nullptr;
    if (!environment) {
        err << "idle_bench: no window\n";
        return 1;
    }
    window->resize(phoneWindow);
    if (!inactive) {
        window->requestActivate();
        if (!waitFor([window] { return window->isActive(); }, 10s)) {
            err << "idle_bench: the window did not become active\n";
            return 1;
        }
    }
    runEventLoopFor(1s);
    for (const Route &route : routeTo(screen)) {
        environment->router()->push(route);
        runEventLoopFor(800ms);
    }
    runEventLoopFor(settleTime);

    // A picture of the screen as it rests, where the script asks for one.
    const QString shotFolder = qEnvironmentVariable("IDLE_BENCH_SHOTS");
    if (!shotFolder.isEmpty())
        window->grabWindow().save(QDir(shotFolder).filePath(screen + QStringLiteral(".png")));

    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; }, Qt::DirectConnection);
    out << "measuring" << Qt::endl;
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(span);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double share = (processCpuSeconds() - cpuBefore) / seconds;
    out << screen << ' ' << QString::number(share, 'f', 3) << ' ' << QString::number(frames / seconds, 'f', 1) << Qt::endl;
    return 0;
}
