#pragma once

// What the quality dialog says about a working copy before a split: what its parts cannot keep.
struct SourceNotes
{
    bool dropsBitmapSubtitles = false;     // no part keeps bitmap subtitles
    bool dropsUnreadableSubtitles = false; // subtitles in a format no decoder here reads
    bool dropsFurtherVideo = false;        // a part has one video track: the others are left out
    bool dropsDataTracks = false;          // timecode, telemetry, camera data
    bool dropsAttachments = false;         // fonts and files a Matroska file carries
    // Original parts keep the frames before their first keyframe, hidden by an edit list: they
    // play exactly only in apps that honour edit lists.
    bool originalKeepsPreRoll = false;

    bool operator==(const SourceNotes &) const = default;
};
