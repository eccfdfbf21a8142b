#include "media/copy/VideoCut.h"

#include "media/copy/MovieIndex.h"
#include "media/tracks/FrameOnScreen.h"

#include <algorithm>

namespace media {

namespace {

// The samples of `video` in presentation order.
std::vector<std::size_t> presentationOrder(const TrackIndex &video)
{
    std::vector<std::size_t> order(video.sampleCount());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&video](std::size_t a, std::size_t b) {
        return video.presentationTime(a) < video.presentationTime(b);
    });
    return order;
}

// A keyframe a copy can begin with: nothing decoded before it is shown after it.
bool beginsCleanly(const TrackIndex &video, std::size_t keyframe)
{
    if (!video.isSync(keyframe))
        return false;
    const int64_t shown = video.presentationTime(keyframe);
    for (std::size_t i = 0; i < keyframe; ++i)
        if (video.presentationTime(i) >= shown)
            return false;
    return true;
}

// Walks the samples from the first copied one in decoding order and calls `clean(count, next)`
// for every prefix of `count` samples that shows the frames up to, not including, the frame
// presented at `next` (the end when none is left) and nothing else. Samples shown before the
// first (the keyframe's leading pictures, shown by the head) are passed over.
template<typename Clean>
void forEachCleanPrefix(const TrackIndex &video, std::size_t keyframe, int64_t shownEnd, Clean &&clean)
{
    const int64_t from = video.presentationTime(keyframe);
    std::vector<int64_t> shown;   // presentation times of the frames from the keyframe on, in order
    for (std::size_t i = keyframe; i < video.sampleCount(); ++i) {
        const int64_t presented = video.presentationTime(i);
        if (presented >= from && presented < shownEnd)
            shown.push_back(presented);
    }
    std::sort(shown.begin(), shown.end());

    std::size_t taken = 0;
    std::size_t highestRank = 0;
    for (std::size_t i = keyframe; i < video.sampleCount(); ++i) {
        const int64_t presented = video.presentationTime(i);
        if (presented < from)
            continue;
        if (presented >= shownEnd)
            return;
        const auto rank = std::size_t(std::lower_bound(shown.begin(), shown.end(), presented) - shown.begin());
        highestRank = std::max(highestRank, rank);
        ++taken;
        if (highestRank + 1 == taken)
            clean(i + 1, taken < shown.size() ? shown[taken] : shownEnd);
    }
}

} // namespace

std::optional<VideoCut> cutVideo(const TrackIndex &video, int64_t start, int64_t end)
{
    const int64_t shownEnd = std::min(end, video.presentationEnd);
    FrameOnScreen frames({start, shownEnd});
    std::vector<std::size_t> shown;
    std::optional<std::size_t> onScreen;
    for (std::size_t sample : presentationOrder(video)) {
        const FrameOnScreen::Offered offered = frames.offer(video.presentationTime(sample));
        if (offered == FrameOnScreen::Offered::Shown)
            shown.push_back(sample);
        else if (offered == FrameOnScreen::Offered::OnScreen)
            onScreen = sample;
    }

    VideoCut cut;
    if (shown.empty()) {
        // The frame on screen at the start, re-encoded as a head of one frame, shows for all of it.
        if (!frames.shownFromStart())
            return std::nullopt;
        cut.firstShown = start;
        cut.shownEnd = end;
        cut.head = {*onScreen};
        return cut;
    }
    // Between the start and the first frame (a delayed picture, or a start between two frames)
    // the part shows nothing of the track.
    cut.firstShown = video.presentationTime(shown.front());
    cut.emptyDuration = cut.firstShown - start;
    cut.shownEnd = shownEnd;

    // The copy begins at the first keyframe shown whose decoding needs nothing before it.
    std::optional<std::size_t> keyframe;
    for (std::size_t sample : shown)
        if (beginsCleanly(video, sample) && (!keyframe || sample < *keyframe))
            keyframe = sample;
    if (!keyframe) {
        cut.head = shown;
        return cut;
    }
    const int64_t keyframeShown = video.presentationTime(*keyframe);
    for (std::size_t sample : shown)
        if (video.presentationTime(sample) < keyframeShown)
            cut.head.push_back(sample);

    std::size_t copiedEnd = *keyframe;
    int64_t copiedUntil = keyframeShown;
    forEachCleanPrefix(video, *keyframe, cut.shownEnd, [&](std::size_t end, int64_t next) {
        copiedEnd = end;
        copiedUntil = next;
    });
    for (std::size_t i = *keyframe; i < copiedEnd; ++i)
        if (video.presentationTime(i) >= keyframeShown)
            cut.copied.push_back(i);
    for (std::size_t sample : shown)
        if (video.presentationTime(sample) >= copiedUntil)
            cut.tail.push_back(sample);
    return cut;
}

std::vector<CleanEnd> cleanEnds(const TrackIndex &video, const VideoCut &cut)
{
    std::vector<CleanEnd> ends;
    if (cut.copied.empty())
        return ends;
    std::size_t copied = 0;
    forEachCleanPrefix(video, cut.copied.front(), cut.shownEnd, [&](std::size_t end, int64_t next) {
        while (copied < cut.copied.size() && cut.copied[copied] < end)
            ++copied;
        if (next < cut.shownEnd)
            ends.push_back({next, copied});
    });
    return ends;
}

VideoCut endedAt(const VideoCut &cut, const CleanEnd &at)
{
    VideoCut shorter = cut;
    shorter.copied.resize(at.copied);
    shorter.tail.clear();
    shorter.shownEnd = at.end;
    return shorter;
}

} // namespace media
