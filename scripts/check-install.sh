#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and uses the installed tree as a user would: from
# another folder, with LD_LIBRARY_PATH unset, also after moving it to another prefix. Then builds
# the Debian package, has lintian check it (no errors allowed) and lists its contents.
#   scripts/check-install.sh BUILD_DIR SITE_DIR
# SITE_DIR receives the demo site that the installed qshost publishes (the browser tests play it
# when JUKELET_INSTALLED_DEMO points at its index.html). Takes a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
site=${2:?folder for the installed demo site}
fail() { echo "install check: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/jukelet-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
tree="$tmp/root/usr"

# What a user needs, in the standard layout.
expected=(
  bin/qshost
  lib/jukelet/Jukelet.uqsx lib/jukelet/libjk_platform.so lib/jukelet/libjk_platform_qt.so
  lib/jukelet/libUxTheme.so lib/jukelet/Jukelet.pdf
  share/jukelet/demo/track1.mp3 share/jukelet/demo/track2.mp3 share/jukelet/demo/track3.mp3
  share/jukelet/demo/cover1.jpg share/jukelet/demo/cover2.jpg share/jukelet/demo/cover3.jpg
  share/doc/jukelet/README.md share/doc/jukelet/qshost.md share/doc/jukelet/Jukelet.pdf
  share/doc/jukelet/copyright share/doc/jukelet/changelog.gz share/man/man1/qshost.1.gz
)
for f in "${expected[@]}"; do
  [[ -e "$tree/$f" ]] || fail "the installed tree lacks $f"
done
# The installed README shows its pictures from beside itself.
while read -r picture; do
  [[ -f "$tree/share/doc/jukelet/$picture" ]] || fail "the installed README shows $picture, which is not installed"
done < <(grep -o '!\[[^]]*\]([^)]*)' "$tree/share/doc/jukelet/README.md" | sed 's/.*](\(.*\))$/\1/')

# Every library of ours that the build's qshost or module links must be installed beside the
# module; the installed programs must find all they link through their own run paths.
for program in "$build/host/qshost" "$build/Jukelet.uqsx"; do
  while read -r lib; do
    [[ -e "$tree/lib/jukelet/$lib" ]] || fail "$(basename "$program") links $lib from the build tree, which is not installed"
  done < <(ldd "$program" | awk -v b="$build" 'index($3, b) == 1 { print $1 }')
done
while IFS= read -r -d '' f; do
  [[ "$(head -c 4 "$f" | tr -d '\0')" == $'\x7fELF' ]] || continue
  name=${f#"$tree/"}
  readelf -d "$f" | grep -q '(RPATH)' && fail "$name has an RPATH (a RUNPATH is wanted)"
  runpath=$(readelf -d "$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [[ "$runpath" == '$ORIGIN'* && "$runpath" != *"$build"* && "$runpath" != *"$root"* ]] ||
    fail "$name has the run path '$runpath' (wanted: relative to \$ORIGIN)"
  links=$(cd / && env -u LD_LIBRARY_PATH ldd "$f")
  if grep -q 'not found' <<<"$links"; then
    fail "$name: $(grep 'not found' <<<"$links" | tr -s ' \t' ' ')"
  fi
  grep -q "$build" <<<"$links" && fail "$name loads a library from the build tree"
done < <(find "$tree" -type f -print0)

# From another folder: the installed qshost names the installed module, Help's manual is beside
# it, and the demo publishes.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
qshost() { env -u LD_LIBRARY_PATH "$@"; }
info=$(qshost "$tree/bin/qshost" info)
grep -qx "module: $tree/lib/jukelet/Jukelet.uqsx" <<<"$info" || fail "qshost info names another module: $info"
bash "$root/tests/docs/check-manual.sh" "$tree/lib/jukelet/Jukelet.uqsx" "$root/docs/manual.md" >/dev/null
# Help in the installed module's editor, when the build has the program that presses it.
if [[ -x "$build/tests/docs/jukelet_help_press" ]]; then
  qshost bash "$root/tests/docs/check-help.sh" "$build/tests/docs/jukelet_help_press" \
    "$tree/lib/jukelet/Jukelet.uqsx" >/dev/null 2>"$tmp/help.log" || { cat "$tmp/help.log" >&2; fail "Help in the installed editor"; }
fi
rm -rf "$site"
printed=$(qshost "$tree/bin/qshost" demo "$site")
[[ "$printed" == "$(cd "$(dirname "$site")" && pwd)/$(basename "$site")/index.html" ]] || fail "qshost demo printed '$printed'"
for f in media/track1.mp3 images/cover1.jpg js/jukelet.min.js; do
  [[ -f "$site/$f" ]] || fail "the installed demo site lacks $f"
done
cmp -s "$site/media/track2.mp3" "$tree/share/jukelet/demo/track2.mp3" || fail "the demo site's tracks differ from the installed ones"

# The tree moved to another prefix still works, and finds nothing outside itself: without its demo
# media or its module it says so instead of reaching back into the build or source tree.
cp -a "$tree" "$tmp/moved"
grep -qx "module: $tmp/moved/lib/jukelet/Jukelet.uqsx" <<<"$(qshost "$tmp/moved/bin/qshost" info)" ||
  fail "the moved qshost does not name its own module"
rm -r "$tmp/moved/share/jukelet/demo"
status=0
message=$(qshost "$tmp/moved/bin/qshost" demo "$tmp/moved-site" 2>&1) || status=$?
[[ $status == 1 && "$message" == *"$tmp/moved/share/jukelet/demo"* ]] ||
  fail "without its demo media the moved qshost gave status $status: $message"
rm "$tmp/moved/lib/jukelet/Jukelet.uqsx"
status=0
message=$(qshost "$tmp/moved/bin/qshost" info 2>&1) || status=$?
[[ $status == 1 && "$message" == *"cannot find Jukelet.uqsx"* ]] ||
  fail "without its module the moved qshost gave status $status: $message"

# The Debian package: the same tree under /usr, with its dependencies named.
cd "$build"
cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q " \./usr/$f\( ->.*\)\?$" <<<"$contents" || fail "the package lacks /usr/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1 qt6-qpa-plugins xdg-utils; do
  [[ "$depends" == *"$p"* ]] || fail "the package does not depend on $p: $depends"
done
# Debian's own checks: no errors (warnings are printed).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || { cat "$tmp/lintian.log" >&2; fail "lintian finds errors in $(basename "$deb")"; }
grep -v 'running with root privileges' "$tmp/lintian.log" >&2 || true
echo "install check: installed tree and $(basename "$deb") ($(stat -c %s "$deb") bytes); Depends: $depends"
awk '{ print "  " $6 ($7 ? " " $7 " " $8 : "") }' <<<"$contents"
