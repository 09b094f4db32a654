#!/usr/bin/env bash
# The main job on the bundled sample: builds the project and runs the example
# host program, which builds a small scene and exports it to out/sample.wrl,
# then reads the file back with the module's own parser (zylvrml check),
# imports it (zylvrml info: what the import made, in scene units) and draws
# what the imports made to out/sample.png and out/sample_file.png (zylvrml
# render, no display needed).
# Then the project's own VRML sample (examples/sample/sample.wrl: a textured
# box, a concave plate, line and point sets) is converted with zylvrml convert
# and info is printed for the sample and for its converted copy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target export_scene zylvrml
mkdir -p out
build/default/examples/export_scene out/sample.wrl
build/default/tools/zylvrml check out/sample.wrl
build/default/tools/zylvrml info out/sample.wrl
build/default/tools/zylvrml convert examples/sample/sample.wrl out/sample_converted.wrl
build/default/tools/zylvrml info examples/sample/sample.wrl out/sample_converted.wrl
build/default/tools/zylvrml render out/sample.wrl out/sample.png
build/default/tools/zylvrml render examples/sample/sample.wrl out/sample_file.png
echo "demo: pictures of what the import made: $(pwd)/out/sample.png (the exported scene)" \
     "and $(pwd)/out/sample_file.png (examples/sample/sample.wrl)"
