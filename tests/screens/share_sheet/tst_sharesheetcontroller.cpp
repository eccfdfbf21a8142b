#include "TestEnvironment.h"

#include "screens/share_sheet/ShareSheetController.h"

#include <QSignalSpy>
#include <QTest>

// The share sheet's one outcome per opening: an activity's end concludes it with the activity's
// outcome, a closing without one concludes it as cancelled, and nothing concludes it twice, also
// when an activity's end arrives after the sheet has gone.
class TestShareSheetController : public QObject
{
    Q_OBJECT

    struct Sheet
    {
        TestEnvironment env;
        ShareSheetController controller;
        QSignalSpy concluded{&controller, &ShareSheetController::concluded};
        QSignalSpy finished{&controller, &ShareSheetController::finished};

        Sheet()
        {
            controller.setEnvironment(env.build());
            controller.setItems({QUrl::fromLocalFile(QStringLiteral("/tmp/Partwise 001.m4v"))});
        }
        QList<bool> outcomes() const
        {
            QList<bool> list;
            for (const QList<QVariant> &arguments : concluded)
                list.append(arguments.first().toBool());
            return list;
        }
    };

private slots:
    // What happens in one opening, step by step:
    //   c / f   an activity (copy) runs and ends completed / failed
    //   x       the sheet closes (end)
    void oneOutcomePerOpening_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<bool>>("outcomes");
        QTest::addColumn<int>("closeRequests");
        QTest::newRow("completed, then closed") << "cx" << QList<bool>{true} << 1;
        QTest::newRow("failed, then closed") << "fx" << QList<bool>{false} << 1;
        QTest::newRow("cancelled") << "x" << QList<bool>{false} << 0;
        QTest::newRow("closed twice") << "xx" << QList<bool>{false} << 0;
        QTest::newRow("closed while the activity ran") << "xc" << QList<bool>{false} << 1;
    }
    void oneOutcomePerOpening()
    {
        QFETCH(QString, steps);
        QFETCH(QList<bool>, outcomes);
        QFETCH(int, closeRequests);
        Sheet sheet;
        sheet.controller.begin();
        sheet.controller.perform(int(ShareSheet::Activity::copy));
        QVERIFY(sheet.controller.isBusy());
        for (QChar step : steps) {
            if (step == u'x')
                sheet.controller.end();
            else
                sheet.env.shareSheet.finish(step == u'c');
        }
        QCOMPARE(sheet.outcomes(), outcomes);
        QCOMPARE(sheet.finished.count(), closeRequests);
    }

    void everyOpeningConcludesAgain()
    {
        Sheet sheet;
        sheet.controller.begin();
        sheet.controller.end();
        sheet.controller.begin();
        sheet.controller.perform(int(ShareSheet::Activity::copy));
        sheet.env.shareSheet.finish(true);
        sheet.controller.end();
        sheet.controller.begin();
        sheet.controller.end();
        QCOMPARE(sheet.outcomes(), (QList<bool>{false, true, false}));
    }

    void activityNotOfferedConcludesNothing()
    {
        Sheet sheet;
        sheet.controller.setItems({QStringLiteral("plain text")});
        sheet.controller.begin();
        sheet.controller.perform(int(ShareSheet::Activity::saveToFolder)); // files only
        QVERIFY(sheet.env.shareSheet.performed.isEmpty());
        QVERIFY(sheet.concluded.isEmpty());
        sheet.controller.end();
        QCOMPARE(sheet.outcomes(), QList<bool>{false});
    }
};

QTEST_MAIN(TestShareSheetController)
#include "tst_sharesheetcontroller.moc"
