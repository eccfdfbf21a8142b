/*
 * Measures how many bytes an encode writes per source byte by exporting short stretches to a
 * scratch file and dividing the totals. Requests queue in m_waiting, and the front one goes
 * through startNext(), encodeStretch() and stretchEncoded() once per stretch until finishCurrent()
 * answers its callbacks and starts the next. Callbacks may call back into the object, so the queue
 * is brought up to date before they run.
 */
#include "processing/split/EncodedRates.h"

#include "base/MainThread.h"
#include "media/ExportSession.h"
#include "processing/ProcessingLog.h"
#include "processing/planning/PartForecast.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Fine enough for any frame rate; the stretches need not fall on frames.
constexpr qint32 stretchTimescale = 90000;

} // namespace

EncodedRates::EncodedRates(media::ExportSessionFactory &sessionFactory, QObject *parent)
    : QObject(parent)
    , m_sessionFactory(sessionFactory)
{
}

EncodedRates::~EncodedRates()
{
    // Callbacks still waiting are not called here, unlike in cancel().
    if (m_session)
        m_session->cancel();
}

std::vector<std::pair<double, double>> EncodedRates::stretches(double duration)
{
    // Written as a negation so that NaN is turned away as well.
    if (!(duration > 0))
        return {};
    const double whole = stretchCount * stretchSeconds;
    if (duration <= whole)
        return {{0.0, duration}};
    // Centred in equal shares of the video: its start, middle and end all count.
    std::vector<std::pair<double, double>> spread;
    const double share = duration / stretchCount;
    for (int index = 0; index < stretchCount; ++index) {
        // For 30 s the share is 10 s and the stretches are 3.5–6.5, 13.5–16.5 and 23.5–26.5.
        // Beyond 9 s a share is longer than a stretch, so they neither overlap nor leave the
        // video.
        const double start = share * (index + 0.5) - stretchSeconds / 2;
        spread.emplace_back(start, start + stretchSeconds);
    }
    return spread;
}

std::optional<double> EncodedRates::ratio(const ByteRates *rates, ExportQuality quality) const
{
    // Rates are matched by identity, not content: an equal but separate ByteRates counts as
    // another source.
    if (!rates || rates != m_rates.get())
        return std::nullopt;
    const auto known = m_known.find(quality);
    return known == m_known.end() ? std::nullopt : std::optional<double>(known->second);
}

void EncodedRates::measure(const QString &sourcePath, std::shared_ptr<const ByteRates> rates, double duration,
                           ExportQuality quality, Measured measured, bool urgent)
{
    if (quality == ExportQuality::original || !rates || rates->isEmpty() || !(duration > 0)) {
        measured(std::nullopt);
        return;
    }
    if (rates != m_rates || sourcePath != m_sourcePath) {
        // Must come before the assignments, since it clears the same fields. It also answers the
        // old source's callbacks with an empty ratio.
        forget();
        m_sourcePath = sourcePath;
        m_rates = std::move(rates);
        m_duration = duration;
    }
    if (const std::optional<double> known = ratio(m_rates.get(), quality)) {
        measured(known);
        return;
    }
    // Callers asking for the same quality share one request, so it is encoded once.
    const auto request = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [quality](const Request &waiting) { return waiting.quality == quality; });
    if (request != m_waiting.end()) {
        request->callbacks.push_back(std::move(measured));
    } else {
        m_waiting.push_back(Request{quality, {std::move(measured)}});
    }
    if (urgent) {
        // What else waits was asked for by a dialog that has gone: the split comes first.
        std::vector<Measured> dropped;
        for (Request &other : m_waiting)
            if (other.quality != quality)
                for (Measured &callback : other.callbacks)
                    dropped.push_back(std::move(callback));
        // Checked before the erase below, while the front request is still the one the session
        // works for.
        const bool runsAnother = m_session && m_waiting.front().quality != quality;
        if (runsAnother)
            m_session->cancel();   // its completion finds the request gone and starts the next
        std::erase_if(m_waiting, [quality](const Request &other) { return other.quality != quality; });
        // An empty m_session lets the check at the end start the urgent request; stretchEncoded()
        // ignores a late completion of the old one.
        if (runsAnother)
            m_session.reset();
        for (Measured &callback : dropped)
            callback(std::nullopt);
    }
    if (!m_session)
        startNext();
}

void EncodedRates::cancel()
{
    if (m_session) {
        m_session->cancel();
        m_session.reset();
    }
    std::deque<Request> dropped;
    // Swapped out first, so that a request made by one of these callbacks is queued afresh and not
    // dropped with the rest.
    dropped.swap(m_waiting);
    for (Request &request : dropped)
        for (Measured &callback : request.callbacks)
            callback(std::nullopt);
}

void EncodedRates::forget()
{
    cancel();
    m_known.clear();
    m_rates.reset();
    m_sourcePath.clear();
    m_duration = 0.0;
}

void EncodedRates::startNext()
{
    if (m_waiting.empty())
        return;
    if (!m_scratch)
        m_scratch = std::make_unique<QTemporaryDir>();
    m_stretch = 0;
    m_writtenBytes = 0;
    m_sourceBytes = 0;
    encodeStretch();
}

void EncodedRates::encodeStretch()
{
    const std::vector<std::pair<double, double>> spread = stretches(m_duration);
    if (m_stretch >= spread.size()) {
        // Total over total, so stretches heavy in source bytes weigh more: 600,000 written for
        // 2,400,000 gives 0.25.
        finishCurrent(m_sourceBytes > 0 && m_writtenBytes > 0
                          ? std::optional<double>(double(m_writtenBytes) / double(m_sourceBytes))
                          : std::nullopt);
        return;
    }
    m_session = m_scratch->isValid() ? m_sessionFactory.create(m_sourcePath, exportPreset(m_waiting.front().quality))
                                     : nullptr;
    if (!m_session) {
        finishCurrent(std::nullopt);
        return;
    }
    const auto [start, end] = spread[m_stretch];
    m_session->setOutputPath(m_scratch->filePath(QStringLiteral("stretch.m4v")));
    m_session->setTimeRange({media::MediaTime::fromSeconds(start, stretchTimescale),
                             media::MediaTime::fromSeconds(end, stretchTimescale)});
    // The completion carries the pointer only to be compared with m_session, which tells a current
    // session from a replaced one.
    media::ExportSession *session = m_session.get();
    session->exportAsynchronously(base::guarded(this, [this, session] { stretchEncoded(session); }));
}

void EncodedRates::stretchEncoded(const media::ExportSession *session)
{
    if (!m_session || m_session.get() != session)
        return;   // cancelled, or replaced by a more urgent measurement
    // Taken out of the member but kept alive here, because its status is read below and
    // encodeStretch() sets a new session.
    const auto finished = std::move(m_session);
    const QString output = m_scratch->filePath(QStringLiteral("stretch.m4v"));
    const qint64 written = QFileInfo(output).size();
    QFile::remove(output);
    if (finished->status() != media::ExportSession::Status::Completed) {
        // One failed stretch ends the whole measurement. Nothing is remembered, so a later request
        // encodes again.
        finishCurrent(std::nullopt);
        return;
    }
    // Counted as a split counts a part it made: its media against the source's bytes it shows.
    const auto [start, end] = stretches(m_duration)[m_stretch];
    m_sourceBytes += m_rates->bytesBetween(m_rates->stepAt(start), m_rates->stepAt(end));
    m_writtenBytes += std::max<qint64>(0, written - PartForecast::headerBytes(0));
    ++m_stretch;
    encodeStretch();
}

void EncodedRates::finishCurrent(std::optional<double> ratio)
{
    m_session.reset();
    if (m_waiting.empty())
        return;
    Request done = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (ratio) {
        // Stored before the callbacks run, so ratio() already answers inside them.
        m_known[done.quality] = *ratio;
        qCInfo(lcProcessing) << "Encoded bytes per source byte at" << title(done.quality) << *ratio;
    }
    for (Measured &callback : done.callbacks)
        callback(ratio);
    if (!m_session)   // a callback may have asked for another measurement, which then runs
        startNext();
}
