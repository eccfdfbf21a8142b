/*
 * Tests the export path from end to end: short clips are made once with FFmpeg, put through
 * transcode(), and the written files are then probed for size, frames, timing, audio and metadata.
 * Every test builds an ExportJob and an ExportControl; the control carries progress out of the
 * transcode and a cancel request into it. An empty result means success, otherwise the returned
 * error holds a code and a description. The clips and all outputs share one temporary folder, so
 * the setup has to run before any test reads a clip.
 */
#include "MediaFixtures.h"
#include "TranscodeProbe.h"

#include "media/ExportJob.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <thread>

extern "C" {
#include <libavutil/log.h>
}

using namespace media;
using namespace transcodeprobe;

// Qt Test calls the private slots itself: initTestCase first, then each test once per row that its
// _data partner adds. If initTestCase fails, the tests are not run.
class TranscoderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsThePresetBox_data();
    void fitsThePresetBox();
    void keepsExactlyTheFramesOfTheRange_data();
    void keepsExactlyTheFramesOfTheRange();
    void keepsEveryAudioTrackTrimmedAndDropsDataStreams();
    void keepsCreationTimeWithMoovFirst();
    void toneMapsHdrToEightBitBt709_data();
    void toneMapsHdrToEightBitBt709();
    void keepsVariableFrameTiming();
    void cancelStopsAndLeavesNoFile_data();
    void cancelStopsAndLeavesNoFile();
    void reportsBadInputAndLeavesNoFile_data();
    void reportsBadInputAndLeavesNoFile();

private:
    QString fixture(const QString &name) const { return m_dir.filePath(name); }
    // The prefix keeps an export from overwriting its own source when both use one name, as with
    // tracks.mp4 and out-tracks.mp4.
    QString output(const QString &name) const { return m_dir.filePath(QStringLiteral("out-") + name); }
    static ExportJob job(const QString &source, const QString &output, double start, double end,
                         ExportPreset preset = ExportPreset::Preset1280x720);

    // Deletes the folder with all clips and outputs when the test object is destroyed.
    QTemporaryDir m_dir;
};

ExportJob TranscoderTest::job(const QString &source, const QString &output, double start, double end,
                              ExportPreset preset)
{
    ExportJob job;
    job.sourcePath = source;
    job.outputPath = output;
    job.range = {MediaTime::fromSeconds(start, 600), MediaTime::fromSeconds(end, 600)};
    job.preset = preset;
    return job;
}

void TranscoderTest::initTestCase()
{
    av_log_set_level(AV_LOG_ERROR);
    QVERIFY(m_dir.isValid());
    // Returns the arguments without an output path, which each caller appends with <<. One second
    // at 5 fps gives the 5 frames that fitsThePresetBox counts.
    auto still = [](const QString &size) {
        return QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=5:duration=1").arg(size),
                           "-c:v", "libx264", "-preset", "ultrafast"};
    };
    QVERIFY(runFfmpeg(still("1920x1080") << fixture("landscape.mp4")));
    QVERIFY(runFfmpeg(still("320x240") << fixture("small.mp4")));
    // Has to exist before the next command, which copies its stream unchanged and only adds the
    // rotation.
    QVERIFY(runFfmpeg(still("1280x720") << fixture("coded-landscape.mp4")));
    // The phone's way of storing portrait video: landscape-coded frames and a display matrix turning them.
    QVERIFY(runFfmpeg({"-i", fixture("coded-landscape.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90",
                    fixture("portrait.mp4")}));

    // 40 frames at 10 fps last 4 seconds. The final 5 has to match the 5 given to rampIndex in the
    // range test, which turns a frame's grey level back into its number.
    QVERIFY(makeGreyRamp(fixture("ramp.mp4"), 40, 10, 10, 5));

    // One video and two audio tracks that differ in tone, sample rate and channel count, so a
    // swapped or merged track shows up. The timecode option makes the muxer add a data stream,
    // which the export is expected to drop.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=3",
                    "-f", "lavfi", "-i", "sine=frequency=440:duration=3:sample_rate=44100",
                    "-f", "lavfi", "-i", "sine=frequency=300:duration=3:sample_rate=48000",
                    "-map", "0", "-map", "1", "-map", "2", "-ac:a:1", "2",
                    "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac",
                    "-timecode", "00:00:00:00", "-metadata", "creation_time=2021-03-04T05:06:07.000000Z",
                    fixture("tracks.mp4")}));

    // Both clips hold the same 10-bit picture and differ only in the transfer function they are
    // tagged with.
    for (const auto &[name, transfer] : {std::pair{"hlg.mp4", "arib-std-b67"}, std::pair{"pq.mp4", "smpte2084"}})
        QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=10:duration=1",
                        "-pix_fmt", "yuv420p10le", "-c:v", "libx264", "-preset", "ultrafast", "-profile:v", "high10",
                        "-color_trc", transfer, "-color_primaries", "bt2020", "-colorspace", "bt2020nc",
                        fixture(name)}));

    // 20 frames at 30 fps, then every third frame: 1/30 s and 1/10 s frame durations.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=30:duration=2,select='lt(n\\,20)+not(mod(n\\,3))'",
                    "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "ultrafast", fixture("vfr.mp4")}));

    // 240 frames of 1280x720, long enough for a cancel request to arrive while encoding is still
    // going on.
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=8",
                    "-c:v", "libx264", "-preset", "ultrafast", fixture("long.mp4")}));
    QVERIFY(runFfmpeg({"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac", fixture("audio-only.m4a")}));
    // The helper picks the file name itself, so the returned path is compared with the name that
    // the bad input rows use.
    QCOMPARE(mediafixtures::makeUnreadableSource(QStringLiteral("truncated"), m_dir.path()), fixture("truncated.mp4"));
    // Plain text under a video extension, so the name alone cannot pass it off as a video. The
    // text is flushed to disk when the QFile goes out of scope.
    QFile text(fixture("notes.mp4"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("these are not the frames you are looking for\n");
}

void TranscoderTest::fitsThePresetBox_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<ExportPreset>("preset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("rotated");

    QTest::newRow("landscape 1080p") << "landscape.mp4" << ExportPreset::Preset1920x1080 << 1920 << 1080 << false;
    QTest::newRow("landscape 720p") << "landscape.mp4" << ExportPreset::Preset1280x720 << 1280 << 720 << false;
    QTest::newRow("landscape 540p") << "landscape.mp4" << ExportPreset::Preset960x540 << 960 << 540 << false;
    // Displayed 720x1280: fits the 1080x1920 and 720x1280 boxes as it is, and 540x960 scaled. Coded sizes
    // stay landscape because the display matrix goes along.
    QTest::newRow("portrait 1080p") << "portrait.mp4" << ExportPreset::Preset1920x1080 << 1280 << 720 << true;
    QTest::newRow("portrait 720p") << "portrait.mp4" << ExportPreset::Preset1280x720 << 1280 << 720 << true;
    // The box is turned for portrait: 1280 to 960 is a factor of 0.75, and 720 x 0.75 = 540.
    QTest::newRow("portrait 540p") << "portrait.mp4" << ExportPreset::Preset960x540 << 960 << 540 << true;
    QTest::newRow("small never upscaled 1080p") << "small.mp4" << ExportPreset::Preset1920x1080 << 320 << 240 << false;
    QTest::newRow("small never upscaled 540p") << "small.mp4" << ExportPreset::Preset960x540 << 320 << 240 << false;
}

void TranscoderTest::fitsThePresetBox()
{
    QFETCH(QString, source);
    QFETCH(ExportPreset, preset);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, rotated);

    // The row name becomes part of the file name, such as out-box-landscape-1080p.mp4, so no row
    // can pass on a file left by another.
    const QString out = output(QStringLiteral("box-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '-'));
    ExportControl control;
    const auto error = transcode(job(fixture(source), out, 0.0, 1.0, preset), control);
    // The message may be built even when the check passes, so the empty error must not be
    // dereferenced.
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));
    QCOMPARE(control.progress.load(), 1.0);

    const VideoProbe probe = probeVideo(out);
    QCOMPARE(probe.width, width);
    QCOMPARE(probe.height, height);
    QCOMPARE(probe.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(probe.profile, QStringLiteral("High"));
    QCOMPARE(probe.frameTimes.size(), 5);
    QCOMPARE(probe.hasDisplayMatrix, rotated);
    // Only the size of the angle is checked, so 90 and -90 both pass.
    if (rotated)
        QCOMPARE(std::abs(probe.displayRotation), 90.0);
}

// The end of a range is exclusive: 1.0 to 2.5 keeps frames 10 to 24, because frame 25 starts
// exactly at 2.5.
void TranscoderTest::keepsExactlyTheFramesOfTheRange_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame");
    QTest::addColumn<double>("firstTime");

    // 10 fps, keyframes every 10 frames: starts between keyframes need the keyframe before them.
    QTest::newRow("on frame boundaries") << 1.0 << 2.5 << 10 << 24 << 0.0;
    // The first frame at or after 1.25 is 13, at 1.3, so it lands at 0.05 in the output. The last
    // one before 2.65 is 26, at 2.6.
    QTest::newRow("between frames") << 1.25 << 2.65 << 13 << 26 << 0.05;
    QTest::newRow("from the start") << 0.0 << 0.5 << 0 << 4 << 0.0;
    QTest::newRow("to the end") << 3.5 << 4.0 << 35 << 39 << 0.0;
}

void TranscoderTest::keepsExactlyTheFramesOfTheRange()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QFETCH(double, firstTime);

    const QString out = output(QStringLiteral("range-%1.mp4").arg(QTest::currentDataTag()).replace(' ', '-'));
    ExportControl control;
    const auto error = transcode(job(fixture("ramp.mp4"), out, start, end), control);
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));

    const VideoProbe probe = probeVideo(out);
    QCOMPARE(probe.frameTimes.size(), lastFrame - firstFrame + 1);
    // Checks picture content, not just the count: with a first frame of 13, output frame 2 has to
    // show ramp frame 15.
    for (int i = 0; i < probe.frameLuma.size(); ++i)
        QCOMPARE(rampIndex(probe.frameLuma[i], 5), firstFrame + i);
    // Output time zero is the start of the range, not the first kept frame, which keeps the video
    // in step with the audio.
    QVERIFY(std::abs(probe.frameTimes.first() - firstTime) < 0.002);
    // The last frame is cut at the range end.
    QVERIFY2(std::abs(probe.videoEnd - (end - start)) < 0.002, qPrintable(QString::number(probe.videoEnd)));

    const AudioProbe audio = probeAudio(out);
    QCOMPARE(audio.sampleRate, 44100);
    QVERIFY(std::abs(audio.startTime) < 0.001);
    // Sample-accurate cut; AAC may pad the last frame.
    const double expectedSamples = (end - start) * audio.sampleRate;
    // For 1.0 to 2.5 this is 1.5 x 44100 = 66150 samples, so 66149 to 67173 pass. 1024 samples is
    // the length of one AAC frame.
    QVERIFY2(audio.samples.size() >= expectedSamples - 1 && audio.samples.size() < expectedSamples + 1024,
             qPrintable(QString::number(audio.samples.size())));
}

void TranscoderTest::keepsEveryAudioTrackTrimmedAndDropsDataStreams()
{
    const QString out = output("tracks.mp4");
    ExportControl control;
    const auto error = transcode(job(fixture("tracks.mp4"), out, 1.0, 2.2, ExportPreset::Preset960x540), control);
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));

    const VideoProbe probe = probeVideo(out);
    QCOMPARE(probe.videoStreams, 1);
    QCOMPARE(probe.audioStreams, 2);
    QCOMPARE(probe.otherStreams, 0);
    // 1.0 to 2.2 at 10 fps keeps frames 10 to 21.
    QCOMPARE(probe.frameTimes.size(), 12);

    const AudioProbe mono = probeAudio(out, 0);
    const AudioProbe stereo = probeAudio(out, 1);
    QCOMPARE(mono.sampleRate, 44100);
    QCOMPARE(mono.channels, 1);
    QCOMPARE(stereo.sampleRate, 48000);
    QCOMPARE(stereo.channels, 2);
    for (const AudioProbe &track : {mono, stereo}) {
        const double expected = 1.2 * track.sampleRate;
        QVERIFY2(track.samples.size() >= expected - 1 && track.samples.size() < expected + 1024,
                 qPrintable(QString::number(track.samples.size())));
    }
    // The tones themselves survive: 440 Hz and 300 Hz cross zero 880 and 600 times a second.
    QVERIFY(std::abs(zeroCrossingRate(mono, 2048, 22050) - 880.0) < 20.0);
    // 22050 and 24000 are half a second at each track's own rate. The tolerance of 20 is far below
    // the gap between 880 and 600, so swapped tracks fail.
    QVERIFY(std::abs(zeroCrossingRate(stereo, 2048, 24000) - 600.0) < 20.0);
}

void TranscoderTest::keepsCreationTimeWithMoovFirst()
{
    const QString out = output("created.mp4");
    ExportControl control;
    QVERIFY(!transcode(job(fixture("tracks.mp4"), out, 0.0, 1.0), control));

    QCOMPARE(probeVideo(out).creationTime, QStringLiteral("2021-03-04T05:06:07.000000Z"));
    const qint64 moov = topLevelBoxOffset(out, "moov");
    const qint64 mdat = topLevelBoxOffset(out, "mdat");
    // An MP4 file begins with its file type box, so moov cannot sit at offset 0. Having it ahead
    // of mdat lets a player start before it has the whole file.
    QVERIFY(moov > 0);
    QVERIFY(mdat > moov);
}

void TranscoderTest::toneMapsHdrToEightBitBt709_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("HLG") << "hlg.mp4";
    QTest::newRow("PQ") << "pq.mp4";
}

void TranscoderTest::toneMapsHdrToEightBitBt709()
{
    QFETCH(QString, source);
    const VideoProbe input = probeVideo(fixture(source));
    // Makes sure the source really is 10-bit; with an 8-bit one the output format check below
    // would prove nothing.
    QCOMPARE(input.pixelFormat, QStringLiteral("yuv420p10le"));

    const QString out = output(source);
    ExportControl control;
    const auto error = transcode(job(fixture(source), out, 0.0, 1.0, ExportPreset::Preset960x540), control);
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));

    const VideoProbe probe = probeVideo(out);
    QCOMPARE(probe.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(probe.profile, QStringLiteral("High"));
    QCOMPARE(probe.transfer, QStringLiteral("bt709"));
    QCOMPARE(probe.primaries, QStringLiteral("bt709"));
    QCOMPARE(probe.matrix, QStringLiteral("bt709"));
    // 640x360 already fits the 960x540 box, so the size stays as it was.
    QCOMPARE(probe.width, 640);
    QCOMPARE(probe.frameTimes.size(), 10);
    // A picture, not black: tone mapping kept the signal.
    QVERIFY(probe.frameLuma.first() > 40.0);
}

void TranscoderTest::keepsVariableFrameTiming()
{
    const VideoProbe source = probeVideo(fixture("vfr.mp4"));
    // The filter keeps frames 0 to 19, then 21, 24 and so on to 57: 20 + 13 = 33 frames.
    QVERIFY(source.frameTimes.size() > 25);
    const double duration = source.videoEnd;

    const QString out = output("vfr.mp4");
    ExportControl control;
    const auto error = transcode(job(fixture("vfr.mp4"), out, 0.0, duration, ExportPreset::Preset960x540), control);
    QVERIFY2(!error, qPrintable(error ? error->description : QString()));

    const VideoProbe probe = probeVideo(out);
    // Resampling to a constant rate would add or drop frames and fail here, before the times are
    // compared one by one.
    QCOMPARE(probe.frameTimes.size(), source.frameTimes.size());
    for (int i = 0; i < probe.frameTimes.size(); ++i)
        QVERIFY2(std::abs(probe.frameTimes[i] - source.frameTimes[i]) < 0.002,
                 qPrintable(QStringLiteral("frame %1: %2 vs %3").arg(i).arg(probe.frameTimes[i]).arg(source.frameTimes[i])));
    // Both frame durations are still there.
    QVERIFY(std::abs((probe.frameTimes[2] - probe.frameTimes[1]) - 1.0 / 30) < 0.002);
    // The last two frames kept are 54 and 57 of the 30 fps source, 3/30 = 0.1 s apart.
    QVERIFY(std::abs((probe.frameTimes.last() - probe.frameTimes[probe.frameTimes.size() - 2]) - 0.1) < 0.002);
}

void TranscoderTest::cancelStopsAndLeavesNoFile_data()
{
    QTest::addColumn<bool>("beforeStart");
    QTest::newRow("before opening") << true;
    QTest::newRow("while encoding") << false;
}

void TranscoderTest::cancelStopsAndLeavesNoFile()
{
    QFETCH(bool, beforeStart);
    const QString out = output(QStringLiteral("cancel-%1.mp4").arg(beforeStart));
    ExportControl control;
    // Set before the thread starts, so in the first row the transcode finds the request already
    // there.
    control.cancelled = beforeStart;
    std::optional<MediaError> error;
    // transcode() blocks until it is done, so it runs on a worker while this thread watches the
    // progress and cancels.
    std::thread worker([&] { error = transcode(job(fixture("long.mp4"), out, 0.0, 8.0), control); });
    if (!beforeStart) {
        // Progress above zero shows that encoding has begun, so the request arrives in the middle
        // of the work.
        QTRY_VERIFY_WITH_TIMEOUT(control.progress > 0.0, 20000);
        control.cancelled = true;
    }
    // The worker writes error without a lock; joining first is what makes it valid to read below.
    worker.join();
    QVERIFY(error);
    QCOMPARE(error->code, int(MediaError::Cancelled));
    QVERIFY(!QFile::exists(out));
}

void TranscoderTest::reportsBadInputAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<int>("code");

    QTest::newRow("missing file") << "missing.mp4" << QString() << int(MediaError::FileMissing);
    QTest::newRow("not a video") << "notes.mp4" << QString() << int(MediaError::NotAVideo);
    QTest::newRow("audio only") << "audio-only.m4a" << QString() << int(MediaError::NoVideoTrack);
    QTest::newRow("truncated") << "truncated.mp4" << QString() << int(MediaError::Damaged);
    // The source is a good clip here, so the failure can only come from the output path.
    QTest::newRow("output folder missing") << "small.mp4" << "no/such/folder" << int(MediaError::WriteFailed);
}

void TranscoderTest::reportsBadInputAndLeavesNoFile()
{
    QFETCH(QString, source);
    QFETCH(QString, outputFolder);
    QFETCH(int, code);

    const QString out = outputFolder.isEmpty() ? output("bad.mp4") : m_dir.filePath(outputFolder + "/bad.mp4");
    ExportControl control;
    const auto error = transcode(job(fixture(source), out, 0.0, 4.0), control);
    QVERIFY(error);
    QCOMPARE(error->code, code);
    QVERIFY(!error->description.isEmpty());
    // The first four rows share one output path, so a file left behind by one would also fail the
    // rows after it.
    QVERIFY(!QFile::exists(out));
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TranscoderTest)
#include "tst_transcoder.moc"
