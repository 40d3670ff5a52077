#!/usr/bin/env bash
# The tray icon on a Wayland compositor (headless sway) with swaybar as the
# StatusNotifier host on the lane's session bus, also when the bar starts
# after the program hid its window: the icon is registered, a double click
# (two activations, as the host sends them) restores the window, and the
# icon's menu (asked for as the host does) shows the window or ends the
# program.
source "$(dirname "$0")/lib.sh"
private_network "$@"
source "$(dirname "$0")/wayland_lib.sh"
as_wayland_user "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
app_dir=$(make_app_copy)
mouse_name=wltray
cleanup() { stop_window_app; stop_sway; stop_mice; rm -rf "$app_dir"; }
at_exit cleanup
printf '[HostInput]\nNoticeShown=1\n' >"$app_dir/settings.ini"

# The bar starts once the file bar.go exists, so a test can start the host
# after the program.
bar_gate="$XDG_RUNTIME_DIR/bar.go"
cat >"$XDG_RUNTIME_DIR/bar.sh" <<EOF_BAR
#!/bin/sh
while [ ! -e '$bar_gate' ]; do sleep 0.1; done
exec swaybar "\$@"
EOF_BAR
chmod +x "$XDG_RUNTIME_DIR/bar.sh"

main_view() { view_of "$title"; }
main_origin() { main_view | awk '{print $1, $2}'; }
hide_window() {
  local x y ox oy try
  read -r ox oy < <(main_origin)
  read -r x y < <(region_centre skin_main.ini 13)
  # A click that reaches the window before it takes pointer input is lost:
  # clicked again until the window goes.
  for try in 1 2 3 4 5; do
    pointer move $((ox + x - 1)) $((oy + y))
    pointer move $((ox + x)) $((oy + y))
    pointer click
    wait_for "[ -z \"\$(main_view)\" ]" 2 && return 0
  done
  fail "the window did not hide"
}
bus() { dbus-send --session --print-reply "$@" 2>/dev/null; }
# items: the StatusNotifier items the host's watcher holds, one a line.
items() {
  bus --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems | sed -n 's/^ *string "\(.*\)"$/\1/p'
}
# Our item: the one whose owner process is the program.
our_item() {
  local item service pid
  for item in $(items); do
    service=${item%%/*}
    pid=$(bus --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID "string:$service" \
      | awk '/uint32/ {print $2}')
    [ "$pid" = "$app" ] && echo "$item"
  done
  return 0
}
icon_shown() { [ -n "$(our_item)" ]; }
# item_call METHOD: calls the item's method with the pointer's place, as
# the host does on a click.
item_call() {
  local item
  item=$(our_item)
  bus --dest="${item%%/*}" "/${item#*/}" "org.kde.StatusNotifierItem.$1" int32:10 int32:10 >/dev/null
}

start_sway "bar {" "  swaybar_command $XDG_RUNTIME_DIR/bar.sh" "  position top" "}"
start_pointer
start_keyboard
start_mouse "$mouse_name"
touch "$bar_gate"
wait_for "bus --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:IsStatusNotifierHostRegistered | grep -q 'boolean true'" 10 || fail "swaybar is no tray host"
start_app() {
  "$app_dir/zerrat-z3" "$@" 2>"$app_dir/stderr.log" &
  app=$!
  wait_for "[ \$(report_count) -ge $expected_reports ]" 20 || fail "start-up apply did not reach the mouse"
}
expected_reports=8
start_app
wait_for "[ -n \"\$(main_view)\" ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "no main window"; }

# Hidden by its button, the window leaves the icon on the bar.
hide_window
wait_for icon_shown 20 || { items >&2; fail "swaybar got no icon"; }
stop_window_app
wait_for "! icon_shown" 10 || fail "the icon outlived the program"
echo "hidden: icon on the bar, gone with the program"

# Started into the tray (the login start): one activation does nothing;
# two in a row (a double click) restore the window and remove the icon.
expected_reports=$((expected_reports + 8))
start_app --tray
wait_for icon_shown 20 || fail "--tray showed no icon"
[ -z "$(main_view)" ] || fail "--tray showed the window"
item_call Activate
[ -z "$(main_view)" ] || fail "a single click restored the window"
item_call Activate
wait_for "[ -n \"\$(main_view)\" ]" 10 || fail "a double click did not restore the window"
wait_for "! icon_shown" 10 || fail "the icon stayed after the restore"
stop_window_app
echo "double click: window restored, icon gone"

# The icon's menu: its first entry shows the window, its last (the sixth,
# after the application profiles, the notices' switch and the two
# languages) ends the program.
# menu_entry N: entry N of the open menu, a small floating window, chosen
# with the keyboard, which the menu has (the compositor may still move the
# menu after it first shows, so a click could land on the wrong entry).
menu_open() { views | awk '$3 < 400' | grep -q .; }
menu_entry() {
  local x y w h floating
  wait_for menu_open 10 || fail "no tray menu"
  read -r x y w h floating < <(views | awk '$3 < 400')
  [ "$floating" = 1 ] || fail "the tray menu is not a floating window: $x $y $w $h $floating"
  for _ in $(seq "$1"); do keyboard key 108; done # Down
  keyboard key 28 # Enter
}
expected_reports=$((expected_reports + 8))
start_app --tray
wait_for icon_shown 20 || fail "--tray showed no icon"
item_call ContextMenu
menu_entry 1
wait_for "[ -n \"\$(main_view)\" ]" 10 || fail "the menu's first entry did not show the window"
# (swaybar's watcher may keep a hidden icon's entry while the program runs.)
stop_window_app
expected_reports=$((expected_reports + 8))
start_app --tray
wait_for icon_shown 20 || fail "--tray showed no icon"
item_call ContextMenu
menu_entry 6
wait_for "! kill -0 $app" 10 || fail "the menu's last entry did not end the program: $(views | tr '\n' ';') $(tail -3 $app_dir/stderr.log)"
wait "$app" 2>/dev/null || true
app=
echo "tray menu: shows the window, ends the program"
