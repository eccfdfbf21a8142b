/*
 * Wraps one split engine behind the same interface, so a caller written for SplitEngine can use
 * either. Apart from split(), the overrides are inline forwards that add no state or checks, so
 * results and failures are those of the wrapped engine. A virtual with a default body added to
 * SplitEngine needs a forward here too, or the default runs instead of the wrapped engine's
 * version.
 */
#pragma once

#include "screens/common/SplitEngine.h"

#include <QCoreApplication>

class BackgroundWorkReporter;

// The selection screen's engine with its splits reported to the desktop: every call goes to the
// engine it wraps, and a split's progress and ending also go to the reporter.
class ReportingSplitEngine : public SplitEngine
{
    Q_DECLARE_TR_FUNCTIONS(ReportingSplitEngine)

public:
    // Both arguments are kept as references and not owned, so they must outlive this object.
    ReportingSplitEngine(SplitEngine &engine, BackgroundWorkReporter &reporter) : m_engine(engine), m_reporter(reporter) {}

    void removeAllFiles() override { m_engine.removeAllFiles(); }
    void importSource(const QUrl &from, ImportCompletion completion) override
    {
        m_engine.importSource(from, std::move(completion));
    }
    void cancelImport() override { m_engine.cancelImport(); }
    std::optional<qint64> sourceFileSize() const override { return m_engine.sourceFileSize(); }

    QString platformTitle(int platform) const override { return m_engine.platformTitle(platform); }
    QString platformSymbolName(int platform) const override { return m_engine.platformSymbolName(platform); }
    qint64 partCount(double duration, double partLength) const override { return m_engine.partCount(duration, partLength); }
    QString abbreviatedDurationText(double seconds) const override { return m_engine.abbreviatedDurationText(seconds); }
    QString fileSizeText(qint64 bytes) const override { return m_engine.fileSizeText(bytes); }
    PartForecast::Forecast forecast(const SplitOptions &options, double duration) const override
    {
        return m_engine.forecast(options, duration);
    }
    void measureForecasts(std::function<void()> measured) override { m_engine.measureForecasts(std::move(measured)); }

    // The one override that is more than an inline forward, as it has to involve the reporter.
    void split(const SplitOptions &options, ProgressHandler progress, Completion completion) override;
    // Goes to the wrapped engine alone; this call itself tells the reporter nothing.
    void cancel() override { m_engine.cancel(); }
    base::Result<QString> keepPartsApart(const QString &videoFileName, qint64 partCount) override
    {
        return m_engine.keepPartsApart(videoFileName, partCount);
    }

private:
    SplitEngine &m_engine;
    BackgroundWorkReporter &m_reporter;
};
