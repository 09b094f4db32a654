#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs them on the
# shared corpus of real files as seeds: the reader, then the import of worlds
# of several files with inlines followed (with its own seeds as well).
#   scripts/fuzz.sh ci          about 3 minutes; fails on any crash, leak or timeout
#   scripts/fuzz.sh run SECONDS a longer run of each (same failure rule)
# New inputs each fuzzer finds go to build/fuzz/work-corpus-NAME; a failing input is
# written to build/fuzz/artifacts/ and its report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-ci}
case "$mode" in
  ci) seconds=120; inline_seconds=60 ;;
  run) seconds=${2:?usage: scripts/fuzz.sh run SECONDS}; inline_seconds=$seconds ;;
  *) echo "usage: scripts/fuzz.sh ci | run SECONDS" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target vrml_read_fuzzer vrml_inline_fuzzer

build=build/fuzz
artifacts=$build/artifacts
mkdir -p "$artifacts"
# The real files are the seeds; without them the run would start from
# nothing and find far less, so it is refused.
seeds=../shared/corpus
if [ -z "$(find "$seeds" -name '*.wrl' -print -quit 2>/dev/null)" ]; then
  echo "fuzz: no seed corpus at $seeds (the shared corpus of real files)" >&2
  exit 1
fi

# run_fuzzer NAME SECONDS SEED_FOLDER...: one target's run; a failing input
# is printed with its report and the script fails. The targets drop the
# parser's messages themselves (a silent message sink).
run_fuzzer() {
  local name=$1 time=$2
  shift 2
  local fuzzer=$build/fuzz/$name work=$build/work-corpus-$name status=0
  mkdir -p "$work"
  "$fuzzer" "$work" "$@" \
    -dict=fuzz/vrml.dict -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -detect_leaks=1 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $name failed (status $status); failing inputs:" >&2
    for input in "$artifacts/$name-"*; do
      [ -f "$input" ] || continue
      echo "== $input" >&2
      "$fuzzer" "$input" >&2 || true
    done
    exit 1
  fi
  echo "fuzz: $name: no crash, leak or timeout in $time s"
}

run_fuzzer vrml_read_fuzzer "$seconds" "$seeds"
run_fuzzer vrml_inline_fuzzer "$inline_seconds" fuzz/inline-seeds "$seeds"
