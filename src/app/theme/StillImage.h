#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// A still image handed over as a QImage (a poster, a thumbnail), drawn scaled to fit the item
// with its aspect kept and centred: the whole frame shows, letterboxed. Nothing for a null image.
class StillImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit StillImage(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
