#!/usr/bin/env bash
# The main job on the bundled sample: builds the project and runs the example
# host program, which builds a small scene and exports it to out/sample.wrl,
# then reads the file back with the module's own parser (zylvrml check),
# imports it (zylvrml info: what the import made, in scene units) and draws
# what the imports made to out/sample.png and out/sample_file.png (zylvrml
# render, no display needed).
# Then the project's own VRML sample (examples/sample/sample.wrl: a textured
# box, a concave plate, line and point sets) is converted with zylvrml convert
# and info is printed for the sample and for its converted copy; it is also
# converted to binary glTF (out/sample.glb), which the Khronos glTF validator
# checks.
#
# It needs only the build set of packages (scripts/setup.sh build) and builds
# the library, the tool and the example it runs, tests and benchmarks off, in
# build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
build=build/demo
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_BUILD_TESTS=OFF \
      -DZYL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target export_scene zylvrml
mkdir -p out
"$build"/examples/export_scene out/sample.wrl
"$build"/tools/zylvrml check out/sample.wrl
"$build"/tools/zylvrml info out/sample.wrl
"$build"/tools/zylvrml convert examples/sample/sample.wrl out/sample_converted.wrl
"$build"/tools/zylvrml info examples/sample/sample.wrl out/sample_converted.wrl
"$build"/tools/zylvrml convert examples/sample/sample.wrl out/sample.glb
# The Khronos glTF validator (npm package), the version the tests check with.
validator_version=$(sed -n 's/^set(ZYL_GLTF_VALIDATOR_VERSION \(.*\))$/\1/p' tests/gltf/CMakeLists.txt)
[ -n "$validator_version" ] || { echo "demo: no glTF validator version in tests/gltf/CMakeLists.txt" >&2; exit 1; }
validator="$build/node/node_modules/gltf-validator"
if ! grep -qs "\"version\": \"$validator_version\"" "$validator/package.json"; then
  npm install --prefix "$build/node" --no-audit --no-fund --loglevel=error \
      "gltf-validator@$validator_version"
fi
node tests/gltf/validate.js --summary "$validator" out/sample.glb
"$build"/tools/zylvrml render out/sample.wrl out/sample.png
"$build"/tools/zylvrml render examples/sample/sample.wrl out/sample_file.png
echo "demo: pictures of what the import made: $(pwd)/out/sample.png (the exported scene)" \
     "and $(pwd)/out/sample_file.png (examples/sample/sample.wrl)"
