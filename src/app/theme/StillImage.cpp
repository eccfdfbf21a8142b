/*
 * Keeps one image and repaints it centred in the item whenever a different one is set.
 */
#include "StillImage.h"

#include <QPainter>

StillImage::StillImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void StillImage::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
    update();
}

void StillImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 1920x1080 image in a 400x400 item is fitted to 400x225 and drawn 87.5 below the top edge.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
