#include "platform/DesktopShareSheet.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The desktop share activities that write files: copies keep what is already there.
class TestDesktopShareSheet : public QObject
{
    Q_OBJECT

    static QUrl writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return QUrl::fromLocalFile(path);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void saveToVideosNumbersTakenNamesAndOverwritesNothing()
    {
        QTemporaryDir source, videos;
        const QUrl part1 = writeFile(source.filePath(QStringLiteral("Partwise 001.m4v")), "one");
        const QUrl part2 = writeFile(source.filePath(QStringLiteral("Partwise 002.m4v")), "two");
        QVERIFY(part1.isValid() && part2.isValid());

        DesktopShareSheet sheet(videos.path() + QStringLiteral("/Partwise"));
        QDir().mkpath(videos.path() + QStringLiteral("/Partwise"));
        writeFile(videos.path() + QStringLiteral("/Partwise/Partwise 001.m4v"), "older");

        std::optional<bool> outcome;
        sheet.perform(ShareSheet::Activity::saveToVideos, {part1, part2}, {}, [&](bool completed) { outcome = completed; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(*outcome);
        const QString folder = videos.path() + QStringLiteral("/Partwise/");
        QCOMPARE(read(folder + QStringLiteral("Partwise 001.m4v")), QByteArray("older"));
        QCOMPARE(read(folder + QStringLiteral("Partwise 001 2.m4v")), QByteArray("one"));
        QCOMPARE(read(folder + QStringLiteral("Partwise 002.m4v")), QByteArray("two"));
    }

    void saveToFolderFailsCleanlyForAMissingSource()
    {
        QTemporaryDir source, target;
        const QUrl present = writeFile(source.filePath(QStringLiteral("a.m4v")), "a");
        const QUrl missing = QUrl::fromLocalFile(source.filePath(QStringLiteral("gone.m4v")));
        DesktopShareSheet sheet(target.path());
        std::optional<bool> outcome;
        sheet.perform(ShareSheet::Activity::saveToFolder, {present, missing}, QUrl::fromLocalFile(target.path()),
                      [&](bool completed) { outcome = completed; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(!*outcome);
        QVERIFY(!QFile::exists(target.filePath(QStringLiteral("gone.m4v"))));
    }

    void activityThatDoesNotFitTheItemsFails()
    {
        DesktopShareSheet sheet(QDir::tempPath());
        std::optional<bool> outcome;
        sheet.perform(ShareSheet::Activity::saveToVideos, {QUrl(QStringLiteral("https://example.com/app"))}, {},
                      [&](bool completed) { outcome = completed; });
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(!*outcome);
    }
};

QTEST_MAIN(TestDesktopShareSheet)
#include "tst_desktopsharesheet.moc"
