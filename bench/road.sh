#!/usr/bin/env bash
# The whole road of one video as the app walks it, on the machine's own file system and on an XFS
# image with shared blocks (reflink) that the bench makes and loop-mounts (skipped, with a message,
# where mounting is not permitted: it needs root and a loop device).
#
# Makes a 1080p30 H.264 + AAC source (MINUTES long, default 10) as bench/split.sh does, then on each
# file system times, RUNS rounds (default 5; medians are reported), the contenders taking turns:
#   cp x3       three plain `cp` of the source (coreutils' cp clones by default where it can)
#   reflink x3  three `cp --reflink=always` of the source (where the file system shares blocks)
#   probe       partwise-cli probe of the source
#   split       partwise-cli split of the source at the original quality into 60 s parts
#   road        bench/road_bench: the import copy into a documents folder, the split of the working
#               copy at the original quality into 60 s parts, the save of every part to a library
#               folder, through the app's PartwiseService and FolderPhotoLibrary
#   save        the library's save alone (road_bench --save) of the parts of one split: dated copies
#               whose data and names are on the disk when it returns
#   cp+sync     its peer: `cp` of the same parts, then `sync`
# printing wall time and the disk space each run added (df before and after, synced).
# Goals: on XFS the road adds at most 1 % of the source's size and a split takes at most 1.5 x probe;
# on the machine's own file system (ext4 here) the road takes at most 1.2 x three cp.
# SOURCE=path reuses a source; SETTLE=seconds pauses before each run (default 3); XFS=0 skips the image.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"

NEEDS=mkfs.xfs build_targets road_bench partwise-cli
driver="$build/bin/road_bench"
cli="$build/bin/partwise-cli"
[ -x "$cli" ] || cli=$(find "$build" -name partwise-cli -type f -perm -u+x | head -1)

work=$(mktemp -d "${TMPDIR:-/tmp}/partwise-road-bench.XXXXXX")
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Not $work/source.mp4: that is the copy each file system's runs read.
source=${SOURCE:-$work/long-source.mp4}
if [ -z "${SOURCE:-}" ]; then
  make_long_source "$minutes" "$work" "$source"
fi
source_bytes=$(stat -c %s "$source")
echo "Source: $((source_bytes / 1048576)) MiB, $(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$source") s"

used_bytes() { sync; df -B1 --output=used "$1" | tail -1 | tr -d ' '; }

# run_once DIR NAME COMMAND...: one run in an empty DIR/out, appending "wall added-bytes" to
# DIR/NAME.runs. The output is removed after the run; every run starts settled.
run_once() {
  local dir=$1 name=$2; shift 2
  rm -rf "$dir/out"; mkdir -p "$dir/out"
  sleep "${SETTLE:-3}"
  local before after begin end
  before=$(used_bytes "$dir")
  begin=$(date +%s.%N)
  if ! (cd "$dir/out" && "$@" >"$dir/log.txt" 2>&1); then
    echo "$name refused or failed: $(head -c 300 "$dir/log.txt")" >> "$dir/$name.failed"
    rm -rf "$dir/out"
    return 0
  fi
  end=$(date +%s.%N)
  after=$(used_bytes "$dir")
  if [ "$name" = road ]; then awk '/^import / {print $2, $4, $6}' "$dir/log.txt" >> "$dir/road.steps"; fi
  if [ "$name" = save ]; then awk '/^save / {print $2}' "$dir/log.txt" >> "$dir/save.inside"; fi
  echo "$(calc "$end - $begin") $((after - before))" >> "$dir/$name.runs"
  rm -rf "$dir/out"
}

three_copies() { cp "$@" "$SRC" a; cp "$@" "$SRC" b; cp "$@" "$SRC" c; }
export -f three_copies

# bench_on LABEL DIR: the contenders on the file system holding DIR; the source is first written
# there as a file of its own (not sharing blocks with anything).
bench_on() {
  local label=$1 dir=$2
  echo
  echo "== $label ($(df -T "$dir" | awk 'NR==2 {print $2}'), $dir)"
  cat "$source" > "$dir/source.mp4"
  export SRC="$dir/source.mp4"
  cat "$SRC" > /dev/null   # every contender starts from a warm page cache
  for _ in $(seq 1 "$runs"); do
    run_once "$dir" cp3 bash -c 'three_copies'
    run_once "$dir" reflink3 bash -c 'three_copies --reflink=always'
    run_once "$dir" probe "$cli" probe "$SRC"
    run_once "$dir" split "$cli" split "$SRC" --output "$dir/out" --seconds "$part_seconds"
    run_once "$dir" road "$driver" "$SRC" "$dir/out/Documents" "$dir/out/Library" "$part_seconds"
  done
  # The save against cp + sync, on the parts of one split kept beside the source.
  rm -rf "$dir/parts"
  "$cli" split "$SRC" --output "$dir/parts" --seconds "$part_seconds" >/dev/null
  for _ in $(seq 1 "$runs"); do
    run_once "$dir" save bash -c '"$0" --save . "$1"/*.m4v' "$driver" "$dir/parts"
    run_once "$dir" cp+sync bash -c 'cp "$0"/*.m4v . && sync' "$dir/parts"
  done
  rm -rf "$dir/parts"
  printf '%-10s %10s %14s %10s\n' "" "wall s" "added MiB" "added %"
  for name in cp3 reflink3 probe split road save cp+sync; do
    if [ -f "$dir/$name.failed" ] && [ ! -f "$dir/$name.runs" ]; then
      printf '%-10s %s\n' "$name" "$(head -1 "$dir/$name.failed")"
      continue
    fi
    local wall added
    wall=$(median $(awk '{print $1}' "$dir/$name.runs"))
    added=$(median $(awk '{print $2}' "$dir/$name.runs"))
    printf -v "wall_${name/+/_}" '%s' "$wall"
    printf -v "added_${name/+/_}" '%s' "$added"
    printf '%-10s %10.3f %14.1f %10.2f   runs: %s\n' "$name" "$wall" "$(calc "$added / 1048576")" \
      "$(calc "100 * $added / $source_bytes")" "$(awk '{printf "%s ", $1}' "$dir/$name.runs")"
  done
  # The driver's start (Qt, FFmpeg's libraries) is most of a save's wall time where blocks are shared.
  wall_save_inside=$(median $(cat "$dir/save.inside"))
  printf 'save inside the driver (median): %.3f s\n' "$wall_save_inside"
  printf 'road steps (medians): import %.3f s, split %.3f s, save %.3f s\n' \
    "$(median $(awk '{print $1}' "$dir/road.steps"))" "$(median $(awk '{print $2}' "$dir/road.steps"))" \
    "$(median $(awk '{print $3}' "$dir/road.steps"))"
}

bench_on "machine's own file system" "$work"
printf 'road / three cp:    wall %.2f (goal <= 1.20)\n' "$(calc "$wall_road / $wall_cp3")"
printf 'road added:         %.1f %% of the source\n' "$(calc "100 * $added_road / $source_bytes")"
printf 'save / (cp + sync): wall %.2f, inside the driver %.2f\n' "$(calc "$wall_save / $wall_cp_sync")" "$(calc "$wall_save_inside / $wall_cp_sync")"
ok=1
holds "$wall_road <= 1.2 * $wall_cp3" || { echo "ROAD SLOWER THAN THE GOAL (ext4)"; ok=0; }

if [ "${XFS:-1}" = 0 ]; then
  echo; echo "XFS image skipped (XFS=0)"
elif [ "$(id -u)" -ne 0 ]; then
  echo; echo "XFS image skipped: mounting it needs root"
else
  image="$work/xfs.img"
  truncate -s $((source_bytes * 5 + (2 << 30))) "$image"
  mkdir -p "$work/xfs"
  if ! mkfs.xfs -q -m reflink=1 "$image" 2>"$work/mkfs.txt"; then
    echo; echo "XFS image skipped: mkfs.xfs failed: $(cat "$work/mkfs.txt")"
  elif ! mount -o loop "$image" "$work/xfs" 2>"$work/mount.txt"; then
    echo; echo "XFS image skipped: cannot loop-mount here: $(cat "$work/mount.txt")"
  else
    mounted="$work/xfs"
    unset wall_road added_road wall_split wall_probe wall_save added_save wall_cp_sync added_cp_sync wall_save_inside
    bench_on "XFS image with reflink" "$work/xfs"
    printf 'road added:         %.2f %% of the source (goal <= 1 %%)\n' "$(calc "100 * $added_road / $source_bytes")"
    printf 'split / probe:      wall %.2f (goal <= 1.50)\n' "$(calc "$wall_split / $wall_probe")"
    printf 'save / (cp + sync): wall %.2f, inside the driver %.2f; the save added %.2f %% of the source, cp + sync %.2f %%\n' \
      "$(calc "$wall_save / $wall_cp_sync")" "$(calc "$wall_save_inside / $wall_cp_sync")" "$(calc "100 * $added_save / $source_bytes")" "$(calc "100 * $added_cp_sync / $source_bytes")"
    # One more road, kept: the blocks each saved part holds of its own (not shared; FIEMAP).
    "$driver" "$SRC" "$work/xfs/keep/Documents" "$work/xfs/keep/Library" "$part_seconds" >/dev/null 2>&1 || true
    own_blocks() {
      filefrag -v "$1" | awk '/^ *[0-9]+:/ && !/shared/ {
        sub(/^ *[0-9]+: *[0-9]+\.\. *[0-9]+: *[0-9]+\.\. *[0-9]+: */, ""); own += $1 } END { print own + 0 }'
    }
    sync   # a block copied on write shows as the file's own only once written back
    if command -v filefrag >/dev/null && ls "$work/xfs/keep/Library/"*.m4v >/dev/null 2>&1; then
      printf 'saved parts, blocks of their own (the rest shared):'
      for part in "$work/xfs/keep/Library/"*.m4v; do printf ' %s' "$(own_blocks "$part")"; done
      printf ' (of %s blocks each)\n' "$(( $(stat -c %s "$work/xfs/keep/Library/Partwise 001.m4v") / 4096 ))"
    fi
    holds "$added_road <= 0.01 * $source_bytes" || { echo "ROAD TAKES MORE SPACE THAN THE GOAL (XFS)"; ok=0; }
    holds "$wall_split <= 1.5 * $wall_probe" || { echo "SPLIT SLOWER THAN THE GOAL (XFS)"; ok=0; }
  fi
fi
[ "$ok" -eq 1 ] && echo "Goals met."
exit 0
