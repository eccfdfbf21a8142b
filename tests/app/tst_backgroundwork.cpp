/*
 * Runs a split or a reversal through the reporting wrappers laid over fakes, then checks both what
 * reaches the launcher and notification fakes and what the caller's callbacks receive. Work enters
 * from above through start(), while progress() and finish() drive the fakes below the wrappers, so
 * whatever is observed has passed through the code under test. Both wrappers share one reporter,
 * which knows the window whose activity decides whether an ending is notified. A second window
 * exists to take the activation away and so put the first in the background.
 */
#include "FakeDesktopShell.h"
#include "FakePartReverser.h"
#include "FakePorts.h"
#include "FakeSplitEngine.h"

#include "app/background/BackgroundWorkReporter.h"
#include "app/background/ReportingPartReverser.h"
#include "app/background/ReportingSplitEngine.h"

#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

namespace {

enum class Work { Split, Reversal };
enum class Ending { Done, Failed, Cancelled };

} // namespace

// QTest::addColumn and QFETCH need these types registered. The macro specialises a Qt template, so
// it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Work)
Q_DECLARE_METATYPE(Ending)

// A split or a reversal as the desktop sees it outside the window: its progress on the launcher
// entry while it runs, a notification when it ends with the window in the background, and the
// window brought back by a click on it. The screens still get every call, progress and ending.
class TestBackgroundWork : public QObject
{
    Q_OBJECT

    FakeLauncherProgress m_launcher;
    FakeUserNotifications m_notifications;
    // Handed to the reversal wrapper alone: a split pushes its progress through a callback, a
    // reversal has to be polled.
    FakeScheduler m_scheduler;
    std::unique_ptr<FakeSplitEngine> m_engine;
    std::unique_ptr<FakePartReverser> m_reverser;
    std::unique_ptr<BackgroundWorkReporter> m_reporter;
    std::unique_ptr<ReportingSplitEngine> m_reportingEngine;
    std::unique_ptr<ReportingPartReverser> m_reportingReverser;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<QWindow> m_otherWindow;

    // What the screen that started the work received.
    QList<double> m_screenProgress;
    // Empty until the ending callback has run, which keeps "no ending came" apart from "it ended
    // with an error".
    std::optional<base::Result<qint64>> m_splitOutcome;
    // Two optionals, one in the other: the outer one is set once the callback has run, the inner
    // one holds an error or, after a success, nothing.
    std::optional<PartReverser::Outcome> m_reversalOutcome;

    // Activation arrives through the event loop, so the state is polled after the request. The
    // macro leaves by a plain return on failure, which is why this helper returns void.
    static void activate(QWindow &window)
    {
        window.requestActivate();
        QTRY_VERIFY(window.isActive());
    }

    void start(Work work)
    {
        if (work == Work::Split) {
            m_reportingEngine->split(SplitOptions{ExportQuality::hd, 60.0}, [this](const SplitEngine::Progress &progress) {
                m_screenProgress.append(progress.fractionCompleted);
            }, [this](const base::Result<qint64> &outcome) { m_splitOutcome = outcome; });
        } else {
            m_reportingReverser->reverse(QUrl::fromLocalFile(QStringLiteral("/documents/Partwise 002.m4v")),
                                         [this](const PartReverser::Outcome &outcome) { m_reversalOutcome = outcome; });
        }
    }
    void progress(Work work, double fraction)
    {
        if (work == Work::Split) {
            m_engine->report(2, 3, fraction);
        } else {
            // Set before the scheduler runs, because the pending task reads the value at that
            // moment. Exactly one task must be waiting, so each sample has to schedule the next: a
            // test that calls this twice expects one task both times.
            m_reverser->currentProgress = fraction;
            // The reversal's progress is sampled, as the screen samples it.
            QCOMPARE(m_scheduler.runPending(), 1);
        }
    }
    void finish(Work work, Ending ending)
    {
        // The same text as the body expected in the rows for failed work, which shows that the
        // error's message reaches the notification.
        const QString error = QStringLiteral("The disk is full.");
        if (work == Work::Split) {
            if (ending == Ending::Done)
                m_engine->finish(qint64(3));
            else
                m_engine->finish(ending == Ending::Failed ? FakeSplitEngine::failure(error) : base::errors::cancelled());
        } else {
            // Left without an error, the outcome means success.
            PartReverser::Outcome outcome;
            if (ending != Ending::Done)
                outcome = ending == Ending::Failed ? base::Error{base::Error::DecodeFailed, error} : base::errors::cancelled();
            m_reverser->finish(outcome);
        }
    }

private slots:
    // Qt Test calls this before each test function and each data row. The fakes come first, then
    // the reporter, then the wrappers that refer to both.
    void init()
    {
        m_launcher = {};
        m_notifications = {};
        // Drops tasks left by an earlier row, which would otherwise be counted by runPending().
        m_scheduler.pending.clear();
        m_screenProgress.clear();
        m_splitOutcome.reset();
        m_reversalOutcome.reset();
        m_engine = std::make_unique<FakeSplitEngine>();
        m_reverser = std::make_unique<FakePartReverser>();
        m_reporter = std::make_unique<BackgroundWorkReporter>(m_launcher, m_notifications);
        m_reportingEngine = std::make_unique<ReportingSplitEngine>(*m_engine, *m_reporter);
        m_reportingReverser = std::make_unique<ReportingPartReverser>(*m_reverser, *m_reporter, m_scheduler);
        m_window = std::make_unique<QWindow>();
        m_otherWindow = std::make_unique<QWindow>();
        m_window->show();
        m_otherWindow->show();
        m_reporter->setWindow(m_window.get());
        // Each test begins with the window in front; those that need it in the background activate
        // the other one.
        activate(*m_window);
    }

    void cleanup()
    {
        // The wrappers refer to the fakes and the reporter, and the reporter was given the window,
        // so they are taken down in that order. init() can then replace the fakes with no wrapper
        // still referring to them.
        m_reportingReverser.reset();
        m_reportingEngine.reset();
        m_reporter.reset();
        m_window.reset();
        m_otherWindow.reset();
    }

    void theEndingIsToldOutsideTheWindowOnlyWhenItIsInTheBackground_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("inBackground");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");

        const QString full = QStringLiteral("The disk is full.");
        // Two kinds of work, three endings and two window states give twelve rows. The rows in
        // front carry texts too, but these are not compared, since no notice is expected there.
        for (const bool background : {true, false}) {
            const char *where = background ? "in the background" : "in front";
            QTest::addRow("split done, %s", where) << Work::Split << Ending::Done << background
                                                   << QStringLiteral("Parts ready") << QStringLiteral("3 parts ready to save and share.");
            QTest::addRow("split failed, %s", where) << Work::Split << Ending::Failed << background
                                                     << QStringLiteral("The split stopped") << full;
            QTest::addRow("split cancelled, %s", where) << Work::Split << Ending::Cancelled << background << QString() << QString();
            // The name in the body is that of the file passed in start(), without its folder and
            // extension.
            QTest::addRow("reversal done, %s", where) << Work::Reversal << Ending::Done << background
                                                      << QStringLiteral("Reversed copy ready")
                                                      << QStringLiteral("Partwise 002, reversed, is ready to play and share.");
            QTest::addRow("reversal failed, %s", where) << Work::Reversal << Ending::Failed << background
                                                        << QStringLiteral("The reversal stopped") << full;
            QTest::addRow("reversal cancelled, %s", where) << Work::Reversal << Ending::Cancelled << background << QString() << QString();
        }
    }

    void theEndingIsToldOutsideTheWindowOnlyWhenItIsInTheBackground()
    {
        QFETCH(Work, work);
        QFETCH(Ending, ending);
        QFETCH(bool, inBackground);
        QFETCH(QString, title);
        QFETCH(QString, body);

        start(work);
        // The entry is there from the start, at zero, before the work has reported anything.
        QCOMPARE(m_launcher.current, 0.0);
        progress(work, 0.4);
        QCOMPARE(m_launcher.current, 0.4);
        // The window leaves the front midway, so the notification must depend on its state at the
        // ending, not at the start.
        if (inBackground) {
            activate(*m_otherWindow);
            QVERIFY(!m_window->isActive());
        }
        progress(work, 0.7);
        QCOMPARE(m_launcher.current, 0.7);

        finish(work, ending);
        // The entry is cleared, not left at the last 0.7, whatever the ending and wherever the
        // window is.
        QVERIFY(!m_launcher.current.has_value());
        // The sampling of a reversal ends with it.
        QCOMPARE(m_scheduler.runPending(), 0);
        // A cancelled split in the background gives false and so no notices; a failed one gives
        // true and exactly one.
        const bool told = inBackground && ending != Ending::Cancelled;
        QCOMPARE(m_notifications.notices.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(m_notifications.notices.first().title, title);
            QCOMPARE(m_notifications.notices.first().body, body);
        }

        // The screen saw all of it, unchanged.
        if (work == Work::Split) {
            // Two values, not three: the launcher's opening 0.0 is not passed on to the screen as
            // progress.
            QCOMPARE(m_screenProgress, (QList<double>{0.4, 0.7}));
            QVERIFY(m_splitOutcome.has_value());
            // ok() is tested first, so error() is read only when there is one.
            QCOMPARE(!m_splitOutcome->ok() && m_splitOutcome->error().is(base::Error::Cancelled), ending == Ending::Cancelled);
            QCOMPARE(m_splitOutcome->ok(), ending == Ending::Done);
        } else {
            QVERIFY(m_reversalOutcome.has_value());
            QCOMPARE(m_reversalOutcome->has_value() && (*m_reversalOutcome)->is(base::Error::Cancelled),
                     ending == Ending::Cancelled);
            QCOMPARE(m_reversalOutcome->has_value(), ending != Ending::Done);
            QCOMPARE(m_reverser->reversed.size(), 1);
        }
    }

    // A click on the notification brings back the window, even a minimised one, and the
    // notification then goes.
    void clickingTheNotificationBringsTheWindowBack()
    {
        start(Work::Split);
        activate(*m_otherWindow);
        // Minimised as well as inactive, so a click has to restore the window's state in addition
        // to activating it.
        m_window->setWindowStates(Qt::WindowMinimized);
        finish(Work::Split, Ending::Done);
        QVERIFY(m_notifications.isShown());

        m_notifications.click();
        QTRY_VERIFY(m_window->isActive());
        QVERIFY(!(m_window->windowStates() & Qt::WindowMinimized));
        // Polled, since the withdrawal may come after the window has become active.
        QTRY_COMPARE(m_notifications.withdrawals, 1);
    }

    // Back in the window by another way: the notification has done its job.
    void comingBackWithdrawsTheNotification()
    {
        start(Work::Reversal);
        activate(*m_otherWindow);
        finish(Work::Reversal, Ending::Done);
        QVERIFY(m_notifications.isShown());
        activate(*m_window);
        // Compared without waiting: the withdrawal must have happened by the time the window is
        // seen to be active.
        QCOMPARE(m_notifications.withdrawals, 1);
        // Coming and going again asks nothing more of the server.
        activate(*m_otherWindow);
        activate(*m_window);
        QCOMPARE(m_notifications.withdrawals, 1);
    }

    // The screens' other calls reach the engine as they were.
    void cancelReachesTheWork()
    {
        start(Work::Split);
        m_reportingEngine->cancel();
        QCOMPARE(m_engine->cancelCount, 1);
        start(Work::Reversal);
        m_reportingReverser->cancel();
        QCOMPARE(m_reverser->cancels, 1);
        // No scheduler run here: progress() on the wrapper reads the reverser directly, apart from
        // the sampling for the launcher.
        m_reverser->currentProgress = 0.3;
        QCOMPARE(m_reportingReverser->progress(), 0.3);
    }
};

// Windows need a GUI application object, which this main creates.
QTEST_MAIN(TestBackgroundWork)
#include "tst_backgroundwork.moc"
