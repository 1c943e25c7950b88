#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine: the apt packages, the Tycho-2
# source package, the d3-celestial data package and the astronomia package (the lunar series).
# Safe to run again.
#
#   scripts/setup.sh           everything: the programs, their tests and checks
#   scripts/setup.sh program   only what building and running Orlendis.exe needs (scripts/run.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/versions.sh"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# The native host tools (catalogue builder, table compiler, icon painter), the cross compiler, Wine
# and a virtual display to show the window on.
program_packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev xz-utils ca-certificates
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libcairo2-dev icoutils
  wine wine64 xvfb xdotool x11-utils imagemagick fonts-liberation2
)
# The rest of the native tree (core, companion, Linux program, tests, benchmarks), the sanitizer
# and fuzz trees, the package checks, and what the window tests drive and read.
test_packages=(
  googletest libgtest-dev libbenchmark-dev liberfa-dev libpango1.0-dev fonts-dejavu-core
  librsvg2-bin poppler-utils ghostscript
  xclip locales zip unzip clang libclang-rt-14-dev llvm
  libgtk-3-dev libayatana-appindicator3-dev dbus-daemon desktop-file-utils appstream lintian
  python3-dbus python3-gi weston x11-xserver-utils xsettingsd
  at-spi2-core python3-pyatspi
)
packages=("${program_packages[@]}")
[ "${1:-}" = program ] || packages+=("${test_packages[@]}")

# deb-src entries mirror the machine's own deb entries, so the source comes from the same place.
add_deb_src() {
  if grep -rqsE '^\s*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] || continue
    grep -q '^Types:.*\bdeb\b' "$list" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$list" | as_root tee "/etc/apt/sources.list.d/src-$(basename "$list")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^\s*deb\s' /etc/apt/sources.list | sed -E 's/^\s*deb\s/deb-src /' \
      | as_root tee /etc/apt/sources.list.d/src-main.list >/dev/null || true
  fi
}

# apt_get ARGS...: apt-get, waiting while another apt holds its locks (on a fresh machine the daily
# update may be running; apt itself waits for none but dpkg's), up to 10 minutes.
apt_get() {
  local deadline=$((SECONDS + 600)) status errors
  errors=$(mktemp)
  while :; do
    status=0
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors" || status=$?
    if [ $status != 0 ] && grep -q 'Could not get lock' "$errors" && [ $SECONDS -lt $deadline ]; then
      echo "apt is busy elsewhere; waiting" >&2
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return $status
  done
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
need_update=0
[ ${#missing[@]} -gt 0 ] && need_update=1
[ -d "$here/.cache/tycho2/src" ] || { add_deb_src; need_update=1; }
if [ $need_update = 1 ]; then
  apt_get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
"$here/scripts/fetch_tycho2.sh"
[ "${1:-}" = program ] && exit 0

# The locale-service tests run under these locales: Spanish and German commas, fa_IR's alternative
# digits, ps_AF's Arabic decimal separator (U+066B).
test_locales=(es_ES de_DE en_US fa_IR ps_AF)
locales_missing=0
for l in "${test_locales[@]}"; do
  if ! grep -qxF "$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$l.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  locale -a | grep -qx "$l.utf8" || locales_missing=1
done
if [ $locales_missing = 1 ]; then
  as_root locale-gen
fi

command -v npm >/dev/null || apt_get install -y -q npm
"$here/scripts/fetch_celestial.sh"
"$here/scripts/fetch_astronomia.sh"
