#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata, installs into a staging root, builds the
# Debian package and installs it into a fresh dpkg root, checking each file a desktop looks for.
set -euo pipefail
source_dir=$1 build_dir=$2 cmake=$3 cpack=$4
app_id=app.partwise.Partwise
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$source_dir/resources/linux/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$source_dir/resources/linux/$app_id.metainfo.xml" \
    || fail "AppStream metadata does not validate"

expect_files() {
    local root=$1
    local files=(
        usr/bin/partwise
        usr/bin/partwise-cli
        usr/share/applications/$app_id.desktop
        usr/share/metainfo/$app_id.metainfo.xml
        usr/share/icons/hicolor/scalable/apps/$app_id.svg
        usr/share/man/man1/partwise-cli.1.gz
        usr/share/bash-completion/completions/partwise-cli
    )
    for size in 16 24 32 48 64 128 256 512; do
        files+=(usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png)
    done
    for f in "${files[@]}"; do
        [ -s "$root/$f" ] || fail "$f missing under $root"
    done
    for size in 48 256; do
        local png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
    done
    zcat "$root/usr/share/man/man1/partwise-cli.1.gz" | grep -q '^\.SH SYNOPSIS' || fail "man page unreadable"
    bash -n "$root/usr/share/bash-completion/completions/partwise-cli" || fail "completion script does not parse"
    "$root/usr/bin/partwise-cli" --version | grep -q '^partwise-cli ' || fail "installed CLI does not run"
}

echo "== cmake --install into a staging root"
DESTDIR="$work/stage" "$cmake" --install "$build_dir" --prefix /usr > "$work/install.log"
expect_files "$work/stage"

echo "== Debian package"
(cd "$work" && "$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.log") \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/partwise_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for needed in 'libavformat' 'libavcodec' 'libqt6multimedia6' 'qml6-module-qtmultimedia' \
              'qml6-module-qtquick-controls' 'gstreamer1.0-plugins-good'; do
    grep -q "$needed" <<< "$depends" || fail "package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = partwise ] || fail "package name"

echo "== dpkg --root into a fresh root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The fresh root has none of the dependencies: only the package's own files are checked here.
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-script-chrootless -i "$deb" > "$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
dpkg --root="$root" -s partwise | grep -q '^Status: install ok installed' || fail "package not recorded as installed"
expect_files "$root"
dpkg --root="$root" -L partwise | grep -q "/usr/share/applications/$app_id.desktop" || fail "desktop entry not owned"

echo "packaging checks passed"
