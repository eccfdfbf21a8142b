#include "media/tracks/PartChapters.h"

#include <algorithm>
#include <limits>

namespace media {

std::vector<Chapter> chaptersOfPart(std::vector<Chapter> source, const TrackSpan &part)
{
    std::stable_sort(source.begin(), source.end(),
                     [](const Chapter &a, const Chapter &b) { return a.span.start < b.span.start; });
    std::vector<Chapter> kept;
    if (part.end <= part.start)
        return kept;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Chapter &chapter = source[i];
        qint64 end = chapter.span.end;
        if (end <= chapter.span.start)
            end = i + 1 < source.size() ? source[i + 1].span.start : std::numeric_limits<qint64>::max();
        const qint64 start = std::max(chapter.span.start, part.start);
        end = std::min(end, part.end);
        if (end <= start)
            continue;   // over before the part, begins at or past its end, or lasts no time
        // Chapters that begin at one time: the last one listed is the one in effect.
        if (!kept.empty() && kept.back().span.start == start - part.start)
            kept.pop_back();
        kept.push_back({{start - part.start, end - part.start}, chapter.title});
    }
    return kept;
}

} // namespace media
