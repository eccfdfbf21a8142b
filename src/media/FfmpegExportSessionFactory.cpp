#include "media/FfmpegExportSession.h"

namespace media {

// Kept apart from the session so that code using sessions with its own runner links without
// the transcoder.
std::unique_ptr<ExportSession> FfmpegExportSessionFactory::create(const QString &sourcePath, ExportPreset preset)
{
    if (sourcePath.isEmpty())
        return nullptr;
    FfmpegExportSession::Runner runner = preset == ExportPreset::Passthrough ? FfmpegExportSession::Runner(&remux)
                                                                              : FfmpegExportSession::Runner(&transcode);
    return std::make_unique<FfmpegExportSession>(sourcePath, preset, std::move(runner), m_worker, m_sourceKeeper);
}

} // namespace media
