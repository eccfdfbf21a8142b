// A durable save on real files through a recording seam: the data of every staged file is on the
// disk before any is renamed, the folders after the renames, and a failing call anywhere leaves
// nothing under a final name and no staging file.

#include "RecordingFileSync.h"
#include "TestSupport.h"

#include "base/DurableSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks base::publish() and base::copyFile() on real files through a RecordingFileSync, which
// lists the calls in m_sync.calls and makes the one chosen by failOn and failOnCall fail. init()
// gives each test and data row its own folder and a new recorder, so stageThree() and candidates()
// depend on it having run: the first writes the staged input, the second offers the final names.
// The tests then compare the recorded calls, the returned paths or error, and what is left in the
// folder. The last test leaves the recorder out and calls the system's own rename.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Hidden entries are listed because staging names begin with a dot. The result is sorted by name,
// so it can be compared with a literal list.
QStringList entriesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestDurableSave : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_folder;
    RecordingFileSync m_sync;

    // Three staged files in the folder, whose first final name "a.m4v" is taken by the user's file.
    QStringList stageThree()
    {
        QStringList staged;
        for (const char *name : {".stage-a", ".stage-b", ".stage-c"}) {
            const QString path = QDir(m_folder).filePath(QLatin1String(name));
            // The content starts with the file's own name, so a file published under another one's
            // final name would show.
            if (!writeFile(path, QByteArray(name) + QByteArray(100'000, 'x')))
                return {};
            staged.append(path);
        }
        // QVERIFY returns without a value and cannot stand in a function that returns one, so a
        // failed write is told by an empty list, which the callers check.
        return writeFile(QDir(m_folder).filePath("a.m4v"), "the user's") ? staged : QStringList();
    }
    // "a.m4v", "a (2).m4v", ... for a, b, c; no more than `tries` names each.
    base::CandidatePath candidates(int tries = 9) const
    {
        // index is the file's place in the staged list and number counts the names tried for it
        // from 1: index 0 gives "a.m4v" for number 1 and "a (2).m4v" for number 2. The function
        // captures this, so it must not outlive the test object.
        return [this, tries](qsizetype index, int number) {
            const QString name = QString(QChar(char16_t(u'a' + index)));
            if (number > tries)
                return QString();
            return QDir(m_folder).filePath(number == 1 ? name + ".m4v" : QStringLiteral("%1 (%2).m4v").arg(name).arg(number));
        };
    }

private slots:
    void init()
    {
        // The data tag is part of the name because all rows of one test share its function name;
        // without a tag it adds nothing.
        m_folder = m_root.filePath(QTest::currentTestFunction() + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(m_folder));
        m_sync = RecordingFileSync();
    }

    void publishesInTheOrderThatLasts()
    {
        const QStringList staged = stageThree();
        QVERIFY(!staged.isEmpty());
        // The root holds the folder's own entry; passed as a further folder, it is synced last.
        const base::Publication published = base::publish(staged, candidates(), {m_root.path()}, m_sync);
        QVERIFY(published.ok());
        QCOMPARE(m_sync.calls, (QStringList{
            "start .stage-a", "start .stage-b", "start .stage-c",   // every write-back begun...
            "data .stage-a", "data .stage-b", "data .stage-c",      // ...before the first wait
            "rename .stage-a a.m4v", "rename .stage-a a (2).m4v",  // a taken name is kept
            "rename .stage-b b.m4v", "rename .stage-c c.m4v",
            "folder " + QDir(m_folder).dirName(), "folder " + QDir(m_root.path()).dirName()}));
        QCOMPARE(published.paths, (QStringList{QDir(m_folder).filePath("a (2).m4v"), QDir(m_folder).filePath("b.m4v"),
                                               QDir(m_folder).filePath("c.m4v")}));
        QCOMPARE(testsupport::fileContents(published.paths.at(0)), QByteArray(".stage-a") + QByteArray(100'000, 'x'));
        QCOMPARE(testsupport::fileContents(QDir(m_folder).filePath("a.m4v")), QByteArray("the user's"));
        QCOMPARE(entriesIn(m_folder), (QStringList{"a (2).m4v", "a.m4v", "b.m4v", "c.m4v"}));
    }

    void failureLeavesNothingUnderAFinalName_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<int>("failOnCall");
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        using Step = base::Publication::Step;
        QTest::newRow("starting the second write-back") << "start" << 2 << 9 << int(Step::data) << EIO;
        QTest::newRow("syncing the third file's data") << "data" << 3 << 9 << int(Step::data) << EIO;
        // The third rename is the second file's: the first file uses up two, the refused "a.m4v"
        // and then "a (2).m4v".
        QTest::newRow("renaming the second file") << "rename" << 3 << 9 << int(Step::name) << EIO;
        // No call is made to fail here: with one name allowed, the taken "a.m4v" is the only
        // candidate and the next is empty, which gives EEXIST.
        QTest::newRow("no free name for the first file") << "" << 0 << 1 << int(Step::name) << EEXIST;
        // The folder is synced after the renames, so in this row all three files already have
        // their final names and must be taken back.
        QTest::newRow("syncing the folder") << "folder" << 1 << 9 << int(Step::folder) << EIO;
    }
    void failureLeavesNothingUnderAFinalName()
    {
        QFETCH(QString, failOn);
        QFETCH(int, failOnCall);
        QFETCH(int, tries);
        QFETCH(int, step);
        QFETCH(int, error);
        const QStringList staged = stageThree();
        QVERIFY(!staged.isEmpty());
        m_sync.failOn = failOn;
        m_sync.failOnCall = failOnCall;
        const base::Publication published = base::publish(staged, candidates(tries), {}, m_sync);
        QVERIFY(!published.ok());
        QCOMPARE(int(published.failedStep), step);
        QCOMPARE(published.error, error);
        QVERIFY(published.paths.isEmpty());
        QVERIFY(!published.errorString().isEmpty());
        // Only the user's file is left: no final name, no staging name.
        QCOMPARE(entriesIn(m_folder), QStringList{"a.m4v"});
        QCOMPARE(testsupport::fileContents(QDir(m_folder).filePath("a.m4v")), QByteArray("the user's"));
    }

    void copyFileIsOnTheDiskWhenItReturns_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::newRow("copied") << "";
        QTest::newRow("the data cannot be synced") << "data";
        QTest::newRow("the folder cannot be synced") << "folder";
    }
    void copyFileIsOnTheDiskWhenItReturns()
    {
        QFETCH(QString, failOn);
        const QString source = m_root.filePath("source.m4v");
        const QByteArray bytes(300'000, 'p');
        QVERIFY(writeFile(source, bytes));
        const QString target = QDir(m_folder).filePath("Partwise 001.m4v");
        m_sync.failOn = failOn;
        const std::optional<QString> error = base::copyFile(source, target, m_sync);
        if (failOn.isEmpty()) {
            QCOMPARE(error, std::nullopt);
            QCOMPARE(testsupport::fileContents(target), bytes);
            QCOMPARE(entriesIn(m_folder), QStringList{"Partwise 001.m4v"});
            QCOMPARE(m_sync.calls.size(), 4);
            QVERIFY(m_sync.calls.at(1).startsWith("data "));
            QVERIFY(m_sync.calls.at(2).startsWith("rename ") && m_sync.calls.at(2).endsWith(" Partwise 001.m4v"));
            QCOMPARE(m_sync.calls.at(3), "folder " + QDir(m_folder).dirName());
        } else {
            QVERIFY(error.has_value() && !error->isEmpty());
            // This holds for the folder row as well, where the rename into place comes before the
            // failing sync.
            QCOMPARE(entriesIn(m_folder), QStringList());
        }
    }

    // A name taken by anything, a dangling link included, is never replaced.
    void systemRenameNeverReplaces()
    {
        const QString staged = QDir(m_folder).filePath(".staged");
        const QString taken = QDir(m_folder).filePath("taken");
        const QString link = QDir(m_folder).filePath("link");
        QVERIFY(writeFile(staged, "new") && writeFile(taken, "old"));
        // The link's target does not exist, so a check that follows links, as QFile::exists()
        // does, would call the name free.
        QVERIFY(QFile::link(QDir(m_folder).filePath("nowhere"), link));
        QCOMPARE(base::FileSync::system().rename(staged, taken), EEXIST);
        QCOMPARE(base::FileSync::system().rename(staged, link), EEXIST);
        QCOMPARE(testsupport::fileContents(taken), QByteArray("old"));
        // Both refusals left the staged file in place, so the same one can now take a free name; 0
        // means success.
        QCOMPARE(base::FileSync::system().rename(staged, QDir(m_folder).filePath("free")), 0);
        QCOMPARE(testsupport::fileContents(QDir(m_folder).filePath("free")), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestDurableSave)
#include "tst_durablesave.moc"
