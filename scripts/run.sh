#!/usr/bin/env bash
# Starts the configurator from its program folder. When no Zerrat Z3 is
# plugged in, a virtual one is started first; once the window is on the
# screen, its buttons are pressed by writing commands to
# build/virtual-mouse.in (see README.md). Without a display the program runs
# on a private Xvfb, screenshots are saved to build/screenshots/ (and, where
# sway is installed, Wayland ones from a headless sway beside them) and
# everything stops again. On a Wayland desktop it runs natively there.
# Z3_RUN_BUILD: the build folder to run from (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${Z3_RUN_BUILD:-$root/build}
app="$build/app/zerrat-z3"
ctl="$build/app/z3ctl"
mouse="$build/bin/z3-virtual-mouse"
commands="$build/virtual-mouse.in"
shots="$build/screenshots"

virtual_pid=
# Also runs after a program that ended by itself: nothing here may stop
# it (set -e) before the mouse and the Xvfb are gone.
cleanup() {
  if [ -n "${app_pid:-}" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$virtual_pid" ]; then
    echo quit >&7 2>/dev/null || true
    wait "$virtual_pid" 2>/dev/null || true
    rm -f "$commands"
  fi
  type stop_xvfb >/dev/null 2>&1 && stop_xvfb
  return 0
}
trap cleanup EXIT

if ! "$ctl" devices >/dev/null 2>&1; then
  rm -f "$commands"
  mkfifo "$commands"
  # Keep the command pipe open on our side so the mouse never sees its end.
  exec 7<>"$commands"
  "$mouse" --name make-run <&7 >"$build/virtual-mouse.out" &
  virtual_pid=$!
  for _ in $(seq 50); do "$ctl" devices >/dev/null 2>&1 && break; sleep 0.1; done
  echo "No Zerrat Z3 found: started a virtual one."
fi

# Passes the program's standard error through; when the program reports its
# first paint (the window is up and stays up until it is closed) and the
# mouse is the virtual one, says how to press the mouse's buttons.
hint_once_shown() {
  local line
  while IFS= read -r line; do
    if [[ $line == "first paint:"* ]]; then
      [ -n "$virtual_pid" ] || continue
      echo "The window is up. Press the virtual mouse's buttons from another terminal, e.g.:"
      echo "  echo 'press 2' > $commands     (button 2; 'arm' sends the arming report)"
    else
      printf '%s\n' "$line" >&2
    fi
  done
}

if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then
  # On a Wayland desktop the program runs natively on it.
  [ -n "${WAYLAND_DISPLAY:-}" ] && export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-wayland}
  Z3_REPORT_FIRST_PAINT=$(date +%s%N) "$app" 2> >(hint_once_shown) &
  app_pid=$!
  wait "$app_pid" || true
  app_pid=
  exit 0
fi

mkdir -p "$shots"
source "$root/scripts/xvfb.sh"
start_xvfb
# The Chinese walk first, whatever the desktop's locale (the program follows
# it; see the English walk below).
LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app" &
app_pid=$!
title='Zerrat Z3游戏鼠标'
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || break # ended without a window
  sleep 0.1
done
[ -n "${window:-}" ] || { echo "the program showed no window" >&2; exit 1; }

# Centre of a region of a layout file of the skins folder $skins
# (BUTTONPOS rows: name,x,y,w,h,label,).
skins=skins
centre() {
  sed -n '/^\[BUTTONPOS\]/,/^\[/p' "$build/app/$skins/$1" | grep -m1 "^$2=" | cut -d= -f2- \
    | awk -F, '{print $2 + int($4 / 2), $3 + int($5 / 2)}'
}
at() { local x y; read -r x y < <(centre "$1" "$2"); xdotool mousemove --window "$window" "$x" "$y"; }
# Each step waits for its repaint: the window's picture changes.
shot() {
  local before=${last_sum:-} sum
  for _ in $(seq 30); do
    import -window "$window" "$shots/$1.png"
    sum=$(md5sum <"$shots/$1.png")
    [ "$sum" != "$before" ] && break
    sleep 0.1
  done
  last_sum=$sum
  echo "  $shots/$1.png"
}
# Waits until the function menu is on the screen and painted (a window
# maps black before its first paint).
menu_painted() {
  local menu geometry
  for _ in $(seq 50); do
    menu=$(xdotool search --onlyvisible --name '^MainMenuDlg$' 2>/dev/null | head -n 1) || true
    if [ -n "$menu" ]; then
      geometry=$(xdotool getwindowgeometry --shell "$menu" | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} END {print x + 20 "+" y + 10}')
      import -window root -crop "1x1+$geometry" -depth 8 txt:- 2>/dev/null | grep -q '#000000' || return 0
    fi
    sleep 0.1
  done
  return 1
}
echo "No display: ran on Xvfb; screenshots:"
xdotool mousemove --window "$window" 790 630
shot 1-main
at skin_main.ini 18
shot 2-main-hover-button
at skin_main.ini 10; xdotool click 1
shot 3-advanced
at skin_advance.ini 2
shot 4-advanced-hover-new-macro
at skin_main.ini 11; xdotool click 1
shot 5-colour
at skin_main.ini 9; xdotool click 1
if [ -n "$virtual_pid" ]; then
  echo arm >&7
  shot 6-main-armed
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=

# The English interface (its skin in skins-en, chosen by the locale): the
# main page, a function menu, the macro and the lighting pages, as en-*.png.
if [ -f "$build/app/skins-en/skin_main.ini" ]; then
  LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app" &
  app_pid=$!
  window=
  # Its title is in English too: the program's window of the brand's name.
  for _ in $(seq 100); do
    window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Zerrat Z3' 2>/dev/null | head -n 1) \
      && [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the English program showed no window" >&2; exit 1; }
  skins=skins-en
  last_sum=
  xdotool mousemove --window "$window" 790 630
  shot en-1-main
  at skin_main.ini 18; xdotool click 1
  menu_painted || echo "the function menu did not show" >&2
  # The screen, not the window: the window's own picture has no menu on it.
  import -window root -crop "$(xdotool getwindowgeometry --shell "$window" \
    | awk -F= '/^X=/ {x = $2} /^Y=/ {y = $2} /^WIDTH=/ {w = $2} /^HEIGHT=/ {h = $2} END {print w "x" h "+" x "+" y}')" +repage "$shots/en-2-menu.png"
  echo "  $shots/en-2-menu.png"
  last_sum=$(md5sum <"$shots/en-2-menu.png")
  at skin_main.ini 9; xdotool click 1 # a press beside the menu closes it
  at skin_main.ini 10; xdotool click 1
  shot en-3-advanced
  at skin_main.ini 11; xdotool click 1
  shot en-5-colour
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
fi
# The same walk on a headless Wayland compositor, where sway is installed.
if command -v sway >/dev/null && command -v grim >/dev/null && [ -x "$build/bin/z3-wl-pointer" ]; then
  Z3_BUILD=$build Z3_SOURCE=$root Z3_WAYLAND_OUT=$shots bash "$root/scripts/wayland-screenshots.sh" \
    || echo "the Wayland screenshots failed" >&2
fi
