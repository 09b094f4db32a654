#!/usr/bin/env bash
# Builds the optimised preset and runs the benchmarks; each compares this
# module with the independent reader (Coin) or a plain stdio baseline in the
# same run.
#   scripts/bench.sh [all|writer|export|gltf|tokenizer|fields|reader|import|names|render] [extra args]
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
  [import]=bench/reader/reader_bench       # the same grid: ZylLoadVrml vs Coin's readAll + triangle walk, convert vs Coin's read + write, 250/500/1000 grids
  [names]=bench/names/names_bench          # six naming shapes at 10^4..10^6 names; Coin at 10^5
  [render]=tools/zylvrml                   # the grid: zylvrml render at 800x600 vs zylvrml info
)
order=(writer export gltf tokenizer fields reader import names render)
# Arguments a benchmark program gets before the caller's.
declare -A options=([import]="--import --convert --scaling")
if [ "$which" != all ]; then
  [ -n "${program[$which]:-}" ] || { echo "unknown benchmark: $which" >&2; exit 2; }
  order=("$which")
fi

# The render benchmark: the reader benchmark's 1000 x 1000 grid (written here
# in the same layout), drawn by `zylvrml render` at 800 x 600 and described by
# `zylvrml info`, each the best of three runs of the whole command. The render
# (import, walk, drawing, PNG) may take at most twice the time of info
# (import and walk).
render_bench() {
  local tool=build/default/tools/zylvrml grid=build/default/bench-grid-1000.wrl
  if [ ! -s "$grid" ]; then
    awk -v side=1000 'BEGIN {
      printf "#VRML V1.0 ascii\n\nSeparator {\n  Coordinate3 {\n    point [\n"
      for (y = 0; y < side; y++) for (x = 0; x < side; x++)
        printf "      %g %g %g,\n", x * 0.001, y * 0.001, 0.01 * ((x * 7 + y * 13) % 100) / 100.0
      printf "    ]\n  }\n  IndexedFaceSet {\n    coordIndex [\n"
      for (y = 0; y + 1 < side; y++) for (x = 0; x + 1 < side; x++) {
        c = y * side + x
        printf "      %d, %d, %d, %d, -1,\n", c, c + 1, c + side + 1, c + side
      }
      printf "    ]\n  }\n}\n" }' > "$grid.part" && mv "$grid.part" "$grid"
  fi
  best() {  # best wall-clock seconds of three runs of the command
    local best_ns=
    for _ in 1 2 3; do
      local start end
      start=$(date +%s%N)
      "$@" >/dev/null 2>&1
      end=$(date +%s%N)
      if [ -z "$best_ns" ] || [ $((end - start)) -lt "$best_ns" ]; then best_ns=$((end - start)); fi
    done
    awk -v ns="$best_ns" 'BEGIN { printf "%.3f", ns / 1e9 }'
  }
  local info render
  info=$(best "$tool" info "$grid")
  render=$(best "$tool" render "$grid" build/default/bench-grid-1000.png --size 800x600)
  "$tool" info "$grid"
  echo "zylvrml info   $info s"
  echo "zylvrml render $render s (800 x 600, build/default/bench-grid-1000.png)"
  awk -v r="$render" -v i="$info" 'BEGIN {
    printf "render / info: %.2f (at most 2)\n", r / i; exit !(r <= 2 * i) }' ||
    { echo "render: more than twice the time of info" >&2; return 1; }
}

cmake --preset default >/dev/null
for name in "${order[@]}"; do
  target=$(basename "${program[$name]}")
  cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target "$target" >/dev/null
  echo "== $name"
  if [ "$name" = render ]; then render_bench; continue; fi
  "build/default/${program[$name]}" ${options[$name]:-} "$@"
done
