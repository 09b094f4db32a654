#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs them side by
# side on the shared corpus of real files as seeds: the reader's
# (vrml_read_fuzzer), the whole import's (vrml_import_fuzzer, inlines
# followed, also seeded with the small face, line, point and texture files of
# fuzz/seeds/import and the worlds of several files of fuzz/seeds/inline) and
# the VRML97 reader's (vrml97_read_fuzzer, seeded with the shared VRML97
# corpus; a third of the others' time in ci, beside them).
#   scripts/fuzz.sh ci          about 2 minutes; fails on any crash, leak or timeout
#   scripts/fuzz.sh run SECONDS a longer run (same failure rule)
# New inputs each fuzzer finds go to build/fuzz/work-corpus/TARGET; a failing
# input is written to build/fuzz/artifacts/TARGET/ and its report is printed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-ci}
case "$mode" in
  ci) seconds=120 ;;
  run) seconds=${2:?usage: scripts/fuzz.sh run SECONDS} ;;
  *) echo "usage: scripts/fuzz.sh ci | run SECONDS" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
targets=(vrml_read_fuzzer vrml_import_fuzzer vrml97_read_fuzzer)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

build=build/fuzz
# The real files are the seeds; without them the run would start from
# nothing and find far less, so it is refused.
seeds=../shared/corpus
if [ -z "$(find "$seeds" -name '*.wrl' -print -quit 2>/dev/null)" ]; then
  echo "fuzz: no seed corpus at $seeds (the shared corpus of real files)" >&2
  exit 1
fi
seeds97=../shared/corpus-vrml97
if [ -z "$(find "$seeds97" -name '*.wrl' -print -quit 2>/dev/null)" ]; then
  echo "fuzz: no seed corpus at $seeds97 (the shared VRML97 corpus)" >&2
  exit 1
fi
# The import fuzzer starts from both corpora, so that the VRML97 conversion is
# reached as well as the VRML 1.0 one.
declare -A extra_seeds=([vrml_import_fuzzer]="fuzz/seeds/import fuzz/seeds/inline $seeds97")
declare -A own_seeds=([vrml97_read_fuzzer]="$seeds97")
declare -A dicts=([vrml97_read_fuzzer]=fuzz/vrml97.dict)
declare -A target_seconds=([vrml97_read_fuzzer]=$(( seconds / 3 > 0 ? seconds / 3 : 1 )))

# Each target drops the parser's messages itself (a silent message sink).
# Memory is limited as a server limits it: past 2 GiB resident, or at a
# single allocation of 1 GiB, the input counts as a failure, so that an input
# whose import or output grows without bound is found, not waited out.
run_target() {
  local target=$1 work=$build/work-corpus/$1 artifacts=$build/artifacts/$1
  mkdir -p "$work" "$artifacts"
  "$build/fuzz/$target" "$work" ${own_seeds[$target]:-$seeds} ${extra_seeds[$target]:-} \
    -dict=${dicts[$target]:-fuzz/vrml.dict} -max_total_time="${target_seconds[$target]:-$seconds}" \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len=16384 -detect_leaks=1 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$build/$target.log" 2>&1
}

declare -A pids
for target in "${targets[@]}"; do
  run_target "$target" &
  pids[$target]=$!
done
status=0
for target in "${targets[@]}"; do
  if ! wait "${pids[$target]}"; then
    status=1
    echo "fuzz: $target failed; its log: $build/$target.log; failing inputs:" >&2
    tail -n 40 "$build/$target.log" >&2
    for input in "$build/artifacts/$target"/*; do
      [ -f "$input" ] || continue
      echo "== $input" >&2
      "$build/fuzz/$target" "$input" >&2 || true
    done
  else
    echo "fuzz: $target: $(grep -E '^stat::number_of_executed_units' "$build/$target.log" || true)"
  fi
done
[ "$status" -eq 0 ] || exit 1
echo "fuzz: no crash, leak or timeout in $seconds s"
