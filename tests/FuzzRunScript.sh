#!/usr/bin/env bash
# fuzz/run.sh against two stand-in targets that behave as the fuzzer does: one finds a crash (writes
# the input under its artifact prefix and exits 1), one finds nothing. The run must fail, print both
# whole reports, and keep the crashing input in the findings folder it names.
#   tests/FuzzRunScript.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FuzzRunScript: $*" >&2; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/fuzz_crashes" <<'STUB'
#!/usr/bin/env bash
for arg; do [[ $arg == -artifact_prefix=* ]] && prefix=${arg#-artifact_prefix=}; done
for i in $(seq 1 40); do echo "crashes report line $i"; done
printf 'the bad input' >"${prefix}crash-0123"
exit 1
STUB
cat >"$work/bin/fuzz_quiet" <<'STUB'
#!/usr/bin/env bash
for i in $(seq 1 30); do echo "quiet report line $i"; done
STUB
chmod +x "$work/bin/fuzz_crashes" "$work/bin/fuzz_quiet"

status=0
bash "$source_dir/fuzz/run.sh" "$work/bin" 1 "$work/findings" >"$work/out" 2>&1 || status=$?
cat "$work/out"
((status != 0)) || fail "a crash did not fail the run"
for line in "crashes report line 1" "crashes report line 40" "quiet report line 1" "quiet report line 30" \
  "findings go to $work/findings" "input kept: $work/findings/crashes-crash-0123"; do
  grep -qF "$line" "$work/out" || fail "missing from the output: $line"
done
[[ "$(cat "$work/findings/crashes-crash-0123" 2>/dev/null)" == "the bad input" ]] || fail "the crashing input was not kept"
[[ -z "$(ls "$work/findings" | grep -v '^crashes-')" ]] || fail "the quiet target left findings"

# Without a crash the run passes.
rm "$work/bin/fuzz_crashes"
bash "$source_dir/fuzz/run.sh" "$work/bin" 1 "$work/findings2" >/dev/null 2>&1 || fail "a clean run failed"
echo "FuzzRunScript: ok"
