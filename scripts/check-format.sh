#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (with the
# project's .clang-format) makes of it; lists the offending places.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
echo "check-format: every tracked C++ file is formatted"
