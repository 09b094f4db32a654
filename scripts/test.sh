#!/usr/bin/env bash
# Builds the project and runs the whole test suite.
#   scripts/test.sh          ordinary build (preset "default")
#   scripts/test.sh asan     AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/test.sh tsan     ThreadSanitizer build (the concurrent imports and exports)
#   scripts/test.sh clang    the same suite built with clang
# With CI=true, compiler warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

preset=${1:-default}
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DZYL_WERROR=ON); fi
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
