#pragma once

#include <string>

// Speed and size settings of the scaled exports, in one place. Each was picked by measurement against
// what a user would run instead, the ffmpeg tool's usual libx264 veryfast / CRF 23 export, on a
// 2-core machine: bench/transcode.sh end to end, and the same x264 runs on a 30 s 720p excerpt of its
// source (figures below: CPU seconds user + system, file bytes, SSIM against the source scaled with
// bicubic). The peer on the excerpt: 13.0 CPU s, 5.39 MB, SSIM 0.9668.
namespace media::tuning {

// x264 "veryfast": sub-pixel refinement 2, one reference, hexagon search, 10 frames of lookahead.
// "faster" (two references, subme 4) cost 22.2 CPU s for 9.3 MB: 1.7 x the time for 1.7 x the bytes.
// Of the options tried on top of veryfast, dropping the 4x4 intra partitions ("i8x8" only) is the one
// that saves time without costing quality: 11.4 CPU s (-13 %) for +2.3 % bytes and -0.0003 SSIM.
// Tried and left: subme 1 (-30 % CPU but +8 % bytes; at equal bytes -0.003 SSIM), diamond search
// (no saving), weighted P off and fixed B-frames (within noise), 5 frames of lookahead (-12 % bytes
// but -0.004 SSIM), sliced threads (+18 % CPU).
inline constexpr const char *x264Preset = "veryfast";
inline constexpr const char *x264Options = "partitions=i8x8";

// Constant quality. CRF 23.2 instead of 23 takes back the bytes the partitions cost: 23.3 gave
// 5.27 MB at SSIM 0.9651, 23.0 gave 5.52 MB at 0.9665. A CRF point here is ~0.9 MB and ~0.005 SSIM.
// Full-HD outputs (no scaling: the source's grain reaches the encoder as it is) need more: on a 30 s
// 1080p excerpt against the peer's 14.84 MB at SSIM 0.9739, 23.2 gave 14.94 MB at 0.9730, 23.3 gave
// 14.65 MB at 0.9727 and 23.4 14.38 MB at 0.9723. At 720p and 540p 23.2 already lands at 0.994 x
// the peer's bytes with 0.0011-0.0013 less SSIM.
inline constexpr const char *x264Crf = "23.2";
inline constexpr const char *x264CrfFullHd = "23.3";
inline constexpr int fullHdPixels = 1920 * 1080;

inline bool isFullHd(int width, int height)
{
    return width * height >= fullHdPixels;
}

inline const char *x264CrfFor(int width, int height)
{
    return isFullHd(width, height) ? x264CrfFullHd : x264Crf;
}

// Keyframes at most every 8 s (x264's own default is 250 frames): 2 s GOPs cost 12 % more bytes
// (6.02 against 5.39 MB at CRF 23), 5 s GOPs 2.7 %. x264 still puts a keyframe at every scene cut,
// and the reverser bounds its memory by decoding in chunks, whatever the interval.
inline constexpr double keyframeSeconds = 8.0;

// Threads: 0 lets each library size its pool to the cores (x264: 3 frame threads and a lookahead
// thread on 2 cores; the H.264 decoder: 3 frame threads). Fixing x264 at 2 threads gave the same
// bytes and CPU time within noise; the decoder at 2 threads saved 8 MB but took longer (wall 50.9
// against 47.1 s decoding the excerpt on a busy machine). Frame threads on both sides keep the two
// cores busy: while x264 encodes frame n, the decoder works ahead on the next ones. Re-checked on a
// quiet machine, 8 interleaved 20 s 540p exports each (median wall): auto 5.57 s, decoder at 2
// threads 5.79 s, x264 at 2 threads 5.53 s.
inline constexpr int x264Threads = 0;
inline constexpr int decoderThreads = 0;

// x264 gives its lookahead (frame types and the macroblock tree, worked out ahead of the encoding
// threads) threads / 3 threads of its own at this preset: one below 4 cores. At full HD, with the
// encoding threads made cheaper by the partitions above, that one thread is the long pole: on a 10 s
// part it ran 4.3 of the 13.1 CPU s, and the encoding threads waited on it with a core idle (both
// cores busy 1.80 of the time). With two: busy 1.89 of the time, median wall -3.2 % over 8
// interleaved 20 s parts, +0.75 % bytes at the same SSIM (0.97308). At 720p the lookahead is no
// long pole (1.7 of 7.8 CPU s of a 10 s part) and two threads gained nothing at 720p or 540p for
// +0.2-0.6 % bytes, so they keep x264's own choice, as does every size from 4 cores on, where x264
// picks two or more itself.
inline constexpr int fullHdLookaheadThreads = 2;
inline constexpr unsigned coresForOwnLookaheadThreads = 4;

inline std::string x264OptionsFor(int width, int height, unsigned cores)
{
    std::string options = x264Options;
    if (isFullHd(width, height) && cores < coresForOwnLookaheadThreads)
        options += ":lookahead-threads=" + std::to_string(fullHdLookaheadThreads);
    return options;
}

// The scaler's filter for the size boxes. Bicubic costs 2.1 CPU s on the excerpt against 1.9 s for
// bilinear and 1.8 s for fast bilinear: too little to trade sharpness for. Area averaging (0.45
// against 0.82 CPU s per 300 frames into 720p) costs more bytes or SSIM than its time is worth: at
// CRF 23.0 it gave +0.4 % bytes and -0.0005 SSIM at 720p, +4.7 % bytes at 540p; bilinear at CRF 22.3
// matched the SSIM only with +6.5 % bytes; bicubic luma with bilinear chroma lost 0.001 SSIM.
inline constexpr const char *scalerFlags = "bicubic";

// The AAC encoder's "fast" coder instead of its default "twoloop": 0.53 against 0.97 CPU s for a
// 60 s stereo part at 128 kbit/s, 2 % of a 540p part's whole cost. Its author made it FFmpeg's
// default for a while, finding twoloop no better at bit rates like ours.
inline constexpr const char *aacCoder = "fast";

} // namespace media::tuning
