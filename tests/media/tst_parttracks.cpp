// The rules for the chapters and subtitle cues of a part, apart from any file.

#include "media/tracks/PartChapters.h"
#include "media/tracks/SubtitleCues.h"

#include <QTest>

using namespace media;

// The data tables carry these types as columns. addColumn and QFETCH go through Qt's meta-type
// system, and both have to name the same C++ type for a column.
Q_DECLARE_METATYPE(media::TrackSpan)
Q_DECLARE_METATYPE(std::optional<media::TrackSpan>)
Q_DECLARE_METATYPE(std::vector<media::Chapter>)

namespace {

// "Beach 0-16, Dinner 16-25" from a chapter list, for readable comparisons.
QString describe(const std::vector<Chapter> &chapters)
{
    QStringList described;
    for (const Chapter &chapter : chapters)
        described << QStringLiteral("%1 %2-%3").arg(chapter.title).arg(chapter.span.start).arg(chapter.span.end);
    return described.join(QStringLiteral(", "));
}

// A holiday film of 62 s: chapters as a camera or an editor stores them, ends given.
const std::vector<Chapter> holiday{{{0, 20}, "Arrival"}, {{20, 41}, "Beach"}, {{41, 62}, "Dinner"}};

} // namespace

class PartTracksTest : public QObject
{
    Q_OBJECT

private slots:
    void chaptersOfAPart_data()
    {
        QTest::addColumn<std::vector<Chapter>>("source");
        QTest::addColumn<TrackSpan>("part");
        QTest::addColumn<QString>("expected");
        // QTestData stores a string literal as a QString, which is why the expected text matches
        // its QString column.
        QTest::newRow("first part") << holiday << TrackSpan{0, 25} << "Arrival 0-20, Beach 20-25";
        // Beach (20-41) is clipped to 25-41 and Dinner (41-62) to 41-50. Subtracting the part's
        // start of 25 gives 0-16 and 16-25, and Arrival is dropped because it ended at 20.
        QTest::newRow("a part starting inside a chapter") << holiday << TrackSpan{25, 50} << "Beach 0-16, Dinner 16-25";
        QTest::newRow("the last part, shorter") << holiday << TrackSpan{50, 62} << "Dinner 0-12";
        QTest::newRow("a cut on a chapter's start") << holiday << TrackSpan{20, 45} << "Beach 0-21, Dinner 21-25";
        // The part's end is exclusive: Dinner starts at exactly 41 and would last no time here.
        QTest::newRow("a chapter beginning at the part's end is the next part's") << holiday << TrackSpan{0, 41}
                                                                                   << "Arrival 0-20, Beach 20-41";
        QTest::newRow("inside one chapter") << holiday << TrackSpan{22, 30} << "Beach 0-8";
        QTest::newRow("no chapters") << std::vector<Chapter>{} << TrackSpan{0, 25} << "";
        // An end of 0 lies at or before its chapter's start and so counts as missing. Beach then
        // runs to Dinner's start at 41, and Dinner, with no successor, reaches the part's end at
        // 50.
        QTest::newRow("ends not stored: each runs to the next")
            << std::vector<Chapter>{{{0, 0}, "Arrival"}, {{20, 0}, "Beach"}, {{41, 0}, "Dinner"}} << TrackSpan{25, 50}
            << "Beach 0-16, Dinner 16-25";
        QTest::newRow("listed out of order")
            << std::vector<Chapter>{{{41, 62}, "Dinner"}, {{0, 20}, "Arrival"}, {{20, 41}, "Beach"}} << TrackSpan{25, 50}
            << "Beach 0-16, Dinner 16-25";
        QTest::newRow("before the first chapter: nothing at 0")
            << std::vector<Chapter>{{{30, 62}, "Sunset"}} << TrackSpan{0, 40} << "Sunset 30-40";
        QTest::newRow("a gap between chapters") << std::vector<Chapter>{{{0, 10}, "Arrival"}, {{30, 62}, "Sunset"}}
                                                << TrackSpan{15, 40} << "Sunset 15-25";
        // Both chapters cover 25-50 and would both start at 0 once clipped, so only Beach is
        // expected.
        QTest::newRow("two chapters from one time: the later listed is in effect")
            << std::vector<Chapter>{{{0, 62}, "Whole film"}, {{20, 62}, "Beach"}} << TrackSpan{25, 50} << "Beach 0-25";
        // Time 25 lies inside Beach, but a part without length gets no chapter.
        QTest::newRow("an empty part") << holiday << TrackSpan{25, 25} << "";
    }

    void chaptersOfAPart()
    {
        QFETCH(std::vector<Chapter>, source);
        QFETCH(TrackSpan, part);
        QFETCH(QString, expected);
        // Comparing the described text lets a failure print both chapter lists.
        QCOMPARE(describe(chaptersOfPart(source, part)), expected);
    }

    void cueInAPart_data()
    {
        QTest::addColumn<TrackSpan>("cue");
        QTest::addColumn<TrackSpan>("part");
        QTest::addColumn<std::optional<TrackSpan>>("expected");
        const TrackSpan second{2500, 5000};
        QTest::newRow("inside") << TrackSpan{3000, 4000} << second << std::optional(TrackSpan{500, 1500});
        // 1900-3000 is clipped to 2500-3000, then moved back by the part's start of 2500 to give
        // 0-500.
        QTest::newRow("spanning the start: clipped") << TrackSpan{1900, 3000} << second << std::optional(TrackSpan{0, 500});
        QTest::newRow("spanning the end: clipped") << TrackSpan{4600, 5400} << second << std::optional(TrackSpan{2100, 2500});
        QTest::newRow("spanning the whole part") << TrackSpan{0, 9000} << second << std::optional(TrackSpan{0, 2500});
        // Cue and part are half-open, so sharing only the time 2500 is no overlap; the next row
        // holds the same at the other end.
        QTest::newRow("ending at the start") << TrackSpan{1000, 2500} << second << std::optional<TrackSpan>();
        QTest::newRow("starting at the end") << TrackSpan{5000, 6000} << second << std::optional<TrackSpan>();
        // Here and in the next row the start lies inside the part, so an overlap test on the start
        // alone would wrongly accept the cue.
        QTest::newRow("lasting no time") << TrackSpan{3000, 3000} << second << std::optional<TrackSpan>();
        QTest::newRow("ending before it starts") << TrackSpan{3000, 2000} << second << std::optional<TrackSpan>();
    }

    void cueInAPart()
    {
        QFETCH(TrackSpan, cue);
        QFETCH(TrackSpan, part);
        QFETCH(std::optional<TrackSpan>, expected);
        QCOMPARE(cueInPart(cue, part), expected);
    }
};

// These rules need no event loop, so no application object is made. The .moc include must follow
// the class, because Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(PartTracksTest)
#include "tst_parttracks.moc"
