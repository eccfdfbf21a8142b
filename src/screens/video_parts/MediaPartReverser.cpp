#include "screens/video_parts/MediaPartReverser.h"

MediaPartReverser::MediaPartReverser(QString documentsFolder)
    : m_documentsFolder(std::move(documentsFolder))
{
}

void MediaPartReverser::reverse(const QUrl &part, Completion completion)
{
    // The base name is process-wide: set before every call, as the reversed screen reads this name.
    media::VideoReverser::setOutputBaseName(QStringLiteral("reversedMovie"));
    m_reverser.reverse(part.toLocalFile(), m_documentsFolder, [completion](const media::VideoReverser::Outcome &outcome) {
        Outcome result;
        if (outcome.error) {
            result.error = outcome.error->description;
            result.cancelled = outcome.error->code == media::MediaError::Cancelled;
        }
        completion(result);
    });
}
