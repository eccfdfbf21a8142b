#!/usr/bin/env bash
# Original parts of a phone-like source: Partwise against the ffmpeg tool, measured in one run.
#
# Makes a 1080p H.264 + AAC source at 29.97 frames a second in 1 s GOPs (30 frames; B-frames;
# MINUTES long, default 10), so that the 60 s cuts fall inside groups of pictures, then times, RUNS
# rounds (default 3; medians), the contenders taking turns in each round:
#   cp        a plain copy of the source (the floor for reading and writing every byte once)
#   segment   ffmpeg -c copy -f segment -segment_time 60 (cuts at keyframes, as "Cut at keyframes")
#   perpart   ffmpeg -ss START -t 60 -i SOURCE -c copy, once per part: the stream copy a user runs
#             per part, whose parts carry hidden pre-roll
#   partwise  partwise-cli split --seconds 60: every part starts on a keyframe of its own, the
#             frames before it re-encoded
#   keyframe  partwise-cli split --seconds 60 --cut-at keyframe: nothing re-encoded
#   limited   partwise as above with --max-size at 90 % of a 60 s part's share of the source, so
#             that every part ends early, where the size limit falls
#   keylimited  keyframe as above with the same --max-size
# Goals: partwise re-encodes at most a GOP a part (its time over keyframe's is that), keyframe
# <= 0.5 x segment and <= 2.0 x cp, and a size limit costs next to nothing (limited ~ partwise,
# keylimited ~ keyframe: the end under the limit is planned in one pass).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
runs=${RUNS:-3}

build_targets partwise-cli
cli="$build/bin/partwise-cli"

work=$(mktemp -d "${TMPDIR:-/tmp}/partwise-original-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
source=${SOURCE:-$work/source.mp4}
if [ -z "${SOURCE:-}" ]; then
  make_long_source "$minutes" "$work" "$source" 30000/1001 30
fi
duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$source")
echo "Source: $(( $(stat -c %s "$source") / 1048576 )) MiB, ${duration} s"
cat "$source" > /dev/null
limit=$(awk "BEGIN { printf \"%d\", $(stat -c %s "$source") * $part_seconds / $duration * 0.9 }")

per_part() {   # the ffmpeg tool once per part, as a user cutting by hand would
  local start=0 number=1
  while holds "$start < $duration"; do
    ffmpeg -hide_banner -loglevel error -y -ss "$start" -t "$part_seconds" -i "$source" -c copy -map 0 \
      -movflags +faststart "$(printf 'part%03d.mp4' "$number")"
    start=$(calc "$start + $part_seconds"); number=$((number + 1))
  done
}

run_once() {   # run_once NAME COMMAND...: one run into an empty $work/out; appends the wall time
  local name=$1; shift
  rm -rf "$work/out"; mkdir "$work/out"; sync
  sleep "${SETTLE:-3}"
  local begin
  begin=$(date +%s.%N)
  (cd "$work/out" && "$@" >"$work/log.txt" 2>&1) || { echo "$name failed:"; cat "$work/log.txt"; exit 1; }
  calc "$(date +%s.%N) - $begin" >> "$work/$name.runs"; echo >> "$work/$name.runs"
}

for _ in $(seq 1 "$runs"); do
  run_once cp cp "$source" "$work/out/copy.mp4"
  run_once segment ffmpeg -hide_banner -loglevel error -y -i "$source" -c copy -map 0 -f segment \
    -segment_time "$part_seconds" -segment_format_options movflags=+faststart out%03d.mp4
  run_once perpart per_part
  run_once partwise "$cli" split "$source" --seconds "$part_seconds" --output "$work/out"
  run_once keyframe "$cli" split "$source" --seconds "$part_seconds" --cut-at keyframe --output "$work/out"
  run_once limited "$cli" split "$source" --seconds "$part_seconds" --max-size "$limit" --output "$work/out"
  run_once keylimited "$cli" split "$source" --seconds "$part_seconds" --cut-at keyframe --max-size "$limit" \
    --output "$work/out"
done
for name in cp segment perpart partwise keyframe limited keylimited; do
  printf -v "seconds_$name" '%s' "$(median $(grep . "$work/$name.runs"))"
  wall="seconds_$name"
  printf '%-10s wall %7.3f s   runs: %s\n' "$name" "${!wall}" "$(grep . "$work/$name.runs" | tr '\n' ' ')"
done
printf 'partwise / perpart: %.2f   partwise / keyframe: %.2f   limited / partwise: %.2f   keylimited / keyframe: %.2f   keyframe / segment: %.2f (goal <= 0.50)   keyframe / cp: %.2f (goal <= 2.00)\n' \
  "$(calc "$seconds_partwise / $seconds_perpart")" "$(calc "$seconds_partwise / $seconds_keyframe")" \
  "$(calc "$seconds_limited / $seconds_partwise")" "$(calc "$seconds_keylimited / $seconds_keyframe")" \
  "$(calc "$seconds_keyframe / $seconds_segment")" "$(calc "$seconds_keyframe / $seconds_cp")"
parts=$(( $(ls "$work/out" | grep -c '^Partwise') ))
echo "Each part's head: at most $(ffprobe -v error -select_streams v -show_entries stream=r_frame_rate -of csv=p=0 "$source") frames a second x 1 s GOP re-encoded; $parts parts."
ok=1
holds "$seconds_keyframe <= 0.5 * $seconds_segment" || { echo "KEYFRAME CUTS SLOWER THAN THE GOAL"; ok=0; }
holds "$seconds_keyframe <= 2.0 * $seconds_cp" || { echo "KEYFRAME CUTS SLOWER THAN TWICE cp"; ok=0; }
[ "$ok" -eq 1 ] && echo "Goals met."
