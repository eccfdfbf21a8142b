#pragma once

#include "app/theme/Theme.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The keyboard's focus as a user sees it: Tab pressed until a control has the focus, and whether
// the control's focus ring (its FocusRing child) is drawn in the window's picture.
namespace focusring {

// Presses Tab until `control` has the active focus; false when `limit` presses never reach it.
inline bool tabTo(QQuickWindow *window, QQuickItem *control, int limit = 40)
{
    for (int press = 0; control && press < limit && !control->hasActiveFocus(); ++press)
        QTest::keyClick(window, Qt::Key_Tab);
    return control && control->hasActiveFocus();
}

// The ring that shows `control`'s focus: among its children, or those of the part it is drawn around.
inline QQuickItem *ringOf(const QQuickItem *control)
{
    if (!control)
        return nullptr;
    for (QQuickItem *ring : control->findChildren<QQuickItem *>(QStringLiteral("focusRing"))) {
        if (ring->property("control").value<QQuickItem *>() == control)
            return ring;
    }
    return nullptr;
}

// Where the ring's top and left strokes run, halfway along, in window coordinates: a stroke of
// the ring's width always covers the whole pixel its middle line passes through.
inline QList<QPoint> strokePoints(const QQuickItem *ring)
{
    const qreal half = Theme::focusRingWidth / 2.0;
    const QPointF top = ring->mapToScene({ring->width() / 2, half});
    const QPointF left = ring->mapToScene({half, ring->height() / 2});
    return {QPoint(int(top.x()), int(top.y())), QPoint(int(left.x()), int(left.y()))};
}

inline bool isRingColour(const QColor &colour)
{
    const QColor ring = Theme::focusRing();
    return qAbs(colour.red() - ring.red()) <= 40 && qAbs(colour.green() - ring.green()) <= 40
           && qAbs(colour.blue() - ring.blue()) <= 40;
}

// How many of the ring's stroke points show the ring's colour in `picture` (a grab of the window).
inline int ringPixelsIn(const QImage &picture, const QQuickItem *ring)
{
    int count = 0;
    for (const QPoint &point : strokePoints(ring)) {
        const QPoint pixel = point * picture.devicePixelRatio();
        count += picture.rect().contains(pixel) && isRingColour(picture.pixelColor(pixel));
    }
    return count;
}

} // namespace focusring
