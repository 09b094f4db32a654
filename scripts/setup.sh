#!/usr/bin/env bash
# Installs the Debian packages of one set, when any is missing: with apt-get
# when running as root, otherwise prints the command.
#   scripts/setup.sh build   the library, the tool and the demo (scripts/demo.sh):
#                            compiler, CMake, the libraries they link, and
#                            Node.js for the demo's glTF validator step
#   scripts/setup.sh [test]  everything the tests, benchmarks and fuzz targets
#                            add: GoogleTest, Google Benchmark, Coin, clang
#                            and its libFuzzer runtime, clang-format, locales
set -euo pipefail

build_packages=(cmake g++ make pkg-config libjpeg-dev libglu1-mesa-dev zlib1g-dev libtinygltf-dev
                libosmesa6-dev libpng-dev libgif-dev nodejs)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libcoin-dev clang libclang-rt-14-dev
               clang-format locales)

set_name=${1:-test}
case "$set_name" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [build|test]" >&2; exit 2 ;;
esac

# A locale with a decimal comma, for the tests that check the numeric locale
# is switched to "C" and restored. Under CI (CI=true) it must exist: a failing
# localedef, or no way to make it, fails the run (the tests would otherwise
# be skipped); elsewhere the tests skip and say so. Only the test set needs it.
ensure_comma_locale() {
  [ "$set_name" = "test" ] || return 0
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null; then
    if [ "${CI:-}" = "true" ]; then
      localedef -i de_DE -f UTF-8 de_DE.UTF-8
    else
      localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || true
    fi
  fi
  if [ "${CI:-}" = "true" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup: the de_DE.UTF-8 locale is missing and could not be made (run as root with localedef)" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then ensure_comma_locale; exit 0; fi

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
  ensure_comma_locale
else
  echo "Missing packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
