#pragma once

#include <QObject>
#include <QUrl>

// Receives what the camera page's recorder reports and turns it into exactly one answer:
// picked (the recorded movie's file) or cancelOrFail. One coordinator per presentation.
// A picked file is left where the recorder wrote it and the caller decides what to do with it; a
// recording that was not picked (cancelled mid-way, failed) is deleted.
class VideoPickerCoordinator : public QObject
{
    Q_OBJECT
    // Where the recorder should write: a new file name in the temporary folder.
    Q_PROPERTY(QUrl outputLocation READ outputLocation CONSTANT)
    Q_PROPERTY(bool hasAnswered READ hasAnswered NOTIFY answered)

public:
    explicit VideoPickerCoordinator(QObject *parent = nullptr);
    ~VideoPickerCoordinator() override;

    QUrl outputLocation() const { return m_outputLocation; }
    bool hasAnswered() const { return m_hasAnswered; }

    // The recorder stopped with this file (empty when it wrote none): picked when the file is
    // there and not empty, cancelOrFail otherwise.
    Q_INVOKABLE void finishPicking(const QUrl &recordedLocation);
    // The user closed the camera page.
    Q_INVOKABLE void cancel();
    // The camera or the recorder failed; the reason goes to the log.
    Q_INVOKABLE void fail(const QString &reason);
    // The recorder has stopped and closed its file; an unpicked recording is deleted now.
    Q_INVOKABLE void recorderStopped(const QUrl &actualLocation);

signals:
    void picked(const QUrl &location);
    void cancelOrFail();
    void answered();

private:
    bool markAnswered();
    void discardUnpicked(const QUrl &location) const;

    QUrl m_outputLocation;
    bool m_hasAnswered = false;
    bool m_picked = false;
};
