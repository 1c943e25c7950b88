#!/usr/bin/env bash
# Fetches Debian's tycho2 source package and unpacks the Tycho-2 main catalogue
# (tyc2.dat.00 .. tyc2.dat.19) into .cache/tycho2/src. Checked against a pinned hash.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/versions.sh"
cache="$here/.cache/tycho2"
[ -f "$cache/src/.complete" ] && exit 0
mkdir -p "$cache"
cd "$cache"
if [ ! -f "$TYCHO2_ORIG" ] || ! echo "$TYCHO2_ORIG_SHA256  $TYCHO2_ORIG" | sha256sum -c --status; then
  rm -f "$TYCHO2_ORIG"
  apt-get source -d -q "$TYCHO2_PACKAGE"
fi
echo "$TYCHO2_ORIG_SHA256  $TYCHO2_ORIG" | sha256sum -c --quiet
rm -rf src.partial && mkdir src.partial
tar -xJf "$TYCHO2_ORIG" -C src.partial --wildcards 'tyc2.dat.*' 'ReadMe'
touch src.partial/.complete
rm -rf src && mv src.partial src
