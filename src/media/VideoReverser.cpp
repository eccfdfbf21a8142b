#include "media/VideoReverser.h"

#include "media/reverse/ReverseEncoder.h"
#include "media/io/TemporaryOutput.h"
#include "media/MainThread.h"

#include <QDir>
#include <QFileInfo>


namespace media {

namespace {
QString &baseName()
{
    static QString name = QStringLiteral("reversedMovie");
    return name;
}

std::optional<MediaError> checkBaseName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return errors::failure(MediaError::WriteFailed, QStringLiteral("\"%1\" is not a usable file name.").arg(name));
    return std::nullopt;
}

} // namespace

void VideoReverser::setOutputBaseName(const QString &name)
{
    baseName() = name;
}

QString VideoReverser::outputBaseName()
{
    return baseName();
}

VideoReverser::VideoReverser()
    : m_callbackContext(std::make_unique<QObject>())
{
}

VideoReverser::~VideoReverser()
{
    cancel();
    if (m_task)
        m_worker.withdraw(m_task);
    // Deleting the context drops a completion the worker has already posted.
    m_callbackContext.reset();
}

void VideoReverser::setChunkLimits(qint64 memoryBytes, int maxFrames)
{
    m_chunkLimits = ChunkLimits{memoryBytes, maxFrames};
}

void VideoReverser::cancel()
{
    if (m_control)
        m_control->cancelled = true;
}

void VideoReverser::reverse(const QString &inputPath, const QString &outputFolder, Completion completion)
{
    if (m_running) {
        postToMainThread([completion] { completion({{}, errors::failure(MediaError::Unknown,
                                                            QStringLiteral("A reversal is already running."))}); },
                  m_callbackContext.get());
        return;
    }

    const QString base = outputBaseName();
    if (auto error = checkBaseName(base)) {
        postToMainThread([completion, error] { completion({{}, error}); }, m_callbackContext.get());
        return;
    }

    m_running = true;
    m_control = std::make_unique<ExportControl>();
    ReverseJob job;
    if (m_chunkLimits) {
        job.chunkMemoryBytes = m_chunkLimits->memoryBytes;
        job.maxChunkFrames = m_chunkLimits->maxFrames;
    }
    job.sourcePath = inputPath;
    const QString finalPath = QFileInfo(QDir(outputFolder).filePath(base + QStringLiteral(".m4v"))).absoluteFilePath();
    ExportControl *control = m_control.get();
    QObject *context = m_callbackContext.get();

    m_task = m_worker.post([this, job, finalPath, control, context, completion]() mutable {
        // The copy is written under a hidden name next to the final one and renamed over it only
        // when complete, so a failure leaves the earlier reversed copy as it was.
        TemporaryOutput output(finalPath);
        Outcome outcome;
        outcome.error = output.create();
        if (!outcome.error) {
            job.outputPath = output.path();
            outcome.error = ReverseEncoder(job, *control).run();
        }
        if (!outcome.error)
            outcome.error = output.commit();
        if (!outcome.error)
            outcome.outputPath = finalPath;
        // Posted with the context: if this reverser is gone by then, nothing runs.
        postToMainThread([this, outcome, completion] { finish(outcome, completion); }, context);
    });
}

void VideoReverser::finish(const Outcome &outcome, const Completion &completion)
{
    m_running = false;
    if (completion)
        completion(outcome);
}

} // namespace media
