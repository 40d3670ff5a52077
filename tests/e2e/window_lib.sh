# Sourced by the main window's end-to-end scripts (after lib.sh and its
# private_network): the program from a copy of the program folder with a
# virtual mouse, clicks at the centres of the skin's own regions, and pixels
# of the screen.
# region_rect LAYOUT KEY: "x y width height" of a BUTTONPOS row of a layout
# file (skin_main.ini, skin_color.ini, skin_advance.ini) of the app copy's
# skins folder $skins_folder (default skins, the Chinese skin).
region_rect() {
  local row
  row=$(sed -n '/^\[BUTTONPOS\]/,/^\[/p' "$app_dir/${skins_folder:-skins}/$1" | grep -m1 "^$2=" | cut -d= -f2-)
  echo "$row" | awk -F, '{print $2, $3, $4, $5}'
}
region_centre() {
  local x y w h
  read -r x y w h < <(region_rect "$1" "$2")
  echo "$((x + w / 2)) $((y + h / 2))"
}

# start_window_app [N [ARGUMENT...]]: starts the program (with the
# arguments) with the mouse $mouse_name already plugged, waits for its
# window and for the start-up apply (N reports in all, 8 unless told).
# Sets $app, $window.
start_window_app() {
  local expected=${1:-8}
  shift $(($# > 0 ? 1 : 0))
  "$app_dir/zerrat-z3" "$@" 2>"$app_dir/stderr.log" &
  app=$!
  wait_for "xdotool search --onlyvisible --name '^${title}\$'" 20 || { cat "$app_dir/stderr.log" >&2; fail "no main window"; }
  window=$(xdotool search --onlyvisible --name "^${title}\$" | head -n 1)
  wait_for "[ \$(reports | wc -l) -ge $expected ]" 20 || { reports; cat "$app_dir/stderr.log" >&2; fail "start-up apply did not reach the mouse"; }
}
stop_window_app() {
  if [ -n "${app:-}" ]; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  app=
  # Any other copy started from this test's folder (a second start) ends
  # too, so that a failed test leaves no program behind for the next one.
  end_programs_in "$app_dir"
}

# The feature reports the mouse received so far.
reports() { grep '^feature' "$vm_dir/$mouse_name.out" || true; }
report_count() { reports | wc -l; }
# wait_reports N: waits until more than N reports arrived in all.
wait_reports() { wait_for "[ \$(report_count) -gt $1 ]" 10; }

# Pointer actions at a region's centre (window coordinates).
hover_region() {
  local x y
  read -r x y < <(region_centre "$1" "$2")
  xdotool mousemove --window "$window" --sync "$x" "$y" 2>/dev/null || xdotool mousemove --window "$window" "$x" "$y"
}
click_region() {
  hover_region "$1" "$2"
  xdotool click 1
}

# pixel X Y: the colour (#rrggbb) of a screen pixel.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# ini_value SECTION KEY: a value of the app copy's config.ini.
ini_value() {
  sed -n "/^\[$1\]/,/^\[/p" "$app_dir/config.ini" | grep -m1 "^$2=" | cut -d= -f2- | tr -d '\r'
}
