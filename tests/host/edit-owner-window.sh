#!/usr/bin/env bash
# qshost edit on a real X server, as a user runs it: a window titled with the project's name comes
# up and owns the editor, whose sheet is transient for it (the window system keeps it above that
# window). qshost is ended while the sheet is open, so the project stays as it was.
#   edit-owner-window.sh QSHOST        (under an X server: xvfb-run -a edit-owner-window.sh ...)
set -euo pipefail
qshost=${1:?qshost}
work=$(mktemp -d "${TMPDIR:-/tmp}/jk-edit.XXXXXX")
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "edit owner window: $*" >&2; exit 1; }

"$qshost" new "$work/Concert Night.qsp" --elements 1 >/dev/null
cp "$work/Concert Night.qsp" "$work/before.qsp"
QT_QPA_PLATFORM=xcb "$qshost" edit "$work/Concert Night.qsp" 0 2>"$work/stderr" &
pid=$!

# The top-level windows by name, as the X server lists them.
window_named() { xwininfo -root -tree 2>/dev/null | awk -v name="\"$1\":" '$2 " " $3 == name || $2 == name { print $1; exit }'; }
host="" sheet=""
for _ in $(seq 200); do
  host=$(window_named "Concert Night")
  sheet=$(window_named "Jukelet")
  [[ -n "$host" && -n "$sheet" ]] && break
  kill -0 "$pid" 2>/dev/null || fail "qshost ended early: $(cat "$work/stderr")"
  sleep 0.05
done
[[ -n "$host" ]] || fail "no window titled with the project's name"
[[ -n "$sheet" ]] || fail "no editor window"

transient=$(xprop -id "$sheet" WM_TRANSIENT_FOR | awk '{ print $NF }')
[[ $((transient)) == $((host)) ]] || fail "the sheet is transient for '$transient', not the project's window $host"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
cmp -s "$work/before.qsp" "$work/Concert Night.qsp" || fail "the project changed"
echo "edit owner window: the sheet $sheet is owned by the project's window $host"
