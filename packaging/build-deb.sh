#!/usr/bin/env bash
# `make deb`: the Debian package, from a finished build and its install
# rules (the same as `make install`, with the prefix /usr), to
# BUILD/zerrat-z3_<version>_<arch>.deb. The version is the project's one
# (project() in CMakeLists.txt, as --version shows it); the dependencies come
# from the binaries (dpkg-shlibdeps).
#   build-deb.sh BUILD
set -euo pipefail
build=$(realpath "${1:?usage: build-deb.sh BUILD}")
packaging=$(cd "$(dirname "$0")" && pwd)
umask 022

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "build-deb: no project version in $build/CMakeCache.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb=$build/zerrat-z3_${version}_${arch}.deb

# dpkg-shlibdeps and dpkg-gencontrol work in a source-like folder:
# debian/control, debian/changelog and the package's root in debian/zerrat-z3.
work=$build/deb
root=$work/debian/zerrat-z3
rm -rf "$work"
mkdir -p "$root"

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$work/install.log"
# What dh_strip also drops: the compilers' version notes.
strip --remove-section=.comment --remove-section=.note "$root/usr/lib/zerrat-z3/zerrat-z3" \
  "$root/usr/lib/zerrat-z3/z3ctl"
for file in usr/bin/zerrat-z3 usr/bin/z3ctl usr/lib/udev/rules.d/70-zerrat-z3.rules \
  usr/lib/modules-load.d/zerrat-z3.conf; do
  [ -e "$root/$file" ] || { echo "build-deb: the install rules did not install /$file" >&2; exit 1; }
done

# The changelog's one entry: this version, dated by the last commit so
# that the same sources give the same package.
maintainer=$(sed -n 's/^Maintainer: //p' "$packaging/debian/control")
if stamp=$(git -C "$packaging" log -1 --format=%ct 2>/dev/null); then :; else stamp=$(date +%s); fi
sed -e "s|@VERSION@|$version|g" -e "s|@MAINTAINER@|$maintainer|" -e "s|@DATE@|$(date -R -u -d "@$stamp")|" \
  "$packaging/debian/changelog.in" >"$work/debian/changelog"
cp "$packaging/debian/control" "$work/debian/control"
doc=$root/usr/share/doc/zerrat-z3
install -d "$doc"
install -m 644 "$packaging/debian/copyright" "$doc/copyright"
gzip -9n -c "$work/debian/changelog" >"$doc/changelog.gz"

# The maintainer scripts, with the device access refresh pasted in.
install -d "$root/DEBIAN"
for script in postinst postrm; do
  awk -v snippet="$packaging/device-access.sh" '
    $0 == "#DEVICE_ACCESS#" { while ((getline line < snippet) > 0) print line; next }
    { print }' "$packaging/debian/$script" >"$root/DEBIAN/$script"
  chmod 755 "$root/DEBIAN/$script"
done

(
  cd "$work"
  dpkg-shlibdeps -Tdebian/substvars "$root/usr/lib/zerrat-z3/zerrat-z3" "$root/usr/lib/zerrat-z3/z3ctl"
  dpkg-gencontrol -pzerrat-z3 -Pdebian/zerrat-z3 -Tdebian/substvars -v"$version"
)
(cd "$root" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum) \
  >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/md5sums"

rm -f "$deb"
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
