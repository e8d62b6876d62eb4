#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and UI suites (CTest), the
# installed tree and the Debian package, the same suite under ASan and UBSan, a short fuzz run, and
# the browser tests in Chromium and Firefox (which also play the installed qshost's demo site).
#   scripts/test.sh            everything
#   JUKELET_SKIP_ASAN=1 / JUKELET_SKIP_FUZZ=1 / JUKELET_SKIP_BROWSER=1 leave a stage out (local use)
#   JOBS=N                     builds and tests at most N at a time (default: every core)
# When a stage fails, the last lines say which stages ran and which did not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: JOBS=$jobs is not a positive whole number" >&2
  exit 2
fi

# The stages in order, as this run will take them.
stages=(dependencies format lint build tests install)
[[ -n "${JUKELET_SKIP_ASAN:-}" ]] || stages+=(asan)
[[ -n "${JUKELET_SKIP_FUZZ:-}" ]] || stages+=(fuzz)
[[ -n "${JUKELET_SKIP_BROWSER:-}" ]] || stages+=(browser)
current=""
passed=()
step() {
  [[ -z "$current" ]] || passed+=("$current")
  current=$1
  shift
  printf '\n=== %s: %s\n' "$current" "$*"
}
report() {
  local status=$? left=() stage seen=""
  ((status != 0)) || return 0
  for stage in "${stages[@]}"; do
    [[ -n "$seen" ]] && left+=("$stage")
    [[ "$stage" == "$current" ]] && seen=1
  done
  printf '\n=== test.sh: stage "%s" failed (exit %d)\n' "${current:-start}" "$status" >&2
  printf '    passed:  %s\n' "${passed[*]:-none}" >&2
  printf '    not run: %s\n' "${left[*]:-none}" >&2
}
trap report EXIT

step dependencies "install what is missing"
bash scripts/install-deps.sh

step format "every C++ file matches .clang-format"
bash scripts/check-format.sh

step lint "the player script is plain ES5 without shadowed names (eslint pinned in player/package-lock.json)"
(cd player && node_modules/.bin/eslint jukelet.js)

step build "ci preset, warnings as errors"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

step tests "unit and UI tests"
ctest --preset ci -j "$jobs"

step install "install into a temporary folder, use it from elsewhere, build the Debian package"
installed_demo="$root/build-ci/installed-demo"
bash scripts/check-install.sh build-ci "$installed_demo"

if [[ -z "${JUKELET_SKIP_ASAN:-}" ]]; then
  step asan "unit and UI tests under ASan and UBSan"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  # Leaks that system libraries keep until exit (libdbus under a display) are suppressed.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan-system.supp" ctest --preset asan -j "$jobs"
fi

if [[ -z "${JUKELET_SKIP_FUZZ:-}" ]]; then
  step fuzz "short run per target"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  bash fuzz/run.sh build-fuzz/fuzz "${JUKELET_FUZZ_SECONDS:-20}"
fi

if [[ -z "${JUKELET_SKIP_BROWSER:-}" ]]; then
  step browser "Chromium and Firefox"
  JUKELET_QSHOST="$root/build-ci/host/qshost" JUKELET_MODULE="$root/build-ci/Jukelet.uqsx" \
    JUKELET_INSTALLED_DEMO="$installed_demo/index.html" bash tests/browser/run.sh
fi

step done "every stage passed"
