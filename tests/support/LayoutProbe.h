#pragma once

#include "app/theme/Theme.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>

// What a person sees of a layout: the texts and controls that show, where they are drawn, whether
// two of them lie over each other and whether one is cut by the window's edge or a clipping
// parent. A text counts by the area its letters take, not its item's; what a clipping parent
// hides whole does not count; a popup that is open is looked at alone, since it lies over the
// screen by design.
namespace layoutprobe {

inline QString nameOf(const QQuickItem *item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    const QString text = item->property("text").toString();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()), text.left(40));
}

// A text, not a symbol of the icon font: symbols are pictures, and a badge may lie over a picture.
inline bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty()
           && item->property("font").value<QFont>().family() != Theme::iconFontFamily();
}

inline bool isControl(const QQuickItem *item)
{
    return item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput");
}

inline bool isShown(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (it->opacity() < 0.01)
            return false;
    }
    return true;
}

inline bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *it = item->parentItem(); it; it = it->parentItem()) {
        if (it == ancestor)
            return true;
    }
    return false;
}

// Whether a parent of the item scrolls along that axis, so that what lies beyond its edge can be
// brought into view.
inline bool scrolls(const QQuickItem *item, Qt::Orientation along)
{
    for (const QQuickItem *it = item->parentItem(); it; it = it->parentItem()) {
        if (!it->inherits("QQuickFlickable"))
            continue;
        if (along == Qt::Vertical ? it->property("contentHeight").toReal() > it->height() + 1
                                  : it->property("contentWidth").toReal() > it->width() + 1)
            return true;
    }
    return false;
}

// The area a text's letters take inside its item, by its alignment.
inline QRectF letters(const QQuickItem *text)
{
    const qreal width = std::min(text->width(), text->property("contentWidth").toReal());
    const qreal height = std::min(text->height(), text->property("contentHeight").toReal());
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    const qreal x = horizontal & Qt::AlignRight ? text->width() - width
                    : horizontal & Qt::AlignHCenter ? (text->width() - width) / 2 : 0;
    const qreal y = vertical & Qt::AlignBottom ? text->height() - height
                    : vertical & Qt::AlignVCenter ? (text->height() - height) / 2 : 0;
    return {x, y, width, height};
}

// Where an item is drawn in the window, whole.
inline QRectF wholeRect(const QQuickItem *item)
{
    return item->mapRectToScene(isText(item) ? letters(item) : QRectF(0, 0, item->width(), item->height()));
}

// The part of it the parents that clip it let show (empty: hidden by them).
inline QRectF drawnRect(const QQuickItem *item)
{
    QRectF rect = wholeRect(item);
    for (const QQuickItem *it = item->parentItem(); it; it = it->parentItem()) {
        if (it->clip())
            rect &= it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    }
    return rect;
}

struct Mark
{
    const QQuickItem *item;
    QRectF rect;
};

inline void collect(QQuickItem *item, QList<Mark> *marks)
{
    if (!isShown(item))
        return;
    if (isText(item) || isControl(item)) {
        const QRectF rect = drawnRect(item);
        if (rect.width() > 0.5 && rect.height() > 0.5)
            marks->append({item, rect});
    }
    for (QQuickItem *child : item->childItems())
        collect(child, marks);
}

// Where to look: an open popup's items alone, else the window's without the popup layer.
inline QList<QQuickItem *> layers(QQuickWindow *window)
{
    QList<QQuickItem *> screen;
    QList<QQuickItem *> popups;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            for (QQuickItem *popup : child->childItems()) {
                if (isShown(popup) && popup->inherits("QQuickPopupItem"))
                    popups.append(popup);
            }
        } else {
            screen.append(child);
        }
    }
    return popups.isEmpty() ? screen : popups;
}

inline QList<Mark> marksIn(QQuickWindow *window)
{
    QList<Mark> marks;
    for (QQuickItem *layer : layers(window))
        collect(layer, &marks);
    return marks;
}

// "a over b" for every two texts or controls drawn over each other (by more than a pixel each way),
// one not being part of the other.
inline QStringList overlaps(QQuickWindow *window)
{
    const QList<Mark> marks = marksIn(window);
    QStringList found;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        for (qsizetype j = i + 1; j < marks.size(); ++j) {
            const Mark &a = marks[i];
            const Mark &b = marks[j];
            if (isInside(a.item, b.item) || isInside(b.item, a.item))
                continue;
            const QRectF both = a.rect & b.rect;
            if (both.width() > 1 && both.height() > 1)
                found << QStringLiteral("%1 over %2").arg(nameOf(a.item), nameOf(b.item));
        }
    }
    return found;
}

// Where an item can show: the window cut to the parents that clip it.
inline QRectF viewOf(const QQuickItem *item)
{
    QRectF view(0, 0, item->window()->width(), item->window()->height());
    for (const QQuickItem *it = item->parentItem(); it; it = it->parentItem()) {
        if (it->clip())
            view &= it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
    }
    return view;
}

// Texts and controls cut by the window's edge or a clipping parent where nothing scrolls them
// into view along that axis.
inline QStringList cutOff(QQuickWindow *window)
{
    QStringList found;
    for (const Mark &mark : marksIn(window)) {
        const QRectF whole = wholeRect(mark.item);
        const QRectF view = viewOf(mark.item);
        const bool cutAcross = whole.top() < view.top() - 1 || whole.bottom() > view.bottom() + 1;
        const bool cutAlong = whole.left() < view.left() - 1 || whole.right() > view.right() + 1;
        if ((cutAcross && !scrolls(mark.item, Qt::Vertical)) || (cutAlong && !scrolls(mark.item, Qt::Horizontal)))
            found << QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6,%7 %8x%9").arg(nameOf(mark.item))
                         .arg(whole.x()).arg(whole.y()).arg(whole.width()).arg(whole.height())
                         .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height());
    }
    return found;
}

} // namespace layoutprobe
