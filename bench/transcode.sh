#!/usr/bin/env bash
# Scaled exports: Partwise against what a user would run instead, the ffmpeg tool once per part with
# its usual settings (libx264 veryfast, CRF 23, AAC 128k, faststart). For each of 1080p, 720p and
# 540p it prints the wall time ratio, the total size ratio, the SSIM of both against the source
# scaled to the same box (and their difference) and the peak memory of either side.
# Goals: time <= 0.9 x, size <= 1.0 x, SSIM >= the ffmpeg tool's - 0.002.
#
#   bench/transcode.sh [--seconds N] [--part N] [--sizes "1080p 720p 540p"] [--rounds N]
#     --seconds  source length (default 150: three 60 s parts; e.g. --seconds 30 to iterate quickly)
#     --part     part length (default 60)
#     --sizes    the presets to measure (default all three)
#     --rounds   repeats of every part, each taking turns with the peer; times are summed over rounds
#   BUILD_DIR    build folder holding bin/partwise-bench (default: build)
#   BENCH_WORK   scratch folder; the source is kept there between runs (default: /tmp/partwise-bench)
#   PREVIOUS     another build's partwise-bench (say, of an earlier commit), timed in the same turns
#
# Wall time depends on whatever else runs on the machine, so the two sides take turns part by part
# (and swap who goes first every part); CPU time (user + system) is printed too, as it is much less
# disturbed by other work.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=150
part=60
sizes="1080p 720p 540p"
rounds=1
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --part) part=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build=${BUILD_DIR:-$root/build}
work=${BENCH_WORK:-/tmp/partwise-bench}
driver=$build/bin/partwise-bench

if [ ! -x /usr/bin/time ] || ! command -v ffmpeg >/dev/null; then
  bash "$root/scripts/setup"
fi
cmake --build "$build" --target partwise-bench >/dev/null
mkdir -p "$work"

# A source with real work for the encoder, like a phone recording: a moving test card over a panning
# textured scene with faint sensor noise, 1080p30 H.264 High at phone bitrates (CRF 18, about
# 11 Mbit/s, B-frames, 1 s GOP), stereo AAC of a tone over soft noise. A 30 s chunk is encoded once and
# joined end to end (stream copy) up to the length asked for: a cut every 30 s, as in edited footage.
chunk=$work/chunk-1080p30-30s-v3.mp4
source_file=$work/source-1080p30-${seconds}s-v3.mp4
if [ ! -f "$chunk" ]; then
  echo "making a 30 s 1080p30 source chunk (kept in $work for later runs)..."
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=30[card];
                 color=c=0x806040:size=2400x1400:rate=30:duration=1,noise=c0s=90:c1s=30:c2s=30:allf=0,gblur=sigma=3,
                   loop=loop=-1:size=1,crop=1920:1080:x='240+220*sin(2*PI*t/9)':y='160+150*sin(2*PI*t/7)'[scene];
                 [card][scene]blend=all_mode=average:shortest=1,noise=alls=1:allf=t[out0]" \
    -f lavfi -i "sine=frequency=440:beep_factor=4:sample_rate=48000:duration=30[tone];
                 anoisesrc=color=pink:amplitude=0.05:sample_rate=48000:duration=30[hiss];
                 [tone][hiss]amix=inputs=2,aformat=channel_layouts=stereo[out0]" \
    -t 30 -c:v libx264 -preset veryfast -crf 18 -g 30 -pix_fmt yuv420p -profile:v high \
    -c:a aac -b:a 192k "$chunk.tmp.mp4"
  mv "$chunk.tmp.mp4" "$chunk"
fi
if [ ! -f "$source_file" ]; then
  list=$work/chunks.txt
  : > "$list"
  for ((i = 0; i * 30 < seconds; i++)); do printf "file '%s'\n" "$chunk" >> "$list"; done
  ffmpeg -hide_banner -loglevel error -nostdin -y -f concat -safe 0 -i "$list" -t "$seconds" -c copy \
    -movflags +faststart "$source_file.tmp.mp4"
  mv "$source_file.tmp.mp4" "$source_file"
fi

part=$((part < seconds ? part : seconds))
parts=$(awk -v d="$seconds" -v p="$part" 'BEGIN { n = int(d / p); if (n * p < d) n++; print n }')
stats=$work/time.txt

# Runs a command under GNU time and adds its wall, CPU and peak memory to the named totals.
timed() {
  local side=$1; shift
  /usr/bin/time -o "$stats" -f "%e %U %S %M" "$@"
  read -r wall user sys kib < "$stats"
  eval "wall_$side=\$(awk -v t=\"\$wall_$side\" -v w=$wall 'BEGIN { printf \"%.2f\", t + w }')"
  eval "cpu_$side=\$(awk -v t=\"\$cpu_$side\" -v u=$user -v s=$sys 'BEGIN { printf \"%.2f\", t + u + s }')"
  eval "[ $kib -gt \$mem_$side ] && mem_$side=$kib || true"
}

box_of() {
  case $1 in 1080p) echo 1920:1080 ;; 720p) echo 1280:720 ;; 540p) echo 960:540 ;; *) echo "bad size $1" >&2; exit 2 ;; esac
}

# The commands of either side for one part, into the array "command".
ours_part() { command=("$driver" transcode "$source_file" "$1" "$2" "$(($2 + part))" "$3"); }
# The peer: what a user would type, once per part. Never our own settings.
peer_part() {
  command=(ffmpeg -hide_banner -loglevel error -nostdin -y -ss "$2" -i "$source_file" -t "$part" -map 0:v:0 -map '0:a?'
    -vf "scale=$(box_of "$3"):force_original_aspect_ratio=decrease:force_divisible_by=2"
    -c:v libx264 -preset veryfast -crf 23 -pix_fmt yuv420p -c:a aac -b:a 128k -movflags +faststart "$1")
}
previous_part() { command=("$PREVIOUS" transcode "$source_file" "$1" "$2" "$(($2 + part))" "$3"); }
run_part() { "${1}_part" "$2" "$3" "$4"; timed "$1" "${command[@]}"; }

size_of() { du -cb "$1"/part*.mp4 | tail -1 | cut -f1; }

# SSIM of each side's parts played back to back against the source scaled to the box (the scale
# filter's default, bicubic), all in one pass so the source is decoded once. Frames are paired by
# number. Where the source's sound starts before its picture (AAC priming), the ffmpeg tool repeats
# the first frame of a part and shows every later frame one frame late (dropping the range's last
# one): a leading repeated frame is skipped and the part's last frame repeated instead, so that
# every frame is compared with the source frame it shows.
frames_of() { ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$1"; }
# True when a part's first two pictures are one picture shown twice: far closer to each other than
# the second is to the third (the source moves every frame).
starts_repeated() {
  ffmpeg -hide_banner -loglevel error -nostdin -i "$1" -lavfi "[0:v]trim=end_frame=3,setpts=N,split[a][b];
    [b]trim=start_frame=1,setpts=N[next];[a][next]psnr=stats_file=$work/repeat.log" -f null - >/dev/null
  awk '{ for (f = 1; f <= NF; f++) if ($f ~ /^psnr_avg:/) { split($f, v, ":"); p[NR] = v[2] == "inf" ? 1000 : v[2] } }
       END { exit !(p[1] > p[2] + 10) }' "$work/repeat.log"
}
ssim_all() {
  local box=$1; shift
  local inputs=() graph="" n=0 side=0 i expected extra
  for folder in "$@"; do
    local labels=""
    for ((i = 0; i < parts; i++)); do
      local file=$folder/$(printf 'part %03d.mp4' $((i + 1)))
      expected=$(awk -v d="$seconds" -v p="$part" -v i="$i" 'BEGIN { e = d - i * p; if (e > p) e = p; print int(e * 30 + 0.5) }')
      extra=$(($(frames_of "$file") - expected)); ((extra > 0)) || extra=0
      if ((extra == 0)) && starts_repeated "$file"; then extra=1; fi
      inputs+=(-i "$file")
      graph+="[$n:v]trim=start_frame=$extra,tpad=stop=$extra:stop_mode=clone,trim=end_frame=$expected,settb=1/30,setpts=N[s${side}p$i];"
      labels+="[s${side}p$i]"
      n=$((n + 1))
    done
    graph+="${labels}concat=n=$parts:v=1:a=0,settb=1/30,setpts=N[side$side];"
    side=$((side + 1))
  done
  graph+="[$n:v]settb=1/30,setpts=N,scale=$box:force_original_aspect_ratio=decrease:force_divisible_by=2,split=$side"
  for ((i = 0; i < side; i++)); do graph+="[ref$i]"; done
  for ((i = 0; i < side; i++)); do graph+=";[side$i][ref$i]ssim=stats_file=$work/ssim$i.log"; done
  ffmpeg -hide_banner -nostdin -loglevel error "${inputs[@]}" -i "$source_file" -lavfi "$graph" -f null - >/dev/null
  for ((i = 0; i < side; i++)); do
    awk '{ for (f = 1; f <= NF; f++) if ($f ~ /^All:/) { split($f, v, ":"); t += v[2]; n++ } }
         END { printf "%.4f\n", t / n }' "$work/ssim$i.log"
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }
verdict() { awk -v v="$1" -v goal="$2" -v cmp="$3" 'BEGIN { ok = cmp == "le" ? v <= goal : v >= goal; print ok ? "ok" : "MISSED" }'; }

summary=()
for size in $sizes; do
  box_of "$size" >/dev/null
  ours=$work/$size/ours; peer=$work/$size/peer; previous=$work/$size/previous
  rm -rf "$work/$size"; mkdir -p "$ours" "$peer" "$previous"
  wall_ours=0; cpu_ours=0; mem_ours=0; wall_peer=0; cpu_peer=0; mem_peer=0; wall_previous=0; cpu_previous=0; mem_previous=0
  turn=0
  for ((round = 0; round < rounds; round++)); do
    for ((i = 0; i < parts; i++)); do
      start=$((i * part)); name=$(printf 'part %03d.mp4' $((i + 1)))
      echo "$size: part $((i + 1))/$parts, round $((round + 1))/$rounds..."
      if ((turn % 2 == 0)); then
        run_part ours "$ours/$name" "$start" "$size"
        run_part peer "$peer/$name" "$start" "$size"
      else
        run_part peer "$peer/$name" "$start" "$size"
        run_part ours "$ours/$name" "$start" "$size"
      fi
      if [ -n "${PREVIOUS:-}" ]; then run_part previous "$previous/$name" "$start" "$size"; fi
      turn=$((turn + 1))
    done
  done
  echo "$size: measuring SSIM..."
  if [ -n "${PREVIOUS:-}" ]; then
    read -r -d '' ssim_ours ssim_peer ssim_previous < <(ssim_all "$(box_of "$size")" "$ours" "$peer" "$previous") || true
  else
    read -r -d '' ssim_ours ssim_peer < <(ssim_all "$(box_of "$size")" "$ours" "$peer") || true
  fi
  bytes_ours=$(size_of "$ours"); bytes_peer=$(size_of "$peer")
  time_ratio=$(ratio "$wall_ours" "$wall_peer"); size_ratio=$(ratio "$bytes_ours" "$bytes_peer")
  ssim_difference=$(awk -v a="$ssim_ours" -v b="$ssim_peer" 'BEGIN { printf "%+.4f", a - b }')
  {
    echo
    echo "== $size: ${seconds}s 1080p30 source, $parts parts of ${part}s, $rounds round(s)"
    printf "%-12s %9s %9s %12s %8s %9s\n" "" "wall (s)" "CPU (s)" "bytes" "SSIM" "peak MiB"
    printf "%-12s %9s %9s %12s %8s %9s\n" "Partwise" "$wall_ours" "$cpu_ours" "$bytes_ours" "$ssim_ours" "$(mib "$mem_ours")"
    printf "%-12s %9s %9s %12s %8s %9s\n" "ffmpeg tool" "$wall_peer" "$cpu_peer" "$bytes_peer" "$ssim_peer" "$(mib "$mem_peer")"
    if [ -n "${PREVIOUS:-}" ]; then
      printf "%-12s %9s %9s %12s %8s %9s\n" "previous" "$wall_previous" "$cpu_previous" "$(size_of "$previous")" \
        "$ssim_previous" "$(mib "$mem_previous")"
    fi
    echo "wall time ratio $time_ratio ($(verdict "$time_ratio" 0.9 le), goal <= 0.9)   CPU time ratio $(ratio "$cpu_ours" "$cpu_peer")"
    echo "size ratio      $size_ratio ($(verdict "$size_ratio" 1.0 le), goal <= 1.0)"
    echo "SSIM difference $ssim_difference ($(verdict "$ssim_difference" -0.002 ge), goal >= -0.002)"
  } > "$work/$size/summary.txt"
  summary+=("$work/$size/summary.txt")
done
cat "${summary[@]}"
