#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and UI suites (CTest), the
# installed tree and the Debian package, the same suite under ASan and UBSan, a short fuzz run, and
# the browser tests in Chromium and Firefox (which also play the installed qshost's demo site).
#   scripts/test.sh            everything
#   JUKELET_SKIP_ASAN=1 / JUKELET_SKIP_FUZZ=1 / JUKELET_SKIP_BROWSER=1 leave a stage out (local use)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

step() { printf '\n=== %s\n' "$*"; }

step "dependencies"
bash scripts/install-deps.sh

step "player script: plain ES5 without shadowed names (eslint pinned in player/package-lock.json)"
(cd player && node_modules/.bin/eslint jukelet.js)

step "build (ci preset, warnings as errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

step "unit and UI tests"
ctest --preset ci -j "$jobs"

step "install into a temporary folder, use it from elsewhere, build the Debian package"
installed_demo="$root/build-ci/installed-demo"
bash scripts/check-install.sh build-ci "$installed_demo"

if [[ -z "${JUKELET_SKIP_ASAN:-}" ]]; then
  step "unit and UI tests under ASan and UBSan"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  # Leaks that system libraries keep until exit (libdbus under a display) are suppressed.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan-system.supp" ctest --preset asan -j "$jobs"
fi

if [[ -z "${JUKELET_SKIP_FUZZ:-}" ]]; then
  step "fuzzing (short run per target)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  bash fuzz/run.sh build-fuzz/fuzz "${JUKELET_FUZZ_SECONDS:-20}"
fi

if [[ -z "${JUKELET_SKIP_BROWSER:-}" ]]; then
  step "browser tests (Chromium and Firefox)"
  JUKELET_QSHOST="$root/build-ci/host/qshost" JUKELET_MODULE="$root/build-ci/Jukelet.uqsx" \
    JUKELET_INSTALLED_DEMO="$installed_demo/index.html" bash tests/browser/run.sh
fi
