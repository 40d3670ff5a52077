#!/usr/bin/env bash
# The Debian package on this machine, the way CI runs it after `make deb`
# (as root, without a display): lintian finds nothing to complain about; the
# package installs with apt-get; both programs report the package's version;
# the installed program runs as an unprivileged user on a private Xvfb
# against the virtual mouse, with its files in that user's
# ~/.config/zerrat-z3; the installed `z3ctl devices` finds the mouse; then
# the purge leaves nothing of the package behind and the user's files alone.
# The test user is made here and removed at the end (a leftover from an
# interrupted run is reused).
#   tests/package/test_deb.sh [BUILD]   (default: build)
set -euo pipefail
Z3_SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
Z3_BUILD=$(realpath "${1:-$Z3_SOURCE/build}")
export Z3_SOURCE Z3_BUILD
source "$Z3_SOURCE/tests/e2e/lib.sh"
source "$Z3_SOURCE/tests/e2e/tray_lib.sh"
[ "$(id -u)" -eq 0 ] || fail "run as root: it installs and purges the package and adds a user"
bash "$Z3_SOURCE/scripts/install-deps.sh" package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$Z3_BUILD/CMakeCache.txt")
deb=$Z3_BUILD/zerrat-z3_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $deb: run make deb first"
user=z3-package-test
work=$(mktemp -d)
export DEBIAN_FRONTEND=noninteractive

# What of the package can exist outside home folders: its name anywhere in
# the system's folders, and dpkg's record of it.
leftovers() {
  find /usr /etc /var /opt /srv -xdev \( -iname '*zerrat*' -o -name 'z3ctl*' \) -print 2>/dev/null || true
  find /run -maxdepth 3 -iname '*zerrat*' -print 2>/dev/null || true
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' zerrat-z3 2>/dev/null | grep -v '^un ' || true
}
# The user's session has no session bus, and says so: with none named,
# libdbus would start one of its own (dbus-launch, where dbus-x11 is
# installed) that outlives the test and leaves its socket in /tmp.
as_user() {
  setpriv --reuid="$user" --regid="$user" --init-groups \
    env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$home/.run" \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    Z3_VIRTUAL_MOUSE_DIR="$home/mice" ${DISPLAY:+DISPLAY="$DISPLAY"} "$@"
}
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${mouse:-}" ] && { echo quit >&7 2>/dev/null || true; wait "$mouse" 2>/dev/null || true; }
  stop_xvfb
  apt-get purge -y -qq zerrat-z3 >/dev/null 2>&1 || true
  if id "$user" >/dev/null 2>&1; then
    pkill -KILL -u "$user" 2>/dev/null || true
    userdel -r "$user" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A clean start: no package, no user from an earlier run.
apt-get purge -y -qq zerrat-z3 >/dev/null 2>&1 || true
if id "$user" >/dev/null 2>&1; then userdel -r "$user" 2>/dev/null || true; fi
[ -z "$(leftovers)" ] || fail "the machine holds parts of the package before the install:
$(leftovers)"

# Lint: neither an error nor a warning (information notes are shown).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 \
  || { cat "$work/lintian" >&2; fail "lintian found problems"; }
echo "lintian: no error or warning"

apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install failed"; }
for file in /usr/lib/zerrat-z3/zerrat-z3 /usr/lib/zerrat-z3/z3ctl /usr/lib/zerrat-z3/skins/skin_main.ini \
  /usr/lib/zerrat-z3/skins-en/skin_main.ini /usr/lib/zerrat-z3/skins-en/main_normal.jpg \
  /usr/lib/zerrat-z3/config.ini /usr/lib/zerrat-z3/Macro.dat /usr/share/applications/zerrat-z3.desktop \
  /usr/share/icons/hicolor/48x48/apps/zerrat-z3.png /usr/lib/udev/rules.d/70-zerrat-z3.rules \
  /usr/lib/udev/rules.d/70-zerrat-z3-uinput.rules; do
  [ -s "$file" ] || fail "the package did not install $file"
done
grep -qx uinput /usr/lib/modules-load.d/zerrat-z3.conf || fail "no modules-load entry for uinput"
grep -qx 'Exec=zerrat-z3' /usr/share/applications/zerrat-z3.desktop || fail "the desktop entry does not start zerrat-z3"
for page in zerrat-z3 z3ctl; do
  [ "$(man -w "$page" 2>/dev/null)" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page(1)"
done
# One version everywhere; --version needs no display.
[ "$(dpkg-query -W -f='${Version}' zerrat-z3)" = "$version" ] || fail "the package's version is not $version"
[ "$(env -u DISPLAY zerrat-z3 --version)" = "zerrat-z3 $version" ] || fail "zerrat-z3 --version is not $version"
[ "$(z3ctl --version)" = "z3ctl $version" ] || fail "z3ctl --version is not $version"
echo "installed: program folder, programs on the PATH, desktop entry, icons, manual pages, udev rules, version $version"

# The installed program as an unprivileged user, against the virtual mouse.
useradd --create-home --shell /usr/sbin/nologin "$user"
home=$(getent passwd "$user" | cut -d: -f6)
as_user mkdir -m 700 "$home/.run"
start_xvfb
as_user mkfifo "$home/mouse.in"
exec 7<>"$home/mouse.in"
as_user "$Z3_BUILD/bin/z3-virtual-mouse" --name packaged <&7 >"$work/mouse.out" 2>/dev/null &
mouse=$!
wait_for "[ -d '$home/mice/packaged' ]" 10 || fail "the virtual mouse did not plug"
as_user zerrat-z3 >"$work/app.log" 2>&1 &
app=$!
wait_for main_shown 30 || { cat "$work/app.log" >&2; fail "the installed program shows no window"; }
wait_for "grep -q '^feature 07 09' '$work/mouse.out'" 10 || fail "the installed program did not apply to the mouse"
data=$home/.config/zerrat-z3
wait_for "grep -q '^\\[Config6\\]' '$data/config.ini'" 10 || fail "config.ini was not written to $data"
[ "$(stat -c %U "$data/config.ini")" = "$user" ] || fail "config.ini does not belong to $user"
kill "$app"
wait "$app" 2>/dev/null || true
app=
echo "installed program as $user: window shown, mouse configured, files in $data"

status=0
as_user z3ctl devices >"$work/devices" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/devices" >&2; fail "installed z3ctl devices: exit $status"; }
grep -q "$home/mice/packaged" "$work/devices" || fail "z3ctl devices did not list the mouse"
echo "installed z3ctl devices: found the mouse"
echo quit >&7
wait "$mouse" 2>/dev/null || true
mouse=

# Purge: the package's files go, the user's stay.
user_files=$(cd "$data" && md5sum config.ini Macro.dat)
apt-get purge -y -qq zerrat-z3 >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
[ -z "$(leftovers)" ] || fail "the purge left:
$(leftovers)"
[ "$(cd "$data" && md5sum config.ini Macro.dat)" = "$user_files" ] || fail "the purge touched the user's files"
outside=$(find /tmp /var/tmp /dev/shm /run -user "$user" -print 2>/dev/null | head -n 5)
[ -z "$outside" ] || fail "the user's programs left files outside $home: $outside"
echo "purged: nothing of the package left, the user's files kept"
