#!/usr/bin/env bash
# The interface language: started with LANG=en_US.UTF-8 the program shows
# its window, status line and window buttons in English (with the Chinese
# skin's pictures while the program folder has no English skin); --lang zh
# overrides the locale and --lang with an unknown language is a usage error;
# choosing "中文" in the tray menu stores the choice and starts the program
# again in Chinese, which later starts keep.
source "$(dirname "$0")/lib.sh"
private_network "$@"
# The accessibility registry needs a session bus: a private one.
private_session_bus "$@"
private_runtime_dir
source "$(dirname "$0")/virtual_mouse_lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/tray_lib.sh"

start_xvfb
app_dir=$(make_app_copy)
mouse_name=lang
cleanup() {
  stop_window_app
  stop_trayer
  stop_mice
  stop_xvfb
  rm -rf "$app_dir"
}
at_exit cleanup

start_accessibility_bus
# The locale of an English desktop. Where the machine lacks en_US.UTF-8 it
# is made in a private folder: without it the C library would fall back to
# ASCII, and the X tools could no longer read the Chinese titles.
if ! locale -a 2>/dev/null | grep -qix 'en_US.utf-\?8'; then
  LOCPATH=$(mktemp -d)
  at_exit "rm -rf '$LOCPATH'"
  localedef -i en_US -f UTF-8 "$LOCPATH/en_US.UTF-8" >/dev/null 2>&1 || fail "cannot make the en_US.UTF-8 locale"
  export LOCPATH
fi
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# An unknown language: the usage on standard error, exit 64, no window.
status=0
"$app_dir/zerrat-z3" --lang fr >/dev/null 2>"$app_dir/usage.log" || status=$?
[ "$status" -eq 64 ] || fail "--lang fr exited with $status"
grep -q -- '--lang zh|en' "$app_dir/usage.log" || fail "no usage: $(cat "$app_dir/usage.log")"
echo "unknown language: usage, exit 64: ok"

start_mouse "$mouse_name"
# English by the locale: the title, and the status line and window buttons
# as assistive technology reads them.
title=$title_en
start_window_app
# (Read whole into a file: grep -q ending a pipe early would fail it.)
tree() { atspi_in "$title" dump >"$app_dir/tree.txt" 2>/dev/null; cat "$app_dir/tree.txt"; }
wait_for "tree && grep -q '^label	Configured: click mouse button \[' '$app_dir/tree.txt'" 20 \
  || { cat "$app_dir/tree.txt" >&2; fail "no English status line"; }
has_node() { awk -F'\t' -v role="$1" -v name="$2" '$1 == role && $2 ~ name {found = 1} END {exit !found}' "$app_dir/tree.txt"; }
for node in 'push button|^Minimize$' 'push button|^Hide to tray$' 'radio button|^Stage 1$' \
  'check box|^Enable stage 1$' 'push button|^Button 1: '; do
  has_node "${node%%|*}" "${node#*|}" || { cat "$app_dir/tree.txt" >&2; fail "no ${node%%|*} '${node#*|}'"; }
done
echo "LANG=en_US.UTF-8: English title, status line and names: ok"

# The configuration written is the same as in Chinese: profile 1 applied.
[ "$(ini_value Init CurConfig)" = 1 ] || fail "profile 1 not current"
stop_window_app

# --lang zh wins over the locale.
title=$title_zh
start_window_app 16 --lang zh
wait_for "tree && grep -q '^label	配置完成' '$app_dir/tree.txt'" 20 || fail "--lang zh: no Chinese status line"
stop_window_app
echo "--lang zh over the locale: ok"

# The tray menu's language entries: in English, "中文" starts the program
# again in Chinese (same process, its window shown again) and stores it.
start_trayer
title=$title_en
start_window_app 24
click_region 13
wait_for icon_shown 10 || fail "no tray icon"
read -r ix iy iw ih <<<"$(tray_icon)"
for _ in 1 2 3 4 5; do
  popup >/dev/null && break
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
  wait_for popup 3 && break
done
read -r mx my mw mh <<<"$(popup)" || fail "no tray menu"
# Six 20-pixel rows: show, application profiles, notices, 中文, English, exit.
[ "$mh" = 122 ] || fail "tray menu is ${mw}x${mh}"
xdotool mousemove $((mx + 30)) $((my + 1 + 3 * 20 + 10)) click 1
title=$title_zh
wait_for "xdotool search --onlyvisible --name '^${title}\$'" 20 || { cat "$app_dir/stderr.log" >&2; fail "no Chinese window after choosing 中文"; }
kill -0 "$app" || fail "the program ended instead of starting again"
grep -qx 'Language=zh' "$app_dir/settings.ini" || fail "choice not stored: $(cat "$app_dir/settings.ini")"
wait_for "tree && grep -q '^push button	最小化' '$app_dir/tree.txt'" 20 || fail "not Chinese after the switch"
stop_window_app

# The stored choice wins over the locale at the next start.
start_window_app 40
wait_for "tree && grep -q '^label	配置完成' '$app_dir/tree.txt'" 20 || fail "the stored choice was not kept"
echo "tray choice: stored, started again in Chinese, kept: ok"
