# Sourced by the bench scripts, after setting `root` (the checkout). Their common settings:
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}           # rounds; medians are reported
minutes=${MINUTES:-10}    # of the long source
part_seconds=60

# build_targets TARGET...: the packages the bench needs (scripts/setup, when a command it uses is
# missing: NEEDS lists them), a configured build folder, and the targets built.
build_targets() {
  local command
  for command in ffmpeg ${NEEDS:-}; do
    if ! command -v "$command" >/dev/null && [ ! -x "$command" ] && [ ! -x "/usr/sbin/$command" ]; then
      bash "$root/scripts/setup"
      break
    fi
  done
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target "$@" -j2 >/dev/null
}

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }
holds() { awk "BEGIN { exit !($*) }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# make_long_source MINUTES FOLDER OUTPUT [RATE GOP]: a 1080p H.264 + AAC source (30 frames a
# second in GOPs of 60 unless told, B-frames). A 30 s chunk encoded once and joined end to end (stream copy) is as
# good a source for a stream copy as a long encode, and takes a twentieth of the time to make.
make_long_source() {
  local minutes=$1 folder=$2 output=$3 rate=${4:-30} gop=${5:-60}
  echo "Making a ${minutes}-minute 1080p source at $rate frames a second, GOPs of $gop, in $folder ..."
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc2=size=1920x1080:rate=$rate:duration=30" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=30" \
    -c:v libx264 -preset superfast -qp 18 -g "$gop" -keyint_min "$gop" -sc_threshold 0 -bf 3 -pix_fmt yuv420p \
    -c:a aac -b:a 128k "$folder/chunk.mp4"
  for _ in $(seq 1 $((minutes * 2))); do echo "file 'chunk.mp4'"; done > "$folder/list.txt"
  ffmpeg -hide_banner -loglevel error -y -f concat -safe 0 -i "$folder/list.txt" -c copy "$output"
  rm -f "$folder/chunk.mp4" "$folder/list.txt"
}
