#!/usr/bin/env bash
# Reversed copy of a 60 s 720p30 part: Partwise's reverser against the ffmpeg tool's reverse/areverse
# filters with the same encoder settings, one run each: wall time, CPU time, their ratios, and the peak
# memory (RSS) of both. Then Partwise alone on a 10-minute 1080p part, where the ffmpeg tool's
# filters would need every decoded frame in memory at once.
#
#   BENCH_SECONDS        length of the 720p part (default 60)
#   BENCH_LONG_SECONDS   length of the 1080p part (default 600; 0 skips it)
#   BUILD_DIR            build folder holding bin/partwise-bench (default: build)
#   BENCH_WORK           scratch folder (default: /tmp/partwise-bench)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${BENCH_SECONDS:-60}
long_seconds=${BENCH_LONG_SECONDS:-600}
build=${BUILD_DIR:-$root/build}
work=${BENCH_WORK:-/tmp/partwise-bench}
driver=$build/bin/partwise-bench

cmake --build "$build" --target partwise-bench >/dev/null
mkdir -p "$work"

# make_source <file> <size> <seconds>: H.264 + AAC, 30 fps, 2 s GOPs, moving pattern with light grain
# (the same recipe as transcode.sh, which shares the 1080p file).
make_source() {
  [ -f "$1" ] && return
  echo "making $1..."
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "testsrc2=size=$2:rate=30:duration=$3,noise=alls=3:allf=t" \
    -f lavfi -i "sine=frequency=440:beep_factor=4:duration=$3:sample_rate=48000" \
    -c:v libx264 -preset veryfast -crf 23 -g 60 -keyint_min 60 -sc_threshold 0 -pix_fmt yuv420p \
    -c:a aac -b:a 128k -ac 2 -shortest "$1.tmp.mp4"
  mv "$1.tmp.mp4" "$1"
}

# measure <label> <command...>: runs the command under /usr/bin/time -v; sets wall, cpu, rss_mib.
measure() {
  local label=$1 report=$work/time-report.txt
  shift
  echo "$label..."
  /usr/bin/time -v -o "$report" "$@"
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; printf "%.2f", s }' "$report")
  cpu=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$report")
  rss_mib=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$report")
}

frames_of() { ffprobe -v error -select_streams v -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$1"; }

part=$work/part-720p-${seconds}s.mp4
make_source "$part" 1280x720 "$seconds"

measure "Partwise reverse, ${seconds}s 720p" "$driver" reverse "$part" "$work/reversed-ours.m4v"
ours_wall=$wall; ours_cpu=$cpu; ours_rss=$rss_mib

# Same encoders and settings as VideoEncoder / AudioEncoder: libx264 faster, CRF 21, High, 2 s GOP, yuv420p; AAC 128k.
measure "ffmpeg tool reverse/areverse, ${seconds}s 720p" \
  ffmpeg -hide_banner -loglevel error -nostdin -y -i "$part" -vf reverse -af areverse \
  -c:v libx264 -preset faster -crf 21 -profile:v high -g 60 -pix_fmt yuv420p -c:a aac -b:a 128k \
  -movflags +faststart "$work/reversed-tool.m4v"
tool_wall=$wall; tool_cpu=$cpu; tool_rss=$rss_mib

echo
echo "${seconds}s 720p30 part ($(frames_of "$part") frames)"
printf "%-12s %10s %10s %12s %8s\n" "" "wall (s)" "CPU (s)" "peak RSS" "frames"
printf "%-12s %10s %10s %8s MiB %8s\n" "Partwise" "$ours_wall" "$ours_cpu" "$ours_rss" "$(frames_of "$work/reversed-ours.m4v")"
printf "%-12s %10s %10s %8s MiB %8s\n" "ffmpeg tool" "$tool_wall" "$tool_cpu" "$tool_rss" "$(frames_of "$work/reversed-tool.m4v")"
echo "wall time ratio (Partwise / ffmpeg tool): $(awk -v a="$ours_wall" -v b="$tool_wall" 'BEGIN { printf "%.3f", a / b }')   (goal: <= 1.5)"
echo "CPU time ratio  (Partwise / ffmpeg tool): $(awk -v a="$ours_cpu" -v b="$tool_cpu" 'BEGIN { printf "%.3f", a / b }')"
echo "peak RSS: Partwise ${ours_rss} MiB (goal: < 300), ffmpeg tool ${tool_rss} MiB"

if [ "$long_seconds" -gt 0 ]; then
  long_part=$work/source-1080p-${long_seconds}s.mp4
  make_source "$long_part" 1920x1080 "$long_seconds"
  measure "Partwise reverse, ${long_seconds}s 1080p" "$driver" reverse "$long_part" "$work/reversed-long.m4v"
  echo
  echo "${long_seconds}s 1080p30 part ($(frames_of "$long_part") frames): Partwise wall ${wall} s, CPU ${cpu} s," \
       "peak RSS ${rss_mib} MiB (goal: < 600), $(frames_of "$work/reversed-long.m4v") frames written"
fi
