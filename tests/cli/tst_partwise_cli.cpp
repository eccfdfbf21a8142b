// partwise-cli run as a program on a small generated clip: exit codes, output files, JSON.

#include "TestSupport.h"
#include "media/MediaAsset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the program named by PARTWISE_CLI as a separate process and judges it from outside: by
// its exit code, its two output streams and the files it leaves. initTestCase() makes the clip
// that most tests read, and the tests write their results under the shared temporary folder, so a
// test that reuses an output folder has to pass --force. runCli() waits for the program and fills
// a Run, and jsonOf() turns its standard output into an object. The exit codes expected are 0 for
// success, 1 for a failed run, 2 for wrong arguments and 130 for an interrupted one. The
// interruption test drives its own QProcess, because it must act while the program runs.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PARTWISE_CLI), arguments);
    process.waitForFinished(120'000);
    // exitCode() means something only after a normal exit, so a crash is turned into -1, which
    // matches none of the codes the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Output that does not parse is logged and gives an empty object. Its values then read as 0 or an
// empty string, so a caller that expects 3 parts fails at its own comparison, with the raw output
// in the log above it.
QJsonObject jsonOf(const Run &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << run.out;
    return document.object();
}

} // namespace

class TestPartwiseCli : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;   // 5 s, 160×120, 30 fps, a keyframe every second, with audio

private slots:
    // Qt Test runs this before the other tests and runs none of them if it fails, so they may rely
    // on the clip being there.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clip = m_dir.filePath("clip.mp4");
        QString log;
        QVERIFY2(testsupport::makeClip(m_clip, QStringLiteral("160x120"), &log), qPrintable(log));
    }

    // No x.mp4 is created for these rows. The expected code is 2 and not the 1 of a missing input,
    // so the arguments have to be checked before the input is opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"explode"};
        QTest::newRow("split without input") << QStringList{"split"};
        QTest::newRow("unknown option") << QStringList{"split", "x.mp4", "--colour"};
        QTest::newRow("bad quality") << QStringList{"split", "x.mp4", "--quality", "4k"};
        QTest::newRow("bad seconds") << QStringList{"split", "x.mp4", "--seconds", "abc"};
        QTest::newRow("zero seconds") << QStringList{"split", "x.mp4", "--seconds", "0"};
        QTest::newRow("unknown platform") << QStringList{"split", "x.mp4", "--platform", "myspace"};
        QTest::newRow("custom is no platform") << QStringList{"split", "x.mp4", "--platform", "custom"};
        QTest::newRow("size without a number") << QStringList{"split", "x.mp4", "--max-size", "big"};
        // The text is a well-formed size; it is refused because a limit of zero leaves no room for
        // a part.
        QTest::newRow("size of nothing") << QStringList{"split", "x.mp4", "--max-size", "0M"};
        QTest::newRow("unknown cut place") << QStringList{"split", "x.mp4", "--cut-at", "middle"};
        QTest::newRow("save without files") << QStringList{"save", "--library", "x"};
        QTest::newRow("thumbnail without output") << QStringList{"thumbnail", "x.mp4"};
        QTest::newRow("thumbnail bad size") << QStringList{"thumbnail", "x.mp4", "--max", "big", "--output", "a.png"};
        QTest::newRow("reverse without output") << QStringList{"reverse", "x.mp4"};
        // Only the extension differs from what the reverse test below passes successfully,
        // "backwards.m4v".
        QTest::newRow("reverse to another type") << QStringList{"reverse", "x.mp4", "--output", "back.mp4"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        // The message belongs on standard error alone, so that a script reading standard output is
        // not handed an error text as a result.
        QVERIFY(run.out.isEmpty());
    }

    void help()
    {
        // Help that was asked for is a success: exit code 0 and the text on standard output,
        // unlike the usage errors above.
        const Run run = runCli({"split", "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Usage: partwise-cli split [options] INPUT"), qPrintable(run.out));
        QVERIFY(run.out.contains("--seconds"));
        QVERIFY(run.out.contains("--force"));
    }

    void badInputFails_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("missing") << QStringLiteral("missing.mp4");
        QTest::newRow("not a video") << QStringLiteral("notes.txt");
    }
    void badInputFails()
    {
        QFETCH(QString, input);
        // Written anew for each row, so that the "not a video" row can also be run by itself. The
        // other row names a file that is not created.
        QFile notes(m_dir.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("just some words, no video here\n");
        notes.close();
        const QString output = m_dir.filePath("bad-out");
        const Run run = runCli({"split", m_dir.filePath(input), "--output", output});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("partwise-cli: "));
        QVERIFY(!QFile::exists(output + "/Partwise 001.m4v"));
    }

    void splitWritesPartsAndRefusesToOverwrite()
    {
        const QString output = m_dir.filePath("parts");
        // The clip lasts 5 s, so a length of 2 s gives the parts 0 to 2, 2 to 4 and a shorter last
        // one from 4 to 5: three in all.
        Run run = runCli({"split", m_clip, "--seconds", "2", "--output", output, "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject result = jsonOf(run);
        QCOMPARE(result.value("parts").toInt(), 3);
        QVERIFY(std::abs(result.value("duration").toDouble() - 5.0) < 0.1);
        // Compared as a QJsonValue because toBool() would also give false for a missing key, while
        // an undefined value is not equal to false.
        QCOMPARE(result.value("audioReencoded"), QJsonValue(false));
        const QJsonArray files = result.value("files").toArray();
        QCOMPARE(files.size(), 3);
        for (int index = 0; index < 3; ++index) {
            const QString file = files.at(index).toString();
            // The number is filled up with zeros to three digits, so index 0 gives "Partwise
            // 001.m4v". The files must be listed in the order of the parts.
            QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Partwise %1.m4v").arg(index + 1, 3, 10, QChar('0')));
            QVERIFY(QFileInfo(file).size() > 0);
        }
        QVERIFY(!QFile::exists(output + "/Partwise 004.m4v"));

        // The planned parts are there: nothing is replaced without --force.
        const QDateTime written = QFileInfo(output + "/Partwise 001.m4v").lastModified();
        run = runCli({"split", m_clip, "--seconds", "2", "--output", output});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("--force"));
        // An unchanged modification time shows that the refused run did not rewrite the part,
        // which the exit code alone would not tell.
        QCOMPARE(QFileInfo(output + "/Partwise 001.m4v").lastModified(), written);

        run = runCli({"split", m_clip, "--seconds", "2", "--output", output, "--force"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // trimmed() takes off the last line break, which would otherwise add an empty fourth entry
        // to the split.
        QCOMPARE(run.out.trimmed().split('\n').size(), 3);   // the written files, one a line
    }

    // Several inputs: each video's parts in a folder named after it; the bad one in the middle is
    // reported and the others are split all the same; the exit status says one failed.
    void severalInputsEachGetAFolder()
    {
        const QString second = m_dir.filePath("second.mp4");
        // QFile::copy() does not overwrite and fails if the target exists, so an earlier copy is
        // removed first.
        QFile::remove(second);
        QVERIFY(QFile::copy(m_clip, second));
        const QString broken = m_dir.filePath("broken.mp4");
        QFile notes(broken);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a video at all\n");
        notes.close();
        const QString output = m_dir.filePath("several");

        const Run run = runCli({"split", m_clip, broken, second, "--seconds", "2", "--max-size", "2M", "--output", output,
                                "--json"});
        // One failed input is enough for exit code 1, even though the other two were split.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("broken.mp4"), run.err.constData());
        const QJsonObject result = jsonOf(run);
        QCOMPARE(result.value("failed").toInt(), 1);
        const QJsonArray videos = result.value("videos").toArray();
        // The failed input keeps its entry at its own place, index 1, so results can be matched to
        // inputs by position.
        QCOMPARE(videos.size(), 3);
        QCOMPARE(videos.at(1).toObject().value("input").toString(), broken);
        QVERIFY(!videos.at(1).toObject().value("error").toString().isEmpty());
        const QStringList names{"clip", "broken", "second"};
        // Only the two good inputs are looked at here. Each folder is named after its input
        // without the extension, and every part must lie directly in its own video's folder.
        for (int index : {0, 2}) {
            const QJsonObject video = videos.at(index).toObject();
            QCOMPARE(video.value("folder").toString(), QDir(output).filePath(names[index]));
            QCOMPARE(video.value("parts").toInt(), 3);
            for (const QJsonValue &file : video.value("files").toArray())
                QCOMPARE(QFileInfo(file.toString()).absolutePath(), QDir(output).filePath(names[index]));
        }
        QVERIFY(!QFileInfo::exists(QDir(output).filePath("broken/Partwise 001.m4v")));

        // All good: exit status 0, and without --json the files one a line.
        const Run again = runCli({"split", m_clip, second, "--seconds", "2", "--output", output, "--force"});
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QCOMPARE(again.out.trimmed().split('\n').size(), 6);
    }

    // A camera's linear PCM sound cannot go into MP4 as it is: the original quality converts it
    // to AAC, and says so.
    void splitSaysWhenItConvertsTheSound()
    {
        const QString source = m_dir.filePath("camera.mov");
        QString log;
        QVERIFY2(testsupport::run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=30:duration=3",
                                             "-f", "lavfi", "-i", "sine=duration=3", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                             "-c:a", "pcm_s16le", source},
                                  &log),
                 qPrintable(log));
        Run run = runCli({"split", source, "--seconds", "2", "--output", m_dir.filePath("camera"), "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The source has PCM sound and no quality is given, so the conversion must be reported
        // even though nobody asked for one; the clip with its own sound reports false in the test
        // above.
        QCOMPARE(jsonOf(run).value("audioReencoded"), QJsonValue(true));
        // Without --json the same fact is told as a message on standard error, which leaves
        // standard output to the file names.
        run = runCli({"split", source, "--seconds", "2", "--output", m_dir.filePath("camera"), "--force"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(run.err.contains("converted to AAC"));
    }

    void splitWithPlatformUsesItsLength()
    {
        const QString output = m_dir.filePath("whatsapp");
        const Run run = runCli({"split", m_clip, "--platform", "whatsapp", "--output", output, "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The 5 s clip is shorter than the length taken from the platform, so it stays in one
        // piece; a length of 2 s would have given three.
        QCOMPARE(jsonOf(run).value("parts").toInt(), 1);
    }

    void inputIsNeverItsOwnPart()
    {
        const QString output = m_dir.filePath("own");
        QVERIFY(QDir().mkpath(output));
        // The input is given the very name that the first part would get in this output folder.
        // --force allows parts to be replaced, but the video being read must still be refused as a
        // target.
        const QString input = output + "/Partwise 001.m4v";
        QVERIFY(QFile::copy(m_clip, input));
        const qint64 size = QFileInfo(input).size();
        const Run run = runCli({"split", input, "--seconds", "2", "--output", output, "--force"});
        QCOMPARE(run.exitCode, 1);
        // The size is compared because a run that had begun to write would have cut the input
        // short or replaced it by a 2 s part.
        QCOMPARE(QFileInfo(input).size(), size);
    }

    // SIGTERM (as SIGINT) cancels the run: the part being written is not left behind.
    void interruptedSplitLeavesOnlyFinishedParts()
    {
        const QString clip = m_dir.filePath("longer.mp4");
        QString log;
        // 40 s in parts of 10 s make four, which is where the "Part 1/4" awaited below and the
        // limit of fewer than four files come from.
        QVERIFY2(testsupport::run("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=30:duration=40",
                                             "-c:v", "libx264", "-preset", "ultrafast", "-g", "30", "-pix_fmt", "yuv420p",
                                             clip},
                                  &log),
                 qPrintable(log));
        const QString output = m_dir.filePath("interrupted");
        QProcess process;
        process.start(QStringLiteral(PARTWISE_CLI), {"split", clip, "--seconds", "10", "--quality", "540p", "--output", output});
        QVERIFY(process.waitForStarted());
        QByteArray progress;
        // Each read returns only what has arrived since the last one, so the pieces are collected:
        // the awaited text may come split over two reads. The second condition ends the wait early
        // when the program has already stopped, instead of using up the 30 s.
        QTRY_VERIFY_WITH_TIMEOUT((progress += process.readAllStandardError()).contains("Part 1/4")
                                     || process.state() == QProcess::NotRunning,
                                 30'000);
        if (process.state() == QProcess::NotRunning)
            QSKIP("the split finished before it could be interrupted");
        // On Unix terminate() sends SIGTERM, which the program can catch to clean up; kill() would
        // leave it no chance to.
        process.terminate();
        QVERIFY(process.waitForFinished(60'000));
        // The program may still have completed between the last look at its state and the signal.
        // Exit code 0 then means there was no interruption to test.
        if (process.exitCode() == 0)
            QSKIP("the split finished before it could be interrupted");
        // 130 is 128 + 2, the shell's usual number for an end by SIGINT; the program is expected
        // to return it for SIGTERM as well.
        QCOMPARE(process.exitCode(), 130);
        // Only whole parts remain, numbered from 1 without gaps; no temporary files.
        const QStringList left = QDir(output).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        // An empty folder passes too: the signal may arrive before the first part is finished, and
        // the loop then has nothing to check.
        QVERIFY(left.size() < 4);
        // The names are sorted, so a gap or a leftover temporary file, hidden ones included, puts
        // a different name at some index and fails the comparison.
        for (int index = 0; index < left.size(); ++index)
            QCOMPARE(left.at(index), QStringLiteral("Partwise %1.m4v").arg(index + 1, 3, 10, QChar('0')));
    }

    void probeJson()
    {
        const Run run = runCli({"probe", m_clip, "--seconds", "2", "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject result = jsonOf(run);
        QVERIFY(std::abs(result.value("duration").toDouble() - 5.0) < 0.1);
        QCOMPARE(result.value("size").toInteger(), QFileInfo(m_clip).size());
        QCOMPARE(result.value("rotation").toInt(), 0);
        QCOMPARE(result.value("hdr").toString(), QStringLiteral("none"));
        const QJsonArray parts = result.value("parts").toArray();
        QCOMPARE(parts.size(), 3);
        // The third part starts after two full ones, at 2 × 2 s = 4 s exactly. Its end is the
        // clip's own end, which may be off by a frame or so, hence the tolerance on the next line.
        QCOMPARE(parts.at(2).toObject().value("start").toDouble(), 4.0);
        QVERIFY(std::abs(parts.at(2).toObject().value("end").toDouble() - 5.0) < 0.1);
        QCOMPARE(parts.at(0).toObject().value("file").toString(), QStringLiteral("Partwise 001.m4v"));
        // The loop checks the width only on a video stream; without this flag, a result with no
        // video stream at all would pass unnoticed.
        bool hasVideo = false;
        for (const QJsonValue &stream : result.value("streams").toArray()) {
            if (stream.toObject().value("kind").toString() == "video") {
                hasVideo = true;
                QCOMPARE(stream.toObject().value("width").toInt(), 160);
            }
        }
        QVERIFY(hasVideo);

        // Without --seconds the plan is made with the default length, and the text must still name
        // at least the first part.
        const Run text = runCli({"probe", m_clip});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.out.contains("Partwise 001.m4v"));
    }

    // Bitmap subtitles have no place in MP4: probe and split name them, in text and in JSON; the
    // SRT track beside them is kept and not named.
    void probeAndSplitNameWhatThePartsLeaveOut()
    {
        // A Blu-ray subtitle stream (.sup): two display sets of a composition segment and an end
        // segment each, at 0.1 s and 1 s (90 kHz clock). No encoder makes them from text.
        QByteArray sup;
        // Appends one segment: the letters "PG", the time as four bytes with the highest first,
        // four zero bytes, the type, the length in two bytes and then the data. A time of 9000 on
        // the 90 kHz clock is 0.1 s and is written as 00 00 23 28; 11 bytes of data give the
        // length 00 0b.
        const auto segment = [&sup](quint32 pts, char type, const QByteArray &data) {
            sup += "PG";
            for (int shift = 24; shift >= 0; shift -= 8)
                sup += char(pts >> shift);
            sup += QByteArray(4, '\0') + type + char(data.size() >> 8) + char(data.size());
            sup += data;
        };
        // The length is passed explicitly because the data contains zero bytes, the first one
        // included, and would otherwise be taken as an empty string.
        const QByteArray composition("\x00\xa0\x00\x78\x10\x00\x00\x80\x00\x00\x00", 11);
        segment(9000, '\x16', composition);
        segment(9000, '\x80', {});
        segment(90000, '\x16', composition);
        segment(90000, '\x80', {});
        QFile supFile(m_dir.filePath("film.sup"));
        QVERIFY(supFile.open(QIODevice::WriteOnly));
        supFile.write(sup);
        supFile.close();
        QFile srt(m_dir.filePath("film.srt"));
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write("1\n00:00:00,500 --> 00:00:01,500\nHello\n");
        srt.close();
        const QString source = m_dir.filePath("film.mkv");
        QString log;
        // The maps fix the stream order: the clip's video and audio become 0 and 1, the bitmap
        // subtitles 2 and the SRT track 3, the indexes expected below. Everything is copied but
        // the second subtitle track, and the language is set on the first one.
        QVERIFY2(testsupport::run("ffmpeg", {"-v", "error", "-y", "-i", m_clip, "-i", supFile.fileName(), "-i", srt.fileName(),
                                             "-map", "0", "-map", "1", "-map", "2", "-c", "copy", "-c:s:1", "srt",
                                             "-metadata:s:s:0", "language=fre", source},
                                  &log),
                 qPrintable(log));

        const QJsonArray expected{QJsonObject{{"index", 2}, {"codec", "hdmv_pgs_subtitle"}, {"language", "fre"},
                                              {"reason", "bitmapSubtitles"}}};
        Run run = runCli({"probe", source, "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(jsonOf(run).value("notKept").toArray(), expected);
        run = runCli({"probe", source});
        QVERIFY(run.out.contains("#2 hdmv_pgs_subtitle (fre): bitmap subtitles"));
        QVERIFY(!run.out.contains("#3 subrip ("));

        // Split once with a chosen quality and once without, since both ways have to report the
        // stream they leave out: in the JSON here, and on standard error in the next run.
        run = runCli({"split", source, "--seconds", "2", "--quality", "540p", "--output", m_dir.filePath("film"), "--json"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(jsonOf(run).value("notKept").toArray(), expected);
        run = runCli({"split", source, "--seconds", "2", "--output", m_dir.filePath("film"), "--force"});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY2(run.err.contains("hdmv_pgs_subtitle (fre): bitmap subtitles"), run.err.constData());
        run = runCli({"probe", m_clip, "--json"});
        QCOMPARE(jsonOf(run).value("notKept").toArray(), QJsonArray());
    }

    void thumbnailWritesAFittedPng()
    {
        const QString image = m_dir.filePath("still.png");
        const Run run = runCli({"thumbnail", m_clip, "--at", "2.5", "--max", "80x80", "--output", image});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QImage still(image);
        QVERIFY(!still.isNull());
        // 160×120 scaled to fit into 80×80 keeps its shape: the width sets the factor of one half,
        // which gives 80×60.
        QCOMPARE(still.size(), QSize(80, 60));
        // The path is printed in the encoding of file names, so the expected text is encoded the
        // same way.
        QCOMPARE(run.out.trimmed(), QFile::encodeName(image));

        const Run broken = runCli({"thumbnail", m_dir.filePath("missing.mp4"), "--output", m_dir.filePath("no.png")});
        QCOMPARE(broken.exitCode, 1);
        QVERIFY(!QFile::exists(m_dir.filePath("no.png")));
    }

    void reverseWritesACopyAndKeepsItOnFailure()
    {
        const QString output = m_dir.filePath("backwards.m4v");
        const Run run = runCli({"reverse", m_clip, "--output", output});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out.trimmed(), output.toUtf8());
        QString frames;
        // -count_frames makes ffprobe decode the stream and count, instead of trusting a number
        // stored in the file.
        QVERIFY(testsupport::run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                             "stream=nb_read_frames", "-of", "csv=p=0", output},
                                 &frames));
        // 5 s at 30 frames a second are 150 frames, so the reversal must neither drop nor repeat
        // one.
        QCOMPARE(frames.trimmed(), QStringLiteral("150"));

        // A failed reversal leaves the earlier copy as it was.
        const QByteArray before = [&] { QFile f(output); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QFile notes(m_dir.filePath("words.mp4"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("no video in here\n");
        notes.close();
        // The output is the good copy from above, so the failing run has something to lose; the
        // comparison of all bytes below shows that it was not touched.
        const Run broken = runCli({"reverse", notes.fileName(), "--output", output});
        QCOMPARE(broken.exitCode, 1);
        QVERIFY2(broken.err.startsWith("partwise-cli: "), broken.err.constData());
        QFile after(output);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void saveAddsInOrderAndNeverReplaces()
    {
        const QString partsFolder = m_dir.filePath("to-save");
        const Run split = runCli({"split", m_clip, "--seconds", "2", "--output", partsFolder});
        QVERIFY2(split.exitCode == 0, split.err.constData());
        const QStringList parts{partsFolder + "/Partwise 001.m4v", partsFolder + "/Partwise 002.m4v",
                                partsFolder + "/Partwise 003.m4v"};
        const QString library = m_dir.filePath("library");

        // The moments before and after the run enclose the creation time that the newest part is
        // given.
        const QDateTime before = QDateTime::currentDateTime();
        const Run run = runCli(QStringList{"save"} + parts + QStringList{"--library", library, "--json"});
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QJsonObject json = jsonOf(run);
        QCOMPARE(json.value("library").toString(), QFileInfo(library).absoluteFilePath());
        const QJsonArray files = json.value("files").toArray();
        QCOMPARE(files.size(), 3);
        QList<QDateTime> created;
        for (int index = 0; index < 3; ++index) {
            const QString saved = files.at(index).toString();
            // The library keeps the file names while they are free, and lists the files in the
            // order of the arguments.
            QCOMPARE(QFileInfo(saved).fileName(), QFileInfo(parts.at(index)).fileName());
            const auto asset = media::MediaAsset::open(saved);
            QVERIFY(std::holds_alternative<media::MediaAsset>(asset));
            const auto time = std::get<media::MediaAsset>(asset).creationTime();
            QVERIFY(time.has_value());
            created.append(*time);
        }
        // Whole seconds in the file: consecutive, at most a second apart, the last one now.
        for (int index = 1; index < 3; ++index) {
            // A negative gap would place a later part before an earlier one when a library sorts
            // by creation time.
            const qint64 gap = created.at(index - 1).secsTo(created.at(index));
            QVERIFY2(gap >= 0 && gap <= 1, qPrintable(QString::number(gap)));
        }
        // Both sides are cut to whole seconds because the file stores no fraction: a run begun at
        // 12.7 s may write 12, which would look too early if compared exactly.
        QVERIFY(created.constLast().toSecsSinceEpoch() >= before.toSecsSinceEpoch());
        QVERIFY(created.constLast().toSecsSinceEpoch() <= after.toSecsSinceEpoch());
        // Read before the second save, so that it can show whether that save changed the first
        // file.
        const QByteArray firstBytes = testsupport::fileContents(files.at(0).toString());

        // Again: three more files, the first three kept.
        const Run again = runCli(QStringList{"save"} + parts + QStringList{"--library", library});
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QCOMPARE(again.out.trimmed().split('\n').size(), 3);
        QVERIFY(again.out.contains("Partwise 001 (2).m4v"));
        // Hidden files are counted as well, so a leftover staging file would raise the number
        // above 3 + 3 = 6.
        QCOMPARE(QDir(library).entryList(QDir::Files | QDir::Hidden).size(), 6);
        // Two empty results would be equal and prove nothing, so the first reading must have
        // content.
        QVERIFY(!firstBytes.isEmpty());
        QCOMPARE(testsupport::fileContents(files.at(0).toString()), firstBytes);

        // A missing part: nothing is added.
        const Run missing = runCli({"save", parts.at(0), partsFolder + "/Partwise 009.m4v", "--library", library});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("One or more video parts could not be found."));
        QCOMPARE(QDir(library).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }
};

// Runs without a GUI application, and so without a display; QImage, used for the thumbnail, does
// not need one.
QTEST_GUILESS_MAIN(TestPartwiseCli)
#include "tst_partwise_cli.moc"
