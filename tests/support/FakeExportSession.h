#pragma once

// A scripted export session: records what it was asked to do and finishes when the test says so.

#include "media/ExportSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What one session was configured with, and the handle the test finishes it through.
struct FakeExportRecord
{
    using Status = media::ExportSession::Status;

    QString sourcePath;
    media::ExportPreset preset = media::ExportPreset::Passthrough;
    QString outputPath;
    media::TimeRange range;
    qint64 sizeLimit = 0;
    // Where a size limit ended the export, as a real session reports it once completed.
    std::optional<media::MediaTime> endedEarlyAt;
    bool started = false;
    bool cancelRequested = false;
    bool sessionAlive = true;

    std::atomic<double> progress{0.0};
    Status status = Status::Waiting;
    std::optional<media::MediaError> error;
    std::function<void()> completion;

    // Ends the export as a real session would: a completed export leaves its file, the
    // completion is posted to the main thread.
    void finish(Status endStatus, std::optional<media::MediaError> endError = std::nullopt)
    {
        if (!completion)
            return;
        status = endStatus;
        error = std::move(endError);
        if (endStatus == Status::Completed) {
            progress = 1.0;
            QFile file(outputPath);
            if (file.open(QIODevice::WriteOnly))
                file.write("part");
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(completion), Qt::QueuedConnection);
        completion = nullptr;
    }
    void complete() { finish(Status::Completed); }
    void fail(int code, const QString &description) { finish(Status::Failed, media::MediaError{code, description}); }
    bool running() const { return started && completion != nullptr; }
};

class FakeExportSession : public media::ExportSession
{
public:
    explicit FakeExportSession(std::shared_ptr<FakeExportRecord> record, std::function<void(FakeExportRecord &)> onStart)
        : m_record(std::move(record)), m_onStart(std::move(onStart))
    {
    }
    ~FakeExportSession() override { m_record->sessionAlive = false; }

    void setOutputPath(const QString &path) override { m_record->outputPath = path; }
    void setTimeRange(const media::TimeRange &range) override { m_record->range = range; }
    void setFileSizeLimit(qint64 bytes) override { m_record->sizeLimit = bytes; }
    std::optional<media::MediaTime> endedEarlyAt() const override { return m_record->endedEarlyAt; }

    void exportAsynchronously(std::function<void()> completion) override
    {
        m_record->started = true;
        m_record->status = Status::Exporting;
        m_record->completion = std::move(completion);
        if (m_onStart)
            m_onStart(*m_record);
    }
    // Like a real worker: the cancel is noticed and the session finishes as cancelled.
    void cancel() override
    {
        m_record->cancelRequested = true;
        if (m_record->completion)
            m_record->finish(Status::Cancelled, media::MediaError{media::MediaError::Cancelled, "cancelled"});
    }

    double progress() const override { return m_record->progress; }
    Status status() const override { return m_record->status; }
    std::optional<media::MediaError> error() const override { return m_record->error; }

private:
    std::shared_ptr<FakeExportRecord> m_record;
    std::function<void(FakeExportRecord &)> m_onStart;
};

class FakeExportSessionFactory : public media::ExportSessionFactory
{
public:
    // Every session created, in order.
    std::vector<std::shared_ptr<FakeExportRecord>> records;
    // Runs when an export starts; by default the export is left running for the test to finish.
    std::function<void(FakeExportRecord &)> onStart;
    // How many of the next create() calls return no session.
    int refusals = 0;
    int refused = 0;

    std::unique_ptr<media::ExportSession> create(const QString &sourcePath, media::ExportPreset preset) override
    {
        if (refusals > 0) {
            --refusals;
            ++refused;
            return nullptr;
        }
        auto record = std::make_shared<FakeExportRecord>();
        record->sourcePath = sourcePath;
        record->preset = preset;
        records.push_back(record);
        return std::make_unique<FakeExportSession>(record, onStart);
    }

    FakeExportRecord *last() { return records.empty() ? nullptr : records.back().get(); }
    // Finishes every started session as completed as soon as it starts.
    void completeImmediately()
    {
        onStart = [](FakeExportRecord &record) { record.complete(); };
    }
};
