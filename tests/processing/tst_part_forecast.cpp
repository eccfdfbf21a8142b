// What a split with a size limit is told to make before it begins, from where a source's bytes
// lie: the stretches a part must hold whole, and parts planned by the bytes ahead of each cut.

#include "processing/planning/ByteRates.h"
#include "processing/planning/PartForecast.h"

#include <QTest>

namespace {

// `seconds` of video at 25 frames a second with a keyframe every `group` seconds: each frame
// `frameBytes`, a keyframe `keyframeBytes`, and sound of 4 kB a second in 25 packets.
ByteRates video(double seconds, double group, qint64 frameBytes, qint64 keyframeBytes)
{
    ByteRates rates;
    const int frames = int(seconds * 25);
    const int framesPerGroup = int(group * 25);
    for (int frame = 0; frame < frames; ++frame) {
        const bool keyframe = frame % framesPerGroup == 0;
        rates.add(frame / 25.0, keyframe ? keyframeBytes : frameBytes, keyframe);
        rates.add(frame / 25.0, 160, false);
    }
    return rates;
}

} // namespace

class TestPartForecast : public QObject
{
    Q_OBJECT

private slots:
    void spansAndSeconds()
    {
        // 2 s groups of a 50 kB keyframe and 49 frames of 2 kB, with 4 kB of sound a second.
        const ByteRates rates = video(10.0, 2.0, 2000, 50'000);
        QCOMPARE(rates.largestSpan(), qint64(50'000 + 49 * 2000 + 50 * 160));
        QCOMPARE(rates.largestSecond(), qint64(50'000 + 24 * 2000 + 25 * 160));
        QCOMPARE(rates.bytesBetween(0, rates.stepCount()), qint64(5 * 50'000 + 245 * 2000 + 250 * 160));
        QVERIFY(rates.startsGroupOfPictures(rates.stepAt(4.0)));
        QVERIFY(!rates.startsGroupOfPictures(rates.stepAt(4.5)));
        QCOMPARE(rates.groupStart(rates.stepAt(5.9)), rates.stepAt(4.0));

        // Spread evenly: every second alike, and no groups known, so a second is what a part must hold.
        const ByteRates even = ByteRates::uniform(10'000'000, 10.0);
        QCOMPARE(even.bytesBetween(0, even.stepCount()), qint64(10'000'000));
        QCOMPARE(even.largestSecond(), qint64(1'000'000));
        QCOMPARE(even.largestSpan(), qint64(1'000'000));
    }

    // A limit the whole video's average fits many times over is still refused at the original
    // quality when one group of pictures is larger than it: a part cannot cut inside it. The
    // scaled qualities make their own groups and only need a second.
    void aLimitMustHoldWhatAPartCannotCut_data()
    {
        QTest::addColumn<double>("group");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<ExportQuality>("quality");
        QTest::addColumn<bool>("holds");
        // 60 s at ~70 kB a second: 4.2 MB.
        QTest::newRow("1 s groups, 1 MB") << 1.0 << qint64(1'000'000) << ExportQuality::original << true;
        QTest::newRow("20 s groups, 1 MB") << 20.0 << qint64(1'000'000) << ExportQuality::original << false;
        QTest::newRow("20 s groups, 2 MB") << 20.0 << qint64(2'000'000) << ExportQuality::original << true;
        QTest::newRow("20 s groups, 1 MB at 720p") << 20.0 << qint64(1'000'000) << ExportQuality::hd << true;
        QTest::newRow("1 s groups, 100 kB") << 1.0 << qint64(100'000) << ExportQuality::original << false;
    }
    void aLimitMustHoldWhatAPartCannotCut()
    {
        QFETCH(double, group);
        QFETCH(qint64, limit);
        QFETCH(ExportQuality, quality);
        QFETCH(bool, holds);
        const ByteRates rates = video(60.0, group, 2500, 40'000);
        const PartForecast::Forecast expected = PartForecast::forecast(rates, 60.0, SplitOptions{quality, 60.0, limit});
        QCOMPARE(expected.holds, holds);
        QCOMPARE(expected.partCount > 0, holds);
    }

    // Parts are planned by the bytes ahead of each cut, not by the average: 10 s quiet (20 kB a
    // second) then 10 s busy (400 kB a second) in parts of at most 1 MB. The first part holds the
    // quiet 10 s and 2 s of the busy ones (spread evenly it would end before 5 s); each fills the
    // limit, and the next begins where it ended.
    void theBytesAheadOfEachCutDecide()
    {
        ByteRates rates;
        for (int frame = 0; frame < 500; ++frame)
            rates.add(frame / 25.0, frame < 250 ? 800 : 16'000, frame % 25 == 0);
        const SplitOptions options{ExportQuality::original, 60.0, 1'000'000};
        const PartForecast::Forecast expected = PartForecast::forecast(rates, 20.0, options);
        QVERIFY(expected.holds);
        QVERIFY(expected.limitCuts);
        QVERIFY(expected.isEstimate);   // cuts inside groups of pictures re-encode frames

        const PartForecast::Plan plan{rates, 20.0, 60.0, 1'000'000, 1.0, true};
        double start = 0.0;
        qint64 parts = 0;
        while (start < 20.0 - 1e-6) {
            const double end = PartForecast::partEnd(plan, start);
            QVERIFY(end > start);
            const qint64 bytes = rates.bytesBetween(rates.stepAt(start), rates.stepAt(end));
            QVERIFY2(bytes <= 1'000'000, qPrintable(QString::number(bytes)));
            start = end;
            ++parts;
        }
        QCOMPARE(expected.partCount, parts);
        QVERIFY2(parts >= 5 && parts <= 6, qPrintable(QString::number(parts)));
        QVERIFY(std::abs(PartForecast::partEnd(plan, 0.0) - 12.0) < 0.1);
        const PartForecast::Plan even{ByteRates::uniform(rates.bytesBetween(0, rates.stepCount()), 20.0), 20.0, 60.0,
                                      1'000'000, 1.0, true};
        QVERIFY(PartForecast::partEnd(even, 0.0) < PartForecast::partEnd(plan, 0.0));
    }

    // At a scaled quality what its encoder was measured to write for this source decides: 60 s at
    // ~85 kB a second in parts of at most 1 MB. Unmeasured, the encoder's usual rate (above this
    // source's own) is taken as the source's; measured, noise the encoder writes at four times the
    // source's bytes fills four times the parts, and where the source's largest second (with a
    // keyframe the encoder need not repeat there) passes the limit the limit is refused before
    // anything is written.
    void aMeasuredEncoderRateCounts_data()
    {
        QTest::addColumn<QVariant>("measured");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("parts");   // 0: refused
        QTest::newRow("unmeasured") << QVariant() << qint64(1'000'000) << qint64(6);
        QTest::newRow("a quarter of the source") << QVariant(0.25) << qint64(1'000'000) << qint64(2);
        QTest::newRow("four times the source") << QVariant(4.0) << qint64(1'000'000) << qint64(23);
        QTest::newRow("four times, a second passes the limit") << QVariant(4.0) << qint64(150'000) << qint64(0);
    }
    void aMeasuredEncoderRateCounts()
    {
        QFETCH(QVariant, measured);
        QFETCH(qint64, limit);
        QFETCH(qint64, parts);
        const ByteRates rates = video(60.0, 2.0, 2500, 40'000);
        const std::optional<double> ratio = measured.isValid() ? std::optional<double>(measured.toDouble()) : std::nullopt;
        const PartForecast::Forecast expected =
            PartForecast::forecast(rates, 60.0, SplitOptions{ExportQuality::hd, 60.0, limit}, ratio);
        QCOMPARE(expected.holds, parts > 0);
        QCOMPARE(expected.partCount, parts);
        QCOMPARE(expected.isEstimate, true);
    }
};

QTEST_GUILESS_MAIN(TestPartForecast)
#include "tst_part_forecast.moc"
