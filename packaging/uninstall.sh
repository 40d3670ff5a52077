#!/usr/bin/env bash
# `make uninstall`: removes what `make install` put under DESTDIR and PREFIX
# (the same two values as for the install).
#   uninstall.sh DESTDIR PREFIX [UDEV_RULES_DIR]
set -euo pipefail
destdir=${1-}
prefix=${2:?usage: uninstall.sh DESTDIR PREFIX [UDEV_RULES_DIR]}
udev_dir=${3:-/etc/udev/rules.d}
root="$destdir$prefix"

[ -n "$prefix" ] && [ "$prefix" != / ] || { echo "uninstall: refusing PREFIX '$prefix'" >&2; exit 1; }

removed=0
remove() {
  local path
  for path in "$@"; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      rm -f -- "$path" && echo "Removed: $path" && removed=$((removed + 1))
    fi
  done
}

# bin/ holds links into the program folder; only links that point there go.
for program in zerrat-z3 z3ctl; do
  link="$root/bin/$program"
  if [ -L "$link" ] && [ "$(readlink "$link")" = "../lib/zerrat-z3/$program" ]; then
    remove "$link"
  fi
done
# The program folder is the program's own: skins, defaults and all.
if [ -d "$root/lib/zerrat-z3" ]; then
  rm -rf -- "$root/lib/zerrat-z3" && echo "Removed: $root/lib/zerrat-z3/" && removed=$((removed + 1))
fi
remove "$root/share/applications/zerrat-z3.desktop"
for size in 16 22 24 32 48 64 128 256; do
  remove "$root/share/icons/hicolor/${size}x${size}/apps/zerrat-z3.png"
done
remove "$destdir$udev_dir/70-zerrat-z3.rules"
remove "$destdir$udev_dir/70-zerrat-z3-uinput.rules"
echo "uninstall: $removed item(s) removed"
