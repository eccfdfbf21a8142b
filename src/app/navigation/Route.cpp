/*
 * Builds the routes that carry values and defines when two routes are equal and how they hash.
 */
#include "app/navigation/Route.h"

#include <QHashFunctions>

Route Route::selectVideo(int platform, double cutPartSeconds)
{
    // The private constructor sets just the kind; the fields not assigned below keep their zero
    // defaults, which operator== relies on.
    Route route(RouteKind::SelectVideo);
    route.m_platform = platform;
    route.m_cutPartSeconds = cutPartSeconds;
    return route;
}

Route Route::videoParts(qint64 partCount, int quality, const QVariantList &videos)
{
    Route route(RouteKind::VideoParts);
    route.m_partCount = partCount;
    route.m_quality = quality;
    route.m_videos = videos;
    return route;
}

bool Route::operator==(const Route &other) const
{
    // Doubles compare as numbers, so 0 and -0 are equal.
    return m_kind == other.m_kind && m_platform == other.m_platform && m_cutPartSeconds == other.m_cutPartSeconds
        && m_partCount == other.m_partCount && m_quality == other.m_quality && m_videos == other.m_videos;
}

// Hashes the number of videos, not their contents. Equal lists have equal sizes, so equal routes
// still hash alike; different lists of the same length collide and operator== tells them apart.
size_t qHash(const Route &route, size_t seed)
{
    // qHash(double) hashes 0 and -0 alike, which keeps the hash in step with operator==.
    return qHashMulti(seed, int(route.kind()), route.platform(), route.cutPartSeconds(), route.partCount(), route.quality(),
                      route.videos().size());
}
