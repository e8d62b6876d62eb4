#!/usr/bin/env bash
# Runs every fuzz target for a few seconds from its committed seeds, prints each target's whole
# report and fails the run when any target finds a crash, a leak, a time-out or runs out of memory.
# The input that did it is kept in the findings folder (printed, default FOLDER/findings), with the
# command that replays it.
#   fuzz/run.sh FOLDER [SECONDS] [FINDINGS]
set -euo pipefail
bin=$(cd "${1:?folder of the fuzz targets}" && pwd); seconds=${2:-20}
findings=${3:-$bin/findings}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$findings"
findings=$(cd "$findings" && pwd)
echo "fuzz: findings go to $findings"
status=0
for target in "$bin"/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  # The targets read data through the layers below the editor, which need no window system.
  if ldd "$target" 2>/dev/null | grep -q 'libQt'; then
    echo "fuzz $name: loads Qt" >&2
    status=1
    continue
  fi
  work=$(mktemp -d)
  [[ -d "$here/corpus/$name" ]] && cp "$here/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "fuzz $name: ${seconds}s"
  # The fuzzer writes what it found under the prefix, so it outlives the work folder.
  rc=0
  (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$work") 2>&1 || rc=$?
  rm -rf "$work"
  if ((rc != 0)); then
    status=1
    echo "fuzz $name: FAILED (exit status $rc)" >&2
    kept=0
    for input in "$findings/$name-"*; do
      [[ -e "$input" ]] || continue
      kept=1
      echo "fuzz $name: input kept: $input (replay: $target $input)" >&2
    done
    ((kept)) || echo "fuzz $name: the fuzzer left no input in $findings" >&2
  fi
done
exit $status
