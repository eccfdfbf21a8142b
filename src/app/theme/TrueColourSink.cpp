#include "app/theme/TrueColourSink.h"

#include <QMutexLocker>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Qt reads a picture that does not say as HD BT.709 above this many lines, as SD BT.601 up to it.
constexpr int standardDefinitionLines = 576;
constexpr int fractionBits = 16;

// The BT.709 → BT.601 change of a limited-range Y'CbCr sample, as fixed-point weights on Cb − 128
// and Cr − 128 (luma keeps its own weight of 1: a grey stays the same grey).
struct MatrixChange
{
    int lumaFromCb, lumaFromCr;
    int cbFromCb, cbFromCr;
    int crFromCb, crFromCr;
};

MatrixChange bt709ToBt601()
{
    // (y, u, v) with y in 0…1 and u, v in −½…½; R, G, B from BT.709 weights, back with BT.601's.
    const auto change = [](double u, double v) {
        constexpr double kr709 = 0.2126, kb709 = 0.0722, kr601 = 0.299, kb601 = 0.114;
        const double red = 2 * (1 - kr709) * v;
        const double blue = 2 * (1 - kb709) * u;
        const double green = (-kr709 * red - kb709 * blue) / (1 - kr709 - kb709);
        const double luma = kr601 * red + (1 - kr601 - kb601) * green + kb601 * blue;
        return std::array<double, 3>{luma, (blue - luma) / (2 * (1 - kb601)), (red - luma) / (2 * (1 - kr601))};
    };
    const std::array<double, 3> fromCb = change(1, 0);
    const std::array<double, 3> fromCr = change(0, 1);
    const auto fixed = [](double weight) { return int(weight * (1 << fractionBits) + (weight < 0 ? -0.5 : 0.5)); };
    // Luma runs over 219 steps and chroma over 224 in limited range.
    constexpr double lumaPerChroma = 219.0 / 224.0;
    return {fixed(fromCb[0] * lumaPerChroma), fixed(fromCr[0] * lumaPerChroma), fixed(fromCb[1]),
            fixed(fromCr[1]),                 fixed(fromCb[2]),                 fixed(fromCr[2])};
}

uint8_t clamped(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

bool isBt709(const QVideoFrameFormat &format)
{
    const QVideoFrameFormat::ColorSpace space = format.colorSpace();
    return space == QVideoFrameFormat::ColorSpace_BT709
           || (space == QVideoFrameFormat::ColorSpace_Undefined && format.frameHeight() > standardDefinitionLines);
}

bool needsChange(const QVideoFrameFormat &format)
{
    const bool planar = format.pixelFormat() == QVideoFrameFormat::Format_YUV420P
                        || format.pixelFormat() == QVideoFrameFormat::Format_NV12;
    return planar && isBt709(format) && format.colorRange() != QVideoFrameFormat::ColorRange_Full;
}

// Where one chroma plane's samples are: planar 4:2:0 has a plane per component, NV12 one
// interleaved plane with Cr one byte after Cb.
struct ChromaPlanes
{
    uchar *cb;
    uchar *cr;
    int bytesPerLine;
    int step;
};

ChromaPlanes chromaOf(QVideoFrame &frame)
{
    if (frame.pixelFormat() == QVideoFrameFormat::Format_NV12)
        return {frame.bits(1), frame.bits(1) + 1, frame.bytesPerLine(1), 2};
    return {frame.bits(1), frame.bits(2), frame.bytesPerLine(1), 1};
}

void changeMatrix(QVideoFrame &from, QVideoFrame &to)
{
    static const MatrixChange change = bt709ToBt601();
    constexpr int half = 1 << (fractionBits - 1);
    const int width = from.width();
    const int height = from.height();
    const int chromaWidth = (width + 1) / 2;
    const ChromaPlanes source = chromaOf(from);
    const ChromaPlanes target = chromaOf(to);
    std::vector<int> lumaShift(static_cast<size_t>(chromaWidth));
    for (int chromaRow = 0; chromaRow < (height + 1) / 2; ++chromaRow) {
        const uchar *cbIn = source.cb + chromaRow * source.bytesPerLine;
        const uchar *crIn = source.cr + chromaRow * source.bytesPerLine;
        uchar *cbOut = target.cb + chromaRow * target.bytesPerLine;
        uchar *crOut = target.cr + chromaRow * target.bytesPerLine;
        for (int x = 0; x < chromaWidth; ++x) {
            const int cb = cbIn[x * source.step] - 128;
            const int cr = crIn[x * source.step] - 128;
            lumaShift[size_t(x)] = (change.lumaFromCb * cb + change.lumaFromCr * cr + half) >> fractionBits;
            cbOut[x * target.step] = clamped(128 + ((change.cbFromCb * cb + change.cbFromCr * cr + half) >> fractionBits));
            crOut[x * target.step] = clamped(128 + ((change.crFromCb * cb + change.crFromCr * cr + half) >> fractionBits));
        }
        // The two luma rows this chroma row covers.
        for (int y = chromaRow * 2; y < std::min(height, chromaRow * 2 + 2); ++y) {
            const uchar *lumaIn = from.bits(0) + y * from.bytesPerLine(0);
            uchar *lumaOut = to.bits(0) + y * to.bytesPerLine(0);
            for (int x = 0; x < width; ++x)
                lumaOut[x] = clamped(lumaIn[x] + lumaShift[size_t(x / 2)]);
        }
    }
}

} // namespace

TrueColourSink::TrueColourSink(QObject *parent)
    : QObject(parent)
{
    connect(&m_input, &QVideoSink::videoFrameChanged, this, &TrueColourSink::forward, Qt::DirectConnection);
}

TrueColourSink::~TrueColourSink()
{
    disconnect(&m_input, nullptr, this, nullptr);
}

QVideoSink *TrueColourSink::output() const
{
    QMutexLocker lock(&m_outputLock);
    return m_output;
}

void TrueColourSink::setOutput(QVideoSink *output)
{
    {
        QMutexLocker lock(&m_outputLock);
        if (m_output == output)
            return;
        m_output = output;
    }
    emit outputChanged();
}

QVideoFrame TrueColourSink::trueColoured(const QVideoFrame &frame)
{
    if (!frame.isValid() || !needsChange(frame.surfaceFormat()))
        return frame;
    QVideoFrame source = frame;
    if (!source.map(QVideoFrame::ReadOnly))
        return frame;
    QVideoFrameFormat format = frame.surfaceFormat();
    format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    format.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame changed(format);
    if (!changed.map(QVideoFrame::WriteOnly)) {
        source.unmap();
        return frame;
    }
    changeMatrix(source, changed);
    changed.unmap();
    source.unmap();
    changed.setStartTime(frame.startTime());
    changed.setEndTime(frame.endTime());
    changed.setRotationAngle(frame.rotationAngle());
    changed.setMirrored(frame.mirrored());
    return changed;
}

void TrueColourSink::forward(const QVideoFrame &frame)
{
    // Runs on the thread that hands over the frame; the output takes frames from any thread.
    QMutexLocker lock(&m_outputLock);
    if (m_output)
        m_output->setVideoFrame(trueColoured(frame));
}
