#!/usr/bin/env bash
# Writes the Debian package orlendis_1.0.1_amd64.deb from the native build: the tree that
# `cmake --install` makes under /usr (orlendis-cli a link to the program), with the program
# stripped, the machine-readable copyright file, a changelog, and the dependencies that dpkg-shlibdeps reads from the binaries. The package
# is the same bytes for the same build: every file gets the commit's time (SOURCE_DATE_EPOCH),
# fixed permissions and root as owner.
# package_deb.sh [NATIVE_BUILD_DIR [OUT_DIR]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/native"}
out=${2:-"$here/build/dist"}
version=1.0.1
maintainer="Orlendis developers <orlendis@users.noreply.example>"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Staged where Debian's tools look for a package's files: debian/PACKAGE.
root="$stage/debian/orlendis"
cmake --install "$build" --prefix "$root/usr" >/dev/null

# As Debian's own packages are stripped: no symbol table, no compiler notes.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/bin/orlendis"

gzip -9n "$root/usr/share/man/man1/orlendis.1" "$root/usr/share/man/man1/orlendis-cli.1"

doc="$root/usr/share/doc/orlendis"
cp "$here/app/gtk/copyright" "$doc/copyright"
rm "$doc/attribution.txt"
# A native package's changelog; its one entry is dated with the commit.
{
    printf 'orlendis (%s) unstable; urgency=medium\n\n' "$version"
    printf '  * Orlendis %s for Linux desktops: the sky atlas as a GTK program with a\n' "$version"
    printf '    notification-area item, and the command-line companion orlendis-cli.\n\n'
    printf ' -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the package's name from a control file in debian/, and finds the package's
# root by its DEBIAN folder.
mkdir "$root/DEBIAN"
printf 'Source: orlendis\n\nPackage: orlendis\nArchitecture: amd64\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O debian/orlendis/usr/bin/orlendis \
    | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package_deb.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/orlendis"
installed_kib=$(find "$root" -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024) } END { print k }')

(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: orlendis
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $installed_kib
Depends: $depends
Suggests: gnome-shell-extension-appindicator | plasma-workspace
Section: science
Priority: optional
Description: offline sky atlas for one observing site
 Orlendis draws the sky above your observing site as a round chart, for the
 present moment or for the start of tonight's darkness, with 5,044 bright
 stars, the constellation figures and the planets. Click an object to inspect
 it; double-click to magnify fields of 16, 4 and 1 degrees, in which the
 2.5 million stars of the Tycho-2 catalogue appear. English and Spanish.
 .
 Everything is computed on the computer and nothing is downloaded: the star
 catalogue is inside the program. The program is also orlendis-cli, a
 command-line companion that renders the same page to a picture.
EOF
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$out"
deb="$out/orlendis_${version}_amd64.deb"
rm -f "$deb"
# gzip: this lintian refuses zstd members, and xz takes minutes over the catalogue.
dpkg-deb --root-owner-group -Zgzip -z6 --build "$root" "$deb" >/dev/null
echo "$deb"
