// Scene changes read from generated videos whose picture changes at known times: every change
// found within half a frame of its time, whether or not a keyframe lies there, and nothing found
// in a picture that only moves.

#include "MediaFixtures.h"
#include "media/SceneChanges.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>

class TestSceneChanges : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    const QList<double> m_changes{1.2, 2.96, 4.0, 6.52};   // 25 fps: on the frame grid

    // Solid colours changing at m_changes, 8 s at 25 fps without sound; `keyframesAtChanges`
    // lets the encoder start a group of pictures at each change, else only every second.
    QString colourBlocks(const QString &name, bool keyframesAtChanges)
    {
        const QString graph = mediafixtures::colourBlocksGraph(m_changes, 8.0, QStringLiteral("320x240"));
        QStringList arguments{"-f", "lavfi", "-i", graph, "-c:v", "libx264", "-g", "25", "-bf", "2", "-pix_fmt", "yuv420p", "-an"};
        if (!keyframesAtChanges)
            arguments << "-sc_threshold" << "0";
        const QString path = m_dir.filePath(name);
        return mediafixtures::makeWithFfmpeg(arguments, path) ? path : QString();
    }

private slots:
    void changesAreFoundWhereThePictureChanges_data()
    {
        QTest::addColumn<bool>("keyframesAtChanges");
        QTest::newRow("inside groups of pictures") << false;
        QTest::newRow("on keyframes") << true;
    }
    void changesAreFoundWhereThePictureChanges()
    {
        QFETCH(bool, keyframesAtChanges);
        const QString path = colourBlocks(QStringLiteral("blocks-%1.mp4").arg(keyframesAtChanges), keyframesAtChanges);
        QVERIFY(!path.isEmpty());
        std::atomic<bool> cancelled{false};
        std::atomic<double> progress{0.0};
        const auto changes = media::readSceneChanges(path, cancelled, progress);
        QVERIFY2(changes.ok(), qPrintable(changes.ok() ? QString() : changes.error().description));
        QCOMPARE(qsizetype(changes.value().size()), m_changes.size());
        for (qsizetype i = 0; i < m_changes.size(); ++i)
            QVERIFY2(std::abs(changes.value()[std::size_t(i)] - m_changes[i]) <= 0.5 / 25 + 1e-6,
                     qPrintable(QStringLiteral("change %1 at %2 s").arg(i).arg(changes.value()[std::size_t(i)])));
        QCOMPARE(progress.load(), 1.0);
    }

    void movingPictureHasNoChange()
    {
        const QString path = m_dir.filePath(QStringLiteral("moving.mp4"));
        QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(6.0), path));
        std::atomic<bool> cancelled{false};
        std::atomic<double> progress{0.0};
        const auto changes = media::readSceneChanges(path, cancelled, progress);
        QVERIFY(changes.ok());
        QVERIFY2(changes.value().empty(), qPrintable(QString::number(changes.value().size())));
    }

    void cancelledReadingStops()
    {
        const QString path = colourBlocks(QStringLiteral("cancelled.mp4"), false);
        std::atomic<bool> cancelled{true};
        std::atomic<double> progress{0.0};
        const auto changes = media::readSceneChanges(path, cancelled, progress);
        QVERIFY(!changes.ok());
        QVERIFY(changes.error().is(base::Error::Cancelled));
    }
};

QTEST_GUILESS_MAIN(TestSceneChanges)
#include "tst_scenechanges.moc"
