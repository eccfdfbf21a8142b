#pragma once

#include "media/MediaTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

// Fixture videos made with the ffmpeg tool, and what the libraries decode from files.
namespace mediafixtures {

// Runs the ffmpeg tool with `arguments` followed by the output path; true on success.
bool makeWithFfmpeg(const QStringList &arguments, const QString &outputPath);

// Arguments of an H.264 video of testsrc2 (every frame differs) at `rate` frames per second,
// a GOP of `gop` frames with B-frames, no scene cuts; optionally with a sine tone in AAC.
QStringList videoArguments(double seconds, const QString &rate = QStringLiteral("25"), int gop = 12,
                           bool withAudio = true, const QString &size = QStringLiteral("320x240"));

// A lavfi graph of solid colour blocks at 25 fps that change at `changes` (seconds) and end at
// `seconds`, for scene changes at known times; no sound.
QString colourBlocksGraph(const QList<double> &changes, double seconds, const QString &size);

struct DecodedFrame
{
    double seconds = 0.0;
    QByteArray checksum;   // of the visible pixels of every plane
    QByteArray luma;       // the visible luma, a byte a pixel (the high byte of deeper samples)
    int width = 0;
};

// The structural similarity of two frames' luma (1: the same picture), over 8 x 8 windows.
double lumaSimilarity(const DecodedFrame &a, const DecodedFrame &b);

// The same frame to the bit, or (re-encoded at a part's start or end) one the eye cannot tell from it.
bool showsTheSamePicture(const DecodedFrame &shown, const DecodedFrame &source);

// Every frame the libraries present for the file's main video stream (edit lists honoured).
QList<DecodedFrame> decodeVideo(const QString &path);

// As a player seeking back after playing a file through (its decoder keeps the parameter sets it
// met last): each keyframe of the main video stream is sought to and its group of pictures
// decoded again. Empty when every frame from there on matches the play-through, else what differed.
QString framesAfterSeekingBack(const QString &path);

// Samples presented for one audio stream (the n-th audio stream of the file), or -1 on failure.
qint64 decodedAudioSamples(const QString &path, int audioStreamNumber, int *sampleRate = nullptr);

// Seconds of sound a player presents for one audio stream: the samples decoded, ended where the
// container says the track ends (FFmpeg's decoders keep the padding of the last frame).
double presentedAudioSeconds(const QString &path, int audioStreamNumber);

// Seconds of the first audio stream's decoded sound that fall within [from, to) of the movie's
// time line (counted from its first frame, as export ranges are): what a part cut there can hold.
double audioSecondsWithin(const QString &path, double from, double to);

// Kinds of the file's streams as FFmpeg reads them: "video", "audio", "data"...
QStringList streamKinds(const QString &path);

// Types of the top-level boxes of an MP4 file in file order.
QList<QByteArray> topLevelBoxTypes(const QString &path);

// Colour description of the main video stream: "primaries/transfer/matrix" in FFmpeg's names.
QString colourOf(const QString &path);

// A file that is not a readable video, made in `folder`: "missing", "empty", "text",
// "truncated" (index first, cut in the middle of the media data), "moov missing" (index last,
// cut in the middle), "audio only". Returns its path.
QString makeUnreadableSource(const QString &kind, const QString &folder);

// One kind of makeUnreadableSource() and the error code every reader gives it.
struct UnreadableSource
{
    const char *kind;
    int code;
};
// Every kind makeUnreadableSource() makes: the one table of bad sources the readers' tests share.
QList<UnreadableSource> unreadableSources();

// Limits the size of files this process may write, as a full disk would; the limit ends with it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

// One part of a split: its file and the length of the range it was cut from.
struct SplitPart
{
    QString path;
    double seconds = 0.0;
};

// Splits `path` as the split engine does: consecutive ranges of `partLength` seconds from the start
// of the movie, exported one after another through one session factory, into "Partwise N.m4v" in
// `folder`. On a failure, what failed is in `failure` and the list is empty.
QList<SplitPart> splitIntoParts(const QString &path, media::ExportPreset preset, const QString &folder,
                                double partLength, QString *failure);

// The four qualities, the original first, and their names in test rows ("original", "1080p"...).
QList<media::ExportPreset> everyPreset();
QString presetName(media::ExportPreset preset);

// A time at `seconds` in the timescale `timescale`.
media::TimeRange rangeOf(double start, double end, qint32 timescale);

// Files in `folder` (hidden ones included).
QStringList filesIn(const QString &folder);

} // namespace mediafixtures
