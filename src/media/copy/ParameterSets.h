#pragma once

#include <QByteArray>

#include <optional>

namespace media {

// What a decoder needs from an MP4 video sample description (avcC or hvcC) to read one of its
// samples on its own: how long each NAL unit's length field is, and the parameter sets (H.264
// SPS, PPS and SPS extensions; HEVC VPS, SPS and PPS) written as that sample's NAL units would be.
struct ParameterSets
{
    int lengthSize = 4;   // 1, 2 or 4 bytes before each NAL unit of a sample
    QByteArray units;     // each parameter set behind its length field, ready to go before a sample
    int profile = 0;      // profile_idc (HEVC: general_profile_idc)
    int level = 0;        // level_idc (HEVC: general_level_idc, 30 times the level)
};

// Reads an avcC (`hevc` false) or hvcC record; nullopt when it is cut short or inconsistent.
std::optional<ParameterSets> readParameterSets(const QByteArray &record, bool hevc);

// Whether a sample (NAL units behind `lengthSize`-byte lengths) is an instantaneous decoder
// refresh: nothing decoded after it refers to anything before it, whatever parameter sets came
// before: an IDR picture, or HEVC's CRA picture following an end of sequence (its leading pictures
// left out). False for H.264's recovery points in an open GOP.
bool isInstantRefresh(const QByteArray &sample, int lengthSize, bool hevc);

// An end-of-sequence NAL unit behind its length: after it an HEVC decoder takes a CRA picture as
// the start of a new sequence, with parameter sets of its own.
QByteArray endOfSequence(int lengthSize, bool hevc);

// Rewrites an Annex B stream (start codes) as NAL units behind `lengthSize`-byte lengths, leaving
// out access unit delimiters; nullopt when a unit is too long for the field.
std::optional<QByteArray> lengthPrefixed(const QByteArray &annexB, int lengthSize, bool hevc);

} // namespace media
