// The quality dialog's settings as a value: the size limit each choice stands for, a typed size
// read or refused, the cut modes that exclude each other, and the options a split gets.

#include "processing/planning/SplitChoices.h"

#include <QTest>

using SizeLimit = SplitChoices::SizeLimit;

Q_DECLARE_METATYPE(std::optional<qint64>)

class TestSplitChoices : public QObject
{
    Q_OBJECT

private slots:
    void sizeLimitFollowsTheChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<qint64>>("limit");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("none") << int(SizeLimit::none) << QString("800k") << std::optional<qint64>(0) << false;
        QTest::newRow("16 MB") << int(SizeLimit::sixteenMB) << QString() << std::optional<qint64>(16'000'000) << false;
        QTest::newRow("25 MB") << int(SizeLimit::twentyFiveMB) << QString("x") << std::optional<qint64>(25'000'000) << false;
        QTest::newRow("typed") << int(SizeLimit::custom) << QString("800 kB") << std::optional<qint64>(800'000) << false;
        QTest::newRow("typed, not yet") << int(SizeLimit::custom) << QString("  ") << std::optional<qint64>() << false;
        QTest::newRow("typed, no size") << int(SizeLimit::custom) << QString("big") << std::optional<qint64>() << true;
    }
    void sizeLimitFollowsTheChoice()
    {
        QFETCH(int, choice);
        QFETCH(QString, typed);
        QFETCH(std::optional<qint64>, limit);
        QFETCH(bool, unreadable);
        SplitChoices choices;
        choices.chooseSizeLimit(choice);
        choices.setCustomSizeLimitText(typed);
        QCOMPARE(int(choices.sizeLimitChoice()), choice);
        QCOMPARE(choices.sizeLimit(), limit);
        QCOMPARE(choices.isTypedSizeUnreadable(), unreadable);
        // A size not yet readable splits without a limit.
        QCOMPARE(choices.options(ExportQuality::hd).sizeLimit, limit.value_or(0));
    }

    // The setters say whether anything changed; a choice out of range changes nothing.
    void settersSayWhatChanged()
    {
        SplitChoices choices;
        QVERIFY(!choices.chooseSizeLimit(int(SizeLimit::none)));
        QVERIFY(!choices.chooseSizeLimit(-1));
        QVERIFY(!choices.chooseSizeLimit(int(SizeLimit::custom) + 1));
        QCOMPARE(choices, SplitChoices());
        QVERIFY(choices.chooseSizeLimit(int(SizeLimit::custom)));
        QVERIFY(choices.setCustomSizeLimitText(QStringLiteral("2G")));
        QVERIFY(!choices.setCustomSizeLimitText(QStringLiteral("2G")));
        QVERIFY(choices.setPartLength(90.0));
        QVERIFY(!choices.setPartLength(90.0));
        QVERIFY(!choices.setCutsAtPause(false));
    }

    // A cut at a pause and one at keyframes exclude each other; turning one off leaves cuts at the length.
    void cutModesExcludeEachOther()
    {
        SplitChoices choices;
        QCOMPARE(choices.options(ExportQuality::original).cutMode, CutMode::length);
        QVERIFY(choices.setCutsAtPause(true));
        QCOMPARE(choices.options(ExportQuality::original).cutMode, CutMode::pause);
        QVERIFY(choices.setCutsAtKeyframes(true));
        QVERIFY(!choices.cutsAtPause());
        QCOMPARE(choices.options(ExportQuality::original).cutMode, CutMode::keyframe);
        QVERIFY(!choices.setCutsAtPause(false));   // already off: keyframes stay
        QVERIFY(choices.cutsAtKeyframes());
        QVERIFY(choices.setCutsAtKeyframes(false));
        QCOMPARE(choices.options(ExportQuality::original).cutMode, CutMode::length);
    }

    void optionsCarryEveryChoice()
    {
        SplitChoices choices;
        choices.setPartLength(30.0);
        choices.chooseSizeLimit(int(SizeLimit::sixteenMB));
        choices.setCutsAtPause(true);
        QCOMPARE(choices.options(ExportQuality::compact),
                 (SplitOptions{ExportQuality::compact, 30.0, 16'000'000, CutMode::pause}));
    }
};

QTEST_GUILESS_MAIN(TestSplitChoices)
#include "tst_split_choices.moc"
