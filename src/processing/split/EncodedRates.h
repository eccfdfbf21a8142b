#pragma once

#include "processing/planning/ByteRates.h"
#include "processing/planning/ExportQuality.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace media {
class ExportSession;
class ExportSessionFactory;
}

// The bytes a scaled quality's encoder writes for a byte of the source, measured by encoding a few
// short stretches spread over the source. The encoder keeps a constant quality, not a rate, so what
// it writes depends on the pictures: noise takes many times the bytes of a still scene, and no
// figure fixed ahead comes true for both. Measurements run one at a time through the export
// sessions (off the main thread) and are remembered for the source's ByteRates until forget().
class EncodedRates : public QObject
{
public:
    // The measured ratio; empty when the stretches could not be encoded (or the measurement was
    // cancelled). Arrives on the main thread, synchronously when the ratio is known already.
    using Measured = std::function<void(std::optional<double> ratio)>;

    // Stretches encoded, each this long: three spread over the video see its busy and its quiet
    // stretches; a few seconds each make a group of pictures like a part's first one.
    static constexpr int stretchCount = 3;
    static constexpr double stretchSeconds = 3.0;

    explicit EncodedRates(media::ExportSessionFactory &sessionFactory, QObject *parent = nullptr);
    ~EncodedRates() override;

    // Measures `quality` on `sourcePath` (of `duration` seconds, its bytes laid out as `rates`)
    // unless known; `measured` once it is. Measurements of another source are forgotten.
    // `urgent` puts it before those waiting and drops them (a split waits on it).
    void measure(const QString &sourcePath, std::shared_ptr<const ByteRates> rates, double duration,
                 ExportQuality quality, Measured measured, bool urgent = false);
    // The ratio measured for these rates and quality, if it is known.
    std::optional<double> ratio(const ByteRates *rates, ExportQuality quality) const;
    // Stops what runs and drops what waits: their callbacks get an empty ratio.
    void cancel();
    // A new source: stops everything and forgets what was measured.
    void forget();

    // The stretches [start, end) in seconds measured of a video that long.
    static std::vector<std::pair<double, double>> stretches(double duration);

private:
    struct Request
    {
        ExportQuality quality;
        std::vector<Measured> callbacks;
    };

    void startNext();
    void encodeStretch();
    void stretchEncoded(const media::ExportSession *session);
    void finishCurrent(std::optional<double> ratio);

    media::ExportSessionFactory &m_sessionFactory;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_sourcePath;
    std::shared_ptr<const ByteRates> m_rates;
    double m_duration = 0.0;
    std::map<ExportQuality, double> m_known;
    std::deque<Request> m_waiting;   // the front one runs while m_session is set
    std::unique_ptr<media::ExportSession> m_session;
    std::size_t m_stretch = 0;
    qint64 m_writtenBytes = 0;
    qint64 m_sourceBytes = 0;
};
