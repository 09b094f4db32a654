#!/usr/bin/env bash
# Builds the libFuzzer target of the reader (preset "fuzz", clang) and runs it
# on the shared corpus of real files as seeds.
#   scripts/fuzz.sh ci          about 2 minutes; fails on any crash, leak or timeout
#   scripts/fuzz.sh run SECONDS a longer run (same failure rule)
# New inputs the fuzzer finds go to build/fuzz/work-corpus; a failing input is
# written to build/fuzz/artifacts/ and its report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-ci}
case "$mode" in
  ci) seconds=120 ;;
  run) seconds=${2:?usage: scripts/fuzz.sh run SECONDS} ;;
  *) echo "usage: scripts/fuzz.sh ci | run SECONDS" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target vrml_read_fuzzer

build=build/fuzz
fuzzer=$build/fuzz/vrml_read_fuzzer
work=$build/work-corpus
artifacts=$build/artifacts
mkdir -p "$work" "$artifacts"
# The real files are the seeds; without them the run would start from
# nothing and find far less, so it is refused.
seeds=../shared/corpus
if [ -z "$(find "$seeds" -name '*.wrl' -print -quit 2>/dev/null)" ]; then
  echo "fuzz: no seed corpus at $seeds (the shared corpus of real files)" >&2
  exit 1
fi

# The fuzz target drops the parser's messages itself (a silent message sink).
status=0
"$fuzzer" "$work" "$seeds" \
  -dict=fuzz/vrml.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=16384 -detect_leaks=1 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" || status=$?

if [ "$status" -ne 0 ]; then
  echo "fuzz: the fuzzer failed (status $status); failing inputs:" >&2
  for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    echo "== $input" >&2
    "$fuzzer" "$input" >&2 || true
  done
  exit 1
fi
echo "fuzz: no crash, leak or timeout in $seconds s"
