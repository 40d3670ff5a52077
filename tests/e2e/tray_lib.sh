# Sourced by the tray scripts (after lib.sh): a tray host on the private
# Xvfb, and finding the program's windows, its tray icon and its menus.
# A tray host docked at the top-left corner, so that a menu opened at the
# icon fits the screen to the right and below.
start_trayer() {
  trayer --edge top --align left --widthtype request --height 24 --SetDockType true \
    --transparent false --tint 0x333333 >/dev/null 2>&1 &
  TRAYER_PID=$!
  wait_for "xwininfo -root -tree | grep -q '(\"panel\" \"trayer\")'" 10 || fail "trayer did not start"
}
stop_trayer() {
  if [ -n "${TRAYER_PID:-}" ]; then
    kill "$TRAYER_PID" 2>/dev/null || true
    wait "$TRAYER_PID" 2>/dev/null || true
  fi
  TRAYER_PID=
  return 0
}

# geometry WINDOW: "X Y WIDTH HEIGHT VIEWABLE(0|1)" in root coordinates.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^  Width/ {w=$NF} /^  Height/ {h=$NF} /Map State/ {v=($NF=="IsViewable")}
    END {print x, y, w, h, v+0}'
}

# The program's viewable windows of the given size class, one id per line:
# main_window (600 or wider), tray_icon (the docked icon, at most 64).
windows_named() {
  local id
  for id in $(xdotool search --name "^${title}\$" 2>/dev/null); do
    read -r x y w h v <<<"$(geometry "$id")"
    if [ "$v" = 1 ]; then echo "$id $x $y $w $h"; fi
  done
  return 0
}
# (awk reads to the end: an early exit would fail the pipe under pipefail.)
# The main window is wider than any message box.
main_window() { windows_named | awk '$4 >= 600 && !found {print $1; found=1}'; }
# The icon is a child of the tray host's panel once docked: "X Y W H".
tray_icon() {
  xwininfo -root -tree | awk '
    /\("panel" "trayer"\)/ {match($0, /^ */); depth=RLENGTH; inside=1; next}
    inside {match($0, /^ */); if (RLENGTH <= depth) inside=0}
    inside && /"zerrat-z3"/ && !found {
      for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) size=$i
      abs=$NF; split(size, s, /[x+]/); split(abs, a, /\+/)
      print a[2], a[3], s[1], s[2]; found=1
    }'
}
main_shown() { [ -n "$(main_window)" ]; }
icon_shown() { [ -n "$(tray_icon)" ]; }

# The program's viewable popup (a menu) as "X Y WIDTH HEIGHT": a top-level
# window of the program, narrower than the main window, taller than an icon.
popup() {
  local id x y w h v
  for id in $(xwininfo -root -children | awk '/"zerrat-z3"/ {print $1}'); do
    read -r x y w h v <<<"$(geometry "$id")"
    if [ "$v" = 1 ] && [ "$w" -gt 24 ] && [ "$w" -lt 300 ] && [ "$h" -gt 30 ]; then
      echo "$x $y $w $h"
      return 0
    fi
  done
  return 1
}

# Clicks the centre of main-page region N of the skin the program runs with.
click_region() {
  local n=$1 window x y w h v cx cy
  window=$(main_window)
  [ -n "$window" ] || fail "no main window to click region $n on"
  read -r x y w h v <<<"$(geometry "$window")"
  read -r cx cy <<<"$(awk -F'[=,]' -v n="$n" '/^\[/ {s=$0} s=="[BUTTONPOS]" && $1==n {print $3+int($5/2), $4+int($6/2)}' \
    "$app_dir/skins/skin_main.ini")"
  [ -n "$cx" ] || fail "region $n not in the skin"
  xdotool mousemove $((x + cx)) $((y + cy)) click 1
}

# pixel FILE X Y: "#RRGGBB" of one pixel of a screenshot.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
