#!/usr/bin/env bash
# 720p per-part export of a 1080p30 H.264 + AAC source (2 s GOP): Partwise's transcode against the
# ffmpeg tool doing the same parts with the same encoder settings. Prints wall times, their ratio and
# the SSIM of both against the source scaled to 720p. The two sides alternate part by part so that
# both see the same load on a shared machine; CPU time (user + system) is printed too, as it is less
# disturbed by other work on the machine than wall time.
#
#   BENCH_SECONDS   source length in seconds (default 600; e.g. 60 for a quick run)
#   BENCH_PART      part length in seconds (default 60)
#   BUILD_DIR       build folder holding bin/partwise-bench (default: build)
#   BENCH_WORK      scratch folder (default: /tmp/partwise-bench)
#   PREVIOUS        path to another build's partwise-bench (say, of an earlier commit): timed too,
#                   taking turns part by part, and printed as "previous"
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${BENCH_SECONDS:-600}
part=${BENCH_PART:-60}
build=${BUILD_DIR:-$root/build}
work=${BENCH_WORK:-/tmp/partwise-bench}
driver=$build/bin/partwise-bench

cmake --build "$build" --target partwise-bench >/dev/null
mkdir -p "$work"
source_file=$work/source-1080p-${seconds}s.mp4
if [ ! -f "$source_file" ]; then
  echo "making a ${seconds}s 1080p30 source with 2 s GOPs..."
  # Moving test pattern with light temporal grain, so the encoder has real work to do.
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$seconds,noise=alls=3:allf=t" \
    -f lavfi -i "sine=frequency=440:beep_factor=4:duration=$seconds:sample_rate=48000" \
    -c:v libx264 -preset veryfast -crf 23 -g 60 -keyint_min 60 -sc_threshold 0 -pix_fmt yuv420p \
    -c:a aac -b:a 128k -ac 2 -shortest "$source_file.tmp.mp4"
  mv "$source_file.tmp.mp4" "$source_file"
fi

now() { date +%s.%N; }
parts=$(awk -v d="$seconds" -v p="$part" 'BEGIN { n = int(d / p); if (n * p < d) n++; print n }')

ours=$work/ours; theirs=$work/theirs; previous=$work/previous
rm -rf "$ours" "$theirs" "$previous"; mkdir -p "$ours" "$theirs" "$previous"

ours_time=0; theirs_time=0; ours_cpu=0; theirs_cpu=0; previous_time=0; previous_cpu=0
elapsed() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { printf "%.3f", t + b - a }'; }
cpu_file=$work/cpu.txt
cpu_used() { awk -v t="$1" '{ t += $1 + $2 } END { printf "%.3f", t }' "$cpu_file"; }
for ((i = 0; i < parts; i++)); do
  start=$((i * part)); end=$(((i + 1) * part))
  name=$(printf 'part %03d.mp4' $((i + 1)))
  echo "part $((i + 1))/$parts..."
  t0=$(now)
  /usr/bin/time -o "$cpu_file" -f "%U %S" "$driver" transcode "$source_file" "$ours/$name" "$start" "$end" 720p
  t1=$(now)
  ours_cpu=$(cpu_used "$ours_cpu")
  # Same encoders and settings as VideoEncoder / AudioEncoder: libx264 faster, CRF 21, High, 2 s GOP, yuv420p; AAC 128k.
  /usr/bin/time -o "$cpu_file" -f "%U %S" \
  ffmpeg -hide_banner -loglevel error -nostdin -y -ss "$start" -t "$part" -i "$source_file" \
    -vf "scale=1280:720:flags=bicubic" -c:v libx264 -preset faster -crf 21 -profile:v high -g 60 -pix_fmt yuv420p \
    -c:a aac -b:a 128k -movflags +faststart "$theirs/$name"
  t2=$(now)
  theirs_cpu=$(cpu_used "$theirs_cpu")
  ours_time=$(elapsed "$t0" "$t1" "$ours_time")
  theirs_time=$(elapsed "$t1" "$t2" "$theirs_time")
  if [ -n "${PREVIOUS:-}" ]; then
    t0=$(now)
    /usr/bin/time -o "$cpu_file" -f "%U %S" "$PREVIOUS" transcode "$source_file" "$previous/$name" "$start" "$end" 720p
    t1=$(now)
    previous_cpu=$(cpu_used "$previous_cpu")
    previous_time=$(elapsed "$t0" "$t1" "$previous_time")
  fi
done

# SSIM of all parts played back to back against the source scaled to 720p.
ssim_of() {
  local folder=$1 list=$1/list.txt
  : > "$list"
  for f in "$folder"/part*.mp4; do printf "file '%s'\n" "$f" >> "$list"; done
  ffmpeg -hide_banner -nostdin -f concat -safe 0 -i "$list" -i "$source_file" \
    -lavfi "[1:v]scale=1280:720:flags=bicubic[ref];[0:v][ref]ssim" -f null - 2>&1 \
    | sed -n 's/.*SSIM .* All:\([0-9.]*\).*/\1/p' | tail -1
}
size_of() { du -cb "$1"/part*.mp4 | tail -1 | cut -f1; }

ratio=$(awk -v a="$ours_time" -v b="$theirs_time" 'BEGIN { printf "%.3f", a / b }')
cpu_ratio=$(awk -v a="$ours_cpu" -v b="$theirs_cpu" 'BEGIN { printf "%.3f", a / b }')
echo "measuring SSIM..."
ours_ssim=$(ssim_of "$ours")
theirs_ssim=$(ssim_of "$theirs")

echo
echo "source: ${seconds}s 1080p30, $parts parts of ${part}s, 720p"
printf "%-12s %10s %10s %10s %12s\n" "" "wall (s)" "CPU (s)" "SSIM" "bytes"
printf "%-12s %10s %10s %10s %12s\n" "Partwise" "$ours_time" "$ours_cpu" "$ours_ssim" "$(size_of "$ours")"
printf "%-12s %10s %10s %10s %12s\n" "ffmpeg tool" "$theirs_time" "$theirs_cpu" "$theirs_ssim" "$(size_of "$theirs")"
echo "wall time ratio (Partwise / ffmpeg tool): $ratio   (goal: <= 1.0 at equal SSIM)"
echo "CPU time ratio  (Partwise / ffmpeg tool): $cpu_ratio"
if [ -n "${PREVIOUS:-}" ]; then
  printf "%-12s %10s %10s %10s %12s\n" "previous" "$previous_time" "$previous_cpu" "$(ssim_of "$previous")" "$(size_of "$previous")"
  echo "Partwise / previous build: wall $(awk -v a="$ours_time" -v b="$previous_time" 'BEGIN { printf "%.3f", a / b }')," \
       "CPU $(awk -v a="$ours_cpu" -v b="$previous_cpu" 'BEGIN { printf "%.3f", a / b }')"
fi
