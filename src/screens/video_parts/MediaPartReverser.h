/*
 * Puts one media reverser behind the PartReverser interface, so starting, cancelling and progress
 * all act on the same object.
 */
#pragma once

#include "media/VideoReverser.h"
#include "screens/video_parts/PartReverser.h"

// Reverses parts with the media layer into "<documents folder>/reversedMovie.m4v".
class MediaPartReverser : public PartReverser
{
public:
    explicit MediaPartReverser(QString documentsFolder);

    // A cancelled run sets both the error text and the cancelled flag.
    void reverse(const QUrl &part, Completion completion) override;
    void cancel() override { m_reverser.cancel(); }
    double progress() const override { return m_reverser.progress(); }

private:
    QString m_documentsFolder;
    media::VideoReverser m_reverser;
};
