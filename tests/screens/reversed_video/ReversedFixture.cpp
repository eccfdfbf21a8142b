/*
 * Builds the engine over a temporary documents folder and fills that folder with real reversed
 * videos for the screen tests. ffmpeg first makes a two-colour clip in a separate sources folder,
 * then VideoReverser writes its reversal to the path the service reports.
 */
#include "ReversedFixture.h"

#include "TestSupport.h"

#include "media/VideoReverser.h"
#include "processing/import/WorkingCopy.h"

#include <QFileInfo>
#include <QTest>

#include <cstdlib>

ReversedFixture::ReversedFixture()
{
    service = std::make_unique<PartwiseService>(documents.path(), factory, PartwiseService::Ports{env.lifecycle, env.backgroundTasks, env.scheduler},
                                                WorkingCopy::assetDurationReader());
    // The environment gets a plain pointer while the fixture keeps ownership; it is set before
    // build() so the built environment can include the service.
    env.partwiseService = service.get();
    env.build();
}

bool ReversedFixture::makeReversedCopy(const QString &first, const QString &last)
{
    const QString clip = sources.filePath(first + QLatin1Char('-') + last + QStringLiteral(".mp4"));
    // Each colour lasts 0.6 s at 10 frames per second, so 6 + 6 frames give 1.2 s, matching the
    // sine track.
    const QString graph = QStringLiteral("color=c=%1:s=96x64:r=10:d=0.6[a];color=c=%2:s=96x64:r=10:d=0.6[b];"
                                         "[a][b]concat=n=2:v=1,format=yuv420p[out0]")
                              .arg(first, last);
    QString output;
    if (!testsupport::run(QStringLiteral("ffmpeg"),
                          {"-v", "error", "-y", "-f", "lavfi", "-i", graph, "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=22050:duration=1.2", "-c:v", "libx264", "-preset",
                           "ultrafast", "-c:a", "aac", "-shortest", clip},
                          &output)) {
        qWarning().noquote() << "clip:" << output;
        return false;
    }

    media::VideoReverser reverser;
    bool done = false;
    bool written = false;
    reverser.reverse(clip, reversedPath(), [&](const media::VideoReverser::Outcome &outcome) {
        done = true;
        written = !outcome.error && outcome.outputPath == reversedPath();
        if (outcome.error)
            qWarning().noquote() << "reversal failed:" << outcome.error->description;
    });
    // Waiting runs the event loop until the outcome arrives; a reported error ends it early, and
    // 60 s without an outcome counts as failure.
    return QTest::qWaitFor([&] { return done; }, 60000) && written;
}

bool ReversedFixture::isNear(const QColor &colour, const QColor &expected)
{
    // Every channel must differ by less than 40: for an expected 255, 216 passes and 215 does not.
    return std::abs(colour.red() - expected.red()) < 40 && std::abs(colour.green() - expected.green()) < 40
           && std::abs(colour.blue() - expected.blue()) < 40;
}
