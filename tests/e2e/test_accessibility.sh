#!/usr/bin/env bash
# The main window as assistive technology and a keyboard-only user meet it:
# on a private session bus with the AT-SPI registry, the window's accessible
# tree names every region with its role; the action of "应用" applies; and
# a walk with keys alone (no pointer) chooses profile 3, opens button 2's
# function menu, chooses its third row and applies, which the virtual mouse
# receives. The tray menu and the system menu, while open, are popup menus
# among the program's accessible children, their items named as drawn; an
# item's action does what a click on it does.
source "$(dirname "$0")/lib.sh"
private_network "$@"
# A session bus of our own, so the registry and the program meet nobody
# else's (and the test needs no desktop).
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
# (Before window_lib.sh, whose click_region and pixel are the ones used here.)
source "$(dirname "$0")/tray_lib.sh"
source "$(dirname "$0")/window_lib.sh"
atspi() { atspi_in "$title" "$@"; }

start_xvfb
app_dir=$(make_app_copy)
mouse_name=a11y
cleanup() {
  [ -n "${listener:-}" ] && kill "$listener" 2>/dev/null
  [ -n "${openbox:-}" ] && kill "$openbox" 2>/dev/null
  stop_window_app
  stop_trayer
  stop_mice
  stop_xvfb
  rm -rf "$app_dir"
}
at_exit cleanup

start_accessibility_bus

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
[Config2]
K1=1
K2=2
K3=3
K4=31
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
start_mouse "$mouse_name"
start_window_app
wait_for "[ -n \"\$(atspi dump)\" ]" 20 || { atspi dump; fail "the window has no accessible children"; }

# Every region of the main page, by the name the user sees and its role.
tree=$(atspi dump)
expect_node() {
  printf '%s\n' "$tree" | awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 == name {found = 1} END {exit !found}' \
    || { printf '%s\n' "$tree" >&2; fail "no $1 named '$2'"; }
}
for name in 应用 关闭 保存配置 导入配置 导出配置 恢复默认 最小化 隐藏到托盘; do expect_node "push button" "$name"; done
for name in 按键设置 宏管理 灯光设置 标准 反向; do expect_node "radio button" "$name"; done
for n in 1 2 3 4 5; do expect_node "radio button" "配置 $n"; done
expect_node "push button" "按键 1：左键"
expect_node "push button" "按键 2：右键"
expect_node "push button" "按键 3：中键"
for n in 4 5 6; do grep -q "^push button	按键 $n：" <<<"$tree" || fail "no button $n"; done
for s in 1 2 3 4; do
  expect_node "radio button" "档位 $s"
  expect_node "check box" "启用档位 $s"
  for dpi in 1200 1600 2000 2400 3200; do expect_node "radio button" "档位 $s：$dpi"; done
done
grep -q '^label	配置完成' <<<"$tree" || fail "no status line"
printf '%s\n' "$tree" | awk -F'\t' '$1 == "radio button" && $2 == "配置 1"' | grep -q checked \
  || fail "profile 1 is not checked"
echo "tree lists the regions with names and roles: ok"

# The action of "应用" sends the eight reports of an apply.
n=$(report_count)
atspi do "应用" || fail "no action on 应用"
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 10 || { reports; fail "the action of 应用 sent no apply"; }
echo "action of 应用 applies: ok"

# Changes are announced: choosing profile 2 through its action checks it
# (a state change), and the buttons' names follow the loaded profile.
events="$app_dir/events.log"
# (Started directly, so that ending it ends the listener itself.)
timeout 30 /usr/bin/python3 "$Z3_SOURCE/tests/e2e/atspi_tree.py" "$title" events 20 >"$events" 2>/dev/null &
listener=$!
wait_for "grep -qx listening '$events'" 10 || fail "no event listener"
atspi do "配置 2"
wait_for "grep -q '^object:state-changed:checked	配置 2' '$events'" 10 \
  || { cat "$events" >&2; fail "profile 2 checked was not announced"; }
wait_for "grep -q '^object:property-change:accessible-name	按键 4：复制' '$events'" 10 \
  || { cat "$events" >&2; fail "the buttons' new names were not announced"; }
kill "$listener" 2>/dev/null; wait "$listener" 2>/dev/null || true
atspi do "配置 1"
wait_for "atspi dump | awk -F'\t' '\$2 == \"配置 1\"' | grep checked" 5 || fail "profile 1 not chosen again"
echo "changes are announced: ok"

# Keys only: the pointer stays where it is, away from the window.
xdotool mousemove 1270 890
key() { xdotool windowfocus --sync "$1" key --delay 50 "${@:2}" 2>/dev/null || xdotool key --window "$1" "${@:2}"; }
key "$window" Tab
wait_for "[ \"\$(atspi focused)\" = '配置 1' ]" 5 || fail "Tab did not focus profile 1: $(atspi focused)"
key "$window" Down Down space
wait_for "[ \"\$(atspi focused)\" = '配置 3' ]" 5 || fail "arrows did not reach profile 3: $(atspi focused)"
wait_for "atspi dump | awk -F'\t' '\$2 == \"配置 3\"' | grep checked" 5 || fail "Space did not choose profile 3"
wait_for "atspi dump | grep '按键 2：前进'" 5 || fail "profile 3 not loaded"
key "$window" Tab Tab Tab
wait_for "[ \"\$(atspi focused)\" = '按键 2：前进' ]" 5 || fail "Tab did not reach button 2: $(atspi focused)"
key "$window" Return
menu_title='MainMenuDlg'
wait_for "xdotool search --onlyvisible --name '^$menu_title\$'" 10 || fail "Enter did not open the function menu"
menu=$(xdotool search --onlyvisible --name "^$menu_title\$" | head -n 1)
# The menu's rows are menu items; the arrows move its focus.
wait_for "atspi_in 按键功能 dump | grep '^menu item	中键'" 10 || { atspi_in 按键功能 dump >&2; fail "the menu's rows are not listed"; }
key "$menu" Down Down Down
wait_for "[ \"\$(atspi_in 按键功能 focused)\" = 中键 ]" 5 || fail "Down did not reach row 3: $(atspi_in 按键功能 focused)"
key "$menu" Return
wait_for "! xdotool search --onlyvisible --name '^$menu_title\$'" 10 || fail "Enter did not choose a row"
wait_for "atspi dump | grep '按键 2：中键'" 5 || { atspi dump >&2; fail "row 3 not stored for button 2"; }
# Apply is the last stop: Shift+Tab from the first one wraps to it.
for _ in $(seq 40); do
  [ "$(atspi focused)" = "应用" ] && break
  key "$window" shift+Tab
done
[ "$(atspi focused)" = "应用" ] || fail "Shift+Tab never reached 应用"
n=$(report_count)
key "$window" space
wait_for "[ \$(report_count) -ge $((n + 8)) ]" 10 || { reports; fail "Space on 应用 sent no apply"; }
reports | tail -n +$((n + 1)) | grep -q '^feature 07 10 02 03' || { reports; fail "button 2 not sent with row 3"; }
wait_for "[ \"\$(ini_value Init CurConfig)\" = 3 ]" 5 || fail "profile 3 not applied"
echo "keyboard-only walk: ok"

# The macro page by keys: the tab, then its name edit, then 新建 make a
# macro named as typed, which the macro list then shows.
key "$window" Tab Tab Right space
wait_for "atspi dump | awk -F'\t' '\$2 == \"宏管理\"' | grep checked" 5 || fail "Space did not show the macro page"
key "$window" Tab
wait_for "[ \"\$(atspi focused)\" = 宏名称 ]" 5 || fail "Tab did not reach the name edit: $(atspi focused)"
key "$window" k b Tab
wait_for "[ \"\$(atspi focused)\" = 新建 ]" 5 || fail "Tab did not leave the name edit for 新建: $(atspi focused)"
key "$window" space
wait_for "atspi items 宏列表 | grep -x kb" 5 || { atspi dump >&2; fail "no macro kb in the list"; }
echo "macro page controls in the tab order: ok"

# The open menu's items: "role<TAB>name<TAB>states", one per line. Always
# true: `grep -q` leaves the pipe at its first match, and the dump's broken
# pipe would fail the pipeline (pipefail) while the menu is there.
menu_items() { atspi_in --menu dump 2>/dev/null || true; }
expect_item() {
  printf '%s\n' "$items" | awk -F'\t' -v name="$1" -v states="$2" \
    '$1 == "menu item" && $2 == name && $3 ~ states {found = 1} END {exit !found}' \
    || { printf '%s\n' "$items" >&2; fail "no menu item '$1' with states /$2/"; }
}

# The tray menu (a tray host of its own on this display): hidden by the
# action of "隐藏到托盘", the icon's right-click menu lists its items, the
# notices switch checked; the action of "显示界面" brings the window back.
start_trayer
atspi do "隐藏到托盘" || fail "no action on 隐藏到托盘"
wait_for icon_shown 10 || fail "the action of 隐藏到托盘 docked no icon"
wait_for "! xdotool search --onlyvisible --name '^$title\$'" 10 || fail "the window did not hide"
read -r ix iy iw ih <<<"$(tray_icon)"
# A just-docked icon may not take a click yet: click again until the menu
# is there (never once it is, which would choose an item).
for _ in 1 2 3 4 5; do
  menu_items | grep -q '^menu item' && break
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
  wait_for "menu_items | grep -q '^menu item'" 3 && break
done
items=$(menu_items)
[ -n "$items" ] || fail "no open tray menu in the accessible tree"
expect_item 显示界面 enabled
expect_item 变更通知 'checked'
expect_item 退出驱动 enabled
printf '%s\n' "$items" | grep -q '显示界面 ' && fail "a name keeps its trailing blanks"
atspi_in --menu do 显示界面 || fail "no action on 显示界面"
wait_for "xdotool search --onlyvisible --name '^$title\$'" 10 || fail "the action of 显示界面 did not show the window"
wait_for "! icon_shown" 10 || fail "the icon stayed after 显示界面"
wait_for "! menu_items | grep -q ." 5 || fail "the tray menu stayed open"
echo "tray menu over AT-SPI: ok"

# The system menu (Alt+Space): restore greyed while the window is normal;
# the action of "最小化(N)" minimises the window, which takes a window
# manager: openbox, without its own Alt+Space binding.
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$app_dir/openbox.xml"
HOME="$app_dir" openbox --sm-disable --config-file "$app_dir/openbox.xml" >"$app_dir/openbox.log" 2>&1 &
openbox=$!
wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" 10 || fail "openbox did not start"
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
# Openbox takes over the window as it starts (reparents and focuses it); a
# key sent meanwhile reaches nobody. Press again until the menu is there
# (never once it is, which would close it).
for _ in 1 2 3 4 5; do
  menu_items | grep -q '^menu item' && break
  key "$window" alt+space
  wait_for "menu_items | grep -q '^menu item'" 3 && break
done
menu_items | grep -q '^menu item' || fail "no open system menu in the accessible tree"
items=$(menu_items)
expect_item '还原(R)' ''
printf '%s\n' "$items" | awk -F'\t' '$2 == "还原(R)"' | grep -q enabled && fail "restore offered while the window is normal"
expect_item '最小化(N)' enabled
expect_item '关闭(C)' enabled
expect_item 'About ORV_Vantor...' enabled
atspi_in --menu do '最小化(N)' || fail "no action on 最小化(N)"
wait_for "xprop -id $window WM_STATE | grep -q Iconic" 10 || fail "the action of 最小化(N) did not minimise"
wait_for "! menu_items | grep -q ." 5 || fail "the system menu stayed open"
echo "system menu over AT-SPI: ok"
