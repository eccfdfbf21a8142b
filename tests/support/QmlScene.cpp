#include "QmlScene.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QTest>

#include <optional>

QmlScene::QmlScene()
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

QmlScene::~QmlScene()
{
    delete m_root;
}

bool QmlScene::load(const QString &modulePath, const QVariantMap &initialProperties, QSize size)
{
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/Partwise/") + modulePath));
    m_root = component.createWithInitialProperties(initialProperties);
    if (!m_root) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(m_root)) {
        m_window = window;
    } else if (auto *item = qobject_cast<QQuickItem *>(m_root)) {
        m_ownedWindow = std::make_unique<QQuickWindow>();
        m_window = m_ownedWindow.get();
        item->setParentItem(m_window->contentItem());
        // Also the QObject parent, so that find() and findVisibleItem() reach the screen's items.
        item->setParent(m_window->contentItem());
        item->setSize(size);
    } else {
        return false;
    }
    m_window->resize(size);
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window);
}

bool QmlScene::answerFileDialog(const QString &objectName, const QUrl &file)
{
    QObject *dialog = find(objectName);
    if (!dialog || !QTest::qWaitFor([&] { return dialog->property("visible").toBool(); })
        || !dialog->setProperty("selectedFile", file))
        return false;
    const bool emitted = QMetaObject::invokeMethod(dialog, "accepted");
    QMetaObject::invokeMethod(dialog, "close");
    return emitted;
}

bool QmlScene::attach(QQuickWindow *window)
{
    m_window = window;
    return m_window && QTest::qWaitForWindowExposed(m_window);
}

namespace {
// Items by the visual tree: an item root and popups are not QObject children of the window.
void collectItems(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName && !found.contains(item))
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, objectName, found);
}

// Visible, enabled and not faded out, up to the window.
bool isShown(const QQuickItem *item)
{
    if (!item->isVisible() || !item->isEnabled())
        return false;
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (it->opacity() <= 0.0)
            return false;
    }
    return true;
}
} // namespace

QList<QQuickItem *> QmlScene::findItems(const QString &objectName, QQuickItem *within) const
{
    QList<QQuickItem *> items;
    if (within) {
        collectItems(within, objectName, items);
    } else if (m_window) {
        items = m_window->findChildren<QQuickItem *>(objectName);
        collectItems(m_window->contentItem(), objectName, items);
    }
    return items;
}

QQuickItem *QmlScene::findVisibleItem(const QString &objectName) const
{
    const QList<QQuickItem *> items = findItems(objectName);
    for (QQuickItem *item : items) {
        if (isShown(item))
            return item;
    }
    return nullptr;
}

bool QmlScene::tap(QQuickItem *item)
{
    if (!item || !item->isVisible() || !m_window)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), m_window->size()).contains(centre))
        return false;
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool QmlScene::waitForTappable(const QString &objectName) const
{
    // At rest as well as on screen: a tap aimed at an item still sliding in (a sheet's entrance)
    // lands on whatever has moved under the point by the time the press arrives.
    // Resting: in the same place for a few animation frames.
    std::optional<QPointF> seen;
    QElapsedTimer seenFor;
    return QTest::qWaitFor([&] {
        QQuickItem *item = findVisibleItem(objectName);
        if (!item || item->width() <= 0)
            return false;
        const QPointF centre = item->mapToScene({item->width() / 2, item->height() / 2});
        if (seen != centre) {
            seen = centre;
            seenFor.start();
            return false;
        }
        return seenFor.elapsed() >= 50 && QRectF(QPointF(0, 0), m_window->size()).contains(centre);
    });
}

void QmlScene::shoot(const QString &name, int settleMs) const
{
    const QString folder = qEnvironmentVariable("PARTWISE_SCREENSHOT_DIR");
    if (folder.isEmpty() || !m_window)
        return;
    QTest::qWait(settleMs);
    m_window->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
