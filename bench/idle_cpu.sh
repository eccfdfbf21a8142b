#!/usr/bin/env bash
# Idle processor use of the app, screen by screen: the real app in a phone-sized window on a
# virtual X display (Xvfb; Qt draws with OpenGL on Mesa's software rasteriser, llvmpipe, as on a
# machine without a graphics card), brought to one screen, left to settle and then left alone for
# SECONDS (default 10). Each screen gets a fresh process and home folder; the app reports its own
# CPU time (all its threads), the script adds what the X server spent meanwhile (drawing what
# the app sends it). Figures are shares of one core: 1.00 is a whole core kept busy. The frames the
# window drew per second go beside them: on a loaded machine the app gets fewer than it asks for,
# and its share of a core with them; compare figures taken at the same load (uptime's).
#
# Goals: the welcome screen <= 0.10, every other screen <= 0.03; with the window in the background
# (INACTIVE=1) every screen <= 0.03.
#   SCREENS="welcome onboarding"   only these (default: all of them)
#   RENDERER=software              Qt Quick's own software renderer instead of OpenGL
#   INACTIVE=1                     the window left in the background
#   SHOTS=folder                   a picture of each screen as it rests, before the measurement
#   DRIVER=path                    an idle_bench built elsewhere (a copy kept from before a change)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
seconds=${SECONDS_PER_SCREEN:-10}
screens=${SCREENS:-onboarding welcome targets select-video parts reversed}
inactive=${INACTIVE:+inactive}

for tool in Xvfb ffmpeg; do
  command -v "$tool" >/dev/null || bash "$root/scripts/setup"
done
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
driver=${DRIVER:-}
if [ -z "$driver" ]; then
  cmake --build "$build" --target idle_bench -j2 >/dev/null
  driver="$build/bin/idle_bench"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/partwise-idle-bench.XXXXXX")
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A 3-second clip for the parts and the reversed copy.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=640x360:rate=30:duration=3" \
  -f lavfi -i "sine=frequency=440:duration=3" -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac \
  -shortest "$work/clip.mp4"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

# Clock ticks (user + system) a process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

renderer_env=(-u QT_QUICK_BACKEND)
[ "${RENDERER:-}" = software ] && renderer_env=(QT_QUICK_BACKEND=software)
echo "idle CPU over ${seconds} s per screen, ${RENDERER:-opengl (llvmpipe)}${inactive:+, window in the background}"
printf '%-14s %8s %8s %8s\n' screen app xserver frames/s
for screen in $screens; do
  home="$work/home-$screen"
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  xserver_before=0
  xserver_after=0
  result=""
  fps=""
  while read -r line; do
    case $line in
      measuring) xserver_before=$(ticks "$xvfb_pid") ;;
      "$screen "*) read -r _ result fps <<<"$line"; xserver_after=$(ticks "$xvfb_pid") ;;
    esac
  done < <(env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u DBUS_SESSION_BUS_ADDRESS "${renderer_env[@]}" \
             DISPLAY="$display" XDG_SESSION_TYPE=x11 HOME="$home" XDG_CONFIG_HOME="$home/.config" \
             IDLE_BENCH_SHOTS="${SHOTS:-}" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
             "$driver" "$screen" "$seconds" "$work/clip.mp4" $inactive 2>"$work/$screen.log")
  if [ -z "$result" ]; then
    echo "idle_cpu: $screen did not finish; its output:" >&2
    cat "$work/$screen.log" >&2
    exit 1
  fi
  xserver=$(awk -v t="$((xserver_after - xserver_before))" -v hz="$hz" -v s="$seconds" \
            'BEGIN { printf "%.3f", t / hz / s }')
  printf '%-14s %8s %8s %8s\n' "$screen" "$result" "$xserver" "$fps"
done
