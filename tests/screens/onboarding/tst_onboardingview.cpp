#include "QmlScene.h"
#include "TestEnvironment.h"

#include "app/theme/Theme.h"

#include <QPointingDevice>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using Status = TrackingAuthorization::Status;

// The onboarding offscreen: the pager follows Next, mouse drags, touch swipes and the arrow keys;
// Skip, the dots, the glow and the main button follow the page; each page's animations run only
// while it is in view and start over when it comes back.
class TestOnboardingView : public QObject
{
    Q_OBJECT

    struct Scene
    {
        TestEnvironment env;
        QmlScene scene;

        bool load(QSize size = {430, 900})
        {
            return scene.load(QStringLiteral("screens/onboarding/OnboardingView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(env.build())}}, size);
        }
        int selection() const { return pager()->property("currentIndex").toInt(); }
        QQuickItem *pager() const { return scene.find<QQuickItem>(QStringLiteral("onboardingPager")); }
        // Items made by a Repeater are found through the visual tree.
        QQuickItem *item(const QString &objectName) const
        {
            const auto items = scene.findItems(objectName);
            return items.isEmpty() ? nullptr : items.first();
        }
        QQuickItem *page(int index) const { return item(QStringLiteral("onboardingPage_%1").arg(index)); }
        QQuickItem *dot(int index) const { return item(QStringLiteral("pageDot_%1").arg(index)); }
        QObject *animations(int index) const
        {
            return page(index)->findChild<QObject *>(QStringLiteral("pageAnimations"));
        }
        // Indices of the pages whose animations run.
        QList<int> animatedPages() const
        {
            QList<int> running;
            for (int i = 0; i < 4; ++i) {
                if (animations(i)->property("running").toBool())
                    running.append(i);
            }
            return running;
        }
        QString mainButtonText() const
        {
            return scene.find<QQuickItem>(QStringLiteral("onboardingMainButton"))->property("text").toString();
        }
        // Waits until the pager has come to rest on a page.
        bool settlesOn(int index) const
        {
            return QTest::qWaitFor([&] {
                QQuickItem *list = pager()->property("contentItem").value<QQuickItem *>();
                return selection() == index && !list->property("moving").toBool()
                       && qAbs(list->property("contentX").toReal() - index * pager()->width()) < 0.01;
            }, 5000);
        }
        // A horizontal mouse drag across the middle of the pager, from right to left for dx < 0.
        void drag(int dx)
        {
            const QPoint start = pager()->mapToScene(QPointF(pager()->width() / 2, pager()->height() / 2)).toPoint();
            QTest::mousePress(scene.window(), Qt::LeftButton, Qt::NoModifier, start);
            for (int step = 1; step <= 10; ++step) {
                QTest::qWait(16);
                QTest::mouseMove(scene.window(), start + QPoint(dx * step / 10, 0));
            }
            QTest::mouseRelease(scene.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
        }
        void swipe(QPointingDevice *touchscreen, int dx)
        {
            const QPoint start = pager()->mapToScene(QPointF(pager()->width() / 2, pager()->height() / 2)).toPoint();
            QTest::touchEvent(scene.window(), touchscreen).press(0, start);
            for (int step = 1; step <= 10; ++step) {
                QTest::qWait(16);
                QTest::touchEvent(scene.window(), touchscreen).move(0, start + QPoint(dx * step / 10, 0));
            }
            QTest::touchEvent(scene.window(), touchscreen).release(0, start + QPoint(dx, 0));
        }
    };

private slots:
    void nextWalksThePagesAndGetStartedFinishes()
    {
        Scene s;
        s.env.tracking.current = Status::Denied;
        QVERIFY(s.load());
        QSignalSpy finish(s.scene.root(), SIGNAL(finish()));
        QCOMPARE(s.mainButtonText(), QStringLiteral("Next"));
        QVERIFY(s.scene.findVisibleItem(QStringLiteral("onboardingSkipButton")));

        const QList<QColor> accents{Theme::accentGreen(), Theme::accentBlue(), Theme::accentGold(), Theme::accentGreen()};
        for (int index = 1; index <= 3; ++index) {
            QVERIFY(s.scene.tap(QStringLiteral("onboardingMainButton")));
            QVERIFY(s.settlesOn(index));
            QTRY_COMPARE(s.dot(index)->width(), 26.0);
            QTRY_COMPARE(s.dot(index)->property("color").value<QColor>(), accents[index]);
            QTRY_COMPARE(s.dot(index - 1)->width(), 8.0);
            QCOMPARE(s.dot(index - 1)->property("color").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.18f));
            QTRY_COMPARE(s.scene.root()->property("glowAccent").value<QColor>(), accents[index]);
        }
        QCOMPARE(s.mainButtonText(), QStringLiteral("Get Started"));
        // Skip is there but invisible and cannot be tapped.
        QVERIFY(!s.scene.findVisibleItem(QStringLiteral("onboardingSkipButton")));
        auto *skip = s.scene.find<QQuickItem>(QStringLiteral("onboardingSkipButton"));
        QTRY_COMPARE(skip->opacity(), 0.0);
        QVERIFY(!skip->isEnabled());
        QTest::mouseClick(s.scene.window(), Qt::LeftButton, Qt::NoModifier,
                          skip->mapToScene({skip->width() / 2, skip->height() / 2}).toPoint());
        QCOMPARE(finish.count(), 0);

        QVERIFY(s.scene.tap(QStringLiteral("onboardingMainButton")));
        QCOMPARE(finish.count(), 1);
    }

    void theButtonKeepsItsWidthInAWideWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << QSize(390, 844) << 390 - 48;
        QTest::newRow("tablet") << QSize(1024, 768) << 560;
    }
    void theButtonKeepsItsWidthInAWideWindow()
    {
        QFETCH(QSize, size);
        QFETCH(int, width);
        Scene s;
        QVERIFY(s.load(size));
        auto *button = s.scene.find<QQuickItem>(QStringLiteral("onboardingMainButton"));
        const QRectF area = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QCOMPARE(qRound(area.width()), width);
        QCOMPARE(qRound(area.center().x()), size.width() / 2);
    }

    void skipOnTheFirstPageFinishesWithoutTheQuestion()
    {
        Scene s;
        QVERIFY(s.load());
        QSignalSpy finish(s.scene.root(), SIGNAL(finish()));
        QVERIFY(s.scene.tap(QStringLiteral("onboardingSkipButton")));
        QCOMPARE(finish.count(), 1);
        QCoreApplication::sendPostedEvents();   // the question is asked on a later turn, if at all
        QCOMPARE(s.env.tracking.requests, 0);
    }

    void dragsSwipesAndKeysMoveThePagerAndAskOnce()
    {
        Scene s;
        QVERIFY(s.load());
        std::unique_ptr<QPointingDevice> touchscreen(QTest::createTouchDevice());

        s.drag(-200);
        QVERIFY(s.settlesOn(1));
        s.swipe(touchscreen.get(), -200);
        QVERIFY(s.settlesOn(2));
        QTRY_COMPARE(s.env.tracking.requests, 1);
        QTest::keyClick(s.scene.window(), Qt::Key_Left);
        QVERIFY(s.settlesOn(1));
        QTest::keyClick(s.scene.window(), Qt::Key_Right);
        QVERIFY(s.settlesOn(2));
        s.drag(200);
        QVERIFY(s.settlesOn(1));
        s.swipe(touchscreen.get(), -200);
        QVERIFY(s.settlesOn(2));
        QCoreApplication::sendPostedEvents();   // the question is asked on a later turn, if at all
        QCOMPARE(s.env.tracking.requests, 1);
    }

    void snapshotModeNeverAsks()
    {
        Scene s;
        s.env.defaults.values.insert(QStringLiteral("IS_SNAPSHOT_TESTING"), true);
        QVERIFY(s.load());
        for (int index = 1; index <= 3; ++index) {
            QVERIFY(s.scene.tap(QStringLiteral("onboardingMainButton")));
            QVERIFY(s.settlesOn(index));
        }
        QCoreApplication::sendPostedEvents();   // the question is asked on a later turn, if at all
        QCOMPARE(s.env.tracking.requests, 0);
    }

    void onlyPagesInViewAnimateAndComingBackStartsOver()
    {
        Scene s;
        QVERIFY(s.load());
        QCOMPARE(s.animatedPages(), QList<int>{0});
        QObject *first = s.page(0);
        QTRY_COMPARE(first->property("appearProgress").toReal(), 1.0);

        QVERIFY(s.scene.tap(QStringLiteral("onboardingMainButton")));
        QVERIFY(s.settlesOn(1));
        // The neighbour stops once the pager's last frame has been laid out.
        QTRY_COMPARE(s.animatedPages(), QList<int>{1});
        QTRY_COMPARE(s.page(1)->property("appearProgress").toReal(), 1.0);

        // Back to the first page: its entrance runs again from the start.
        QTest::keyClick(s.scene.window(), Qt::Key_Left);
        QTRY_VERIFY(s.animations(0)->property("running").toBool());
        QVERIFY(first->property("appearProgress").toReal() < 0.5);
        QVERIFY(s.settlesOn(0));
        QTRY_COMPARE(s.animatedPages(), QList<int>{0});
        QTRY_COMPARE(first->property("appearProgress").toReal(), 1.0);

        // A hidden screen animates nothing; shown again, the page in front starts over.
        s.scene.window()->hide();
        QTRY_COMPARE(s.animatedPages(), QList<int>{});
        s.scene.window()->show();
        QTRY_COMPARE(s.animatedPages(), QList<int>{0});
    }
};

QTEST_MAIN(TestOnboardingView)
#include "tst_onboardingview.moc"
