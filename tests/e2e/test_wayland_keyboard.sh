#!/usr/bin/env bash
# The main window on a Wayland compositor (headless sway) as a keyboard-only
# user and assistive technology meet it: keys alone (our virtual keyboard,
# no pointer) choose profile 3, open button 2's function menu, choose its
# third row and apply, which the virtual mouse receives; over AT-SPI, on the
# lane's own session bus, the window's tree names its regions and the
# action of "应用" applies.
source "$(dirname "$0")/wayland_lib.sh"
wayland_test wlkeys "$@"
atspi() { atspi_in "$title" "$@"; }
focused_is() { [ "$(atspi focused 2>/dev/null)" = "$1" ]; }
# keys NAME...: each key pressed and released in turn (evdev numbers of the
# standard layout); shift+NAME holds Shift around it.
declare -A key_code=([Tab]=15 [Down]=108 [Right]=106 [space]=57 [Return]=28)
keys() {
  local name
  for name in "$@"; do
    if [ "${name#shift+}" != "$name" ]; then
      keyboard down 42
      keyboard key "${key_code[${name#shift+}]}"
      keyboard up 42
    else
      keyboard key "${key_code[$name]}"
    fi
  done
}
cat >"$app_dir/config.ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=1
K2=2
K3=3
K4=4
K5=5
K6=6
[Config3]
K1=1
K2=4
K3=4
K4=4
K5=5
K6=6
INI

# The accessibility bus and its registry, started on the lane's session bus
# (whose services were given the private runtime folder).
start_accessibility_bus

start_sway
start_keyboard
start_mouse "$mouse_name"
"$app_dir/zerrat-z3" 2>"$app_dir/stderr.log" &
app=$!
wait_for "[ -n \"\$(main_view)\" ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "no main window"; }
wait_for "[ \$(report_count) -ge 8 ]" 20 || { cat "$app_dir/stderr.log" >&2; fail "start-up apply did not reach the mouse"; }
wait_for "[ -n \"\$(atspi dump)\" ]" 20 || { atspi dump; fail "the window has no accessible children"; }

# The tree names the regions with their roles, as on X11.
tree=$(atspi dump)
expect_node() {
  printf '%s\n' "$tree" | awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 == name {found = 1} END {exit !found}' \
    || { printf '%s\n' "$tree" >&2; fail "no $1 named '$2'"; }
}
for name in 应用 关闭 保存配置 导入配置 导出配置 恢复默认 最小化 隐藏到托盘; do expect_node "push button" "$name"; done
for name in 按键设置 宏管理 灯光设置; do expect_node "radio button" "$name"; done
for n in 1 2 3 4 5; do expect_node "radio button" "配置 $n"; done
expect_node "push button" "按键 2：右键"
expect_node "radio button" "档位 1：1200"
printf '%s\n' "$tree" | awk -F'\t' '$1 == "radio button" && $2 == "配置 1"' | grep -q checked \
  || fail "profile 1 is not checked"
echo "tree lists the regions with names and roles: ok"

# The action of "应用" sends the eight reports of an apply.
n=$(report_count)
atspi do "应用" || fail "no action on 应用"
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 10 || { reports; fail "the action of 应用 sent no apply"; }
echo "action of 应用 applies: ok"

# Keys only, once the compositor has given the window the keyboard (a key
# sent before reaches nobody).
window_focused() {
  swaymsg -t get_tree | jq -e --arg title "$title" '[.. | objects | select(.focused? == true and .name == $title)] | length > 0' >/dev/null
}
wait_for window_focused 10 || fail "the window did not get the keyboard"
keys Tab
wait_for "focused_is '配置 1'" 5 || fail "Tab did not focus profile 1: $(atspi focused)"
keys Down Down space
wait_for "focused_is '配置 3'" 5 || fail "arrows did not reach profile 3: $(atspi focused)"
wait_for "atspi dump | awk -F'\t' '\$2 == \"配置 3\"' | grep checked" 5 || fail "Space did not choose profile 3"
wait_for "atspi dump | grep '按键 2：前进'" 5 || fail "profile 3 not loaded"
keys Tab Tab Tab
wait_for "focused_is '按键 2：前进'" 5 || fail "Tab did not reach button 2: $(atspi focused)"
keys Return
# The menu is a popup that takes the keyboard; its rows are menu items.
wait_for "atspi_in 按键功能 dump | grep '^menu item	中键'" 10 || { atspi_in 按键功能 dump >&2; fail "Enter did not open the function menu"; }
keys Down Down Down
wait_for "[ \"\$(atspi_in 按键功能 focused)\" = 中键 ]" 5 || fail "Down did not reach row 3: $(atspi_in 按键功能 focused)"
keys Return
wait_for "atspi dump | grep '按键 2：中键'" 5 || { atspi dump >&2; fail "row 3 not stored for button 2"; }
# Apply is the last stop: Shift+Tab from the first one wraps to it.
for _ in $(seq 40); do
  focused_is 应用 && break
  keys shift+Tab
done
focused_is 应用 || fail "Shift+Tab never reached 应用"
n=$(report_count)
keys space
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 10 || { reports; fail "Space on 应用 sent no apply"; }
reports | tail -n +$((n + 1)) | grep -q '^feature 07 10 02 03' || { reports; fail "button 2 not sent with row 3"; }
wait_for "[ \"\$(ini_value Init CurConfig)\" = 3 ]" 5 || fail "profile 3 not applied"
echo "keyboard-only walk: ok"
