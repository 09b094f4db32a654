#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when any is
# missing: with apt-get when running as root, otherwise prints the command.
set -euo pipefail

packages=(cmake g++ make pkg-config libjpeg-dev libglu1-mesa-dev zlib1g-dev libgtest-dev
          libgmock-dev libbenchmark-dev libcoin-dev clang libclang-rt-14-dev clang-format locales
          libtinygltf-dev nodejs libosmesa6-dev libpng-dev)

# A locale with a decimal comma, for the tests that check the numeric locale
# is switched to "C" and restored. Under CI (CI=true) it must exist: a failing
# localedef, or no way to make it, fails the run (the tests would otherwise
# be skipped); elsewhere the tests skip and say so.
ensure_comma_locale() {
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
