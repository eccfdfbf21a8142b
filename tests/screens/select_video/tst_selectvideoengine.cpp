/*
 * Drives the selection screen's view model from picked file to pushed route while real ffmpeg work
 * happens underneath, so the checks read actual files as well as screen state. Each test builds
 * its own Screen with a fresh documents folder, loads a clip through the gallery path, then starts
 * a split with a quality index and spins the event loop until processing ends. Results are read in
 * three places: the dialog texts, the route on top of the router, and the part files the service
 * names. Generated clips are shared between tests through one temporary folder and made on first
 * use, so the ffmpeg tool has to be on the machine.
 */
#include "TestEnvironment.h"
#include "TestSupport.h"

#include "media/FfmpegExportSession.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"
#include "processing/planning/PartPlanning.h"
#include "screens/common/PartwiseSplitEngine.h"
#include "screens/select_video/SelectVideoViewModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The selection screen over the real engine and media layer, on small videos made by the ffmpeg
// tool: the dialog's texts from the real durations and sizes, the split into real part files,
// the one-second rule, and a cancelled run.
class TestSelectVideoEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_fixtures;

    // A tiny clip (64×36, 5 fps, a keyframe every second, with sound unless `rate` is given).
    QString fixture(const QString &name, double seconds, int rate = 5)
    {
        // The name is the cache key: a clip made by one test is reused by later ones, whatever
        // length or rate they ask for. A new length or rate therefore needs a new name.
        const QString path = m_fixtures.filePath(name);
        if (QFile::exists(path))
            return path;
        QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"),
                         QStringLiteral("-i"), QStringLiteral("testsrc2=size=64x36:rate=%1").arg(rate)};
        // Sound goes with the default rate only. The clips at other rates test exact lengths, and
        // an AAC track comes in blocks of 1024 samples, 0.128 s at 8000 Hz, which could outlast
        // the picture.
        const bool withSound = rate == 5;
        if (withSound)
            args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                 << QStringLiteral("sine=frequency=440:sample_rate=8000");
        // The keyframe interval is counted in frames, so giving it the frame rate makes it one
        // second at whatever rate was asked for.
        args << QStringLiteral("-t") << QString::number(seconds) << QStringLiteral("-c:v") << QStringLiteral("libx264")
             << QStringLiteral("-preset") << QStringLiteral("ultrafast") << QStringLiteral("-g") << QString::number(rate)
             << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
        if (withSound)
            args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("16k");
        // ffmpeg applies options to the next file named after them, so the output path has to come
        // after all of them.
        args << path;
        QString output;
        // A failed run is printed, not returned: the path comes back either way, and the printed
        // output explains why the caller's own checks then fail.
        if (!testsupport::run(QStringLiteral("ffmpeg"), args, &output))
            qWarning().noquote() << output;
        return path;
    }

    // The selection screen wired to a real service and split engine. Members are destroyed from
    // the bottom up, so the view model goes first, then the engine, the service, the factory and
    // the environment, and the documents folder is removed last. Keep that order when adding a
    // member that points to another.
    struct Screen
    {
        QTemporaryDir documents;
        TestEnvironment env;
        media::FfmpegExportSessionFactory factory;
        std::unique_ptr<PartwiseService> service;
        std::unique_ptr<PartwiseSplitEngine> engine;
        SelectVideoViewModel vm;

        Screen()
        {
            service = std::make_unique<PartwiseService>(documents.path(), factory, PartwiseService::Ports{env.lifecycle, env.backgroundTasks, env.scheduler},
                                                        WorkingCopy::assetDurationReader());
            engine = std::make_unique<PartwiseSplitEngine>(*service);
            // Set before build(), so that the environment handed to the view model already has the
            // real engine in it.
            env.splitEngine = engine.get();
            vm.setEnvironment(env.build());
            vm.setPlatform(0);
            // Parts of one minute are what the expected counts rest on: 45 s gives 1 part, 150 s
            // gives 3 (60 + 60 + 30).
            vm.setCutPartSeconds(60);
        }
        // True means that loading ended within 20 s, not that the video was accepted: a refused
        // file returns true as well, and the caller checks the outcome. The wait tests its
        // condition before it waits, so the loading flag has to be up by the time galleryPicked
        // returns.
        bool load(const QString &path)
        {
            vm.chooseGallery();
            vm.galleryPicked(QUrl::fromLocalFile(path));
            return QTest::qWaitFor([&] { return !vm.isLoadingVideo(); }, 20000);
        }
        // The dialog's message continues below its first line with text that doesn't depend on the
        // count, so tests compare this line alone.
        QString firstLine() const { return vm.qualityDialogMessage().section(QLatin1Char('\n'), 0, 0); }
        bool partExists(int number) const { return QFile::exists(service->partFileURL(number).toLocalFile()); }
    };

private slots:
    // A video shorter than one part still goes through the split and comes out as part 1, and the
    // route carries the same count.
    void fortyFiveSecondsFitInOnePart()
    {
        Screen screen;
        QVERIFY(screen.load(fixture(QStringLiteral("45s.mp4"), 45)));
        QVERIFY(screen.vm.isQualityDialogPresented());
        QCOMPARE(screen.firstLine(), QStringLiteral("Your video fits in a single part."));
        // The size is taken from the service's working copy rather than from the fixture, since
        // that copy is what the dialog describes and the split reads.
        const qint64 size = QFileInfo(screen.service->sourceFileURL().toLocalFile()).size();
        QCOMPARE(screen.vm.importedFileSize(), std::optional(size));
        QCOMPARE(screen.vm.qualityButtonLabels().first(), QStringLiteral("Original (Preserve HDR/Dolby Vision) · ~")
                                                              + PartPlanning::fileSizeText(size));

        screen.vm.startSplit(0);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 30000);
        // The route holds the number of parts and the index of the chosen quality, here one part
        // at index 0, the original.
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(1, 0));
        QVERIFY(screen.partExists(1));
        QVERIFY(!screen.partExists(2));
    }

    // 150 s over 60 s is 2.5, which has to round up to 3; the last part holds the remaining 30 s.
    void hundredFiftySecondsGiveThreeParts()
    {
        Screen screen;
        QVERIFY(screen.load(fixture(QStringLiteral("150s.mp4"), 150)));
        QCOMPARE(screen.firstLine(), QStringLiteral("Split into 3 parts of up to 1m each."));

        QStringList details;
        // Connected before the split starts so that the first text isn't missed. Progress is
        // signalled many times within a part, so empty texts and repeats of the last one are
        // dropped, leaving each text once in the order it appeared.
        connect(&screen.vm, &SelectVideoViewModel::splitProgressChanged, this, [&] {
            const QString detail = screen.vm.progressDetail();
            if (!detail.isEmpty() && (details.isEmpty() || details.last() != detail))
                details.append(detail);
        });
        screen.vm.startSplit(0);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 60000);
        QCOMPARE(details, (QStringList{QStringLiteral("Part 1 of 3"), QStringLiteral("Part 2 of 3"),
                                       QStringLiteral("Part 3 of 3")}));
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(3, 0));
        QVERIFY(screen.partExists(3));
        QVERIFY(!screen.vm.isProcessingErrorPresented());
    }

    // The rates make both lengths a whole number of frames: 1.0 s is 10 frames at 10 fps and 0.99
    // s is 99 frames at 100 fps. At the default 5 fps a frame lasts 0.2 s, too coarse for 0.99.
    void oneSecondIsTheShortestVideo_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1.0 s") << 1.0 << 10 << true;
        QTest::newRow("0.99 s") << 0.99 << 100 << false;
    }

    void oneSecondIsTheShortestVideo()
    {
        QFETCH(double, seconds);
        QFETCH(int, rate);
        QFETCH(bool, accepted);
        Screen screen;
        // The length is part of the name, giving short-1.mp4 and short-0.99.mp4, so the two rows
        // never share a cached clip.
        QVERIFY(screen.load(fixture(QStringLiteral("short-%1.mp4").arg(seconds), seconds, rate)));
        QCOMPARE(screen.vm.hasImportedVideo(), accepted);
        QCOMPARE(screen.vm.isQualityDialogPresented(), accepted);
        // The kind counts only while an alert is active, so both are joined before the comparison.
        // For the accepted row this means that the too-short alert is not up.
        QCOMPARE(screen.vm.alertKind() == SelectVideoViewModel::AlertKind::videoTooShort && screen.vm.hasActiveAlert(),
                 !accepted);
    }

    // Bytes that are no video say so, in the engine's words; the one-second rule is not theirs.
    void notAVideoIsRefusedAfterTheCopy()
    {
        const QString path = m_fixtures.filePath(QStringLiteral("noise.mp4"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise(64 * 1024, '\0');
        // A fixed seed gives the same bytes on every run, so a failure can be repeated. The
        // unsigned arithmetic wraps at 32 bits by design, and the top byte is used because the low
        // bits of such a generator repeat after short cycles.
        quint32 state = 12345;
        for (char &byte : noise) {
            state = state * 1103515245u + 12345u;
            byte = char(state >> 24);
        }
        file.write(noise);
        // Closing flushes the bytes to disk, so the import reads the whole file.
        file.close();
        Screen screen;
        QVERIFY(screen.load(path));
        QCOMPARE(screen.vm.activeAlert(), std::optional(SelectVideoViewModel::Alert{
                                              SelectVideoViewModel::AlertKind::unsupportedFile,
                                              base::errors::userText(base::Error::NotAVideo)}));
        QVERIFY(!screen.vm.hasImportedVideo());
    }

    // A good video is loaded first, so that a working copy exists when the second choice fails.
    // The failed choice must take the earlier copy with it, or the screen could split a video the
    // user had already replaced.
    void missingFileLeavesNoWorkingCopy()
    {
        Screen screen;
        QVERIFY(screen.load(fixture(QStringLiteral("45s.mp4"), 45)));
        screen.vm.dismissQualityDialog();
        QVERIFY(screen.load(m_fixtures.filePath(QStringLiteral("gone.mp4"))));
        QCOMPARE(screen.vm.alertMessage(), QStringLiteral("The video file could not be found."));
        QVERIFY(!QFile::exists(screen.service->sourceFileURL().toLocalFile()));
        QVERIFY(!screen.vm.hasImportedVideo());
    }

    // Three videos with a file that is no video in the middle: the two videos' parts, each in a
    // folder named after it inside the documents folder, the failure in the route, nothing left
    // among the first video's names; a new source empties it all.
    void severalVideosEachGetAFolder()
    {
        const QString noise = m_fixtures.filePath(QStringLiteral("notes.mp4"));
        QFile file(noise);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        Screen screen;
        const QString documents = screen.service->documentsFolder();
        QStringList details;
        connect(&screen.vm, &SelectVideoViewModel::splitProgressChanged, this, [&] {
            const QString detail = screen.vm.progressDetail();
            if (!detail.isEmpty() && (details.isEmpty() || details.last() != detail))
                details.append(detail);
        });

        QVERIFY(screen.vm.importVideos({QUrl::fromLocalFile(fixture(QStringLiteral("150s.mp4"), 150)),
                                        QUrl::fromLocalFile(noise),
                                        QUrl::fromLocalFile(fixture(QStringLiteral("45s.mp4"), 45))}));
        // The dialog comes up although the second file is no video: that is found out only when
        // its turn comes, and doesn't stop the third.
        QTRY_VERIFY_WITH_TIMEOUT(screen.vm.isQualityDialogPresented(), 20000);
        screen.vm.startSplit(0);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 90000);

        // The text without a part stands while a video has no part under way. Video 2 fails before
        // its first part, so it contributes that one line alone.
        QCOMPARE(details, (QStringList{"Video 1 of 3", "Video 1 of 3 · Part 1 of 3", "Video 1 of 3 · Part 2 of 3",
                                       "Video 1 of 3 · Part 3 of 3", "Video 2 of 3", "Video 3 of 3",
                                       "Video 3 of 3 · Part 1 of 1"}));
        const QVariantList outcomes{
            QVariantMap{{"name", "150s.mp4"}, {"folder", documents + "/150s"}, {"partCount", qint64(3)}},
            QVariantMap{{"name", "notes.mp4"}, {"error", base::errors::userText(base::Error::NotAVideo)}},
            QVariantMap{{"name", "45s.mp4"}, {"folder", documents + "/45s"}, {"partCount", qint64(1)}}};
        // The total counts the parts of the videos that succeeded, 3 + 0 + 1 = 4, while the
        // outcomes keep one entry per video in the order chosen, with either a folder and a count
        // or an error.
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(4, 0, outcomes));
        // The numbers in the names are padded with zeros, so sorting by name is also sorting by
        // part number.
        const auto parts = [](const QString &folder) {
            return QDir(folder).entryList({QStringLiteral("Partwise *")}, QDir::Files, QDir::Name);
        };
        QCOMPARE(parts(documents + "/150s"), (QStringList{"Partwise 001.m4v", "Partwise 002.m4v", "Partwise 003.m4v"}));
        QCOMPARE(parts(documents + "/45s"), QStringList{"Partwise 001.m4v"});
        QVERIFY(parts(documents).isEmpty());
        // The parts are whole videos of their own source.
        QVERIFY(WorkingCopy::assetDurationReader()(documents + "/45s/Partwise 001.m4v").ok());

        // Opening the gallery is enough to empty the folder, before any new file is picked. The
        // check follows at once, so the removal has to be finished when the call returns.
        screen.vm.chooseGallery();
        QCOMPARE(QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }

    // A cancelled run is neither a success nor a failure: no route is pushed, no error is shown
    // and no part file stays. The second run uses the same loaded video without another import.
    void cancelledSplitRemovesTheUnfinishedPart()
    {
        Screen screen;
        QVERIFY(screen.load(fixture(QStringLiteral("150s.mp4"), 150)));
        screen.vm.startSplit(3);
        // No event loop turns between the start and the cancel, so the cancel reaches a run that
        // has not yet been able to report its end.
        QVERIFY(screen.vm.isProcessing());
        screen.vm.cancelSplit();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 30000);
        QVERIFY(!screen.vm.isProcessingErrorPresented());
        QCOMPARE(screen.env.router->depth(), 0);
        QVERIFY(!screen.partExists(1));
        // The screen is usable again and the next run succeeds.
        screen.vm.startSplit(0);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 60000);
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(3, 0));
    }
    // A size limit chosen in the dialog holds for every part the real engine writes: 20 s of busy
    // 320×240 video, about 1 MB, under 300 kB a part. At the original quality the count told is
    // the least made; at a scaled one the dialog shows its buttons at once, with "about" counts,
    // and refreshes them once what the encoder writes for this video is measured, within a part
    // of the count made.
    void sizeLimitHoldsEveryWrittenPart_data()
    {
        // The value is the button's position in the dialog, which is also what startSplit and the
        // route take: 0 is the original, 3 the smallest scaled quality.
        QTest::addColumn<int>("quality");
        QTest::newRow("original") << 0;
        QTest::newRow("540p") << 3;
    }
    void sizeLimitHoldsEveryWrittenPart()
    {
        QFETCH(int, quality);
        const QString path = m_fixtures.filePath(QStringLiteral("busy.mp4"));
        QString output;
        // The clip is made by the first row and reused by the second. The noise filter changes
        // every frame at random, which keeps the encoder from falling far below its target rate.
        QVERIFY2(QFile::exists(path) || testsupport::run(QStringLiteral("ffmpeg"),
                                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                                   QStringLiteral("lavfi"), QStringLiteral("-i"),
                                   QStringLiteral("testsrc2=size=320x240:rate=25:duration=20,noise=alls=20:allf=t"),
                                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                   QStringLiteral("sine=frequency=440:sample_rate=8000:duration=20"), QStringLiteral("-c:v"),
                                   QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                   QStringLiteral("-g"), QStringLiteral("25"), QStringLiteral("-b:v"), QStringLiteral("400k"),
                                   QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                                   QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("16k"), path},
                                  &output),
                 qPrintable(output));
        Screen screen;
        QVERIFY(screen.load(path));
        QVERIFY(screen.vm.isQualityDialogPresented());
        screen.vm.chooseSizeLimit(int(SelectVideoViewModel::SizeLimitChoice::custom));
        // Created after the choice of "custom", so it counts only what follows: the typed limit
        // and then the measurement.
        QSignalSpy refreshed(&screen.vm, &SelectVideoViewModel::importedVideoChanged);
        screen.vm.setCustomSizeLimitText(QStringLiteral("300 kB"));
        QCOMPARE(screen.vm.sizeLimitProblem(), QString());
        const bool scaled = quality != 0;
        if (scaled) {
            const auto compact = ExportQuality::compact;
            // Must run before the event loop turns again, while the measurement can't yet have
            // been delivered.
            QVERIFY(!screen.service->encodedRate(compact));   // not measured yet: shown at once all the same
            QVERIFY2(screen.vm.qualityButtonLabels().at(quality).contains(QStringLiteral("about")),
                     qPrintable(screen.vm.qualityButtonLabels().at(quality)));
            QTRY_VERIFY_WITH_TIMEOUT(screen.service->encodedRate(compact).has_value(), 60000);
            QVERIFY(refreshed.size() >= 2);   // the limit, then the measured figure
        }
        // Read after the measurement, so that the scaled row is held to the refined figure and not
        // to the first guess. At the source's nominal 416 kbit/s, 20 s come to about 1,040,000
        // bytes, more than three times 300,000.
        const qint64 estimated = screen.vm.estimatedPartCount(quality);
        QVERIFY2(estimated >= 3, qPrintable(QString::number(estimated)));

        screen.vm.startSplit(quality);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.vm.isProcessing(), 60000);
        QVERIFY2(!screen.vm.isProcessingErrorPresented(), qPrintable(screen.vm.processingErrorMessage()));
        // Counts upwards from part 1 and stops at the first missing number, so a gap in the
        // numbering would show as a count that differs from the route's.
        qint64 count = 0;
        while (screen.partExists(int(count + 1)))
            ++count;
        QCOMPARE(screen.env.router->path().last(), Route::videoParts(count, quality));
        // With an estimate of 4, the scaled row accepts 3 to 5 parts, while the original accepts 4
        // or more.
        QVERIFY2(scaled ? std::abs(count - estimated) <= 1 : count >= estimated,
                 qPrintable(QStringLiteral("%1 parts, %2 expected").arg(count).arg(estimated)));
        for (qint64 number = 1; number <= count; ++number) {
            const qint64 size = QFileInfo(screen.service->partFileURL(int(number)).toLocalFile()).size();
            // The limit is inclusive and decimal: "300 kB" is 300,000 bytes, not 307,200. An empty
            // file would satisfy the limit too, hence the lower bound.
            QVERIFY2(size > 0 && size <= 300'000, qPrintable(QStringLiteral("part %1: %2 bytes").arg(number).arg(size)));
        }
    }
};

QTEST_MAIN(TestSelectVideoEngine)
#include "tst_selectvideoengine.moc"
