/*
 * Fetches one part's thumbnail through the view model and paints it cropped to the item.
 * Completing the item, or changing its view model or part number, leads to request(), which waits
 * until all it needs is there, so the properties may be set in any order. m_requestedFor remembers
 * the part already asked for, m_request the request still out.
 */
#include "screens/video_parts/PartThumbnail.h"

#include "app/state/AppEnvironment.h"
#include "base/MainThread.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

PartThumbnail::PartThumbnail(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

PartThumbnail::~PartThumbnail()
{
    cancelRequest();
}

void PartThumbnail::cancelRequest()
{
    if (m_viewModel)
        m_viewModel->cancelThumbnail(m_request);
    m_request = 0;
}

void PartThumbnail::setViewModel(VideoPartsViewModel *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // A request still out goes to the new view model instead.
    if (m_request != 0) {
        // Cancelling comes before m_viewModel changes, since the id means something only to the
        // view model that gave it.
        cancelRequest();
        m_requestedFor = 0;
    }
    m_viewModel = viewModel;
    emit viewModelChanged();
    request();
}

void PartThumbnail::setPartNumber(int number)
{
    if (m_partNumber == number)
        return;
    m_partNumber = number;
    emit partNumberChanged();
    request();
}

void PartThumbnail::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void PartThumbnail::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    request();
}

void PartThumbnail::request()
{
    // Once per part, and only when the item is fully set up.
    if (!isComponentComplete() || !m_viewModel || m_partNumber < 1 || m_requestedFor == m_partNumber)
        return;
    m_requestedFor = m_partNumber;
    cancelRequest();
    if (!m_image.isNull()) {
        m_image = {};
        emit imageChanged();
        update();
    }
    const int number = m_partNumber;
    // Stands for the request until its id is known: a loader may answer before it returns.
    constexpr quint64 asking = ~quint64(0);
    m_request = asking;
    const quint64 request = m_viewModel->loadThumbnail(number, base::guarded(this, [this, number](std::optional<QImage> image) {
        m_request = 0;
        // A part that came back without an image stays in m_requestedFor, so setting the same
        // number again does not retry it.
        if (m_partNumber != number || !image)
            return;
        m_image = std::move(*image);
        emit imageChanged();
        update();
    }));
    // If the handler has already run, m_request is 0 here and the returned id must not be stored.
    if (m_request == asking)
        m_request = request;
}

void PartThumbnail::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // Aspect fill: scale to cover the item and crop the middle.
    const QSizeF target(width(), height());
    const QSizeF source = m_image.size();
    // A 320 × 180 image in a 90 × 90 item gets scale max(0.28, 0.5) = 0.5, so 180 × 180 source
    // pixels show, starting at x = 70.
    const qreal scale = std::max(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF sourceRect(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);

    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), target), m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(QRectF(QPointF(0, 0), target), m_image, sourceRect);
}
