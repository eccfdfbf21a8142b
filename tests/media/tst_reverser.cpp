/*
 * Runs VideoReverser on small videos generated with FFmpeg and probes the written copies for frame
 * order, frame timing, sound, rotation, colour and error handling. The sources are made once,
 * before the first test, and the tests only read them; each test function writes into an output
 * folder of its own. Most tests go through a helper that starts a reversal and runs the event loop
 * until the completion arrives, so a test body reads as if the call were synchronous. The
 * cancellation test starts its second reversal directly, because it has to act while the job is
 * still running.
 */
#include "MediaFixtures.h"
#include "TranscodeProbe.h"

#include "media/VideoReverser.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>

extern "C" {
#include <libavutil/log.h>
}

using namespace media;
using namespace transcodeprobe;

class ReverserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsTheFramesBackwards_data();
    void showsTheFramesBackwards();
    void mirrorsVariableFrameDurations();
    void reversesEveryAudioTrackInSync();
    void keepsRotationAndToneMapsHdr_data();
    void keepsRotationAndToneMapsHdr();
    void writesTheFileItIsGiven();
    void badInputKeepsTheEarlierCopy_data();
    void badInputKeepsTheEarlierCopy();
    void cancelHalfwayKeepsTheEarlierCopy();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    QString reversedPath() const { return m_out.filePath(QStringLiteral("reversedMovie.m4v")); }
    VideoReverser::Outcome reverse(VideoReverser &reverser, const QString &source, const QString &output = {});
    static QByteArray digest(const QString &path);
    // Files in the output folder other than reversed copies: temporary files must not stay behind.
    QStringList leftovers() const
    {
        // Names starting with a dot are hidden on Unix, so QDir::Hidden is needed to list them.
        // The filter then keeps only those names, which leaves the visible reversed copy out of
        // the result.
        QStringList names = m_out.entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString &name) { return !name.startsWith(u'.'); });
        return names;
    }

    QTemporaryDir m_fixtures;
    QTemporaryDir m_outRoot;
    // Set by init() before each test; reversedPath() and leftovers() depend on it.
    QDir m_out;
};

// Turns the asynchronous call into a blocking one. An empty output selects reversedPath(). A
// missing completion or one on the wrong thread comes back as an error outcome, so callers need to
// check only outcome.error.
VideoReverser::Outcome ReverserTest::reverse(VideoReverser &reverser, const QString &source, const QString &output)
{
    std::optional<VideoReverser::Outcome> outcome;
    bool onMainThread = false;
    reverser.reverse(source, output.isEmpty() ? reversedPath() : output, [&](const VideoReverser::Outcome &result) {
        // The thread has to be read inside the callback; after the wait the code is back on the
        // test's own thread and could no longer tell.
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        outcome = result;
    });
    // qWaitFor keeps processing events while it waits, so a completion queued to the main thread
    // can be delivered. A plain blocking wait would hold up that delivery.
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 120000))
        return {{}, MediaError{MediaError::Unknown, QStringLiteral("no completion")}};
    if (!onMainThread)
        return {{}, MediaError{MediaError::Unknown, QStringLiteral("completion off the main thread")}};
    return *outcome;
}

// Gives an empty array when the file cannot be opened, so an earlier copy that has disappeared
// differs from the digest taken while it existed.
QByteArray ReverserTest::digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

void ReverserTest::initTestCase()
{
    av_log_set_level(AV_LOG_ERROR);
    QVERIFY(m_fixtures.isValid() && m_outRoot.isValid());

    // 40 grey frames at 10 fps, keyframe every 10 frames, B-frames.
    QVERIFY(makeGreyRamp(fixture("ramp.mp4"), 40, 10, 10, 5));
    // A stream-copy cut whose first packets are hidden by the edit list (pre-roll from the keyframe before).
    QVERIFY(runFfmpeg({"-ss", "1.25", "-i", fixture("ramp.mp4"), "-t", "2", "-c", "copy", fixture("cut.mp4")}));
    // The same frames where a seek searches the file (no index) and seldom lands on a keyframe.
    QVERIFY(runFfmpeg({"-i", fixture("ramp.mp4"), "-c", "copy", "-f", "mpegts", fixture("ramp.ts")}));

    // Variable frame rate: frames of 1/30 s, then of 1/10 s, then 1/15 s.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i",
                    "color=c=black:s=96x64:r=30:d=3,format=yuv420p,geq=lum='16+N*2':cb=128:cr=128,"
                    "select='lt(n\\,20)+(gte(n\\,20)*lt(n\\,50)*not(mod(n\\,3)))+(gte(n\\,50)*not(mod(n\\,2)))'",
                    "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "ultrafast", "-crf", "10", "-g", "12",
                    fixture("vfr.mp4")}));

    // Two audio tracks: a rising sweep (200 Hz to 2600 Hz over 3 s), and a beep at 0.5-0.7 s.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=96x64:r=10:d=3",
                    "-f", "lavfi", "-i", "aevalsrc='0.5*sin(2*PI*(200*t+400*t*t))':s=44100:d=3",
                    "-f", "lavfi", "-i", "aevalsrc='if(between(t\\,0.5\\,0.7)\\,0.5*sin(2*PI*1000*t)\\,0)':s=48000:d=3",
                    "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "ultrafast",
                    "-c:a", "aac", "-b:a", "128k", fixture("sounds.mp4")}));

    // Coded as 320x180; the next command only adds rotation metadata with a stream copy, so the
    // portrait file holds the same landscape pictures.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=10:duration=1",
                    "-c:v", "libx264", "-preset", "ultrafast", fixture("coded-landscape.mp4")}));
    QVERIFY(runFfmpeg({"-i", fixture("coded-landscape.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90",
                    fixture("portrait.mp4")}));
    // Ten-bit pictures tagged with the PQ transfer and BT.2020 colours, the input for the tone
    // mapping check.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=10:duration=1",
                    "-pix_fmt", "yuv420p10le", "-c:v", "libx264", "-preset", "ultrafast", "-profile:v", "high10",
                    "-color_trc", "smpte2084", "-color_primaries", "bt2020", "-colorspace", "bt2020nc",
                    fixture("pq.mp4")}));

    // 180 frames of 1280x720, far more work than the other sources, so that cancelling can catch
    // the job midway.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=6",
                    "-c:v", "libx264", "-preset", "ultrafast", fixture("long.mp4")}));
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac", fixture("audio-only.m4a")}));
    QFile text(fixture("notes.mp4"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a movie\n");
    text.close();
    // Comparing the returned path confirms the name that the "truncated" row later passes to
    // fixture().
    QCOMPARE(mediafixtures::makeUnreadableSource(QStringLiteral("truncated"), m_fixtures.path()), fixture("truncated.mp4"));
}

void ReverserTest::init()
{
    // Runs before every data row, but the folder is named after the function alone, so rows of one
    // function share it and a later row finds the files of the earlier one.
    m_out = QDir(m_outRoot.filePath(QString::fromLatin1(QTest::currentTestFunction())));
    QVERIFY(m_out.mkpath(QStringLiteral(".")));
}

void ReverserTest::showsTheFramesBackwards_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("maxChunkFrames");

    QTest::newRow("whole keyframe intervals") << "ramp.mp4" << 40;
    // Chunks smaller than a keyframe interval, not dividing it: seams inside and between intervals.
    QTest::newRow("chunks of 3") << "ramp.mp4" << 3;
    QTest::newRow("chunks of 7") << "ramp.mp4" << 7;
    QTest::newRow("single frames") << "ramp.mp4" << 1;
    QTest::newRow("edit-list cut") << "cut.mp4" << 4;
    QTest::newRow("transport stream") << "ramp.ts" << 7;
}

void ReverserTest::showsTheFramesBackwards()
{
    QFETCH(QString, source);
    QFETCH(int, maxChunkFrames);

    const VideoProbe input = probeVideo(fixture(source));
    // Guards the loop below: with no frames, last would be -1 and the comparison would pass
    // without checking anything. The shortest source is the 2 s cut at 10 fps, about 20 frames.
    QVERIFY(input.frameLuma.size() >= 20);

    VideoReverser reverser;
    // The first limit stays at 128 << 20 = 134217728 in all rows; only the frame limit varies.
    reverser.setChunkLimits(qint64(128) << 20, maxChunkFrames);
    const auto outcome = reverse(reverser, fixture(source));
    // The message may be evaluated even when the check passes, so it reads the error only if there
    // is one.
    QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->description : QString()));
    QCOMPARE(outcome.outputPath, QFileInfo(reversedPath()).absoluteFilePath());
    QCOMPARE(reverser.progress(), 1.0);

    const VideoProbe output = probeVideo(reversedPath());
    QCOMPARE(output.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(output.profile, QStringLiteral("High"));
    QCOMPARE(output.frameLuma.size(), input.frameLuma.size());
    const int last = input.frameLuma.size() - 1;
    // Output frame i must show source frame last - i: with 40 frames, output 0 shows source 39.
    // Ramp indexes are compared instead of raw luma because lossy encoding can shift the grey
    // values slightly.
    for (int i = 0; i <= last; ++i)
        QVERIFY2(rampIndex(output.frameLuma[i], 5) == rampIndex(input.frameLuma[last - i], 5),
                 qPrintable(QStringLiteral("output frame %1 shows source frame %2, expected %3")
                                .arg(i)
                                .arg(rampIndex(output.frameLuma[i], 5))
                                .arg(rampIndex(input.frameLuma[last - i], 5))));
    QVERIFY(std::abs(output.frameTimes.first()) < 0.001);
    // A source need not start at zero, so its length is counted from its first frame; the copy
    // must start at zero and last as long.
    QVERIFY(std::abs(output.videoEnd - (input.videoEnd - input.frameTimes.first())) < 0.002);
    QCOMPARE(probeAudio(reversedPath()).sampleRate, 44100);
    // With moov ahead of mdat, a player can begin before it has the whole file.
    QVERIFY(topLevelBoxOffset(reversedPath(), "moov") < topLevelBoxOffset(reversedPath(), "mdat"));
    QCOMPARE(leftovers(), QStringList());
}

void ReverserTest::mirrorsVariableFrameDurations()
{
    const VideoProbe input = probeVideo(fixture("vfr.mp4"));
    VideoReverser reverser;
    reverser.setChunkLimits(qint64(128) << 20, 5);
    const auto outcome = reverse(reverser, fixture("vfr.mp4"));
    QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->description : QString()));

    const VideoProbe output = probeVideo(reversedPath());
    const int count = input.frameTimes.size();
    QCOMPARE(output.frameTimes.size(), count);
    // A frame lasts until the next one begins, and the last until the end of the video. Source
    // frame 19 is followed by the frame taken from 21, so it lasts 2/30 s, and of 50 frames output
    // frame 30 must last the same.
    auto durationOf = [](const VideoProbe &probe, int i) {
        return (i + 1 < probe.frameTimes.size() ? probe.frameTimes[i + 1] : probe.videoEnd) - probe.frameTimes[i];
    };
    for (int i = 0; i < count; ++i) {
        QVERIFY2(std::abs(durationOf(output, i) - durationOf(input, count - 1 - i)) < 0.002,
                 qPrintable(QStringLiteral("frame %1 lasts %2, the source's frame %3 lasted %4")
                                .arg(i)
                                .arg(durationOf(output, i))
                                .arg(count - 1 - i)
                                .arg(durationOf(input, count - 1 - i))));
        // Luma is 16 + 2N, with N counted before the select filter drops frames, hence the step of
        // 2. The last frame kept is N = 88, luma 192, which the copy must show first.
        QCOMPARE(rampIndex(output.frameLuma[i], 2), rampIndex(input.frameLuma[count - 1 - i], 2));
    }
}

void ReverserTest::reversesEveryAudioTrackInSync()
{
    VideoReverser reverser;
    const auto outcome = reverse(reverser, fixture("sounds.mp4"));
    QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->description : QString()));
    QCOMPARE(probeVideo(reversedPath()).audioStreams, 2);

    // The rising sweep now falls: many zero crossings at the start, few at the end.
    const AudioProbe sweep = probeAudio(reversedPath(), 0);
    QCOMPARE(sweep.sampleRate, 44100);
    // 4410 samples are 0.1 s at 44100 Hz. Both windows stay 2048 samples away from the ends, clear
    // of codec edge effects.
    const int window = 4410;
    const double startRate = zeroCrossingRate(sweep, 2048, window);
    const double endRate = zeroCrossingRate(sweep, sweep.samples.size() - 2048 - window, window);
    // The source's pitch is 200 + 800t Hz and a tone crosses zero twice per cycle. The first
    // window covers source time near 2.9 s, about 2520 Hz or 5000 crossings a second; the last
    // lies near 0.1 s, about 280 Hz or 560 crossings.
    QVERIFY2(startRate > 4000.0 && endRate < 1000.0, qPrintable(QStringLiteral("%1 / %2").arg(startRate).arg(endRate)));
    QVERIFY(std::abs(sweep.samples.size() - 3.0 * 44100) < 2048);

    // The beep at 0.5-0.7 s of a 3 s source sounds at 2.3-2.5 s of the copy.
    const AudioProbe beep = probeAudio(reversedPath(), 1);
    QCOMPARE(beep.sampleRate, 48000);
    // Root mean square over a time range. Samples past the end count as silence, since the divisor
    // stays the full range, and max() prevents a division by zero for an empty one.
    auto loudness = [&](double from, double to) {
        double sum = 0.0;
        const int first = int(from * beep.sampleRate), last = int(to * beep.sampleRate);
        for (int i = first; i < last && i < beep.samples.size(); ++i)
            sum += beep.samples[i] * beep.samples[i];
        return std::sqrt(sum / std::max(1, last - first));
    };
    // A sine of amplitude 0.5 has an RMS of about 0.35, well over the limit. The windows keep at
    // least 20 ms from the beep's edges, where encoding smears the sound.
    QVERIFY(loudness(2.32, 2.48) > 0.2);
    QVERIFY(loudness(2.0, 2.28) < 0.02);
    QVERIFY(loudness(2.54, 2.8) < 0.02);
    // This range surrounds the beep's place in the source, so a track left unreversed fails here.
    QVERIFY(loudness(0.4, 0.8) < 0.02);
}

void ReverserTest::keepsRotationAndToneMapsHdr_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("rotated");
    QTest::newRow("portrait") << "portrait.mp4" << true;
    QTest::newRow("PQ HDR") << "pq.mp4" << false;
}

void ReverserTest::keepsRotationAndToneMapsHdr()
{
    QFETCH(QString, source);
    QFETCH(bool, rotated);
    VideoReverser reverser;
    const auto outcome = reverse(reverser, fixture(source));
    QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->description : QString()));

    const VideoProbe output = probeVideo(reversedPath());
    // Both sources are coded as 320x180. Pictures turned during encoding would measure 180x320, so
    // the portrait source must keep its rotation as a display matrix.
    QCOMPARE(output.width, 320);
    QCOMPARE(output.height, 180);
    QCOMPARE(output.frameTimes.size(), 10);
    QCOMPARE(output.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(output.hasDisplayMatrix, rotated);
    // Only the size of the angle is compared, as its sign depends on the convention used. The
    // unrotated source must instead come out with the BT.709 transfer in place of PQ.
    if (rotated)
        QCOMPARE(std::abs(output.displayRotation), 90.0);
    else
        QCOMPARE(output.transfer, QStringLiteral("bt709"));
}

void ReverserTest::writesTheFileItIsGiven()
{
    VideoReverser reverser;
    const auto outcome = reverse(reverser, fixture("portrait.mp4"), m_out.filePath("backwards.m4v"));
    QVERIFY(!outcome.error);
    QCOMPARE(QFileInfo(outcome.outputPath).fileName(), QStringLiteral("backwards.m4v"));
    QVERIFY(QFile::exists(m_out.filePath("backwards.m4v")));
    // The folder belongs to this test function, so a file at the default path could only come from
    // this reversal.
    QVERIFY(!QFile::exists(reversedPath()));
}

void ReverserTest::badInputKeepsTheEarlierCopy_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("code");
    QTest::newRow("missing file") << "missing.mp4" << int(MediaError::FileMissing);
    QTest::newRow("not a video") << "notes.mp4" << int(MediaError::NotAVideo);
    QTest::newRow("audio only") << "audio-only.m4a" << int(MediaError::NoVideoTrack);
    QTest::newRow("truncated") << "truncated.mp4" << int(MediaError::Damaged);
}

void ReverserTest::badInputKeepsTheEarlierCopy()
{
    QFETCH(QString, source);
    QFETCH(int, code);

    VideoReverser reverser;
    // A good reversal first puts a copy at the path the failing one is given. The same reverser
    // then runs again, which also shows that it can be reused.
    QVERIFY(!reverse(reverser, fixture("portrait.mp4")).error);
    const QByteArray earlier = digest(reversedPath());

    const auto outcome = reverse(reverser, fixture(source));
    QVERIFY(outcome.error);
    QVERIFY(!outcome.error->description.isEmpty());
    QVERIFY(outcome.outputPath.isEmpty());
    QCOMPARE(outcome.error->code, code);
    QCOMPARE(digest(reversedPath()), earlier);
    QCOMPARE(leftovers(), QStringList());
}

void ReverserTest::cancelHalfwayKeepsTheEarlierCopy()
{
    VideoReverser reverser;
    QVERIFY(!reverse(reverser, fixture("portrait.mp4")).error);
    const QByteArray earlier = digest(reversedPath());

    std::optional<VideoReverser::Outcome> outcome;
    // The helper would return only after completion, too late to cancel, so the job is started
    // directly here.
    reverser.reverse(fixture("long.mp4"), reversedPath(), [&](const VideoReverser::Outcome &result) { outcome = result; });
    QVERIFY(reverser.isRunning());
    // The wait also ends on an early outcome, so a job that finishes or fails too soon is reported
    // by the next check instead of running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(reverser.progress() > 0.2 || outcome, 60000);
    QVERIFY2(!outcome, "the reversal finished before it could be cancelled");
    reverser.cancel();
    // Cancelling still ends in a completion call, which arrives through the event loop with the
    // Cancelled code.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
    QVERIFY(outcome->error);
    QCOMPARE(outcome->error->code, int(MediaError::Cancelled));
    QVERIFY(!reverser.isRunning());
    QCOMPARE(digest(reversedPath()), earlier);
    QCOMPARE(leftovers(), QStringList());
}

// Creates a QCoreApplication without a GUI; the helper's thread check needs that instance.
QTEST_GUILESS_MAIN(ReverserTest)
#include "tst_reverser.moc"
