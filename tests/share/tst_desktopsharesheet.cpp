#include "platform/DesktopShareSheet.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/mount.h>

// Stands in for the desktop's file manager on a private session bus; answers with an error when
// told to.
class FakeFileManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;
    bool fails = false;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId)
        shown.append(uris);
        if (fails)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show"));
    }
};

// A small tmpfs mounted for one test, to fill up. Needs root; mount() says why not otherwise.
class SmallVolume
{
public:
    ~SmallVolume()
    {
        if (m_mounted)
            umount2(qPrintable(m_folder.path()), MNT_DETACH);
    }
    std::optional<QString> mount(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", qPrintable(m_folder.path()), "tmpfs", 0, options.constData()) != 0)
            return QStringLiteral("cannot mount a small file system here (needs root)");
        m_mounted = true;
        return std::nullopt;
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

// The desktop share activities: copies keep what is already there, every activity reports what
// really happened (a copy that stopped midway says which files were written), files of the
// working folder are handed out as lasting copies, and the file manager is asked without waiting.
class TestDesktopShareSheet : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    std::unique_ptr<QDBusConnection> m_client;
    std::unique_ptr<QDBusConnection> m_service;
    FakeFileManager m_fileManager;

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
    static QStringList namesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static ShareSheet::Outcome run(DesktopShareSheet &sheet, ShareSheet::Activity activity, const QVariantList &items,
                                   const QUrl &folder = {})
    {
        std::optional<ShareSheet::Outcome> outcome;
        sheet.perform(activity, items, folder, [&](const ShareSheet::Outcome &value) { outcome = value; });
        // Never answered on the caller's stack: a slow activity would hold up the window.
        [&] { QVERIFY(!outcome.has_value()); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 15000); }();
        return outcome.value_or(ShareSheet::Outcome(base::Error{base::Error::Unknown, QStringLiteral("no answer")}));
    }
    static QString failureOf(const ShareSheet::Outcome &outcome)
    {
        return outcome.ok() ? QString() : outcome.error().description;
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY(m_bus.canReadLine());
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("client")));
        m_service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("fileManager")));
        QVERIFY(m_client->isConnected() && m_service->isConnected());
    }

    void cleanupTestCase()
    {
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.kill();
            m_bus.waitForFinished();
        }
    }

    void saveToVideosNumbersTakenNamesAndOverwritesNothing()
    {
        QTemporaryDir source, videos;
        const QUrl part1 = writeFile(source.filePath(QStringLiteral("Partwise 001.m4v")), "one");
        const QUrl part2 = writeFile(source.filePath(QStringLiteral("Partwise 002.m4v")), "two");
        QVERIFY(part1.isValid() && part2.isValid());

        DesktopShareSheet sheet(videos.path() + QStringLiteral("/Partwise"));
        QDir().mkpath(videos.path() + QStringLiteral("/Partwise"));
        writeFile(videos.path() + QStringLiteral("/Partwise/Partwise 001.m4v"), "older");

        const ShareSheet::Outcome outcome = run(sheet, ShareSheet::Activity::saveToVideos, {part1, part2});
        QVERIFY2(outcome.ok(), qPrintable(failureOf(outcome)));
        const QString folder = videos.path() + QStringLiteral("/Partwise/");
        QCOMPARE(read(folder + QStringLiteral("Partwise 001.m4v")), QByteArray("older"));
        QCOMPARE(read(folder + QStringLiteral("Partwise 001 2.m4v")), QByteArray("one"));
        QCOMPARE(read(folder + QStringLiteral("Partwise 002.m4v")), QByteArray("two"));
    }

    // A copy into a folder that stops midway says which files are there and why the next one is not.
    void saveToFolderThatStopsMidwaySaysWhatWasWritten_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing part") << "missing" << "the file is gone.";
        QTest::newRow("disk full") << "full" << "there is not enough free space.";
    }
    void saveToFolderThatStopsMidwaySaysWhatWasWritten()
    {
        QFETCH(QString, stop);
        QFETCH(QString, reason);
        QTemporaryDir source;
        SmallVolume volume;
        QString target = source.filePath(QStringLiteral("chosen"));
        const QByteArray content(40 * 1024, 'p');
        QVariantList parts;
        for (int number = 1; number <= 3; ++number)
            parts.append(writeFile(source.filePath(QStringLiteral("Partwise 00%1.m4v").arg(number)), content));
        if (stop == "missing") {
            QVERIFY(QFile::remove(source.filePath(QStringLiteral("Partwise 003.m4v"))));
        } else {
            // Room for two parts, not for three.
            if (const auto missing = volume.mount(100 * 1024))
                QSKIP(qPrintable(*missing));
            target = volume.path();
        }
        DesktopShareSheet sheet(source.filePath(QStringLiteral("videos")));
        const ShareSheet::Outcome outcome = run(sheet, ShareSheet::Activity::saveToFolder, parts, QUrl::fromLocalFile(target));
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error().is(base::Error::CopyStopped));
        QCOMPARE(outcome.error().description, QStringLiteral("2 of 3 files were saved to %1: “Partwise 001.m4v”, “Partwise "
                                                 "002.m4v”. “Partwise 003.m4v” could not be copied: %2")
                                      .arg(QDir::toNativeSeparators(target), reason));
        // The two written files are whole, and the failed one left nothing behind.
        QCOMPARE(namesIn(target), (QStringList{"Partwise 001.m4v", "Partwise 002.m4v"}));
        QCOMPARE(read(target + QStringLiteral("/Partwise 002.m4v")), content);
    }

    void activityThatDoesNotFitTheItemsFails()
    {
        DesktopShareSheet sheet(QDir::tempPath());
        const ShareSheet::Outcome outcome =
            run(sheet, ShareSheet::Activity::saveToVideos, {QUrl(QStringLiteral("https://example.com/app"))});
        QVERIFY(!outcome.ok());
        QVERIFY(outcome.error().is(base::Error::ShareNotOffered));
        QVERIFY(!outcome.error().description.isEmpty());
    }

    // Copy puts lasting copies of the working folder's files on the clipboard, never the files the
    // next split deletes; an unchanged file is copied out once.
    void copyHandsOutLastingCopiesOfWorkingFiles()
    {
        QTemporaryDir working, videos;
        const QUrl part1 = writeFile(working.filePath(QStringLiteral("Partwise 001.m4v")), "one");
        const QUrl part2 = writeFile(working.filePath(QStringLiteral("Partwise 002.m4v")), "two");
        DesktopShareSheet sheet(videos.path(), working.path());

        const ShareSheet::Outcome outcome = run(sheet, ShareSheet::Activity::copy, {part1, part2});
        QVERIFY2(outcome.ok(), qPrintable(failureOf(outcome)));
        QCOMPARE(outcome.value(), QUrl::fromLocalFile(videos.path()));
        const QList<QUrl> lasting{QUrl::fromLocalFile(videos.filePath(QStringLiteral("Partwise 001.m4v"))),
                                  QUrl::fromLocalFile(videos.filePath(QStringLiteral("Partwise 002.m4v")))};
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(), lasting);
        QCOMPARE(read(lasting.at(1).toLocalFile()), QByteArray("two"));

        // Again, unchanged: the copies made before are handed out, no new ones.
        QGuiApplication::clipboard()->clear();
        QVERIFY(run(sheet, ShareSheet::Activity::copy, {part2, part1}).ok());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(), (QList<QUrl>{lasting.at(1), lasting.at(0)}));
        QCOMPARE(namesIn(videos.path()), (QStringList{"Partwise 001.m4v", "Partwise 002.m4v"}));

        // The working folder is emptied: what was copied stays.
        QVERIFY(QDir(working.path()).removeRecursively());
        QCOMPARE(read(lasting.at(0).toLocalFile()), QByteArray("one"));
    }

    // Each video's parts have a folder of their own in the working folder: they are copied out
    // too, into the same folder below the videos folder, so two videos' "Partwise 001" stay apart.
    void copyHandsOutLastingCopiesOfEachVideosFolder()
    {
        QTemporaryDir working, videos;
        QVERIFY(QDir(working.path()).mkpath(QStringLiteral("clip45")));
        QVERIFY(QDir(working.path()).mkpath(QStringLiteral("beach")));
        const QUrl clip = writeFile(working.filePath(QStringLiteral("clip45/Partwise 001.m4v")), "clip");
        const QUrl beach = writeFile(working.filePath(QStringLiteral("beach/Partwise 001.m4v")), "beach");
        DesktopShareSheet sheet(videos.path(), working.path());

        const ShareSheet::Outcome outcome = run(sheet, ShareSheet::Activity::copy, {clip, beach});
        QVERIFY2(outcome.ok(), qPrintable(failureOf(outcome)));
        const QList<QUrl> lasting{QUrl::fromLocalFile(videos.filePath(QStringLiteral("clip45/Partwise 001.m4v"))),
                                  QUrl::fromLocalFile(videos.filePath(QStringLiteral("beach/Partwise 001.m4v")))};
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(), lasting);
        QCOMPARE(read(lasting.at(0).toLocalFile()), QByteArray("clip"));
        QCOMPARE(read(lasting.at(1).toLocalFile()), QByteArray("beach"));
        for (const QUrl &url : QGuiApplication::clipboard()->mimeData()->urls())
            QVERIFY2(!url.toLocalFile().startsWith(working.path()), qPrintable(url.toString()));
    }

    void copyOfAFileThatIsGoneFails()
    {
        QTemporaryDir working, videos;
        DesktopShareSheet sheet(videos.path(), working.path());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const ShareSheet::Outcome outcome =
            run(sheet, ShareSheet::Activity::copy, {QUrl::fromLocalFile(working.filePath(QStringLiteral("Partwise 001.m4v")))});
        QVERIFY(!outcome.ok());
        QCOMPARE(failureOf(outcome), QStringLiteral("“Partwise 001.m4v” could not be found."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(namesIn(videos.path()).isEmpty());
    }

    // Show in Folder asks the file manager on the bus and waits for its answer without blocking.
    // Nothing else shows a folder: without the file manager (a folder handed to the system may
    // open in a web browser) the user is told where the files are.
    void showInFolderFollowsTheFileManagersAnswer_data()
    {
        QTest::addColumn<bool>("managerPresent");
        QTest::addColumn<bool>("managerFails");
        QTest::addColumn<bool>("completed");
        QTest::newRow("shown by the file manager") << true << false << true;
        QTest::newRow("refused") << true << true << false;
        QTest::newRow("no file manager") << false << false << false;
    }
    void showInFolderFollowsTheFileManagersAnswer()
    {
        QFETCH(bool, managerPresent);
        QFETCH(bool, managerFails);
        QFETCH(bool, completed);
        if (!m_client)
            QSKIP("dbus-daemon is not installed");
        m_fileManager.shown.clear();
        m_fileManager.fails = managerFails;
        if (managerPresent) {
            QVERIFY(m_service->registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &m_fileManager,
                                              QDBusConnection::ExportAllSlots));
            QVERIFY(m_service->registerService(QStringLiteral("org.freedesktop.FileManager1")));
        }
        const auto unregister = qScopeGuard([this] {
            m_service->unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
            m_service->unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        });

        // A part in its video's folder inside the working folder, as a split leaves it.
        QTemporaryDir working, videos;
        QVERIFY(QDir(working.path()).mkpath(QStringLiteral("clip45")));
        const QUrl part = writeFile(working.filePath(QStringLiteral("clip45/Partwise 001.m4v")), "one");
        QList<QUrl> opened;
        DesktopShareSheet sheet(videos.path(), working.path(), *m_client, [&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        const ShareSheet::Outcome outcome = run(sheet, ShareSheet::Activity::showInFolder, {part});
        QCOMPARE(outcome.ok(), completed);
        // The lasting copy is shown, never the working folder.
        const QUrl lasting = QUrl::fromLocalFile(videos.filePath(QStringLiteral("clip45/Partwise 001.m4v")));
        QCOMPARE(m_fileManager.shown, managerPresent ? QList<QStringList>{{lasting.toString()}} : QList<QStringList>{});
        QCOMPARE(read(lasting.toLocalFile()), QByteArray("one"));
        QCOMPARE(opened, QList<QUrl>{});
        // Shown, the files are in the lasting copy's folder; not shown, the user is told that folder.
        if (completed)
            QCOMPARE(outcome.value(), QUrl::fromLocalFile(videos.filePath(QStringLiteral("clip45"))));
        else
            QCOMPARE(failureOf(outcome), QStringLiteral("No file manager could show %1.")
                                             .arg(QDir::toNativeSeparators(videos.filePath(QStringLiteral("clip45")))));
    }
};

QTEST_MAIN(TestDesktopShareSheet)
#include "tst_desktopsharesheet.moc"
