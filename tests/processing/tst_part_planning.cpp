/*
 * Checks the arithmetic and the wording behind a split: how many parts there are and where each
 * lies, the fixed platform and quality tables, error messages, the texts for durations, sizes and
 * percentages, size limits, and where a cut moves to fall in a pause or on a scene change. Qt Test
 * pairs a slot named with a trailing _data with the slot of the same name: the first fills a
 * table, the second runs once for each row and reads the columns by name with QFETCH. Nothing is
 * kept between tests except the default locale, which initTestCase sets before the others run.
 */
#include "processing/planning/ExportQuality.h"
#include "base/Error.h"
#include "media/MediaTypes.h"
#include "processing/PartwiseService.h"
#include "processing/planning/PartPlanning.h"
#include "processing/planning/PauseCuts.h"
#include "processing/planning/SplitOptions.h"
#include "processing/planning/SplitPlatform.h"

#include <QLocale>
#include <QPointF>
#include <QTest>

#include <cmath>
#include <limits>

// Holds no members, so the tests may run alone or in another order; the locale from initTestCase
// is the one thing they have in common.
class TestPartPlanning : public QObject
{
    Q_OBJECT

private slots:
    // A default-constructed QLocale follows the machine's settings. Fixing it here keeps
    // expectations such as "1.2 MB" from depending on where the tests run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The count is the duration divided by the part length, rounded up: 95 s in parts of 10 s is
    // 9.5, so 10 parts. Input that cannot be split gives 0 and not an error.
    void partCount_data()
    {
        // Qt Test requires the type of a streamed value to match its column, which is why the
        // counts below are written as qint64(…) and not as plain int.
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<qint64>("count");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("exactly one part") << 60.0 << 60.0 << qint64(1);
        QTest::newRow("a millisecond over") << 60.001 << 60.0 << qint64(2);
        QTest::newRow("shorter than a part") << 45.0 << 60.0 << qint64(1);
        // 120 / 60 is exactly 2. Rounding up with anything added first would give a third part
        // with nothing in it.
        QTest::newRow("multiple: no empty extra part") << 120.0 << 60.0 << qint64(2);
        QTest::newRow("multiple of ten minutes") << 1800.0 << 600.0 << qint64(3);
        // Two full parts leave 0.02 s, which still earns a part of its own. Together with the
        // 60.001 s row this bounds how much tolerance the rounding may have: under a millisecond.
        QTest::newRow("tiny remainder") << 120.02 << 60.0 << qint64(3);
        QTest::newRow("two and a half") << 150.0 << 60.0 << qint64(3);
        QTest::newRow("custom 10 s") << 95.0 << 10.0 << qint64(10);
        QTest::newRow("zero duration") << 0.0 << 60.0 << qint64(0);
        QTest::newRow("negative duration") << -5.0 << 60.0 << qint64(0);
        // Comparisons with NaN are false, so a guard written as "duration <= 0" lets it through,
        // and infinity passes such a guard too. Both need a check of their own before the result
        // is turned into an integer.
        QTest::newRow("NaN duration") << nan << 60.0 << qint64(0);
        QTest::newRow("infinite duration") << infinity << 60.0 << qint64(0);
        QTest::newRow("zero part length") << 60.0 << 0.0 << qint64(0);
        QTest::newRow("negative part length") << 60.0 << -60.0 << qint64(0);
        QTest::newRow("NaN part length") << 60.0 << nan << qint64(0);
    }
    void partCount()
    {
        QFETCH(double, duration);
        QFETCH(double, partLength);
        QFETCH(qint64, count);
        QCOMPARE(PartPlanning::partCount(duration, partLength), count);
    }

    // Ranges are asked for by an index counted from 0. A part starts at index times the part
    // length and ends one length later or at the duration, whichever comes first.
    void partRanges()
    {
        // 60.001 s: the second part is the 0.001 s left over.
        const auto second = PartPlanning::partRange(1, 60.0, 60.001);
        QCOMPARE(second.start, 60.0);
        QCOMPARE(second.end, 60.001);
        // QCOMPARE allows doubles a relative error of about 1e-12. Subtracting two numbers near 60
        // leaves an error that can be larger than that when measured against 0.001, so this
        // compares with an absolute tolerance.
        QVERIFY(std::abs((second.end - second.start) - 0.001) < 1e-9);

        // 150 s: full parts, then the rest up to the duration.
        const auto first = PartPlanning::partRange(0, 60.0, 150.0);
        QCOMPARE(first.start, 0.0);
        QCOMPARE(first.end, 60.0);
        const auto third = PartPlanning::partRange(2, 60.0, 150.0);
        QCOMPARE(third.start, 120.0);
        QCOMPARE(third.end, 150.0);

        // The parts of a run tile the video without gaps.
        const double duration = 1234.5;
        // 1234.5 / 60 is 20.575, so 21 parts: twenty full ones up to 1200 s and a last one of 34.5
        // s.
        const qint64 count = PartPlanning::partCount(duration, 60.0);
        double previousEnd = 0.0;
        for (qint64 index = 0; index < count; ++index) {
            const auto range = PartPlanning::partRange(index, 60.0, duration);
            // Each start has to be the end before it. A gap would lose video and an overlap would
            // show it twice.
            QCOMPARE(range.start, previousEnd);
            QVERIFY(range.end > range.start);
            previousEnd = range.end;
        }
        // Without this the loop would also pass for a count that is too small, since the parts it
        // did visit would still join up.
        QCOMPARE(previousEnd, duration);
    }

    void platforms()
    {
        const QList<SplitPlatform> all = SplitPlatforms::allCases();
        QCOMPARE(all.size(), 6);
        const QStringList titles{"Whatsapp", "Facebook", "Instagram", "Snapchat", "Telegram", "Custom"};
        const QStringList symbols{"phone.fill", "f.square.fill", "camera.fill", "camera.viewfinder", "paperplane.fill",
                                  "plus"};
        // The list index serves as the raw value, so the order of allCases(), the raw values, and
        // the two expected lists above must all agree. A platform added in the middle shifts every
        // one after it.
        for (int raw = 0; raw < all.size(); ++raw) {
            QCOMPARE(SplitPlatforms::rawValue(all[raw]), raw);
            QCOMPARE(SplitPlatforms::fromRawValue(raw), all[raw]);
            QCOMPARE(title(all[raw]), titles[raw]);
            QCOMPARE(symbolName(all[raw]), symbols[raw]);
        }
        // 6 is the first value past the six platforms. Unknown values give an empty optional, not
        // a default platform.
        for (int raw : {6, -1, 100})
            QVERIFY(!SplitPlatforms::fromRawValue(raw).has_value());
        for (SplitPlatform fixed : {SplitPlatform::whatsapp, SplitPlatform::facebook, SplitPlatform::instagram,
                                    SplitPlatform::snapchat, SplitPlatform::telegram})
            QCOMPARE(partLength(fixed), 60.0);
        // The custom platform has no length of its own. It answers with an empty optional and not
        // 0, so a caller has to check before using the value.
        QVERIFY(!partLength(SplitPlatform::custom).has_value());
    }

    void qualities()
    {
        const QList<ExportQuality> all = ExportQualities::allCases();
        // The parentheses around the list are needed: the preprocessor does not treat braces as
        // grouping, so the commas inside would otherwise split it into extra macro arguments.
        QCOMPARE(all, (QList<ExportQuality>{ExportQuality::original, ExportQuality::fullHD, ExportQuality::hd,
                                            ExportQuality::compact}));
        QCOMPARE(title(ExportQuality::original), QStringLiteral("Original"));
        QCOMPARE(title(ExportQuality::fullHD), QStringLiteral("1080p"));
        QCOMPARE(title(ExportQuality::hd), QStringLiteral("720p"));
        QCOMPARE(title(ExportQuality::compact), QStringLiteral("540p"));
        QCOMPARE(exportPreset(ExportQuality::original), media::ExportPreset::Passthrough);
        QCOMPARE(exportPreset(ExportQuality::fullHD), media::ExportPreset::Preset1920x1080);
        QCOMPARE(exportPreset(ExportQuality::hd), media::ExportPreset::Preset1280x720);
        QCOMPARE(exportPreset(ExportQuality::compact), media::ExportPreset::Preset960x540);
        QVERIFY(!ExportQualities::fromRawValue(4).has_value());
    }

    // Codes and domains pass through the table as int, and errorTexts() casts the code back. The
    // texts are matched word for word, so a changed message has to be changed here too.
    void errorTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("domain");
        QTest::newRow("invalidDuration") << int(base::Error::InvalidDuration) << "The video duration could not be read."
                                         << int(base::Error::Domain::processing);
        QTest::newRow("missingVideoPart") << int(base::Error::MissingVideoPart)
                                          << "One or more video parts could not be found."
                                          << int(base::Error::Domain::processing);
        QTest::newRow("libraryAccessDenied") << int(base::Error::LibraryAccessDenied)
                                             << "Photos access is required to save videos."
                                             << int(base::Error::Domain::processing);
        QTest::newRow("encodeFailed") << int(base::Error::EncodeFailed) << "The video could not be converted."
                                      << int(base::Error::Domain::media);
        QTest::newRow("cancelled") << int(base::Error::Cancelled) << "The operation was cancelled."
                                   << int(base::Error::Domain::media);
        QTest::newRow("libraryFailed") << int(base::Error::LibraryFailed) << "The video could not be processed."
                                       << int(base::Error::Domain::library);
        QTest::newRow("videoTooShort") << int(base::Error::VideoTooShort) << "Video should be greater than 1 second."
                                       << int(base::Error::Domain::processing);
        QTest::newRow("savingStopped") << int(base::Error::SavingStopped) << "Saving was stopped."
                                       << int(base::Error::Domain::library);
        QTest::newRow("clipboardRefused") << int(base::Error::ClipboardRefused)
                                          << "The clipboard could not take the files." << int(base::Error::Domain::sharing);
    }
    void errorTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QFETCH(int, domain);
        const base::Error made = base::errors::make(base::Error::Code(error));
        QCOMPARE(made.description, text);
        QCOMPARE(int(made.domain()), domain);
        // Only the row for Cancelled expects true, so an is() that answered true for every error
        // would fail on the other rows.
        QCOMPARE(made.is(base::Error::Cancelled), error == base::Error::Cancelled);
    }

    // A text's details are filled in once, in order: a file name that looks like a placeholder stays as it is.
    void errorTextsTakeTheirDetails()
    {
        // Chained QString::arg calls would break here: once "take %2.m4v" is in the text, the next
        // call fills the %2 inside the file name as well as the one meant for the folder. The "%1"
        // in the folder name tests the same thing for a later detail.
        const base::Error copy = base::errors::make(base::Error::FileNotCopiedTo, QStringLiteral("take %2.m4v"),
                                                    QStringLiteral("/videos/100%1"), QStringLiteral("Disk full"));
        QCOMPARE(copy.description, QStringLiteral("“take %2.m4v” could not be copied to /videos/100%1: Disk full"));
        QCOMPARE(copy.code, int(base::Error::FileNotCopiedTo));
        QCOMPARE(base::errors::make(base::Error::NoFileManager, QStringLiteral("/videos")).description,
                 QStringLiteral("No file manager could show /videos."));
    }

    // Minutes are the largest unit, so 3605 s is 60 minutes and 5 seconds. A unit that is zero is
    // dropped, unless both are, in which case the seconds stay.
    void durationText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("text");
        QTest::newRow("90 abbreviated") << 90.0 << false << "1m 30s";
        QTest::newRow("90 full") << 90.0 << true << "1 minute, 30 seconds";
        QTest::newRow("45 full") << 45.0 << true << "45 seconds";
        QTest::newRow("45 abbreviated") << 45.0 << false << "45s";
        QTest::newRow("600 abbreviated") << 600.0 << false << "10m";
        QTest::newRow("3600 abbreviated: no hours") << 3600.0 << false << "60m";
        QTest::newRow("3600 full") << 3600.0 << true << "60 minutes";
        QTest::newRow("60 drops zero seconds") << 60.0 << false << "1m";
        QTest::newRow("60 full singular") << 60.0 << true << "1 minute";
        QTest::newRow("1 full singular") << 1.0 << true << "1 second";
        QTest::newRow("61 full singulars") << 61.0 << true << "1 minute, 1 second";
        QTest::newRow("125 abbreviated") << 125.0 << false << "2m 5s";
        QTest::newRow("3605 full") << 3605.0 << true << "60 minutes, 5 seconds";
        // Rounding has to come before the split into minutes and seconds: 59.6 becomes 60 and then
        // "1m". Rounding the seconds afterwards would give "60s".
        QTest::newRow("rounded to whole seconds") << 59.6 << false << "1m";
        QTest::newRow("zero") << 0.0 << false << "0s";
        QTest::newRow("zero full") << 0.0 << true << "0 seconds";
        // Converting NaN to an integer is undefined in C++, so it has to be caught before the
        // rounding.
        QTest::newRow("NaN falls back") << std::numeric_limits<double>::quiet_NaN() << false << "0s";
    }
    void durationText()
    {
        QFETCH(double, seconds);
        QFETCH(bool, full);
        QFETCH(QString, text);
        QCOMPARE(PartPlanning::durationText(seconds, full ? PartPlanning::DurationStyle::full
                                                             : PartPlanning::DurationStyle::abbreviated),
                 text);
    }

    // Units step by 1000, not 1024. KB shows no decimals, MB up to one and GB up to two, with
    // trailing zeros dropped.
    void fileSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "Zero KB";
        QTest::newRow("one byte") << qint64(1) << "1 byte";
        QTest::newRow("bytes") << qint64(12) << "12 bytes";
        QTest::newRow("largest byte count") << qint64(999) << "999 bytes";
        QTest::newRow("one KB") << qint64(1000) << "1 KB";
        QTest::newRow("KB without fraction") << qint64(987'000) << "987 KB";
        QTest::newRow("KB rounded") << qint64(987'654) << "988 KB";
        // 999.999 KB rounds to 1000 KB, which must move on to the next unit. Choosing the unit
        // before rounding would show "1000 KB".
        QTest::newRow("rounds up into MB") << qint64(999'999) << "1 MB";
        QTest::newRow("one MB") << qint64(1'000'000) << "1 MB";
        QTest::newRow("MB one digit") << qint64(1'200'000) << "1.2 MB";
        // 1.25 is exact in binary, so this is a true tie: half up gives 1.3, where rounding half
        // to even would give 1.2.
        QTest::newRow("MB half up") << qint64(1'250'000) << "1.3 MB";
        QTest::newRow("MB trailing zero dropped") << qint64(10'000'000) << "10 MB";
        QTest::newRow("GB two digits") << qint64(1'234'567'890) << "1.23 GB";
        QTest::newRow("GB one digit shown") << qint64(1'500'000'000) << "1.5 GB";
        QTest::newRow("TB") << qint64(2'000'000'000'000) << "2 TB";
        // The largest qint64 is about 9.22e18, so the units have to reach EB, and the arithmetic
        // must not overflow on the way there.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9.22 EB";
        QTest::newRow("negative") << qint64(-1'200'000) << "-1.2 MB";
    }
    void fileSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(PartPlanning::fileSizeText(bytes), text);
    }

    void percentText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        QTest::newRow("english") << "en_US" << 0.42 << "42%";
        // 0.125 is exact in binary and makes 12.5, a true tie, so the row does settle the rounding
        // direction.
        QTest::newRow("rounded half up") << "en_US" << 0.125 << "13%";
        QTest::newRow("clamped above") << "en_US" << 1.7 << "100%";
        QTest::newRow("clamped below") << "en_US" << -0.2 << "0%";
        // Clamping alone does not catch NaN, because its comparisons are false at both ends.
        QTest::newRow("not a number") << "en_US" << qQNaN() << "0%";
        QTest::newRow("german: no-break space") << "de_DE" << 0.42 << QStringLiteral("42\u00a0%");
        QTest::newRow("turkish: sign first") << "tr_TR" << 0.42 << "%42";
        // The digits, the percent sign and its position all come from the locale: here
        // Arabic-Indic 5 and 0, the Arabic percent sign, and an invisible Arabic letter mark.
        // Appending "%" to a number would fail this row and the two before it.
        QTest::newRow("arabic digits") << "ar_EG" << 0.5 << QStringLiteral("\u0665\u0660\u066a\u061c");
    }
    void percentText()
    {
        QFETCH(QString, locale);
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(PartPlanning::percentText(fraction, QLocale(locale)), text);
    }

    void sizeLimitTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");   // 0: refused
        QTest::newRow("megabytes") << "16M" << qint64(16'000'000);
        QTest::newRow("megabytes with unit") << "25 MB" << qint64(25'000'000);
        QTest::newRow("kilobytes, lower case") << "800k" << qint64(800'000);
        QTest::newRow("gigabytes") << "2G" << qint64(2'000'000'000);
        QTest::newRow("fraction") << "1.5M" << qint64(1'500'000);
        QTest::newRow("decimal comma") << "1,5 MB" << qint64(1'500'000);
        // A comma followed by three digits could mean 1.5 kB or 1500 kB. It is refused, while "1,5
        // MB" above has only one reading.
        QTest::newRow("thousands separator") << "1,500 kB" << qint64(0);
        QTest::newRow("French octets") << "10 Mo" << qint64(10'000'000);
        QTest::newRow("bytes") << "1500000" << qint64(1'500'000);
        QTest::newRow("zero") << "0M" << qint64(0);
        QTest::newRow("negative") << "-16M" << qint64(0);
        QTest::newRow("unknown unit") << "16T" << qint64(0);
        QTest::newRow("words") << "big" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void sizeLimitTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, bytes);
        // parse() returns an empty optional for a text it refuses; value_or(0) turns that into the
        // 0 the table uses for such rows.
        QCOMPARE(SizeLimits::parse(text).value_or(0), bytes);
    }

    void sizeLimitHoldsOneSecond()
    {
        // 2 MB a second: a 16 MB limit holds 8 s, 2 MB not quite a second with its header.
        const double rate = SizeLimits::bytesPerSecond(ExportQuality::original, 120'000'000, 60.0);
        // 120,000,000 bytes over 60 s.
        QCOMPARE(rate, 2'000'000.0);
        QVERIFY(SizeLimits::holdsSpan(16'000'000, rate));
        // The limit equals one second's bytes exactly, which is still too little because the
        // file's header needs room as well.
        QVERIFY(!SizeLimits::holdsSpan(2'000'000, rate));
        QVERIFY(!SizeLimits::holdsSpan(0, rate));
        // A scaled quality makes less of a big source, never more of a small one.
        QVERIFY(SizeLimits::bytesPerSecond(ExportQuality::hd, 120'000'000, 60.0) < rate);
        // 6,000,000 bytes over 60 s is 100,000 a second. The result is the source's own rate, so
        // the lower of the source's and the quality's rate is what counts.
        QCOMPARE(SizeLimits::bytesPerSecond(ExportQuality::hd, 6'000'000, 60.0), 100'000.0);
    }

    // Levels of 50 ms steps: loud everywhere but the quiet stretches given, each [from, to) in
    // seconds; the cut must land in the stretch the case names.
    void pauseCuts_data()
    {
        // A QPointF stands for a stretch here: x is where the quiet begins and y where it ends.
        QTest::addColumn<QList<QPointF>>("quiet");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<double>("cutFrom");
        QTest::addColumn<double>("cutTo");
        // A cut may move back from the end by a quarter of the part length, but by no more than 15
        // s. Here the window is 45 to 60 s, and the accepted range lies well inside the pause, so
        // a cut right at its edge fails.
        QTest::newRow("the pause before the end") << QList<QPointF>{{50, 52}} << 0.0 << 60.0 << 60.0 << 50.5 << 51.5;
        QTest::newRow("the later of two pauses") << QList<QPointF>{{48, 49}, {55, 56}} << 0.0 << 60.0 << 60.0 << 55.2 << 55.8;
        // A quarter of 120 s would be 30 s, but the cap of 15 s puts the window at 105 to 120 s.
        QTest::newRow("a pause beyond 15 s is not reached") << QList<QPointF>{{40, 42}} << 0.0 << 120.0 << 120.0 << 105.0 << 120.0;
        // A quarter of 12 s is 3 s, so the window opens at 9 s. Only the tail of the second pause
        // lies in it, from 9 to 9.5 s.
        QTest::newRow("a quarter of a short part") << QList<QPointF>{{5, 6}, {8.5, 9.5}} << 0.0 << 12.0 << 12.0 << 9.0 << 9.5;
        // Going back 15 s from 70 would reach 55 s, before the part begins. The window is cut off
        // at the start, which leaves the pause at 58 s outside.
        QTest::newRow("never before the start") << QList<QPointF>{{58, 59}} << 59.5 << 70.0 << 60.0 << 59.5 << 70.0;
        QTest::newRow("no pause: the quietest moment") << QList<QPointF>{} << 0.0 << 60.0 << 60.0 << 45.0 << 60.0;
    }
    void pauseCuts()
    {
        QFETCH(QList<QPointF>, quiet);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, partLength);
        QFETCH(double, cutFrom);
        QFETCH(double, cutTo);
        PauseCuts::SoundLevels sound;
        // 20 steps a second for 200 s, so the levels run past the latest end in the table, 120 s.
        for (int step = 0; step < 200 * 20; ++step) {
            const double at = step * sound.step;
            float level = 0.25f + 0.01f * float(step % 7);   // speech-like: never quite even
            for (const QPointF &stretch : quiet)
                if (at >= stretch.x() && at < stretch.y())
                    level = 0.0f;
            sound.levels.push_back(level);
        }
        const double cut = PauseCuts::cutBefore(sound, start, end, partLength);
        QVERIFY2(cut >= cutFrom && cut <= cutTo, qPrintable(QString::number(cut)));
        // The cut must lie strictly after the start. A cut at the start would make an empty part,
        // and a loop that begins each part at the last cut would never get further.
        QVERIFY(cut > start && cut <= end);
        QVERIFY(cut >= end - PauseCuts::longestShift(partLength));
    }
    // Where the window has no sound, the cut goes to the latest scene change in it; where it has
    // sound, the scenes change nothing.
    void sceneChangesWhereThereIsNoSound_data()
    {
        QTest::addColumn<QString>("sound");   // "none", "silent", "loud", or "quiet from 44 s"
        QTest::addColumn<QList<double>>("scenes");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("expected");   // -1: as without scenes
        // The end is 60 s and the part length 60 s, so the window is 45 to 60 s in these rows. 52
        // and 57 lie in it, and the later one makes the longer part.
        QTest::newRow("no sound: the latest change") << QStringLiteral("none") << QList<double>{10, 52, 57} << 0.0 << 57.0;
        QTest::newRow("silent: the latest change") << QStringLiteral("silent") << QList<double>{52, 57, 61} << 0.0 << 57.0;
        // 44.9 lies just before the window, so no change is in reach and the part keeps its full
        // length.
        QTest::newRow("no change in reach") << QStringLiteral("none") << QList<double>{30, 44.9} << 0.0 << 60.0;
        // The end itself belongs to the window. If it did not, the cut would go back to 50.
        QTest::newRow("a change at the end") << QStringLiteral("none") << QList<double>{50, 60} << 0.0 << 60.0;
        QTest::newRow("never at or before the start") << QStringLiteral("none") << QList<double>{55} << 55.0 << 60.0;
        // What counts is the sound within the window, not in the whole track: the track is loud up
        // to 44 s, but 45 to 60 s is silent, so the scene change at 50 s is used.
        QTest::newRow("a silent window in a sound track") << QStringLiteral("quiet from 44 s") << QList<double>{20, 50} << 0.0 << 50.0;
        QTest::newRow("sound: the quietest moment") << QStringLiteral("loud") << QList<double>{57} << 0.0 << -1.0;
    }
    void sceneChangesWhereThereIsNoSound()
    {
        QFETCH(QString, sound);
        QFETCH(QList<double>, scenes);
        QFETCH(double, start);
        QFETCH(double, expected);
        PauseCuts::SoundLevels levels;
        // With "none" the levels stay empty, which stands for a video without a sound track.
        // isSilent() is expected to count that as silent.
        if (sound != u"none") {
            for (int step = 0; step < 70 * 20; ++step) {
                const double at = step * levels.step;
                const bool quiet = sound == u"silent" || (sound == u"quiet from 44 s" && at >= 44);
                levels.levels.push_back(quiet ? 0.0f : 0.25f + 0.01f * float(step % 7));
            }
        }
        const PauseCuts::SceneChanges changes(scenes.begin(), scenes.end());
        const double cut = PauseCuts::cutBefore(levels, start, 60.0, 60.0, changes);
        // A negative expectation means the scenes must make no difference, so the cut is compared
        // with what the same levels give without them and not with a fixed time.
        QCOMPARE(cut, expected < 0 ? PauseCuts::cutBefore(levels, start, 60.0, 60.0) : expected);
        QCOMPARE(PauseCuts::isSilent(levels), sound == u"none" || sound == u"silent");
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPartPlanning)
#include "tst_part_planning.moc"
