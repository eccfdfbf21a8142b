#!/usr/bin/env bash
# Pass-through split: Partwise against the ffmpeg tool, measured in one run on one source.
#
# Makes a 1080p30 H.264 + AAC source (2 s GOP, B-frames; MINUTES long, default 10) in a temp dir,
# then times, RUNS rounds (default 5; medians are reported), the contenders taking turns in each round:
#   cp       a plain copy of the source (the floor for reading and writing every byte once)
#   segment  ffmpeg -c copy -f segment -segment_time 60 with movflags=+faststart
#   partwise our frame-exact pass-through split into 60 s parts (bench/split_bench)
# and prints wall times, ratios and peak resident memory (/usr/bin/time -v).
# Goals: partwise <= 0.5 x segment and <= 2.0 x cp, peak memory < 100 MiB.
# Then a 16 MB size limit (16,000,000 bytes) on the same source: partwise-cli split --max-size 16M
# beside mkvmerge --split size:16000000 (mkvtoolnix), each part's size as a fraction of the limit.
# Goal: every part of ours but the last fills at least 95 % of the limit, none passes it.
# SETTLE=seconds is the pause before each run (default 3) after the previous output is deleted.
# SOURCE=path reuses an existing source instead of making one. PREVIOUS=path/to/split_bench also
# times another build of the driver (say, of an earlier commit) in the same run, as "previous".
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"

NEEDS="/usr/bin/time mkvmerge" build_targets split_bench partwise-cli
driver="$build/bin/split_bench"
cli="$build/bin/partwise-cli"

work=$(mktemp -d "${TMPDIR:-/tmp}/partwise-split-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
source=${SOURCE:-$work/source.mp4}

if [ -z "${SOURCE:-}" ]; then
  make_long_source "$minutes" "$work" "$source"
fi
size_mib=$(( $(stat -c %s "$source") / 1048576 ))
duration=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$source")
echo "Source: ${size_mib} MiB, ${duration} s"
cat "$source" > /dev/null   # every contender starts from a warm page cache

# run_once NAME COMMAND...: one run into an empty $work/out, appending "wall cpu rss-KiB" to
# $work/NAME.runs. The contenders take turns within each round, so the load of a shared machine
# falls on all of them alike.
run_once() {
  local name=$1; shift
  rm -rf "$work/out"; mkdir "$work/out"; sync
  # Deleting the last contender's gigabyte of parts leaves the file system busy for a moment (a
  # `cp` started at once took 0.94-1.19 s instead of 0.21-0.28 s): every contender starts settled.
  sleep "${SETTLE:-3}"
  local begin end
  begin=$(date +%s.%N)
  (cd "$work/out" && /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/log.txt" 2>&1) || {
    echo "$name failed:"; cat "$work/log.txt"; exit 1; }
  end=$(date +%s.%N)
  local cpu kib
  cpu=$(awk -F': ' '/User time|System time/ {sum += $2} END {print sum}' "$work/time.txt")
  kib=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")
  echo "$(calc "$end - $begin") $cpu $kib" >> "$work/$name.runs"
}

# report NAME: sets seconds_NAME (median wall time), best_NAME (fastest run), cpu_NAME (median
# user + system time) and rss_NAME (largest peak, KiB), and prints them.
report() {
  local name=$1 runs_file="$work/$1.runs"
  printf -v "seconds_$name" '%s' "$(median $(awk '{print $1}' "$runs_file"))"
  printf -v "best_$name" '%s' "$(awk '{print $1}' "$runs_file" | sort -g | head -1)"
  printf -v "cpu_$name" '%s' "$(median $(awk '{print $2}' "$runs_file"))"
  printf -v "rss_$name" '%s' "$(awk '{print $3}' "$runs_file" | sort -g | tail -1)"
  local wall="seconds_$name" best="best_$name" cpu="cpu_$name" rss="rss_$name"
  printf '%-9s wall %7.3f s (best %7.3f s)  cpu %7.3f s  peak RSS %6.1f MiB   runs: %s\n' \
    "$name" "${!wall}" "${!best}" "${!cpu}" "$(calc "${!rss} / 1024")" "$(awk '{printf "%s ", $1}' "$runs_file")"
}

contenders=(cp segment partwise)
if [ -n "${PREVIOUS:-}" ]; then contenders+=(previous); fi
for _ in $(seq 1 "$runs"); do
  run_once cp cp "$source" "$work/out/copy.mp4"
  run_once segment ffmpeg -hide_banner -loglevel error -y -i "$source" -c copy -map 0 -f segment \
    -segment_time "$part_seconds" -segment_format_options movflags=+faststart out%03d.mp4
  if [ -n "${PREVIOUS:-}" ]; then run_once previous "$PREVIOUS" "$source" "$work/out" "$part_seconds"; fi
  run_once partwise "$driver" "$source" "$work/out" "$part_seconds"
done
echo "Median of $runs runs each, taking turns:"
for name in "${contenders[@]}"; do report "$name"; done

parts=$(ls "$work/out" | grep -c '^Partwise .*\.m4v$' || true)
first=$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$work/out/Partwise 001.m4v")
echo "Partwise wrote $parts parts; part 1 lasts $first s"

ratio_segment=$(calc "$seconds_partwise / $seconds_segment")
rss_mib=$(calc "$rss_partwise / 1024")
printf 'partwise / segment: wall %.2f (goal <= 0.50), best runs %.2f, cpu %.2f\n' "$ratio_segment" \
  "$(calc "$best_partwise / $best_segment")" "$(calc "$cpu_partwise / $cpu_segment")"
ratio_cp=$(calc "$seconds_partwise / $seconds_cp")
printf 'partwise / cp:      wall %.2f (goal <= 2.00), best runs %.2f\n' "$ratio_cp" \
  "$(calc "$best_partwise / $best_cp")"
printf 'partwise peak RSS:  %.1f MiB (goal < 100)\n' "$rss_mib"
if [ -n "${PREVIOUS:-}" ]; then
  printf 'previous / segment: wall %.2f; partwise / previous: wall %.2f, cpu %.2f\n' \
    "$(calc "$seconds_previous / $seconds_segment")" "$(calc "$seconds_partwise / $seconds_previous")" \
    "$(calc "$cpu_partwise / $cpu_previous")"
fi
# Parts of at most 16 MB: ours end where the next frame would pass the limit, mkvmerge's at a keyframe.
limit=16000000
rm -rf "$work/sized" "$work/mkv"; mkdir "$work/sized" "$work/mkv"
begin=$(date +%s.%N)
"$cli" split "$source" --max-size 16M --seconds 600 --output "$work/sized" >/dev/null 2>"$work/log.txt" || {
  echo "partwise-cli --max-size failed:"; cat "$work/log.txt"; exit 1; }
sized_seconds=$(calc "$(date +%s.%N) - $begin")
begin=$(date +%s.%N)
mkvmerge -q --split size:$limit -o "$work/mkv/part.mkv" "$source" >"$work/log.txt" 2>&1 || {
  echo "mkvmerge failed:"; cat "$work/log.txt"; exit 1; }
mkv_seconds=$(calc "$(date +%s.%N) - $begin")
# fill FOLDER: "parts largest smallest-but-last last" as fractions of the limit.
fill() {
  find "$1" -type f -printf '%s\t%f\n' | sort -t "$(printf '\t')" -k2 | awk -v limit="$limit" '
    { size[NR] = $1 }
    END {
      largest = 0; smallest = 1e18
      for (i = 1; i <= NR; i++) { if (size[i] > largest) largest = size[i]; if (i < NR && size[i] < smallest) smallest = size[i] }
      if (NR < 2) smallest = size[1]
      printf "%d %.4f %.4f %.4f\n", NR, largest / limit, smallest / limit, size[NR] / limit
    }'
}
read -r ours_parts ours_largest ours_smallest ours_last <<<"$(fill "$work/sized")"
read -r mkv_parts mkv_largest mkv_smallest mkv_last <<<"$(fill "$work/mkv")"
echo "Size limit 16 MB ($limit bytes), each part's size as a fraction of it:"
printf '  partwise  %3d parts  largest %.3f  smallest but the last %.3f  last %.3f  (%.2f s)\n' \
  "$ours_parts" "$ours_largest" "$ours_smallest" "$ours_last" "$sized_seconds"
printf '  mkvmerge  %3d parts  largest %.3f  smallest but the last %.3f  last %.3f  (%.2f s)\n' \
  "$mkv_parts" "$mkv_largest" "$mkv_smallest" "$mkv_last" "$mkv_seconds"

ok=1
holds "$ours_largest <= 1.0" || { echo "A PART PASSES THE SIZE LIMIT"; ok=0; }
holds "$ours_smallest >= 0.95" || { echo "A PART BUT THE LAST FILLS LESS THAN 95 % OF THE LIMIT"; ok=0; }
holds "$ratio_segment <= 0.5" || { echo "SLOWER THAN THE GOAL"; ok=0; }
holds "$ratio_cp <= 2.0" || { echo "SLOWER THAN TWICE cp"; ok=0; }
holds "$rss_mib < 100" || { echo "MORE MEMORY THAN THE GOAL"; ok=0; }
[ "$ok" -eq 1 ] && echo "Goals met."
