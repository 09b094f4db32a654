#!/usr/bin/env bash
# Builds the optimised preset and runs the benchmarks; each compares this
# module with the independent reader (Coin) or a plain stdio baseline in the
# same run.
#   scripts/bench.sh [all|writer|export|gltf|convert|tokenizer|fields|reader|import|import97|shapes|names|render] [extra args]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
which=${1:-all}
[ $# -gt 0 ] && shift

declare -A program=(
  [writer]=bench/writer/bench_writer       # 2M-triangle face through the writer vs fprintf
  [export]=bench/export/export_bench       # 2M-triangle surfacic rep: ZylSaveVrml vs Coin's write
  [gltf]=bench/gltf/gltf_bench             # 2M-triangle grid: ZylSaveGltf (.glb) vs ZylSaveVrml
  [convert]=bench/convert/convert_bench    # grid file: convert to .glb vs to .wrl vs info
  [tokenizer]=bench/tokenizer/tokenizer_bench  # 10M reals and 10M integers in list syntax
  [fields]=bench/fields/fields_bench       # point and face-index lists of a 1000 x 1000 grid, ours vs Coin's fields
  [reader]=bench/reader/reader_bench       # 65 MB grid mesh: QvDB::read vs Coin's readAll
  [import]=bench/reader/reader_bench       # the same grid: ZylLoadVrml vs Coin's readAll + triangle walk, convert vs Coin's read + write, 250/500/1000 grids
  [import97]=bench/reader/reader_bench     # the grid as VRML97: its import vs Coin's read + triangle walk, vs the VRML 1.0 import
  [shapes]=bench/shapes/shapes_bench       # 2,000 face sets of 968 triangles: the import on one thread and on all vs Coin's read + triangle walk
  [names]=bench/names/names_bench          # six naming shapes at 10^4..10^6 names; Coin at 10^5
  [render]=tools/zylvrml                   # the grid: zylvrml render at 800x600 vs zylvrml info
)
order=(writer export gltf convert tokenizer fields reader import import97 shapes names render)
# Arguments a benchmark program gets before the caller's.
declare -A options=([import]="--import --convert --scaling" [import97]="--import97")
if [ "$which" != all ]; then
  [ -n "${program[$which]:-}" ] || { echo "unknown benchmark: $which" >&2; exit 2; }
  order=("$which")
fi

# The render benchmark: the reader benchmark's 1000 x 1000 grid (written here
# in the same layout), drawn by `zylvrml render` at 800 x 600 and described by
# `zylvrml info`, run in turn five times (the median of the rounds' ratios
# counts). The render (import, walk, drawing, PNG) may take at most twice the
# time of info (import and walk).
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
  seconds() {  # wall-clock seconds of one run of the command
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }'
  }
  # Five rounds of info then render: the machine's speed drifts over a run,
  # and the two commands of a round share its conditions.
  local info render ratios= best_info= best_render=
  for _ in 1 2 3 4 5; do
    info=$(seconds "$tool" info "$grid")
    render=$(seconds "$tool" render "$grid" build/default/bench-grid-1000.png --size 800x600)
    ratios="$ratios $(awk -v r="$render" -v i="$info" 'BEGIN { printf "%.4f", r / i }')"
    best_info=$(awk -v a="$info" -v b="${best_info:-$info}" 'BEGIN { print (a < b ? a : b) }')
    best_render=$(awk -v a="$render" -v b="${best_render:-$render}" 'BEGIN { print (a < b ? a : b) }')
  done
  "$tool" info "$grid"
  echo "zylvrml info   $best_info s (best of 5)"
  echo "zylvrml render $best_render s (best of 5; 800 x 600, build/default/bench-grid-1000.png)"
  local median
  median=$(echo $ratios | tr ' ' '\n' | sort -g | sed -n 3p)
  awk -v m="$median" 'BEGIN {
    printf "render / info: %.2f (median of the 5 rounds; at most 2)\n", m; exit !(m <= 2) }' ||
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
