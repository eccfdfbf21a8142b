#include "media/VideoReverser.h"

#include "media/ReverseEncoder.h"
#include "platform/MainThread.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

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
        return MediaError{MediaError::WriteFailed, QStringLiteral("\"%1\" is not a usable file name.").arg(name)};
    return std::nullopt;
}

// Moves the finished copy over the earlier one in one step (rename replaces atomically).
std::optional<MediaError> replaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (!error)
        return std::nullopt;
    std::filesystem::remove(from.toStdString(), error);
    return MediaError{MediaError::WriteFailed,
                      QStringLiteral("The reversed video cannot be saved as %1: %2")
                          .arg(to, QString::fromStdString(error.message()))};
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
    if (m_worker.joinable())
        m_worker.join();
    // Deleting the context drops a completion the worker has already posted.
    m_callbackContext.reset();
}

void VideoReverser::setChunkLimits(qint64 memoryBytes, int maxFrames)
{
    m_chunkMemoryBytes = memoryBytes;
    m_maxChunkFrames = maxFrames;
}

void VideoReverser::cancel()
{
    if (m_control)
        m_control->cancelled = true;
}

void VideoReverser::reverse(const QString &inputPath, const QString &outputFolder, Completion completion)
{
    if (m_running) {
        runOnMain([completion] { completion({{}, MediaError{MediaError::Unknown,
                                                            QStringLiteral("A reversal is already running.")}}); },
                  m_callbackContext.get());
        return;
    }
    if (m_worker.joinable())
        m_worker.join();

    const QString base = outputBaseName();
    if (auto error = checkBaseName(base)) {
        runOnMain([completion, error] { completion({{}, error}); }, m_callbackContext.get());
        return;
    }

    m_running = true;
    m_control = std::make_unique<ExportControl>();
    ReverseJob job;
    job.sourcePath = inputPath;
    job.outputPath = QDir(outputFolder).filePath(base + QStringLiteral(".m4v.partial"));
    job.chunkMemoryBytes = m_chunkMemoryBytes;
    job.maxChunkFrames = m_maxChunkFrames;
    const QString finalPath = QDir(outputFolder).filePath(base + QStringLiteral(".m4v"));
    ExportControl *control = m_control.get();
    QObject *context = m_callbackContext.get();

    m_worker = std::thread([this, job, finalPath, control, context, completion] {
        Outcome outcome;
        outcome.error = ReverseEncoder(job, *control).run();
        if (!outcome.error)
            outcome.error = replaceFile(job.outputPath, finalPath);
        if (!outcome.error)
            outcome.outputPath = QFileInfo(finalPath).absoluteFilePath();
        // Posted with the context: if this reverser is gone by then, nothing runs.
        runOnMain([this, outcome, completion] { finish(outcome, completion); }, context);
    });
}

void VideoReverser::finish(const Outcome &outcome, const Completion &completion)
{
    m_running = false;
    if (m_worker.joinable())
        m_worker.join();
    if (completion)
        completion(outcome);
}

} // namespace media
