/*
 * Implements the SplitEngine interface by forwarding to one PartwiseService, keeping no state of
 * its own besides the reference to it. Simple calls are forwarded right here; those that translate
 * values or choose between forecasts are in the source file.
 */
#pragma once

#include "processing/PartwiseService.h"
#include "processing/planning/PartPlanning.h"
#include "screens/common/SplitEngine.h"

// The selection screen's engine over the app's PartwiseService.
class PartwiseSplitEngine : public SplitEngine
{
public:
    // The service is not owned and must outlive this engine, since every file and split operation
    // goes through the reference.
    explicit PartwiseSplitEngine(PartwiseService &service) : m_service(service) {}

    void removeAllFiles() override { m_service.removeAllFiles(); }
    void importSource(const QUrl &from, ImportCompletion completion) override
    {
        m_service.importSourceAsynchronously(from, std::move(completion));
    }
    void cancelImport() override { m_service.cancelImport(); }
    // Asks the service anew on each call, so the answer follows the working copy when it is
    // replaced.
    std::optional<qint64> sourceFileSize() const override { return m_service.fileSize(m_service.sourceFileURL()); }

    QString platformTitle(int platform) const override;
    QString platformSymbolName(int platform) const override;
    qint64 partCount(double duration, double partLength) const override;
    QString abbreviatedDurationText(double seconds) const override;
    QString fileSizeText(qint64 bytes) const override { return PartPlanning::fileSizeText(bytes); }
    PartForecast::Forecast forecast(const SplitOptions &options, double duration) const override;
    void measureForecasts(std::function<void()> measured) override;

    void split(const SplitOptions &options, ProgressHandler progress, Completion completion) override;
    void cancel() override { m_service.cancel(); }

    base::Result<QString> keepPartsApart(const QString &videoFileName, qint64 partCount) override
    {
        // The result goes back unchanged, so a failed move reaches the screen with the service's
        // own error.
        return m_service.movePartsApart(videoFileName, partCount);
    }

private:
    PartwiseService &m_service;
};
