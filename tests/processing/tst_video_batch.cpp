// Several videos run one after another over scripted steps: the order and the one choice, a
// failing video named in the results while the others go on, a cancel that ends the run, and the
// folder each video's parts get.

#include "processing/batch/VideoBatch.h"
#include "processing/files/DocumentsFolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QUrl video(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/videos/") + name);
}

// Steps that record what they are asked and answer as scripted: at once, or held until the test
// answers them (prepareHeld / splitHeld).
class ScriptedSteps : public VideoBatch::Steps
{
public:
    QStringList calls;   // "prepare a.mov", "split a.mov", "keep a.mov 2", "cancel"
    QList<SplitOptions> splitOptions;
    QHash<QString, base::Error> prepareFails;   // by file name
    QHash<QString, base::Error> splitFails;
    QHash<QString, base::Error> keepFails;
    qint64 partCount = 2;
    // The video (by file name) whose step is held until the test answers it.
    QString holdPrepareOf;
    QString holdSplitOf;
    Prepared pendingPrepare;
    Split pendingSplit;
    // Where keep() makes each video's folder (DocumentsFolder's rule); empty: "/kept/<name>".
    QString folderParent;

    void prepare(const QUrl &source, Prepared done) override
    {
        calls.append(QStringLiteral("prepare ") + source.fileName());
        if (source.fileName() == holdPrepareOf) {
            pendingPrepare = std::move(done);
            return;
        }
        done(prepareFails.contains(source.fileName()) ? std::optional(prepareFails.value(source.fileName()))
                                                      : std::nullopt);
    }
    void split(const QUrl &source, const SplitOptions &options, Split done) override
    {
        calls.append(QStringLiteral("split ") + source.fileName());
        splitOptions.append(options);
        if (source.fileName() == holdSplitOf) {
            pendingSplit = std::move(done);
            return;
        }
        if (splitFails.contains(source.fileName()))
            done(splitFails.value(source.fileName()));
        else
            done(partCount);
    }
    base::Result<QString> keep(const QUrl &source, qint64 count) override
    {
        calls.append(QStringLiteral("keep %1 %2").arg(source.fileName()).arg(count));
        if (keepFails.contains(source.fileName()))
            return keepFails.value(source.fileName());
        if (!folderParent.isEmpty())
            return DocumentsFolder::makeVideoFolder(folderParent, source.fileName());
        return QStringLiteral("/kept/") + source.fileName();
    }
    void cancel() override { calls.append(QStringLiteral("cancel")); }
};

SplitOptions hdOptions()
{
    return SplitOptions{ExportQuality::hd, 60.0, 16'000'000, CutMode::pause};
}

QStringList namesOf(const QList<VideoBatch::VideoResult> &results)
{
    QStringList names;
    for (const VideoBatch::VideoResult &result : results)
        names.append(result.name);
    return names;
}

} // namespace

class TestVideoBatch : public QObject
{
    Q_OBJECT

private slots:
    // Without a choice, the first video that is ready waits for one; every video after it is
    // split with the same choice, in the order given, each kept once it is split.
    void videosRunInOrderWithOneChoice()
    {
        ScriptedSteps steps;
        VideoBatch batch({video("a.mov"), video("b.mp4"), video("c.mkv")}, steps);
        QSignalSpy choiceNeeded(&batch, &VideoBatch::choiceNeeded);
        QSignalSpy finished(&batch, &VideoBatch::finished);
        batch.start();
        QCOMPARE(batch.phase(), VideoBatch::Phase::awaitingChoice);
        QCOMPARE(choiceNeeded.size(), 1);
        QCOMPARE(steps.calls, QStringList{"prepare a.mov"});
        QCOMPARE(batch.position(), 1);

        batch.choose(hdOptions());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(choiceNeeded.size(), 1);
        QCOMPARE(steps.calls, (QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2", "prepare b.mp4", "split b.mp4",
                                           "keep b.mp4 2", "prepare c.mkv", "split c.mkv", "keep c.mkv 2"}));
        QCOMPARE(steps.splitOptions, QList<SplitOptions>(3, hdOptions()));
        QCOMPARE(namesOf(batch.results()), (QStringList{"a.mov", "b.mp4", "c.mkv"}));
        QCOMPARE(batch.results().at(1).kept.value().folder, QStringLiteral("/kept/b.mp4"));
        QCOMPARE(batch.totalParts(), qint64(6));
        QVERIFY(!batch.wasCancelled());
        QCOMPARE(batch.failureText(), QString());
        QCOMPARE(batch.phase(), VideoBatch::Phase::finished);
    }

    // Given at the start (the command line), the choice is never asked for.
    void aChoiceGivenAtTheStartIsNotAsked()
    {
        ScriptedSteps steps;
        VideoBatch batch({video("a.mov"), video("b.mov")}, steps);
        QSignalSpy choiceNeeded(&batch, &VideoBatch::choiceNeeded);
        batch.start(hdOptions());
        QCOMPARE(choiceNeeded.size(), 0);
        QCOMPARE(batch.results().size(), 2);
        QCOMPARE(steps.splitOptions.size(), 2);
    }

    // The whole run's fraction: the videos done, and how far the current one is.
    void fractionCountsTheVideosDone()
    {
        ScriptedSteps steps;
        steps.holdSplitOf = QStringLiteral("a.mov");
        VideoBatch batch({video("a.mov"), video("b.mov"), video("c.mov"), video("d.mov")}, steps);
        batch.start(hdOptions());
        QCOMPARE(batch.fractionCompleted(0.5), 0.5 / 4);
        steps.holdSplitOf = QStringLiteral("b.mov");
        std::exchange(steps.pendingSplit, nullptr)(qint64(1));
        QCOMPARE(batch.position(), 2);
        QCOMPARE(batch.fractionCompleted(0.5), 1.5 / 4);
    }

    // A video that fails at any step is named in the results with why; the others go on.
    void aFailingVideoIsNamedAndTheOthersGoOn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("not ready") << "prepare" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2",
                                                             "prepare b.txt", "prepare c.mov", "split c.mov", "keep c.mov 2"};
        QTest::newRow("split") << "split" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2", "prepare b.txt",
                                                       "split b.txt", "prepare c.mov", "split c.mov", "keep c.mov 2"};
        QTest::newRow("kept") << "keep" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2", "prepare b.txt",
                                                     "split b.txt", "keep b.txt 2", "prepare c.mov", "split c.mov",
                                                     "keep c.mov 2"};
    }
    void aFailingVideoIsNamedAndTheOthersGoOn()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, calls);
        ScriptedSteps steps;
        const base::Error failure = base::errors::make(base::Error::NotAVideo);
        (step == u"prepare" ? steps.prepareFails : step == u"split" ? steps.splitFails : steps.keepFails)
            .insert(QStringLiteral("b.txt"), failure);
        VideoBatch batch({video("a.mov"), video("b.txt"), video("c.mov")}, steps);
        batch.start(hdOptions());
        QCOMPARE(steps.calls, calls);
        QCOMPARE(namesOf(batch.results()), (QStringList{"a.mov", "b.txt", "c.mov"}));
        QVERIFY(batch.results().at(0).kept.ok());
        QVERIFY(!batch.results().at(1).kept.ok());
        QCOMPARE(batch.results().at(1).kept.error().code, failure.code);
        QVERIFY(batch.results().at(2).kept.ok());
        QCOMPARE(batch.totalParts(), qint64(4));
        QCOMPARE(batch.failureText(), "b.txt: " + failure.description);
        QVERIFY(!batch.wasCancelled());
    }

    // The first video fails before the choice: the next one that is ready asks for it.
    void aVideoRefusedBeforeTheChoiceLetsTheNextAsk()
    {
        ScriptedSteps steps;
        steps.prepareFails.insert(QStringLiteral("a.txt"), base::errors::make(base::Error::NotAVideo));
        VideoBatch batch({video("a.txt"), video("b.mov")}, steps);
        QSignalSpy choiceNeeded(&batch, &VideoBatch::choiceNeeded);
        batch.start();
        QCOMPARE(choiceNeeded.size(), 1);
        QCOMPARE(batch.position(), 2);
        QCOMPARE(namesOf(batch.results()), QStringList{"a.txt"});
    }

    // A cancel stops the step under way and begins no further video, wherever the run stands;
    // a step that reports Cancelled by itself (Ctrl+C reached the split) ends it the same way.
    void aCancelEndsTheRun_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("while ready-making") << "prepare" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2",
                                                                      "prepare b.mov", "cancel"};
        QTest::newRow("while splitting") << "split" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2",
                                                                 "prepare b.mov", "split b.mov", "cancel"};
        QTest::newRow("reported by the split") << "step" << QStringList{"prepare a.mov", "split a.mov", "keep a.mov 2",
                                                                      "prepare b.mov", "split b.mov"};
    }
    void aCancelEndsTheRun()
    {
        QFETCH(QString, where);
        QFETCH(QStringList, calls);
        ScriptedSteps steps;
        (where == u"prepare" ? steps.holdPrepareOf : steps.holdSplitOf) = QStringLiteral("b.mov");
        VideoBatch batch({video("a.mov"), video("b.mov"), video("c.mov")}, steps);
        QSignalSpy finished(&batch, &VideoBatch::finished);
        batch.start(hdOptions());
        QCOMPARE(batch.position(), 2);
        if (where == u"step") {
            std::exchange(steps.pendingSplit, nullptr)(base::errors::cancelled());
        } else {
            batch.cancel();
            QCOMPARE(finished.size(), 0);   // until the step has stopped
            // Even a step that ends well after the cancel begins nothing more.
            if (where == u"prepare")
                std::exchange(steps.pendingPrepare, nullptr)(std::nullopt);
            else
                std::exchange(steps.pendingSplit, nullptr)(base::errors::cancelled());
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY(batch.wasCancelled());
        QCOMPARE(steps.calls, calls);
        QCOMPARE(namesOf(batch.results()), (QStringList{"a.mov", "b.mov"}));
        QCOMPARE(batch.results().at(1).kept.error().code, int(base::Error::Cancelled));
        QCOMPARE(batch.totalParts(), qint64(2));
    }

    // Waiting for the choice, a cancel ends the run at once: no step is under way.
    void aCancelWhileTheChoiceIsAskedEndsAtOnce()
    {
        ScriptedSteps steps;
        VideoBatch batch({video("a.mov"), video("b.mov")}, steps);
        QSignalSpy finished(&batch, &VideoBatch::finished);
        batch.start();
        batch.cancel();
        QCOMPARE(finished.size(), 1);
        QVERIFY(batch.wasCancelled());
        QCOMPARE(steps.calls, QStringList{"prepare a.mov"});
        batch.choose(hdOptions());
        QVERIFY(steps.splitOptions.isEmpty());
    }

    // A step that answers after the batch is gone finds nothing to call.
    void aLateAnswerAfterTheBatchIsGoneIsDropped()
    {
        ScriptedSteps steps;
        steps.holdSplitOf = QStringLiteral("a.mov");
        {
            VideoBatch batch({video("a.mov"), video("b.mov")}, steps);
            batch.start(hdOptions());
        }
        std::exchange(steps.pendingSplit, nullptr)(qint64(3));
        QCOMPARE(steps.calls, (QStringList{"prepare a.mov", "split a.mov"}));
    }

    // Each video's parts get a new folder named after it by the one rule: numbered where the name
    // is taken, by an earlier video of the run or by anything already there, which is never written
    // into; a name with nothing visible left is "Video".
    void eachVideoGetsAFolderOfItsOwn()
    {
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("holiday")));
        ScriptedSteps steps;
        steps.folderParent = parent.path();
        VideoBatch batch({video("clip.mp4"), video("clip.mov"), video("holiday.mp4"), video(".mp4"), video("..mov"),
                          video("clip.mkv")},
                         steps);
        batch.start(hdOptions());
        QStringList folders;
        for (const VideoBatch::VideoResult &result : batch.results())
            folders.append(QDir(parent.path()).relativeFilePath(result.kept.value().folder));
        QCOMPARE(folders, (QStringList{"clip", "clip (2)", "holiday (2)", "Video", "Video (2)", "clip (3)"}));
        QVERIFY(QDir(parent.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVideoBatch)
#include "tst_video_batch.moc"
