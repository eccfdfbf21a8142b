#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVideoSink>

class QVideoFrame;

// Stands between a MediaPlayer and its VideoOutput so that the picture shows the colours the file
// holds. Qt 6.4 draws BT.709 pictures (tagged so, or untagged and taller than 576 lines) with a
// matrix whose green row has the weights of Cb and Cr swapped: orange 255,72,0 shows as 254,114,0,
// and its CPU conversion reads every picture as BT.601. Its BT.601 path is right in both, so
// 8-bit 4:2:0 BT.709 pictures are re-expressed in BT.601 before Qt sees them; every other picture
// passes as it is. The player writes into videoSink(); `output` is the VideoOutput's sink.
class TrueColourSink : public QObject
{
    Q_OBJECT
    // As a VideoOutput names its sink: the player's frames arrive here.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)
    Q_PROPERTY(QVideoSink *output READ output WRITE setOutput NOTIFY outputChanged)

public:
    explicit TrueColourSink(QObject *parent = nullptr);
    // The player may hand over a last frame while it lets go of the input: it goes nowhere.
    ~TrueColourSink() override;

    // Where the player writes: QMediaPlayer::setVideoOutput() asks an output object for this.
    Q_INVOKABLE QVideoSink *videoSink() { return &m_input; }

    QVideoSink *output() const;
    void setOutput(QVideoSink *output);

    // The picture Qt draws right: a BT.709 picture in BT.601, any other as it is.
    static QVideoFrame trueColoured(const QVideoFrame &frame);

signals:
    void outputChanged();

private:
    void forward(const QVideoFrame &frame);

    // Frames arrive on the player's streaming thread while the view may change the output.
    mutable QMutex m_outputLock;
    QPointer<QVideoSink> m_output;
    QVideoSink m_input;   // last: gone before what forward() reads
};
