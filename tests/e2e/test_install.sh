#!/usr/bin/env bash
# `make install` into a staging folder (DESTDIR), then the installed program
# as a user who cannot write its folder: it finds the (virtual) mouse, seeds
# and writes its files in the user's configuration folder and leaves the
# program folder alone; a configuration folder it cannot write is reported
# and its files survive. `make uninstall` removes everything again. Then a
# normal user's own installs: into a home prefix, or where the udev folder is
# not writable, everything but the udev rules, with the commands that
# install them; a folder it cannot write stops the install before anything
# is written; the uninstall names the user's autostart entry.
source "$(dirname "$0")/lib.sh"
private_runtime_dir
source "$(dirname "$0")/tray_lib.sh"
start_xvfb
stage=$(mktemp -d)
user_home=$(mktemp -d)
manifest=$Z3_BUILD/install_manifest.txt
cleanup() {
  [ -O "$manifest" ] || chown --reference="$Z3_BUILD" "$manifest" 2>/dev/null || true
  kill "${app:-}" 2>/dev/null || true
  [ -n "${mouse:-}" ] && { echo quit >&7 2>/dev/null || true; wait "$mouse" 2>/dev/null || true; }
  stop_xvfb
  chmod -R u+w "$stage" "$user_home" 2>/dev/null || true
  rm -rf "$stage" "$user_home"
}
at_exit cleanup

# What `make install DESTDIR=...` runs once the build is done.
DESTDIR=$stage cmake --install "$Z3_BUILD" --prefix /usr/local >/dev/null || fail "install failed"
root=$stage/usr/local
program_dir=$root/lib/zerrat-z3
for program in zerrat-z3 z3ctl; do
  [ -L "$root/bin/$program" ] || fail "bin/$program is not a link"
  [ "$(readlink -f "$root/bin/$program")" = "$program_dir/$program" ] || fail "bin/$program points elsewhere"
  [ -x "$program_dir/$program" ] || fail "$program not installed"
done
for file in config.ini Macro.dat skins/skin_main.ini skins/defMacro.dat skins/main_normal.jpg kwin/zerrat-z3-focus.js; do
  [ -s "$program_dir/$file" ] || fail "program folder lacks $file"
done
# The English skin beside the Chinese one, whole: the same file names.
[ -d "$program_dir/skins-en" ] || fail "program folder lacks skins-en"
[ "$(ls "$program_dir/skins-en")" = "$(ls "$program_dir/skins")" ] \
  || fail "skins-en holds other files than skins: $(ls "$program_dir/skins-en" | tr '\n' ' ')"
grep -q '^Exec=zerrat-z3$' "$root/share/applications/zerrat-z3.desktop" || fail "no desktop entry"
extension=$root/share/gnome-shell/extensions/zerrat-z3-focus@zerrat.org
python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["uuid"] == "zerrat-z3-focus@zerrat.org"' \
  "$extension/metadata.json" && [ -s "$extension/extension.js" ] || fail "no GNOME Shell extension"
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/zerrat-z3.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $size missing or wrong"
done
[ -s "$stage/etc/udev/rules.d/70-zerrat-z3.rules" ] || fail "no udev rule"
[ -s "$stage/etc/udev/rules.d/70-zerrat-z3-uinput.rules" ] || fail "no uinput udev rule"
grep -qx uinput "$stage/etc/modules-load.d/zerrat-z3.conf" || fail "no modules-load entry for uinput"
for page in zerrat-z3 z3ctl; do
  gzip -dc "$root/share/man/man1/$page.1.gz" | grep -q "^\.TH" || fail "no manual page for $page"
done
echo "installed: programs on the PATH, program folder, desktop entry, 8 icons, manual pages, udev rules"

# The installed program runs as a user for whom its folder is read-only:
# as nobody when we are root, else with the folder's write bits removed.
chmod -R a+rX "$stage"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$user_home"
else
  as_user=()
  chmod -R a-w "$program_dir"
fi
chmod 755 "$user_home"
before=$(cd "$program_dir" && find . -type f -exec md5sum {} + | sort)
export Z3_VIRTUAL_MOUSE_DIR=$user_home/mice
commands=$user_home/mouse.in
"${as_user[@]}" mkfifo "$commands"
exec 7<>"$commands"
"${as_user[@]}" "$Z3_BUILD/bin/z3-virtual-mouse" --name installed <&7 >"$user_home/mouse.out" 2>/dev/null &
mouse=$!
wait_for "[ -d '$Z3_VIRTUAL_MOUSE_DIR/installed' ]" 10 || fail "virtual mouse did not plug"

config=$user_home/config
run_installed() {
  HOME=$user_home XDG_CONFIG_HOME=$config "${as_user[@]}" "$root/bin/zerrat-z3" 2>/dev/null &
  app=$!
}
run_installed
wait_for main_shown 20 || fail "installed program shows no window"
wait_for "grep -q '^feature 07 09' '$user_home/mouse.out'" 10 || fail "installed program did not apply to the mouse"
data=$config/zerrat-z3
wait_for "grep -q '^\\[Config6\\]' '$data/config.ini'" 10 || fail "config.ini not written to $data"
[ -s "$data/Macro.dat" ] || fail "Macro.dat not seeded into $data"
[ "$(stat -c %a "$data")" = 700 ] || fail "config folder is open to others"
kill "$app"; wait "$app" 2>/dev/null || true
app=
after=$(cd "$program_dir" && find . -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "the program folder changed"
echo "installed program: found the mouse, wrote $data, program folder untouched"

# A configuration folder the user cannot write: a clear message first, the
# program still runs, and the user's files there stay as they were.
sed -i 's/^CurConfig=.*/CurConfig=3/' "$data/config.ini"
chmod 555 "$data"
kept=$(md5sum "$data/config.ini" "$data/Macro.dat")
: >"$user_home/mouse.out"
run_installed
wait_for "windows_named | awk '\$4 < 600' | grep -q ." 20 || fail "no message about the folder"
[ -s "$user_home/mouse.out" ] && fail "the program went on before the message was answered"
for _ in $(seq 50); do
  main_shown && break
  for box in $(windows_named | awk '$4 < 600 {print $1}'); do
    press_in "$box" Return
  done
  sleep 0.2
done
wait_for main_shown 20 || fail "no main window after the message"
wait_for "grep -q '^feature 07 09' '$user_home/mouse.out'" 10 || fail "no apply after the message"
kill "$app"; wait "$app" 2>/dev/null || true
app=
[ "$(md5sum "$data/config.ini" "$data/Macro.dat")" = "$kept" ] || fail "files in the read-only folder changed"
grep -q '^CurConfig=3' "$data/config.ini" || fail "the user's profile choice was lost"
echo "read-only config folder: told, ran, files kept"

# `make uninstall` with the same DESTDIR and PREFIX.
chmod -R u+w "$stage"
make -s -C "$Z3_SOURCE" uninstall DESTDIR="$stage" PREFIX=/usr/local >/dev/null || fail "uninstall failed"
left=$(find "$stage" \( -type f -o -type l \) | head -n 5)
[ -z "$left" ] || fail "uninstall left: $left"
echo "uninstalled: nothing left"

# Outside /usr and /usr/local the launcher cannot count on PATH: the desktop
# entry names the program by its full path.
DESTDIR=$stage cmake --install "$Z3_BUILD" --prefix /opt/zerrat >/dev/null || fail "install to /opt failed"
grep -qx 'Exec=/opt/zerrat/bin/zerrat-z3' "$stage/opt/zerrat/share/applications/zerrat-z3.desktop" \
  || fail "desktop entry under /opt does not name the program's path"
make -s -C "$Z3_SOURCE" uninstall DESTDIR="$stage" PREFIX=/opt/zerrat >/dev/null || fail "uninstall from /opt failed"
left=$(find "$stage" \( -type f -o -type l \) | head -n 5)
[ -z "$left" ] || fail "uninstall from /opt left: $left"
echo "prefix /opt/zerrat: desktop entry with the full path, uninstalled"

# A normal user's install into a prefix of their own (`make install
# PREFIX=~/.local`): everything but the udev rules, which it says how to
# install, and a desktop entry that starts the installed program. (cmake
# records the installed files in the build folder, root's when we are root.)
if [ "$(id -u)" -eq 0 ]; then
  touch "$manifest"
  chown 65534 "$manifest"
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$Z3_BUILD/CMakeCache.txt")
as_home=("${as_user[@]}" env -u XDG_CONFIG_HOME HOME="$user_home")
user_install() { # PREFIX [DESTDIR]: output in $user_home/install.log
  "${as_home[@]}" DESTDIR="${2-}" cmake --install "$Z3_BUILD" --prefix "$1" >"$user_home/install.log" 2>&1
}
told_rules() {
  grep -q "Skipped the udev rules" "$user_home/install.log" \
    && grep -qF "install -m 644 $Z3_SOURCE/packaging/70-zerrat-z3.rules $Z3_SOURCE/packaging/70-zerrat-z3-uinput.rules /etc/udev/rules.d/" \
      "$user_home/install.log"
}
user_prefix=$user_home/.local
user_install "$user_prefix" || { cat "$user_home/install.log" >&2; fail "user install failed"; }
told_rules || { cat "$user_home/install.log" >&2; fail "user install: no word on the skipped udev rules"; }
[ -z "$(find "$user_prefix" -name '*.rules' -o -name '*.conf')" ] || fail "user install wrote udev files"
program=$(sed -n 's/^Exec=//p' "$user_prefix/share/applications/zerrat-z3.desktop")
[ "$program" = "$user_prefix/bin/zerrat-z3" ] || fail "desktop entry starts '$program'"
[ "$("${as_home[@]}" "$program" --version)" = "zerrat-z3 $version" ] || fail "the desktop entry's program does not run"
[ "$("${as_home[@]}" "$user_prefix/bin/z3ctl" --version)" = "z3ctl $version" ] || fail "z3ctl --version is not $version"
echo "user install into $user_prefix: rules skipped with instructions, desktop entry starts the program"

# Under /usr/local where the udev folder is not writable: the same.
"${as_user[@]}" mkdir -p "$user_home/stage/etc/udev/rules.d"
chmod 555 "$user_home/stage/etc/udev/rules.d"
user_install /usr/local "$user_home/stage" || { cat "$user_home/install.log" >&2; fail "install beside a read-only udev folder failed"; }
told_rules || fail "read-only udev folder: no word on the skipped rules"
[ -x "$user_home/stage/usr/local/bin/zerrat-z3" ] || fail "read-only udev folder: program not installed"
[ -z "$(find "$user_home/stage/etc" -type f)" ] || fail "read-only udev folder: system files written"
echo "read-only udev folder: the rest installed, rules skipped with instructions"

# A destination folder the user cannot write: nothing is installed at all.
half=$user_home/half
"${as_user[@]}" mkdir -p "$half/share"
chmod 555 "$half/share"
user_install "$half" && fail "install into a prefix with a read-only share/ succeeded"
grep -q "Cannot write to $half/share" "$user_home/install.log" || fail "read-only share/: no reason given"
written=$(find "$half" -mindepth 1 ! -path "$half/share" | head -n 3)
[ -z "$written" ] || fail "the failed install left: $written"
echo "read-only share/: stopped before writing anything"

# The user's uninstall: the prefix emptied, the user's autostart entry named
# with how to remove it, and kept.
autostart=$user_home/.config/autostart/zerrat-z3.desktop
"${as_home[@]}" "$user_prefix/bin/z3ctl" autostart on >/dev/null || fail "autostart on failed"
"${as_home[@]}" make -s -C "$Z3_SOURCE" uninstall PREFIX="$user_prefix" >"$user_home/uninstall.log" 2>&1 \
  || { cat "$user_home/uninstall.log" >&2; fail "user uninstall failed"; }
grep -qF "rm '$autostart'" "$user_home/uninstall.log" || { cat "$user_home/uninstall.log" >&2; fail "uninstall did not say how to remove $autostart"; }
[ -e "$autostart" ] || fail "uninstall removed the user's autostart entry"
left=$(find "$user_prefix" \( -type f -o -type l \) | head -n 5)
[ -z "$left" ] || fail "user uninstall left: $left"
echo "user uninstall: prefix emptied, autostart entry named and kept"
