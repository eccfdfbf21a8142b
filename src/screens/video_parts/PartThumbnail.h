#pragma once

#include "screens/video_parts/VideoPartsViewModel.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

// A row's thumbnail: asks the view model for part `partNumber`'s first frame once the row
// exists (rows of the lazy list exist only on screen) and draws it filling the item, cropped,
// with rounded corners. The request lives as long as the item does: a row that goes away (scrolled
// off the lazy list) cancels it, so that the rows on screen do not wait behind it.
class PartThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(VideoPartsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(int partNumber READ partNumber WRITE setPartNumber NOTIFY partNumberChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit PartThumbnail(QQuickItem *parent = nullptr);
    ~PartThumbnail() override;

    VideoPartsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(VideoPartsViewModel *viewModel);
    int partNumber() const { return m_partNumber; }
    void setPartNumber(int number);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool hasImage() const { return !m_image.isNull(); }
    QImage image() const { return m_image; }

    void paint(QPainter *painter) override;

signals:
    void viewModelChanged();
    void partNumberChanged();
    void radiusChanged();
    void imageChanged();

protected:
    void componentComplete() override;

private:
    void request();
    void cancelRequest();

    QPointer<VideoPartsViewModel> m_viewModel;
    int m_partNumber = 0;
    qreal m_radius = 0;
    QImage m_image;
    int m_requestedFor = 0;
    quint64 m_request = 0;   // the thumbnail asked for and not yet come; 0 for none
};
