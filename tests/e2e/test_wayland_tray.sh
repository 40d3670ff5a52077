#!/usr/bin/env bash
# The tray icon on a Wayland compositor (headless sway) with swaybar as the
# StatusNotifier host on the lane's session bus: when the bar starts after
# the program, the icon reaches it and a double click on it (the virtual
# pointer on the bar) restores the window; a bar that restarts gets the icon
# again; hidden by its button with the bar running, the window leaves the
# icon on the bar, gone with the program; a double click (two activations,
# as the host sends them) restores the window, and the icon's menu (from a
# right click on the bar, or asked for as the host does) shows the window or
# ends the program.
source "$(dirname "$0")/wayland_lib.sh"
wayland_test wltray "$@"

# The bar runs while the file bar.go exists, so that a test can start the
# host after the program; it starts again after it ends while bar.restart
# exists. Its process id is in bar.pid. Sway hands the first bar a
# connection of its own (WAYLAND_SOCKET), which only that bar may use: a
# restarted bar connects through WAYLAND_DISPLAY.
bar_gate="$XDG_RUNTIME_DIR/bar.go"
bar_restart="$XDG_RUNTIME_DIR/bar.restart"
cat >"$XDG_RUNTIME_DIR/bar.sh" <<EOF_BAR
#!/bin/bash
while :; do
  while [ ! -e '$bar_gate' ]; do sleep 0.1; done
  swaybar "\$@" &
  echo \$! >'$XDG_RUNTIME_DIR/bar.pid'
  if [ -n "\${WAYLAND_SOCKET:-}" ]; then
    eval "exec \$WAYLAND_SOCKET>&-"
    unset WAYLAND_SOCKET
  fi
  wait \$!
  [ -e '$bar_restart' ] || exit 0
  rm -f '$bar_restart'
done
EOF_BAR
chmod +x "$XDG_RUNTIME_DIR/bar.sh"
restart_bar() {
  rm -f "$bar_gate"
  touch "$bar_restart"
  kill "$(cat "$XDG_RUNTIME_DIR/bar.pid")"
  wait_for "! watcher_up" 10 || fail "swaybar's watcher outlived it"
  touch "$bar_gate"
  wait_for host_up 10 || fail "the restarted swaybar is no tray host"
}

hide_window() {
  local x y ox oy
  read -r ox oy < <(main_origin)
  read -r x y < <(region_centre skin_main.ini 13)
  point_at $((ox + x)) $((oy + y))
  pointer click
  wait_for "[ -z \"\$(main_view)\" ]" 10 || fail "the window did not hide"
}

bus() { dbus-send --session --print-reply "$@" 2>/dev/null; }
watcher_property() {
  bus --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher "string:$1"
}
watcher_up() { watcher_property ProtocolVersion >/dev/null; }
host_up() { watcher_property IsStatusNotifierHostRegistered | grep -q 'boolean true'; }
# items: the StatusNotifier items the host's watcher holds, one a line.
items() { watcher_property RegisteredStatusNotifierItems | sed -n 's/^ *string "\(.*\)"$/\1/p'; }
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

# bar_icon_point: the middle of our icon on the bar, on the output: the bar
# is the band above the workspace, and our icon the only one in its tray,
# drawn at its right end on the bar's background.
bar_icon_point() {
  local bar_h
  bar_h=$(swaymsg -t get_workspaces | jq '.[0].rect.y')
  [ "$bar_h" -gt 4 ] || return 1
  shot || return 1
  convert "$shot_file" -crop "${screen_w}x1+0+$((bar_h / 2))" +repage -depth 8 txt:- | awk -F'[,: ]+' -v w="$screen_w" '
    NR > 1 { colour[$1] = $0 ~ /#000000/ ? "" : "x" }
    END {
      for (x = w - 1; x > w / 2; x--) if (colour[x] != "") { if (!right) right = x; left = x } else if (right) break
      if (!right) exit 1
      print int((left + right) / 2)
    }' | awk -v y=$((bar_h / 2)) '{ print $1, y }'
}

start_sway "bar {" "  swaybar_command $XDG_RUNTIME_DIR/bar.sh" "  position top" "  colors {" "    background #000000" "  }" "}"
start_pointer
start_keyboard
start_mouse "$mouse_name"
start_app() {
  "$app_dir/zerrat-z3" "$@" 2>"$app_dir/stderr.log" &
  app=$!
  wait_for "[ \$(report_count) -ge $expected_reports ]" 20 || fail "start-up apply did not reach the mouse"
}

# Started into the tray (the login start) before any tray host runs: the
# icon reaches the bar that starts later, and a double click on it there
# restores the window and takes the icon away.
expected_reports=8
start_app --tray
wait_for "bus --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames | grep -q '\"org.kde.StatusNotifierItem-$app-'" 10 \
  || fail "no StatusNotifier item on the bus"
watcher_up && fail "a watcher runs before the bar"
touch "$bar_gate"
wait_for host_up 10 || fail "swaybar is no tray host"
wait_for icon_shown 20 || { items >&2; fail "the bar that started later got no icon"; }
wait_for bar_icon_point 10 || fail "the icon is not drawn on the bar"
read -r icon_x icon_y < <(bar_icon_point)
point_at "$icon_x" "$icon_y"
pointer dblclick
wait_for "[ -n \"\$(main_view)\" ]" 10 || fail "a double click on the bar's icon did not restore the window"
wait_for "! icon_shown" 10 || fail "the icon stayed after the restore"
echo "bar after the program: icon shown, double click on it restores"

# Hidden by its button with the bar running, the window leaves the icon on
# the bar; a bar that restarts gets it again; it goes with the program.
wait_for_window_input
hide_window
wait_for icon_shown 20 || { items >&2; fail "swaybar got no icon"; }
restart_bar
wait_for icon_shown 20 || { items >&2; fail "the restarted bar got no icon"; }
stop_window_app
wait_for "! icon_shown" 10 || fail "the icon outlived the program"
echo "hidden: icon on the bar, again after the bar restarts, gone with the program"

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
# The first time opened by a right click on the bar's icon (swaybar 1.7
# asks the item for its menu with ContextMenu, it reads no menu of its own).
expected_reports=$((expected_reports + 8))
start_app --tray
wait_for icon_shown 20 || fail "--tray showed no icon"
wait_for bar_icon_point 10 || fail "the icon is not drawn on the bar"
read -r icon_x icon_y < <(bar_icon_point)
point_at "$icon_x" "$icon_y"
pointer click right
menu_entry 1
wait_for "[ -n \"\$(main_view)\" ]" 10 || fail "the menu's first entry did not show the window"
wait_for "! icon_shown" 10 || fail "the icon stayed after the menu showed the window"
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
