#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// Loads a QML file of the app's module into an offscreen window (or takes the app's own window)
// so a test can tap items by objectName and read their properties.
class QmlScene
{
public:
    QmlScene();
    ~QmlScene();

    // A window (RootView) or an item (a screen) from qrc:/Partwise/<path>; false with the errors logged.
    bool load(const QString &modulePath, const QVariantMap &initialProperties, QSize size = {430, 900});

    // Drives a window made elsewhere (the whole app's); false when it is not shown.
    bool attach(QQuickWindow *window);

    QQmlEngine &engine() { return m_engine; }
    QQuickWindow *window() const { return m_window; }
    QObject *root() const { return m_root; }

    template<typename T = QObject>
    T *find(const QString &objectName) const
    {
        if (T *found = m_window ? m_window->findChild<T *>(objectName) : nullptr)
            return found;
        // An item root is not a QObject child of the window it is shown in.
        return m_root ? m_root->findChild<T *>(objectName) : nullptr;
    }
    // Every item with this objectName, shown or not, found through the QObject and the visual tree.
    QList<QQuickItem *> findItems(const QString &objectName, QQuickItem *within = nullptr) const;
    // A visible, enabled item with this objectName, or nullptr.
    QQuickItem *findVisibleItem(const QString &objectName) const;
    // Taps the middle of the item; false when it is not visible or outside the window.
    bool tap(QQuickItem *item);
    bool tap(const QString &objectName) { return tap(findVisibleItem(objectName)); }
    // Waits until the item is shown and laid out inside the window (popups settle a frame late).
    bool waitForTappable(const QString &objectName) const;
    // Answers the file dialog of this objectName with `file` once it is open, as the user's choice
    // would: the dialog's own list is not driven here, its result is. False when it never opens.
    bool answerFileDialog(const QString &objectName, const QUrl &file);
    // Saves a picture of the window as <name>.png when PARTWISE_SCREENSHOT_DIR names a folder,
    // after `settleMs` for an animation to come to rest (only then: tests don't wait for pictures).
    void shoot(const QString &name, int settleMs = 0) const;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_ownedWindow;
    QQuickWindow *m_window = nullptr;
    QObject *m_root = nullptr;
};
