// One colour rule for pictures that do not say which colours they are in: HD is read as BT.709
// and SD as BT.601, as players read them. A pixel of a known colour reads the same through every
// path we own (still images of the source, scaled parts, the reversed copy and still images of
// those), every written part states its colour, and the player shows the same.

#include "MediaFixtures.h"

#include "media/FfmpegExportSession.h"
#include "media/ImageGenerator.h"
#include "media/MediaAsset.h"
#include "media/VideoReverser.h"

#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <optional>

using namespace media;
using namespace mediafixtures;

namespace {

constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb cyan = qRgb(0, 255, 255);
// Far below what reading with the other matrix costs (red read as the other one is 230 or
// 255,23,0; cyan 19,255,250 or 0,229,255), above what compression and the conversion cost.
constexpr int tolerance = 10;

// Red above cyan, `size` (W x H), encoded with `matrix` in limited range and not tagged.
QStringList untaggedTestCard(const QString &size, const QString &matrix)
{
    const QStringList dimensions = size.split(u'x');
    const QString half = QStringLiteral("%1x%2").arg(dimensions[0]).arg(dimensions[1].toInt() / 2);
    return {"-filter_complex",
            QStringLiteral("color=red:size=%1:duration=1:rate=25[top];color=cyan:size=%1:duration=1:rate=25[bottom];"
                           "[top][bottom]vstack,scale=out_color_matrix=%2:out_range=tv,format=yuv420p")
                .arg(half, matrix),
            "-c:v", "libx264", "-preset", "veryfast"};
}

QString describe(QRgb colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

bool near(QRgb actual, QRgb expected)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// "top bottom" colours of a picture, sampled in the middle of each half.
QString colours(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("no picture");
    return describe(image.pixel(image.width() / 2, image.height() / 4)) + u' '
           + describe(image.pixel(image.width() / 2, image.height() * 3 / 4));
}

bool showsTheCard(const QImage &image)
{
    return !image.isNull() && near(image.pixel(image.width() / 2, image.height() / 4), red)
           && near(image.pixel(image.width() / 2, image.height() * 3 / 4), cyan);
}

QImage stillOf(const QString &path)
{
    return ImageGenerator::imageAt(path, 0.5, QSize(4096, 4096)).value_or(QImage());
}

// The first picture Qt Multimedia's player hands its video sink, as Qt converts it to RGB.
QImage playedPicture(const QString &path)
{
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    QImage picture;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&picture](const QVideoFrame &frame) {
        if (picture.isNull() && frame.isValid())
            picture = frame.toImage();
    });
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    QTest::qWaitFor([&picture] { return !picture.isNull(); }, 20000);
    player.stop();
    return picture;
}

} // namespace

class ColoursTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void untaggedSourceReadsAlikeEverywhere_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("matrix");    // what the rule reads a picture of that size as
        QTest::addColumn<QString>("stated");    // what the written parts say
        QTest::newRow("HD 1280x720") << "1280x720" << "bt709" << "bt709/bt709/bt709";
        QTest::newRow("SD 640x480") << "640x480" << "bt601" << "smpte170m/smpte170m/smpte170m";
    }

    void untaggedSourceReadsAlikeEverywhere()
    {
        QFETCH(QString, size);
        QFETCH(QString, matrix);
        QFETCH(QString, stated);
        const QString source = m_dir.filePath(QStringLiteral("card-%1.mp4").arg(size));
        QVERIFY(makeWithFfmpeg(untaggedTestCard(size, matrix), source));
        QCOMPARE(colourOf(source), QStringLiteral("unknown/unknown/unknown"));

        const QImage still = stillOf(source);
        QVERIFY2(showsTheCard(still), qPrintable(QStringLiteral("still image of the source: ") + colours(still)));

        // A scaled part (every preset scales this card down or keeps its size).
        FfmpegExportSessionFactory factory;
        const QString part = m_dir.filePath(QStringLiteral("part-%1.m4v").arg(size));
        std::unique_ptr<ExportSession> session = factory.create(source, ExportPreset::Preset960x540);
        session->setOutputPath(part);
        session->setTimeRange(rangeOf(0, 1, 1000));
        bool done = false;
        session->exportAsynchronously([&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QCOMPARE(session->status(), ExportSession::Status::Completed);
        QCOMPARE(colourOf(part), stated);
        const QImage partStill = stillOf(part);
        QVERIFY2(showsTheCard(partStill), qPrintable(QStringLiteral("still image of the part: ") + colours(partStill)));

        // The reversed copy.
        const QString reversed = m_dir.filePath(QStringLiteral("reversed-%1.m4v").arg(size));
        VideoReverser reverser;
        std::optional<VideoReverser::Outcome> outcome;
        reverser.reverse(source, reversed, [&outcome](const VideoReverser::Outcome &result) { outcome = result; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
        QVERIFY(!outcome->error);
        QCOMPARE(colourOf(reversed), stated);
        const QImage reversedStill = stillOf(reversed);
        QVERIFY2(showsTheCard(reversedStill), qPrintable(QStringLiteral("still image of the reversed copy: ") + colours(reversedStill)));

        // The player is Qt Multimedia's, and its conversion is its own: the part states BT.709,
        // yet Qt 6.4 shows HD pictures with other colours. Its CPU conversion (offscreen) reads every
        // picture as BT.601 (red shows as 231,0,1); its shader's BT.709 limited-range matrix swaps the
        // weights of Cb and Cr for green (red shows as 253,44,0 under Xvfb). SD plays true.
        const QImage played = playedPicture(part);
        QVERIFY2(!played.isNull(), "the player showed no picture");
        if (size == u"1280x720")
            QEXPECT_FAIL("", "Qt 6.4 Multimedia converts BT.709 pictures with the wrong matrix", Continue);
        QVERIFY2(showsTheCard(played), qPrintable(QStringLiteral("played part: ") + colours(played)));
    }
};

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"
