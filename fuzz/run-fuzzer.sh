#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on a working copy of its seed corpus; new inputs go to
# WORK/corpus, crashes, hangs and leaks to WORK/artifacts. Exits non-zero on a finding.
# $FUZZ_SECONDS, when set, replaces SECONDS (scripts/fuzz runs the ctest entries longer).
#   run-fuzzer.sh TARGET SEEDS WORK SECONDS [DICT [MAXLEN]]
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4 dict=${5:-} maxlen=${6:-4096}
seconds=${FUZZ_SECONDS:-$seconds}
mkdir -p "$work/corpus" "$work/artifacts"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len="$maxlen" -print_final_stats=1
      -artifact_prefix="$work/artifacts/")
if [ -n "$dict" ] && [ -f "$dict" ]; then args+=(-dict="$dict"); fi
args+=("$work/corpus" "$seeds")
# The run's report is kept beside the corpus (scripts/fuzz prints its totals).
exec 2> >(tee "$work/last-run.log" >&2)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Only loopback inside: a network namespace of its own where the machine allows one.
if unshare -n true 2>/dev/null && command -v ip >/dev/null; then
  exec unshare -n bash -c 'ip link set lo up && exec "$@"' run-fuzzer "$target" "${args[@]}"
fi
exec "$target" "${args[@]}"
