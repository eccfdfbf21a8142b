/*
 * Checks that still images taken from a video have the right size, orientation and frame, and that
 * unusable sources give no image. The clips are made at run time with the ffmpeg tool in one
 * temporary folder. initTestCase() makes the clip that the size and frame tests share, so it has
 * to succeed first. The rotation test builds its own files and compares the result with a picture
 * the ffmpeg tool takes from the same file.
 */
#include "MediaFixtures.h"

#include "media/ImageGenerator.h"

#include <QTemporaryDir>
#include <QTest>

using namespace media;
using namespace mediafixtures;

namespace {

// Red on the left half, blue on the right: where red ends up shows which way a frame was turned.
QStringList twoColourArguments(const QString &size)
{
    // The size is that of one half: hstack puts the two side by side, so 320x360 gives a 640x360
    // picture.
    return {"-filter_complex",
            QStringLiteral("color=red:size=%1:duration=1:rate=25[l];color=blue:size=%1:duration=1:rate=25[r];"
                           "[l][r]hstack,format=yuv420p")
                .arg(size),
            "-c:v", "libx264"};
}

bool isReddish(QRgb colour)
{
    // Wide thresholds rather than pure red, since lossy encoding and the conversion from YUV shift
    // the colours a little.
    return qRed(colour) > 150 && qBlue(colour) < 100;
}

} // namespace

class ImageGeneratorTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_video;   // 640 x 360, every frame different

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_video = m_dir.filePath(QStringLiteral("video.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(3, QStringLiteral("25"), 12, false, QStringLiteral("640x360")), m_video));
    }

    void fitsInsideTheBoxNeverLarger_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("list row 320 x 320") << QSize(320, 320) << QSize(320, 180);
        QTest::newRow("poster larger than the video") << QSize(1280, 1280) << QSize(640, 360);
        // The tighter side sets the scale and the other is rounded to the nearest pixel: 100 x 360
        // / 640 = 56.25 gives 56, and in the next row 100 x 640 / 360 = 177.8 gives 178.
        QTest::newRow("narrow box") << QSize(100, 300) << QSize(100, 56);
        QTest::newRow("flat box") << QSize(640, 100) << QSize(178, 100);
    }

    void fitsInsideTheBoxNeverLarger()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        const auto image = ImageGenerator::imageAt(m_video, 0.0, box);
        QVERIFY(image.has_value());
        QCOMPARE(image->size(), expected);
    }

    // A landscape recording whose display matrix turns it a quarter gives a portrait image,
    // turned the same way the ffmpeg tool turns it.
    void appliesTheDisplayRotation()
    {
        const QString landscape = m_dir.filePath(QStringLiteral("landscape.mp4"));
        QVERIFY(makeWithFfmpeg(twoColourArguments(QStringLiteral("320x360")), landscape));
        const QString rotated = m_dir.filePath(QStringLiteral("rotated.mp4"));
        // The stream is copied, so the stored frames stay 640 x 360 and only the rotation in the
        // container changes.
        QVERIFY(makeWithFfmpeg({"-i", landscape, "-c", "copy", "-metadata:s:v:0", "rotate=90"}, rotated));
        const QString reference = m_dir.filePath(QStringLiteral("reference.png"));
        QVERIFY(makeWithFfmpeg({"-i", rotated, "-frames:v", "1"}, reference));
        const QImage expected(reference);
        QCOMPARE(expected.size(), QSize(360, 640));

        const auto image = ImageGenerator::imageAt(rotated, 0.0, QSize(320, 320));
        QVERIFY(image.has_value());
        QCOMPARE(image->size(), QSize(180, 320));
        // Both images are probed at the same relative place, half across and an eighth down.
        // Comparing with the reference avoids assuming which way the tag turns the picture; the
        // probe at 280 must then show the other colour.
        const bool redOnTop = isReddish(image->pixel(90, 40));
        QCOMPARE(redOnTop, isReddish(expected.pixel(180, 80)));
        QCOMPARE(isReddish(image->pixel(90, 280)), !redOnTop);
    }

    void takesTheFrameShownAtTheTime_data()
    {
        QTest::addColumn<QString>("container");
        QTest::newRow("MP4") << "mp4";
        // No index: a seek searches the file and seldom lands on a keyframe; the clock starts at 1.4 s.
        QTest::newRow("transport stream") << "ts";
    }

    // The frame on screen at the time: 25 fps puts frames at 2.00 s and 2.04 s.
    void takesTheFrameShownAtTheTime()
    {
        QFETCH(QString, container);
        QString video = m_video;
        if (container != QLatin1String("mp4")) {
            video = m_dir.filePath(QStringLiteral("video.") + container);
            // Copying keeps the encoded frames, so both containers have to meet the same
            // expectations.
            QVERIFY(makeWithFfmpeg({"-i", m_video, "-c", "copy"}, video));
        }
        const QSize box(320, 320);
        const auto at200 = ImageGenerator::imageAt(video, 2.00, box);
        const auto at203 = ImageGenerator::imageAt(video, 2.03, box);
        const auto at204 = ImageGenerator::imageAt(video, 2.04, box);
        const auto atStart = ImageGenerator::imageAt(video, 0.0, box);
        // Far beyond the 3 s clip an image is still required, though which frame it shows is not
        // checked.
        const auto pastEnd = ImageGenerator::imageAt(video, 60.0, box);
        QVERIFY(at200 && at203 && at204 && atStart && pastEnd);
        QCOMPARE(*at203, *at200);
        QVERIFY(*at204 != *at200);
        QVERIFY(*atStart != *at200);
    }

    void failuresGiveNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text") << "text";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("audio only") << "audio only";
    }

    void failuresGiveNothing()
    {
        QFETCH(QString, kind);
        QVERIFY(!ImageGenerator::imageAt(makeUnreadableSource(kind, m_dir.path()), 0.0, QSize(320, 320)).has_value());
    }
};

QTEST_GUILESS_MAIN(ImageGeneratorTest)
#include "tst_imagegenerator.moc"
