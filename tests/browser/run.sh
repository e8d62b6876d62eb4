#!/usr/bin/env bash
# Runs the browser tests in headless Chromium and Firefox.
#   tests/browser/run.sh [node --test arguments, e.g. a test file]
# Environment:
#   JUKELET_QSHOST    the qshost binary that publishes the test sites
#                     (default: build/host/qshost of this checkout)
#   JUKELET_MIN_JS    the built jukelet.min.js, for the format check
#                     (default: build/player/jukelet.min.js)
#   JUKELET_BROWSERS  chromium,firefox (default both)
#
# Firefox needs an audio sink, or it reports a media error and ends tracks
# early: the script runs a private PulseAudio server with a null sink as its
# own child, on a socket of its own, and stops it at the end. Nothing of a
# PulseAudio that may already run is touched, so the script can run any number
# of times, also side by side.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

if [[ ! -d node_modules/puppeteer-core ]]; then
  echo "browser tests: puppeteer-core is missing; run 'npm ci' in $here (scripts/install-deps.sh does it)" >&2
  exit 1
fi
for tool in pulseaudio pactl; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "browser tests: $tool is missing; scripts/install-deps.sh installs it" >&2
    exit 1
  }
done

pulse_dir=$(mktemp -d "${TMPDIR:-/tmp}/jukelet-pulse.XXXXXX")
pulse_pid=
stop_pulse() {
  if [[ -n "$pulse_pid" ]]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  rm -rf "$pulse_dir"
}
trap stop_pulse EXIT

# -n: no default configuration, only the modules named here. As root the
# server runs in user mode all the same; the socket and state stay in pulse_dir.
XDG_RUNTIME_DIR="$pulse_dir" HOME="$pulse_dir" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    --log-target=stderr --log-level=error \
    -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=jukelet_null" \
    2>"$pulse_dir/log" &
pulse_pid=$!

export PULSE_SERVER="unix:$pulse_dir/native"
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$pulse_pid" 2>/dev/null || { cat "$pulse_dir/log" >&2; echo "browser tests: PulseAudio did not start" >&2; exit 1; }
  sleep 0.05
done
pactl info >/dev/null 2>&1 || { echo "browser tests: PulseAudio does not answer" >&2; exit 1; }

# A hung test file fails after five minutes instead of holding the run; the bound is for hangs
# only: a file of two engines takes about a minute on an idle machine and more on a loaded one.
args=(--test --test-timeout=300000)
if (($#)); then
  args+=("$@")
else
  args+=("$here"/*.test.mjs)
fi
node_pid=
on_signal() {
  [[ -n "$node_pid" ]] && kill -TERM "$node_pid" 2>/dev/null
  exit 130
}
trap on_signal INT TERM
node "${args[@]}" &
node_pid=$!
status=0
wait "$node_pid" || status=$?
exit "$status"
