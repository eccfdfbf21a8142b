/*
 * Makes short sources, cuts time ranges out of them with remux() and judges the written files by
 * decoding them and by reading their boxes and streams. A typical test makes a source with ffmpeg,
 * opens it to learn its timescale, builds a range in that timescale, calls cut() and compares the
 * part with the source's own decoded frames. Functions ending in _data fill the rows for the test
 * of the same name. The tests share one temporary directory, so a file name used twice means the
 * older file is overwritten or removed first. Where the copy path matters, pathOf() confirms which
 * one a source takes before the cut is judged.
 */
#include "MediaFixtures.h"

#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/CopySourceKeeper.h"
#include "media/ExportJob.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"
#include "media/io/Mp4Boxes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cmath>
#include <csignal>

using namespace media;
using namespace mediafixtures;

// Lets a CopyPath be a data column in writesTheMovieBoxFirst_data().
Q_DECLARE_METATYPE(media::CopyPath)

namespace {

// The top-level boxes of an MP4 file follow each other up to its very end.
bool boxesCoverTheFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::vector<Mp4Box> boxes = readTopLevelBoxes(file);
    // The end of the last box has to equal the file size: a last box at offset 900 with size 100
    // needs a file of exactly 1000 bytes. Stray bytes after it or a size that runs past the end
    // both fail, and the empty check guards back().
    return !boxes.empty() && boxes.back().offset + boxes.back().size == file.size();
}

// Gives an empty array when the file can't be opened, so a caller has to check the size before it
// compares two results, or two failed reads would look identical.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RemuxerTest : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole run, so sources and parts from one test are still there for
    // the next. It is removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Ends the whole run when the file can't be opened. QVERIFY is no use here, since on failure
    // it returns without a value and this function must return an asset.
    MediaAsset openAsset(const QString &file)
    {
        auto opened = MediaAsset::open(file);
        if (auto *error = std::get_if<MediaError>(&opened))
            qFatal("cannot open %s: %s", qPrintable(file), qPrintable(error->description));
        return std::get<MediaAsset>(opened);
    }

    // An empty result means success, so tests write QVERIFY(!cut(...)) for a cut that has to work.
    // This overload hands remux() no keeper.
    std::optional<MediaError> cut(const QString &source, const QString &output, const TimeRange &range)
    {
        ExportJob job{source, output, range, ExportPreset::Passthrough, nullptr};
        ExportControl control;
        return remux(job, control);
    }

    // The job gets its own share of the keeper, so a caller that holds on to its pointer can look
    // into the keeper after the cut.
    std::optional<MediaError> cut(const QString &source, const QString &output, const TimeRange &range,
                                  std::shared_ptr<CopySourceKeeper> keeper)
    {
        ExportJob job{source, output, range, ExportPreset::Passthrough, std::move(keeper)};
        ExportControl control;
        return remux(job, control);
    }

    // The way remux() copies `file`.
    CopyPath pathOf(const QString &file)
    {
        // Opens the source separately from the cut under test and closes it on return, so asking
        // for the path leaves no state behind in a keeper.
        auto opened = CopySource::open(file, nullptr);
        if (auto *error = std::get_if<MediaError>(&opened))
            qFatal("cannot open %s: %s", qPrintable(file), qPrintable(error->description));
        auto path = copyPathFor(*std::get<std::unique_ptr<CopySource>>(opened));
        if (auto *error = std::get_if<MediaError>(&path))
            qFatal("no copy path for %s: %s", qPrintable(file), qPrintable(error->description));
        return std::get<CopyPath>(path);
    }

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so they can build paths in
    // m_dir without checking it again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Played back to back, the parts show every source frame exactly once, in order, bit-exact:
    // cuts fall inside GOPs of a B-frame stream, so every part carries hidden pre-roll and
    // frames past its end that earlier B-frames reference.
    void partsShowEverySourceFrameOnce_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<int>("gop");
        QTest::newRow("25 fps, 2 s parts, GOP 12") << "25" << 5.0 << 2.0 << 12;
        // 1.3 s at 25 fps is 32.5 frames, so the first cut falls between frame 32 (1.28 s) and
        // frame 33 (1.32 s).
        QTest::newRow("25 fps, 1.3 s parts (between frames)") << "25" << 5.0 << 1.3 << 12;
        // Two seconds at 30000/1001 fps are about 59.94 frames, so these cuts miss the frame times
        // too.
        QTest::newRow("29.97 fps, 2 s parts, GOP 15") << "30000/1001" << 5.0 << 2.0 << 15;
        // A GOP of 50 frames lasts 2 s, so the part from 0.7 to 1.4 s starts and ends inside the
        // first one and has to bring its pre-roll from the source's start.
        QTest::newRow("25 fps, 0.7 s parts, GOP 50") << "25" << 4.0 << 0.7 << 50;
    }

    void partsShowEverySourceFrameOnce()
    {
        QFETCH(QString, rate);
        QFETCH(double, seconds);
        QFETCH(double, partLength);
        QFETCH(int, gop);
        // The row name becomes part of the file name, which gives each row its own source. A slash
        // in it would be taken for a folder.
        const QString source = path(QStringLiteral("frames-%1.mp4").arg(QTest::currentDataTag()).replace(u' ', u'_').replace(u'/', u'_'));
        QVERIFY(makeWithFfmpeg(videoArguments(seconds, rate, gop), source));
        // Without this the test could pass on the other path and say nothing about the sample
        // tables.
        QCOMPARE(pathOf(source), CopyPath::SampleTables);
        const MediaAsset asset = openAsset(source);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        QVERIFY(sourceFrames.size() > 50);

        const double duration = asset.durationSeconds();
        // Rounding up adds the shorter last part: 5 s in parts of 1.3 s is 3.85, so 4 parts, and
        // the last starts at 3.9 s. The minimum below stops it at the source's end.
        const int count = int(std::ceil(duration / partLength));
        QList<DecodedFrame> joined;
        for (int i = 0; i < count; ++i) {
            const double start = i * partLength;
            const double end = std::min(start + partLength, duration);
            const TimeRange range = rangeOf(start, end, asset.timescale());
            const QString part = path(QStringLiteral("part-%1.mp4").arg(i + 1));
            const auto error = cut(source, part, range);
            QVERIFY2(!error, error ? qPrintable(error->description) : "");

            const QList<DecodedFrame> frames = decodeVideo(part);
            // Counts the source frames whose time lies in the half-open range. A frame exactly on
            // a cut belongs to the part that starts there, and since both bounds move by the same
            // 1e-9, rounding can't count it in two parts or in none. The times come from the range
            // itself, which may have been rounded to the timescale.
            const auto expected = std::count_if(sourceFrames.begin(), sourceFrames.end(), [&](const DecodedFrame &frame) {
                return frame.seconds >= range.start.seconds() - 1e-9 && frame.seconds < range.end.seconds() - 1e-9;
            });
            QCOMPARE(frames.size(), qsizetype(expected));
            const MediaAsset partAsset = openAsset(part);
            // The part's stated duration has to match as well, because hidden pre-roll or extra
            // reference frames could lengthen it without changing the frames shown.
            QVERIFY2(std::abs(partAsset.durationSeconds() - range.durationSeconds()) < 1e-3,
                     qPrintable(QStringLiteral("part %1 lasts %2 s instead of %3 s")
                                    .arg(i + 1).arg(partAsset.durationSeconds()).arg(range.durationSeconds())));
            for (const DecodedFrame &frame : frames)
                joined << frame;
        }
        // Equal totals have to be known before the loop, which uses one index for both lists.
        // Comparing by position then also catches frames that are swapped or repeated.
        QCOMPARE(joined.size(), sourceFrames.size());
        for (qsizetype i = 0; i < joined.size(); ++i)
            QVERIFY2(showsTheSamePicture(joined.at(i), sourceFrames.at(i)), qPrintable(QStringLiteral("frame %1 differs").arg(i)));
    }

    // Each part's audio starts at its start (the edit list trims the pre-roll) and ends within
    // one AAC frame of its end.
    void audioIsCutToTheRange()
    {
        const QString source = path(QStringLiteral("audio.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(5), source));
        const MediaAsset asset = openAsset(source);
        // The range from 1.37 to 3.11 s misses the video frame times at both ends (34.25 and 77.75
        // frames at 25 fps), and the last one runs to the very end of the movie.
        for (const auto &[start, end] : {std::pair{0.0, 2.0}, {2.0, 4.0}, {1.37, 3.11}, {4.0, asset.durationSeconds()}}) {
            const TimeRange range = rangeOf(start, end, asset.timescale());
            const QString part = path(QStringLiteral("audio-part.mp4"));
            QVERIFY(!cut(source, part, range));
            int sampleRate = 0;
            const qint64 samples = decodedAudioSamples(part, 0, &sampleRate);
            // Checked before the division below, since sampleRate starts at 0 and is filled in by
            // the decoding helper.
            QVERIFY(samples > 0);
            const double seconds = double(samples) / sampleRate;
            // An AAC frame holds 1024 samples, which at 48000 Hz is about 21.3 ms. Sound can only
            // be cut at whole frames when it is copied, so the part may differ by that much.
            QVERIFY2(std::abs(seconds - range.durationSeconds()) <= 1024.0 / sampleRate + 1e-6,
                     qPrintable(QStringLiteral("[%1, %2): %3 s of audio").arg(start).arg(end).arg(seconds)));
        }
    }

    void keepsEveryAudioTrackAndDropsDataStreams()
    {
        const QString source = path(QStringLiteral("tracks.mov"));
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3",
                                "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                "-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=3",
                                "-map", "0", "-map", "1", "-map", "2", "-c:v", "libx264", "-c:a", "aac",
                                "-timecode", "00:00:10:00"},
                               source));
        // The timecode option adds the data stream. It has to be in the source, or its absence
        // from the part would prove nothing.
        QCOMPARE(streamKinds(source), (QStringList{"video", "audio", "audio", "data"}));
        const MediaAsset asset = openAsset(source);
        const QString part = path(QStringLiteral("tracks-part.mp4"));
        QVERIFY(!cut(source, part, rangeOf(0.5, 2.5, asset.timescale())));
        QCOMPARE(streamKinds(part), (QStringList{"video", "audio", "audio"}));
        // Index 1 is the second audio track: being listed as a stream isn't enough, it has to
        // decode to sound as well.
        QVERIFY(decodedAudioSamples(part, 1) > 0);
    }

    void keepsRotationColourAndCreationTime()
    {
        const QString encoded = path(QStringLiteral("tagged-encoded.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(3) << "-color_primaries" << "bt2020" << "-color_trc" << "smpte2084"
                                                 << "-colorspace" << "bt2020nc",
                               encoded));
        // The second pass copies the encoded streams and adds rotation and creation time, so the
        // colour tags set by the encoder stay as they are.
        const QString source = path(QStringLiteral("tagged.mp4"));
        QVERIFY(makeWithFfmpeg({"-i", encoded, "-map", "0", "-c", "copy", "-metadata:s:v:0", "rotate=90", "-metadata",
                                "creation_time=2021-05-04T10:20:30Z"},
                               source));
        const MediaAsset asset = openAsset(source);
        // If the source had no rotation, the comparison below would hold for a copy that lost it,
        // with 0 on both sides.
        QVERIFY(asset.rotationDegrees() != 0);
        QVERIFY(asset.creationTime().has_value());

        const QString part = path(QStringLiteral("tagged-part.mp4"));
        QVERIFY(!cut(source, part, rangeOf(1.0, 2.5, asset.timescale())));
        const MediaAsset copy = openAsset(part);
        QCOMPARE(copy.rotationDegrees(), asset.rotationDegrees());
        QCOMPARE(copy.displaySize(), asset.displaySize());
        QCOMPARE(colourOf(part), QStringLiteral("bt2020/smpte2084/bt2020nc"));
        // smpte2084 is the PQ transfer curve, so the asset has to report the copy as PQ HDR.
        QCOMPARE(copy.hdrTransfer(), HdrTransfer::Pq);
        QVERIFY(copy.creationTime().has_value());
        // This is the source's own time in UTC, which tells it apart from the time at which the
        // part was written.
        QCOMPARE(*copy.creationTime(), QDateTime(QDate(2021, 5, 4), QTime(10, 20, 30), Qt::UTC));
    }

    // Moov first on either path: written from the sample tables, or by libavformat's muxer.
    void writesTheMovieBoxFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<CopyPath>("path");
        QTest::newRow("sample tables") << "moov-last.mp4" << CopyPath::SampleTables;
        QTest::newRow("libavformat") << "moov-last.mkv" << CopyPath::Libraries;
    }

    void writesTheMovieBoxFirst()
    {
        QFETCH(QString, name);
        QFETCH(CopyPath, path);
        // The fetched variable named path hides the member function, hence this->path here and
        // below.
        const QString source = this->path(name);
        QVERIFY(makeWithFfmpeg(videoArguments(4), source));
        QCOMPARE(pathOf(source), path);
        // The MP4 source has to have its moov after its mdat, or a part with moov first could
        // merely have inherited the order. Matroska has no such boxes to check.
        if (path == CopyPath::SampleTables) {
            const QList<QByteArray> boxes = topLevelBoxTypes(source);
            QVERIFY(boxes.indexOf("moov") > boxes.indexOf("mdat"));
        }

        const MediaAsset asset = openAsset(source);
        const QString part = this->path(QStringLiteral("moov-first.mp4"));
        // The job is built here and not through cut(), because the test reads the progress from
        // the control afterwards.
        ExportJob job{source, part, rangeOf(1.0, 3.0, asset.timescale()), ExportPreset::Passthrough, nullptr};
        ExportControl control;
        QVERIFY(!remux(job, control));
        // Exact equality is meant: a finished export has to report 1.0, not a value just short of
        // it.
        QCOMPARE(control.progress.load(), 1.0);
        const QList<QByteArray> boxes = topLevelBoxTypes(part);
        // A missing moov would give index -1, which is smaller than the index of mdat and would
        // pass the order check below.
        QVERIFY(boxes.contains("moov"));
        QVERIFY2(boxes.indexOf("moov") < boxes.indexOf("mdat"), boxes.join(' ').constData());
        QVERIFY(boxesCoverTheFile(part));
        // The range from 1 to 3 s at 25 fps holds 50 frames.
        QCOMPARE(decodeVideo(part).size(), 50);
    }

    // A part cut from a freshly opened source and one cut from the source kept from the cut before
    // are the same file, and show the source's frames bit-exact.
    void keptAndFreshSourcesGiveIdenticalFiles_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("H.264 + AAC, inside GOPs") << videoArguments(4) << 1.3 << 3.1;
        QTest::newRow("H.264 + AAC, from the start") << videoArguments(3) << 0.0 << 2.0;
        // With a key frame at least every 12 frames, the start at 0.9 s (frame 22.5) falls inside
        // a GOP, so the HEVC part needs pre-roll too.
        QTest::newRow("HEVC + AAC") << QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3",
                                                   "-f", "lavfi", "-i", "sine=duration=3", "-c:v", "libx265",
                                                   "-x265-params", "log-level=error:keyint=12:bframes=3", "-tag:v",
                                                   "hvc1", "-c:a", "aac"}
                                    << 0.9 << 2.5;
    }

    void keptAndFreshSourcesGiveIdenticalFiles()
    {
        QFETCH(QStringList, arguments);
        QFETCH(double, start);
        QFETCH(double, end);
        const QString source = path(QStringLiteral("identical-source.mp4"));
        // The rows share this file name, so the source of the row before has to go first.
        QFile::remove(source);
        QVERIFY(makeWithFfmpeg(arguments, source));
        QCOMPARE(pathOf(source), CopyPath::SampleTables);
        const TimeRange range = rangeOf(start, end, openAsset(source).timescale());

        const auto keeper = std::make_shared<CopySourceKeeper>();   // the first cut opens the source, the others reuse it
        QByteArray first;
        // Round 0 starts with an empty keeper, round 1 passes none and so opens the source afresh,
        // and round 2 goes back to the keeper. The output name stays the same, so a difference
        // can't come from the path.
        for (int round = 0; round < 3; ++round) {
            const QString part = path(QStringLiteral("identical-part.mp4"));
            const auto error = cut(source, part, range, round == 1 ? nullptr : keeper);
            QVERIFY2(!error, error ? qPrintable(error->description) : "");
            const QByteArray written = contentsOf(part);
            // contentsOf() gives an empty array on failure. The size check stops that from passing
            // as a match, and it also keeps the empty first meaning that no round has been stored
            // yet.
            QVERIFY(written.size() > 1000);
            QVERIFY(boxesCoverTheFile(part));
            if (first.isEmpty())
                first = written;
            else
                QVERIFY2(written == first, qPrintable(QStringLiteral("round %1 differs").arg(round)));
        }
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        // The file left by the last round stands for all three, as their bytes were found equal.
        const QList<DecodedFrame> frames = decodeVideo(path(QStringLiteral("identical-part.mp4")));
        QVERIFY(!frames.isEmpty());
        // Finds the source frame the part has to show first: for a start of 1.3 s at 25 fps that
        // is frame 33, at 1.32 s.
        const auto firstShown = std::find_if(sourceFrames.begin(), sourceFrames.end(), [&](const DecodedFrame &frame) {
            return frame.seconds >= range.start.seconds() - 1e-9;
        });
        // Keeps firstShown[i] inside the list. If no frame was found the distance is 0, and the
        // check fails because the part has frames.
        QVERIFY(sourceFrames.end() - firstShown >= frames.size());
        for (qsizetype i = 0; i < frames.size(); ++i)
            QVERIFY2(showsTheSamePicture(frames[i], firstShown[i]), qPrintable(QString::number(i)));
    }

    // The duration read before a split lends an MP4's source to the first part, which then reads
    // it from the start again; a probed container's source is not kept (it would have to seek back).
    void firstCutReusesTheSourceOfTheDurationRead()
    {
        const QString source = path(QStringLiteral("lent.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(3), source));
        const auto keeper = std::make_shared<CopySourceKeeper>();
        const auto asset = MediaAsset::open(source, nullptr, keeper.get());
        QVERIFY(std::holds_alternative<MediaAsset>(asset));
        // Taking the source out is the way to see that one was lent, but it empties the keeper.
        // Its address is noted and the source is put back before the cut, which otherwise would
        // have nothing to reuse.
        std::unique_ptr<CopySource> lent = keeper->take();
        QVERIFY(lent);
        const CopySource *address = lent.get();
        keeper->keep(std::move(lent));

        const QString part = path(QStringLiteral("lent-part.mp4"));
        const auto error = cut(source, part, rangeOf(0.0, 2.0, std::get<MediaAsset>(asset).timescale()), keeper);
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        // The same address shows that the cut used the lent object and returned it, and did not
        // open another. This take() also empties the keeper, so the check at the end depends only
        // on the transport stream.
        QCOMPARE(keeper->take().get(), address);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        const QList<DecodedFrame> partFrames = decodeVideo(part);
        // The part starts at 0, so its 50 frames line up with the source's first 50 and one index
        // serves both.
        QCOMPARE(partFrames.size(), 50);
        for (int index = 0; index < partFrames.size(); ++index)
            QVERIFY2(showsTheSamePicture(partFrames[index], sourceFrames[index]), qPrintable(QString::number(index)));

        const QString transportStream = path(QStringLiteral("lent.ts"));
        QVERIFY(makeWithFfmpeg(videoArguments(3), transportStream));
        // Opening has to succeed here, so the empty keeper that follows is due to the kind of
        // container and not to a failed read.
        QVERIFY(std::holds_alternative<MediaAsset>(MediaAsset::open(transportStream, nullptr, keeper.get())));
        QVERIFY(!keeper->take());
    }

    // AC-3 sound is carried as it is, next to the pictures, from the sample tables.
    void copiesAc3SoundAsItIs()
    {
        const QString source = path(QStringLiteral("ac3.mp4"));
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3", "-f", "lavfi", "-i",
                                "sine=sample_rate=48000:duration=3", "-c:v", "libx264", "-c:a", "ac3"},
                               source));
        QCOMPARE(pathOf(source), CopyPath::SampleTables);
        const QString part = path(QStringLiteral("ac3-part.mp4"));
        const auto error = cut(source, part, rangeOf(0.5, 2.5, 1000));
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        // At 25 fps the range from 0.5 to 2.5 s runs from frame 12.5 to 62.5, so frames 13 to 62
        // are shown, which makes 50.
        QCOMPARE(decodeVideo(part).size(), 50);
        QVERIFY(decodedAudioSamples(part, 0) > 0);
        QCOMPARE(streamKinds(part), (QStringList{"video", "audio"}));
    }

    // A full disk met while the payload is copied is a full disk, and leaves no file behind, on
    // either path.
    void reportsAFullDisk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sample tables") << "large-frames.mp4";
        QTest::newRow("libavformat") << "large-frames.mkv";
    }

    void reportsAFullDisk()
    {
        QFETCH(QString, name);
        const QString source = path(name);
        if (!QFile::exists(source))
            QVERIFY(makeWithFfmpeg(videoArguments(4, QStringLiteral("25"), 12, true, QStringLiteral("640x480"))
                                       << "-qp" << "10",
                                   source));
        // Three of the four seconds are cut, roughly 768 KiB of a source of 1 MiB, well above the
        // 256 KiB limit set below. The write therefore fails while the payload is being copied.
        QVERIFY(QFileInfo(source).size() > 1024 * 1024);
        // A fresh folder holds nothing but what the cut leaves, so the final check also finds a
        // leftover temporary file under another name.
        QTemporaryDir folder;
        const QString part = folder.filePath(QStringLiteral("part.mp4"));
        std::optional<MediaError> error;
        {
            // The block confines the limit to the cut, so the checks after it and later tests can
            // write larger files.
            FileSizeLimit limit(256 * 1024);
            error = cut(source, part, rangeOf(0.0, 3.0, 1000));
        }
        QVERIFY(error);
        QCOMPARE(error->code, int(MediaError::DiskFull));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A source replaced under the same name is read anew, not from the copy kept open.
    void aReplacedSourceIsReadAfresh()
    {
        const QString source = path(QStringLiteral("replaced.mp4"));
        QFile::remove(source);
        QVERIFY(makeWithFfmpeg(videoArguments(3), source));
        const QString part = path(QStringLiteral("replaced-part.mp4"));
        QVERIFY(!cut(source, part, rangeOf(0.0, 2.0, 1000)));
        QCOMPARE(decodeVideo(part).size(), 50);

        // Written over the same path with another frame rate, so the two versions can be told
        // apart by count: 2 s give 50 frames at 25 fps and 60 at 30 fps.
        QVERIFY(makeWithFfmpeg(videoArguments(4, QStringLiteral("30")), source));
        // Decoded after the replacement, so the pictures compared below are those of the new file.
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        QVERIFY(!cut(source, part, rangeOf(0.0, 2.0, 1000)));
        const QList<DecodedFrame> frames = decodeVideo(part);
        QCOMPARE(frames.size(), 60);
        for (qsizetype i = 0; i < frames.size(); ++i)
            QVERIFY(showsTheSamePicture(frames.at(i), sourceFrames.at(i)));
    }

    void badSourcesFailWithoutOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        // The rows come from the shared list of unreadable sources, so a kind added there is
        // tested here too. The expected description is the user text for the code, which ties the
        // two together.
        for (const UnreadableSource &bad : unreadableSources())
            QTest::newRow(bad.kind) << QString::fromLatin1(bad.kind) << bad.code << errors::userText(bad.code);
    }

    void badSourcesFailWithoutOutput()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, description);
        QTemporaryDir folder;
        const QString source = makeUnreadableSource(kind, folder.path());
        // Making the bad source may itself put files into the folder, so the listing is compared
        // with the one before the cut and not with an empty one.
        const QStringList before = filesIn(folder.path());
        const auto error = cut(source, folder.filePath(QStringLiteral("part.mp4")), rangeOf(0, 1, 1000));
        QVERIFY(error);
        QCOMPARE(error->code, code);
        QCOMPARE(error->description, description);
        QCOMPARE(filesIn(folder.path()), before);
    }

    // The movie lasts as long as its longest track: a last part may hold only the audio that
    // outlasts the video. It shows the frame on screen at its start instead of failing.
    void aRangePastTheLastFrameShowsThatFrame()
    {
        const QString source = path(QStringLiteral("audio-outlasts-video.mp4"));
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                                "sine=sample_rate=48000:duration=2.5", "-c:v", "libx264", "-c:a", "aac"},
                               source));
        const MediaAsset asset = openAsset(source);
        // Makes sure the sound really outlasts the pictures, as the range starting at 2.2 s has to
        // lie inside the movie.
        QVERIFY(asset.durationSeconds() > 2.4);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        const QString part = path(QStringLiteral("audio-tail.mp4"));
        // The 2 s of video at 25 fps end with frame 49, which starts at 1.96 s. No frame starts
        // inside this range, so the one expected below is that last frame.
        const TimeRange range = rangeOf(2.2, asset.durationSeconds(), asset.timescale());
        const auto error = cut(source, part, range);
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        const QList<DecodedFrame> frames = decodeVideo(part);
        QCOMPARE(frames.size(), 1);
        QVERIFY(showsTheSamePicture(frames.first(), sourceFrames.last()));
        int sampleRate = 0;
        const qint64 samples = decodedAudioSamples(part, 0, &sampleRate);
        // The held frame must not change the length of the sound, which still has to match the
        // range to within one AAC frame.
        QVERIFY(std::abs(double(samples) / sampleRate - range.durationSeconds()) <= 1024.0 / sampleRate + 1e-6);
    }

    void rangeOutsideTheVideoFailsWithoutOutput()
    {
        const QString source = path(QStringLiteral("short.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(2), source));
        const QString part = path(QStringLiteral("outside.mp4"));
        // One range lies past the 2 s video, one has no length and one ends before it starts. They
        // share an output name, so a file left by one of them is noticed in its own round.
        for (const TimeRange &range : {rangeOf(5, 6, 1000), rangeOf(1, 1, 1000), rangeOf(1.5, 1.0, 1000)}) {
            QVERIFY(cut(source, part, range).has_value());
            QVERIFY(!QFile::exists(part));
        }
    }
};

// Runs with a core application and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(RemuxerTest)
#include "tst_remuxer.moc"
