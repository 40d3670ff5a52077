#!/usr/bin/env bash
# `make uninstall`: removes what `make install` put under DESTDIR and PREFIX
# (the same two values as for the install). Users' own files stay: their
# configuration folders, and the autostart entries `z3ctl autostart on`
# wrote, which this only names.
#   uninstall.sh DESTDIR PREFIX
set -euo pipefail
destdir=${1-}
prefix=${2:?usage: uninstall.sh DESTDIR PREFIX}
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
extension="$root/share/gnome-shell/extensions/zerrat-z3-focus@zerrat.org"
if [ -d "$extension" ]; then
  rm -rf -- "$extension" && echo "Removed: $extension/" && removed=$((removed + 1))
fi
remove "$root/share/applications/zerrat-z3.desktop"
for size in 16 22 24 32 48 64 128 256; do
  remove "$root/share/icons/hicolor/${size}x${size}/apps/zerrat-z3.png"
done
remove "$root/share/man/man1/zerrat-z3.1.gz" "$root/share/man/man1/z3ctl.1.gz"
# The udev rules and the uinput entry: where the install put them for this
# prefix (packaging/InstallSystemFiles.cmake), none for other prefixes.
case "$(echo "$prefix/" | tr -s /)" in
/usr/) system=/usr/lib ;;
/usr/local/) system=/etc ;;
*) system= ;;
esac
if [ -n "$system" ]; then
  remove "$destdir$system/udev/rules.d/70-zerrat-z3.rules" "$destdir$system/udev/rules.d/70-zerrat-z3-uinput.rules"
  remove "$destdir$system/modules-load.d/zerrat-z3.conf"
fi
echo "uninstall: $removed item(s) removed"

# A login autostart entry would now start a missing program. It is the
# user's file: say where it is and how to remove it.
own=${XDG_CONFIG_HOME:-${HOME:-}/.config}/autostart/zerrat-z3.desktop
if [ -n "${HOME:-}" ] && [ -e "$own" ]; then
  echo "uninstall: your autostart entry $own starts the removed program; remove it with: rm '$own'"
fi
echo "uninstall: a user who turned on autostart (z3ctl autostart on) removes the entry with:" \
  "rm ~/.config/autostart/zerrat-z3.desktop"
