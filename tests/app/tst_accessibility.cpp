// What a screen reader finds on every screen of the real window, with its sheets, notices and the
// processing overlay open: the accessibility tree (QAccessible) from the window down. Every control
// that can be reached has a role and a name, decorative pictures (glows, gradients, shadows and
// symbols beside a text) are not in the tree, and the overlay's progress reaches the reader as it moves.

#include "ServiceScene.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Roles of what the user operates or reads as a control: each needs a name.
const QList<QAccessible::Role> interactiveRoles{
    QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::Slider, QAccessible::SpinBox,
    QAccessible::ProgressBar, QAccessible::List, QAccessible::ListItem, QAccessible::PageTab, QAccessible::PageTabList,
    QAccessible::Link, QAccessible::ComboBox, QAccessible::Dialog, QAccessible::AlertMessage};

// The shared controls that only decorate: none of them may reach the tree.
const QStringList decorativeTypes{QStringLiteral("SoftGlow"), QStringLiteral("SoftShadow"), QStringLiteral("GradientFill"),
                                  QStringLiteral("BackgroundGradient"), QStringLiteral("SymbolIcon")};

// The QML type of an item ("SoftGlow" for a SoftGlow_QMLTYPE_12), or its C++ class.
QString typeName(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    return name.section(QStringLiteral("_QML"), 0, 0);
}

bool isShown(const QQuickItem *item)
{
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (!it->isVisible() || it->opacity() <= 0.0)
            return false;
    }
    return true;
}

void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

void walk(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes)
{
    nodes.append(node);
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface *child = node->child(index))
            walk(child, nodes);
    }
}

QString describe(QAccessibleInterface *node)
{
    QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? typeName(object) + u' ' + object->objectName() : QStringLiteral("?"), node->text(QAccessible::Name))
        .arg(int(node->role()));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    // The whole window brought to a screen through its router, over fakes and a documents folder
    // with three small part files.
    struct Scene : ServiceScene
    {
        bool load(const QString &screen)
        {
            startService();
            if (!touchParts(3))
                return false;
            if (screen != u"onboarding")
                env.asReturningUser();
            return loadWindow(routeTo(screen));
        }

        static QList<Route> routeTo(const QString &screen)
        {
            const QList<Route> targets{Route::choosePlatform()};
            const QList<Route> selection = targets + QList<Route>{Route::selectVideo(0, 60.0)};
            const QList<Route> parts = selection + QList<Route>{Route::videoParts(3, 0)};
            if (screen == u"targets")
                return targets;
            if (screen == u"select-video")
                return selection;
            if (screen == u"parts")
                return parts;
            if (screen == u"reversed")
                return parts + QList<Route>{Route::reversedVideo()};
            return {};
        }

        // Waits for the item, running the launch step's and the entrances' scheduled work meanwhile
        // (what is due now only: a progress ticker schedules its next tick each time).
        bool waitForShown(const QString &objectName)
        {
            return QTest::qWaitFor([&] {
                env.scheduler.runPending();
                // Not while a screen slides in: a tap would land beside the item.
                QObject *stack = scene.find(QStringLiteral("navigationStack"));
                if (stack && stack->property("busy").toBool())
                    return false;
                QQuickItem *item = scene.findVisibleItem(objectName);
                return item && isShown(item) && scene.waitForTappable(objectName);
            }, 10000);
        }

        QList<QAccessibleInterface *> tree() const
        {
            QList<QAccessibleInterface *> nodes;
            if (QAccessibleInterface *window = QAccessible::queryAccessibleInterface(scene.window()))
                walk(window, nodes);
            return nodes;
        }
        QAccessibleInterface *node(const QString &objectName) const
        {
            QQuickItem *item = scene.findVisibleItem(objectName);
            return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        }
    };

private slots:
    // No activation is needed offscreen, and none would take: on Qt 6.4 the offscreen platform has
    // no accessibility bridge, so QAccessible::isActive() stays false even after setActive(true).
    // The tree is built on request instead: queryAccessibleInterface() on the window makes the
    // interfaces, and every control carries its Accessible attached object (its role from its kind,
    // its name from the QML) from its creation. Tried with and without setActive(true): the same tree.

    void everyControlHasARoleAndANameAndNoDecorationIsInTheTree_data()
    {
        QTest::addColumn<QString>("screen");
        // Tapped in order, each once it shows; then `shown` is waited for.
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("shown");
        // Items by objectName that must have no interface.
        QTest::addColumn<QStringList>("decorative");

        QTest::newRow("onboarding") << "onboarding" << QStringList{} << "onboardingMainButton"
                                    << QStringList{"onboardingGlow", "iconGroup", "pageDot_0"};
        QTest::newRow("welcome") << "welcome" << QStringList{} << "getStartedButton" << QStringList{"heroMark"};
        QTest::newRow("settings") << "welcome" << QStringList{"settingsButton"} << "settingsCloseButton"
                                  << QStringList{"settingsChevron", "settingsSeparator"};
        QTest::newRow("targets") << "targets" << QStringList{} << "platformCard_whatsapp" << QStringList{};
        QTest::newRow("custom length") << "targets" << QStringList{"platformCard_custom"} << "customTimeGoButton"
                                       << QStringList{};
        QTest::newRow("select video") << "select-video" << QStringList{} << "galleryCard" << QStringList{};
        QTest::newRow("parts") << "parts" << QStringList{} << "videoPartRow_3" << QStringList{"selectionMark_1"};
        QTest::newRow("export all") << "parts" << QStringList{"exportAllButton"} << "exportAllButton_share" << QStringList{};
        QTest::newRow("share sheet") << "parts" << QStringList{"exportAllButton", "exportAllButton_share"}
                                     << "shareCancelButton" << QStringList{};
        QTest::newRow("saved notice") << "parts" << QStringList{"exportSelectedButton", "exportSelectedButton_saveToPhotos"}
                                      << "exportNoticeOkButton" << QStringList{};
        QTest::newRow("reversing") << "parts" << QStringList{"reverseButton_2"} << "cancelProcessingButton"
                                   << QStringList{"progressPercentage"};
        QTest::newRow("reversed") << "reversed" << QStringList{} << "setButton" << QStringList{};
    }
    void everyControlHasARoleAndANameAndNoDecorationIsInTheTree()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, taps);
        QFETCH(QString, shown);
        QFETCH(QStringList, decorative);

        Scene s;
        QVERIFY(s.load(screen));
        for (const QString &tap : taps) {
            QVERIFY2(s.waitForShown(tap), qPrintable(tap));
            QVERIFY2(s.scene.tap(tap), qPrintable(tap));
        }
        QVERIFY2(s.waitForShown(shown), qPrintable(shown));

        const QList<QAccessibleInterface *> tree = s.tree();
        QVERIFY(tree.size() > 1);
        QSet<QObject *> inTree;
        for (QAccessibleInterface *node : tree) {
            inTree.insert(node->object());
            if (node->state().invisible || !interactiveRoles.contains(node->role()))
                continue;
            QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(describe(node)));
        }

        // Every button, slider and wheel on screen is in the tree as a control with a name.
        QList<QQuickItem *> items;
        collectItems(s.scene.window()->contentItem(), items);
        int controls = 0;
        for (QQuickItem *item : std::as_const(items)) {
            const bool operable = item->inherits("QQuickAbstractButton") || item->inherits("QQuickSlider")
                                  || item->inherits("QQuickTumbler");
            if (!operable || !isShown(item))
                continue;
            ++controls;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
            const QString what = typeName(item) + u' ' + item->objectName();
            QVERIFY2(node, qPrintable(what));
            QVERIFY2(inTree.contains(item), qPrintable(what + QStringLiteral(" is not reachable from the window")));
            // Qt 6.4's controls keep the role of their kind over one set in QML (a Tumbler's is Client).
            QVERIFY2(node->role() != QAccessible::NoRole, qPrintable(describe(node)));
            QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(describe(node)));
        }
        QVERIFY(controls > 0);

        // Decoration: none of the shared decorative controls, nor the screen's own named ones, is
        // reachable from the window (asked for directly, Qt 6.4 still makes an interface for any item).
        int decorations = 0;
        for (QQuickItem *item : std::as_const(items)) {
            if (decorativeTypes.contains(typeName(item))) {
                ++decorations;
                QVERIFY2(!inTree.contains(item), qPrintable(typeName(item)));
            }
        }
        QVERIFY(decorations > 0);
        for (const QString &name : decorative) {
            const QList<QQuickItem *> named = s.scene.findItems(name);
            QVERIFY2(!named.isEmpty(), qPrintable(name));
            for (QQuickItem *item : named)
                QVERIFY2(!inTree.contains(item), qPrintable(name));
        }
    }

    void partRowsReadTheirNumberPlaceAndSelection()
    {
        Scene s;
        QVERIFY(s.load(QStringLiteral("parts")));
        QVERIFY(s.waitForShown(QStringLiteral("videoPartRow_2")));
        QAccessibleInterface *second = s.node(QStringLiteral("videoPartRow_2"));
        QVERIFY(second);
        QCOMPARE(second->role(), QAccessible::Button);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Partwise 002, 2 of 3"));
        QVERIFY(!second->state().selected);
        QCOMPARE(s.node(QStringLiteral("videoPartRow_1"))->text(QAccessible::Name), QStringLiteral("Partwise 001, 1 of 3, selected"));

        QVERIFY(s.scene.tap(QStringLiteral("videoPartRow_2")));
        QTRY_COMPARE(second->text(QAccessible::Name), QStringLiteral("Partwise 002, 2 of 3, selected"));
        QVERIFY(second->state().selected);
        QCOMPARE(s.node(QStringLiteral("videoPartRow_1"))->text(QAccessible::Name), QStringLiteral("Partwise 001, 1 of 3"));
    }

    void targetTilesSayTheirPartLength_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("description");
        QTest::newRow("whatsapp") << "platformCard_whatsapp" << "Parts of up to 1 minute";
        QTest::newRow("custom") << "platformCard_custom" << "Parts of a length you choose";
    }
    void targetTilesSayTheirPartLength()
    {
        QFETCH(QString, card);
        QFETCH(QString, description);
        Scene s;
        QVERIFY(s.load(QStringLiteral("targets")));
        QVERIFY(s.waitForShown(card));
        QAccessibleInterface *node = s.node(card);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Description), description);
    }

    void theOverlayAnnouncesTheProgressAsItMoves()
    {
        Scene s;
        QVERIFY(s.load(QStringLiteral("parts")));
        QVERIFY(s.waitForShown(QStringLiteral("reverseButton_2")));
        QVERIFY(s.scene.tap(QStringLiteral("reverseButton_2")));
        QVERIFY(s.waitForShown(QStringLiteral("cancelProcessingButton")));

        QAccessibleInterface *progress = nullptr;
        for (QAccessibleInterface *node : s.tree()) {
            if (node->role() == QAccessible::ProgressBar && !node->state().invisible)
                progress = node;
        }
        QVERIFY(progress);
        QCOMPARE(progress->text(QAccessible::Name), QStringLiteral("Reversing… 0%"));

        // The name carries the percentage, so a reader hears the progress move (offscreen, with no
        // reader, Qt sends no change events to listen to).
        s.env.partReverser.currentProgress = 0.5;
        // The screen samples the progress on its ticker (the fake scheduler's).
        QTRY_COMPARE((s.env.scheduler.runPending(), progress->text(QAccessible::Name)), QStringLiteral("Reversing… 50%"));
        QVERIFY(progress->text(QAccessible::Description).contains(QStringLiteral("Partwise 002")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
