// One colour rule for pictures that do not say which colours they are in: HD is read as BT.709
// and SD as BT.601, as players read them. A pixel of a known colour reads the same through every
// path we own (still images of the source, scaled parts, the reversed copy and still images of
// those), every written part states its colour, and the app's player shows the same.

#include "MediaFixtures.h"

#include "media/FfmpegExportSession.h"
#include "media/ImageGenerator.h"
#include "media/MediaAsset.h"
#include "media/VideoReverser.h"
#include "app/theme/TrueColourSink.h"
#include "processing/thumbnails/Thumbnails.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QRegularExpression>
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
constexpr QRgb orange = qRgb(255, 72, 0);
constexpr QRgb skyBlue = qRgb(0, 183, 255);
// Far below what reading with the other matrix costs (red read as the other one is 230 or
// 255,23,0; cyan 19,255,250 or 0,229,255), above what compression and the conversion cost.
constexpr int tolerance = 10;

// `top` above `bottom` for `seconds`, `size` (W x H), encoded with `matrix` in limited range and
// not tagged, unless `tags` (ffmpeg options) say so.
QStringList testCard(const QString &size, const QString &matrix, QRgb top, QRgb bottom, int seconds = 1,
                     const QStringList &tags = {})
{
    const QStringList dimensions = size.split(u'x');
    const QString half = QStringLiteral("%1x%2").arg(dimensions[0]).arg(dimensions[1].toInt() / 2);
    const auto colour = [](QRgb rgb) { return QStringLiteral("0x%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')); };
    return QStringList{"-filter_complex",
                       QStringLiteral("color=%3:size=%1:duration=%5:rate=25[top];color=%4:size=%1:duration=%5:rate=25[bottom];"
                                      "[top][bottom]vstack,scale=out_color_matrix=%2:out_range=tv,format=yuv420p")
                           .arg(half, matrix, colour(top), colour(bottom))
                           .arg(seconds),
                       "-c:v", "libx264", "-preset", "veryfast", "-g", "25"}
           + tags;
}

// Red above cyan, as the card above with neither colour nor tags said.
QStringList untaggedTestCard(const QString &size, const QString &matrix)
{
    return testCard(size, matrix, red, cyan);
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

bool showsTheCard(const QImage &image, QRgb top = red, QRgb bottom = cyan)
{
    return !image.isNull() && near(image.pixel(image.width() / 2, image.height() / 4), top)
           && near(image.pixel(image.width() / 2, image.height() * 3 / 4), bottom);
}

QImage stillOf(const QString &path)
{
    return ImageGenerator::imageAt(path, 0.5, QSize(4096, 4096)).value_or(QImage());
}

// The first picture the app's player shows: Qt Multimedia's player through the app's
// TrueColourSink into a video sink, converted to RGB as Qt converts it.
QImage playedPicture(const QString &path)
{
    QMediaPlayer player;
    TrueColourSink trueColours;
    QVideoSink sink;
    trueColours.setOutput(&sink);
    player.setVideoOutput(&trueColours);
    QImage picture;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&picture](const QVideoFrame &frame) {
        if (picture.isNull() && frame.isValid())
            picture = frame.toImage();
    });
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    // A picture that never comes stays null, which the caller's check reports.
    if (!QTest::qWaitFor([&picture] { return !picture.isNull(); }, 20000))
        qWarning("No picture of %s was shown within 20 s", qPrintable(path));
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

        // Qt 6.4's own conversion of BT.709 is wrong (offscreen it reads every picture as BT.601, red
        // shows as 231,0,1; its shader swaps the green weights of Cb and Cr, red shows as 253,44,0):
        // the app's player hands it BT.601 pictures.
        const QImage played = playedPicture(part);
        QVERIFY2(showsTheCard(played), qPrintable(QStringLiteral("played part: ") + colours(played)));
    }

    // A part at Original and at 720p, its reversed copy and the thumbnails of both show the colours
    // of the source in the app, whether the source says BT.709 or says nothing.
    void partReversedCopyAndThumbnailShowAlike_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("tags");
        const QStringList bt709 = {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"};
        QTest::newRow("original, untagged") << int(ExportPreset::Passthrough) << QStringList();
        QTest::newRow("original, BT.709") << int(ExportPreset::Passthrough) << bt709;
        QTest::newRow("720p, untagged") << int(ExportPreset::Preset1280x720) << QStringList();
        QTest::newRow("720p, BT.709") << int(ExportPreset::Preset1280x720) << bt709;
    }

    void partReversedCopyAndThumbnailShowAlike()
    {
        QFETCH(int, preset);
        QFETCH(QStringList, tags);
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "-");
        const QString source = m_dir.filePath(QStringLiteral("source-%1.mp4").arg(row));
        QVERIFY(makeWithFfmpeg(testCard("1920x1080", "bt709", orange, skyBlue, 4, tags), source));

        const QString folder = m_dir.filePath(row);
        QVERIFY(QDir().mkpath(folder));
        QString failure;
        const QList<SplitPart> parts = splitIntoParts(source, ExportPreset(preset), folder, 2.0, &failure);
        QVERIFY2(parts.size() == 2, qPrintable(failure));
        const QString part = parts.first().path;

        const QString reversed = folder + QStringLiteral("/reversed.m4v");
        VideoReverser reverser;
        std::optional<VideoReverser::Outcome> outcome;
        reverser.reverse(part, reversed, [&outcome](const VideoReverser::Outcome &result) { outcome = result; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
        QVERIFY(!outcome->error);

        for (const QString &video : {part, reversed}) {
            const QImage played = playedPicture(video);
            QVERIFY2(showsTheCard(played, orange, skyBlue),
                     qPrintable(QStringLiteral("%1 played: %2").arg(QFileInfo(video).fileName(), colours(played))));
            const QImage thumbnail = thumbnailOf(video);
            QVERIFY2(showsTheCard(thumbnail, orange, skyBlue),
                     qPrintable(QStringLiteral("%1 thumbnail: %2").arg(QFileInfo(video).fileName(), colours(thumbnail))));
        }
    }

private:
    // The still the parts screen shows for a video, made as the app makes it.
    QImage thumbnailOf(const QString &path)
    {
        QObject receiver;
        Thumbnails thumbnails;
        std::optional<std::optional<QImage>> answer;
        thumbnails.thumbnail(QUrl::fromLocalFile(path), 0.5, 320, 320,
                             [&answer](std::optional<QImage> image) { answer = std::move(image); }, &receiver);
        if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000) || !answer->has_value())
            return {};
        return **answer;
    }
};

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"
