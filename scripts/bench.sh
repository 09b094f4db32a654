#!/usr/bin/env bash
# Builds the optimised preset and runs the benchmarks; each compares this
# module with the independent reader (Coin) or a plain stdio baseline in the
# same run.
#   scripts/bench.sh [all|writer|export|gltf|tokenizer|fields|reader|import|names] [extra args]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
which=${1:-all}
[ $# -gt 0 ] && shift

declare -A program=(
  [writer]=bench/writer/bench_writer       # 2M-triangle face through the writer vs fprintf
  [export]=bench/export/export_bench       # 2M-triangle surfacic rep: ZylSaveVrml vs Coin's write
  [gltf]=bench/gltf/gltf_bench             # 2M-triangle grid: ZylSaveGltf (.glb) vs ZylSaveVrml
  [tokenizer]=bench/tokenizer/tokenizer_bench  # 10M reals and 10M integers in list syntax
  [fields]=bench/fields/fields_bench       # point and face-index lists of a 1000 x 1000 grid, ours vs Coin's fields
  [reader]=bench/reader/reader_bench       # 65 MB grid mesh: QvDB::read vs Coin's readAll
  [import]=bench/reader/reader_bench       # the same grid: ZylLoadVrml vs Coin's readAll + triangle walk
  [names]=bench/names/names_bench          # six naming shapes at 10^4..10^6 names; Coin at 10^5
)
order=(writer export gltf tokenizer fields reader import names)
# Arguments a benchmark program gets before the caller's.
declare -A options=([import]=--import)
if [ "$which" != all ]; then
  [ -n "${program[$which]:-}" ] || { echo "unknown benchmark: $which" >&2; exit 2; }
  order=("$which")
fi

cmake --preset default >/dev/null
for name in "${order[@]}"; do
  target=$(basename "${program[$name]}")
  cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target "$target" >/dev/null
  echo "== $name"
  "build/default/${program[$name]}" ${options[$name]:-} "$@"
done
