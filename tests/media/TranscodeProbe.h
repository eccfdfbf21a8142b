#pragma once

// Reads back what the encoders wrote, straight through FFmpeg (independent of the code under test),
// and makes fixture videos with the ffmpeg tool. Shared by the transcoder and reverser tests.

#include <QString>
#include <QStringList>
#include <QVector>

namespace transcodeprobe {

struct VideoProbe
{
    bool opened = false;
    int width = 0;
    int height = 0;
    QString pixelFormat;
    QString profile;
    QString transfer;    // colour tags by FFmpeg's names, e.g. "bt709"
    QString primaries;
    QString matrix;
    double displayRotation = 0.0;   // av_display_rotation_get of the stream's matrix, 0 without one
    bool hasDisplayMatrix = false;
    int videoStreams = 0;
    int audioStreams = 0;
    int otherStreams = 0;
    QString creationTime;
    QVector<double> frameTimes;   // presentation times in seconds, in output order
    QVector<double> frameLuma;    // mean luma (0-255) of each frame
    double videoEnd = 0.0;        // end of the video track: last frame's time plus its duration
};

// Opens the file, decodes every video frame. Frame data is only kept as mean luma.
VideoProbe probeVideo(const QString &path);

struct AudioProbe
{
    int sampleRate = 0;
    int channels = 0;
    double startTime = 0.0;
    QVector<float> samples;   // first channel, all decoded samples (priming removed by the decoder)
};
// The given audio stream (counted among audio streams only).
AudioProbe probeAudio(const QString &path, int audioIndex = 0);

// Zero crossings per second of the samples [from, from + count).
double zeroCrossingRate(const AudioProbe &audio, int from, int count);

// Byte offsets of the top-level "moov" and "mdat" boxes (-1 when missing).
qint64 topLevelBoxOffset(const QString &path, const char type[4]);

// Runs the ffmpeg tool with quiet logging and overwrite; true on success.
bool ffmpeg(const QStringList &arguments);

// A source whose frame n is a flat grey of luma 16 + n * lumaStep (so lossy copies still tell frames
// apart), with a 440 Hz tone; GOP of `gop` frames with B-frames.
bool makeGreyRamp(const QString &path, int frames, int fps, int gop, int lumaStep, bool withAudio = true);

// The index of the grey-ramp frame closest to a mean luma.
int rampIndex(double luma, int lumaStep);

} // namespace transcodeprobe
