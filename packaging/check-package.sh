#!/usr/bin/env bash
# Makes the Debian package of a build and checks it:
#   packaging/check-package.sh BUILD_DIR [OUT_DIR]
# its file list, its dependencies, the desktop entry and the AppStream metadata through their
# validators, the icon's size, the manual pages; then, from the package unpacked into a temporary
# root, both programs' --version and a start of the program with the files of a temporary user.
# The package is left in OUT_DIR when one is given.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${2:-$work/out}
mkdir -p "$out"
out=$(cd "$out" && pwd)
fail() {
  echo "check-package: $*" >&2
  exit 1
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no version in $build/CPackConfig.cmake"
(cd "$build" && cpack -G DEB -B "$out" > "$work/cpack.log") || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
deb=$out/telmora_${version}_amd64.deb
[ -f "$deb" ] || fail "cpack made no $deb"

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' > "$work/contents"
for f in /usr/bin/telmora /usr/bin/telmora-report /usr/share/telmora/telmora.mdb \
  /usr/share/applications/telmora.desktop \
  /usr/share/icons/hicolor/scalable/apps/telmora.svg \
  /usr/share/icons/hicolor/48x48/apps/telmora.png \
  /usr/share/metainfo/example.telmora.telmora.metainfo.xml \
  /usr/share/man/man1/telmora.1.gz /usr/share/man/man1/telmora-report.1.gz \
  /usr/share/man/it/man1/telmora.1.gz /usr/share/man/it/man1/telmora-report.1.gz; do
  grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
if grep -v -e '/$' "$work/contents" | grep -qv -e '^/usr/bin/' -e '^/usr/share/'; then
  fail "files outside /usr/bin and /usr/share: $(grep -v -e '/$' -e '^/usr/' "$work/contents")"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6svg6 libssl3 xdg-utils; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done
[[ "$depends" != *sqlcipher* ]] || fail "SQLCipher is linked in, yet Depends names it: $depends"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/telmora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.telmora.telmora.metainfo.xml"
for shot in $(sed -n 's|.*<image>.*/\([^/]*\)</image>.*|\1|p' \
  "$root/usr/share/metainfo/example.telmora.telmora.metainfo.xml"); do
  [ -f "$source_dir/docs/$shot" ] || fail "screenshot $shot is not in docs/"
done
file "$root/usr/share/icons/hicolor/48x48/apps/telmora.png" | grep -q 'PNG image data, 48 x 48' ||
  fail "the 48x48 icon is not a 48 x 48 PNG"
for page in man1/telmora man1/telmora-report it/man1/telmora it/man1/telmora-report; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
    "$root/usr/share/man/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# A sanitized build is checked as well: its runtime must not stop the runs below on leaks.
export ASAN_OPTIONS=detect_leaks=0
for program in telmora telmora-report; do
  answer=$("$root/usr/bin/$program" --version)
  [ "$answer" = "$program $version" ] || fail "$program --version says '$answer'"
done

# The installed program started by a user: its files go to XDG_DATA_HOME, where the shipped
# database is copied, and nothing is written beside it.
user=$work/user
mkdir -p "$user/home" "$user/runtime"
chmod 700 "$user/runtime"
HOME=$user/home XDG_CONFIG_HOME=$user/home/.config XDG_DATA_HOME=$user/data \
  XDG_RUNTIME_DIR=$user/runtime QT_QPA_PLATFORM=offscreen "$root/usr/bin/telmora" &
pid=$!
for _ in $(seq 1 120); do
  grep -qs '^primoavvio=' "$user/data/telmora/telmora.ini" && break
  sleep 0.5
done
kill -TERM "$pid"
wait "$pid" || fail "the installed program ended with status $?"
[ -s "$user/data/telmora/telmora.mdb" ] || fail "no database in XDG_DATA_HOME/telmora"
grep -qs '^anomalo=0' "$user/data/telmora/telmora.ini" || fail "the program did not end in order"
grep -qs "^Exec=$root/usr/bin/telmora\$" "$user/home/.config/autostart/Telmora.desktop" ||
  fail "the autostart entry does not name the installed program"
[ "$(ls "$root/usr/bin")" = "$(printf 'telmora\ntelmora-report')" ] ||
  fail "files were written beside the program: $(ls "$root/usr/bin")"

# The dependencies can be met on this system (resolved only, nothing is installed).
if command -v apt-get > /dev/null; then
  apt-get install --simulate "$deb" > "$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt cannot install the package"
  }
fi
echo "check-package: $deb is complete"
