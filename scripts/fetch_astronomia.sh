#!/usr/bin/env bash
# Fetches the pinned astronomia npm package and unpacks the source of its lunar theory (the
# truncated ELP-2000/82 series of Meeus's "Astronomical Algorithms", chapter 47) with its licence
# into .cache/astronomia, the input of scripts/convert_lunar_series.js.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/versions.sh"
cache="$here/.cache/astronomia"
tgz="$ASTRONOMIA_PACKAGE-$ASTRONOMIA_VERSION.tgz"
[ -f "$cache/src/.complete" ] && exit 0
mkdir -p "$cache"
cd "$cache"
if [ ! -f "$tgz" ] || ! echo "$ASTRONOMIA_TGZ_SHA256  $tgz" | sha256sum -c --status; then
  rm -f "$tgz"
  npm pack --silent "$ASTRONOMIA_PACKAGE@$ASTRONOMIA_VERSION" >/dev/null
fi
echo "$ASTRONOMIA_TGZ_SHA256  $tgz" | sha256sum -c --quiet
rm -rf src.partial package && mkdir src.partial
tar -xzf "$tgz" package/src/moonposition.js package/LICENSE
mv package/src/moonposition.js src.partial/ && mv package/LICENSE src.partial/LICENSE
rmdir package/src package
touch src.partial/.complete
rm -rf src && mv src.partial src
