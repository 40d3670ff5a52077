# Sourced by the Wayland lane's scripts (test_wayland_*.sh) first thing:
# a headless sway with a private session bus, run by an unprivileged user
# (sway refuses root), the program on it with QT_QPA_PLATFORM=wayland, a
# virtual pointer and keyboard of our own (tests/tools/wl_*.c) and screen
# pixels read with grim.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# wayland_test MOUSE_NAME "$@": the start of every Wayland script. Runs the
# script as the test user on its own network, session bus and runtime
# folder, with the window helpers, an app copy in $app_dir (the host-input
# notice already told) and the virtual mouse's name in $mouse_name; the
# program, sway and the mice end with the script.
wayland_test() {
  mouse_name=$1; shift
  private_network "$@"
  as_wayland_user "$@"
  private_runtime_dir
  source "$(dirname "${BASH_SOURCE[0]}")/virtual_mouse_lib.sh"
  source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
  app_dir=$(make_app_copy)
  at_exit "stop_window_app; stop_sway; stop_mice; rm -rf '$app_dir'"
  printf '[HostInput]\nNoticeShown=1\n' >"$app_dir/settings.ini"
}

# as_wayland_user "$@": right after private_network. As root, makes the test
# user (z3wayland) if missing, copies the built programs and these scripts
# where that user may read them (a fresh clone may sit in a folder only root
# can enter), runs this script again as that user and ends with its status.
# As another user the script goes on as that user. Either way the rest runs
# inside its own session bus (dbus-run-session), which the tray host shares.
# Files the run writes to $Z3_WAYLAND_OUT (when set) end up in the caller's
# folder of that name.
wayland_user=${Z3_WAYLAND_USER:-z3wayland}
# end_wayland_run COPY: anything the test user's run of COPY left behind
# ends with it: the user's processes that carry the run's mark in their
# environment. Another run of the lane (another build's tests) may be going
# on as the same user at the same time.
end_wayland_run() {
  local pid
  for pid in $(pgrep -u "$wayland_user"); do
    grep -qzxF "Z3_WAYLAND_RUN=$1" "/proc/$pid/environ" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
  return 0
}
as_wayland_user() {
  [ -n "${Z3_WAYLAND_LANE:-}" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    Z3_WAYLAND_LANE=1 Z3_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
  fi
  id "$wayland_user" >/dev/null 2>&1 \
    || useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$wayland_user" \
    || fail "cannot make the test user $wayland_user"
  local copy status=0 script
  script=$(realpath --relative-to="$Z3_SOURCE" "$0")
  copy=$(mktemp -d)
  chmod 755 "$copy"
  mkdir -p "$copy/build" "$copy/source/tests" "$copy/home" "$copy/out"
  cp -a "$Z3_BUILD/app" "$Z3_BUILD/bin" "$copy/build/"
  [ -d "$Z3_BUILD/test-skin" ] && cp -a "$Z3_BUILD/test-skin" "$copy/build/"
  cp -a "$Z3_SOURCE/tests/e2e" "$copy/source/tests/"
  cp -a "$Z3_SOURCE/scripts" "$copy/source/"
  # Sanitizer suppression files named in the environment come along too.
  local var value file
  for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS; do
    value=${!var-}
    file=$(sed -n 's/.*suppressions=\([^: ]*\).*/\1/p' <<<"$value")
    [ -n "$file" ] && [ -f "$file" ] || continue
    cp "$file" "$copy/$var.supp"
    export "$var=${value/suppressions=$file/suppressions=$copy/$var.supp}"
  done
  chown -R "$wayland_user:" "$copy"
  setpriv --reuid="$wayland_user" --regid="$wayland_user" --init-groups \
    env HOME="$copy/home" Z3_BUILD="$copy/build" Z3_SOURCE="$copy/source" Z3_WAYLAND_LANE=1 Z3_PRIVATE_BUS=1 \
    Z3_WAYLAND_RUN="$copy" ${Z3_WAYLAND_OUT:+Z3_WAYLAND_OUT="$copy/out"} \
    dbus-run-session -- bash "$copy/source/$script" "$@" || status=$?
  end_wayland_run "$copy"
  # What the run wrote for the caller (Z3_WAYLAND_OUT) goes back there.
  if [ -n "${Z3_WAYLAND_OUT:-}" ]; then
    mkdir -p "$Z3_WAYLAND_OUT"
    cp -r "$copy/out/." "$Z3_WAYLAND_OUT/"
  fi
  rm -rf "$copy"
  exit "$status"
}

# The output: the size of Xvfb's screen in the X11 scripts.
screen_w=1280
screen_h=900

# start_sway [CONFIG LINES]: a headless sway on a private runtime folder
# (private_runtime_dir first); the extra lines go into its config. Sets and
# exports WAYLAND_DISPLAY, SWAYSOCK, QT_QPA_PLATFORM.
start_sway() {
  local config=$XDG_RUNTIME_DIR/sway.config
  {
    echo "output HEADLESS-1 mode ${screen_w}x${screen_h} position 0 0"
    echo "xwayland disable"
    echo "focus_follows_mouse no"
    printf '%s\n' "$@"
  } >"$config"
  unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$config" >"$XDG_RUNTIME_DIR/sway.log" 2>&1 &
  sway_pid=$!
  at_exit stop_sway
  SWAYSOCK="$XDG_RUNTIME_DIR/sway-ipc.$(id -u).$sway_pid.sock"
  export SWAYSOCK
  wait_for "swaymsg -t get_version" 20 || { cat "$XDG_RUNTIME_DIR/sway.log" >&2; fail "sway did not start"; }
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v lock | head -n 1)
  export WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland
  unset XDG_SESSION_TYPE
}
stop_sway() {
  stop_input_clients
  [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  sway_pid=
  return 0
}

# The virtual pointer and keyboard read commands from a pipe and answer each
# with a line ("ok" or "error: ..."), once the compositor has handled it.
input_pids=()
start_input_client() {
  local name=$1; shift
  mkfifo "$XDG_RUNTIME_DIR/$name.in"
  "$@" <"$XDG_RUNTIME_DIR/$name.in" >"$XDG_RUNTIME_DIR/$name.out" 2>"$XDG_RUNTIME_DIR/$name.err" &
  input_pids+=($!)
  eval "exec {fd_input_$name}>\"$XDG_RUNTIME_DIR/$name.in\""
  wait_for "grep -qx ready '$XDG_RUNTIME_DIR/$name.out'" 10 \
    || { cat "$XDG_RUNTIME_DIR/$name.err" >&2; fail "no virtual $name"; }
}
stop_input_clients() {
  local pid
  for pid in "${input_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${input_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  input_pids=()
}
# input_command NAME WORDS...: sends one command and waits for its answer.
input_command() {
  local name=$1 fd before out; shift
  out="$XDG_RUNTIME_DIR/$name.out"
  fd="fd_input_$name"
  before=$(wc -l <"$out")
  echo "$*" >&"${!fd}"
  wait_for "[ \$(wc -l <'$out') -gt $before ]" 10 || fail "virtual $name did not answer '$*'"
  tail -n 1 "$out" | grep -qx ok || fail "virtual $name: '$*': $(tail -n 1 "$out")"
}
start_pointer() { start_input_client pointer "$Z3_BUILD/bin/z3-wl-pointer" "$screen_w" "$screen_h"; }
start_keyboard() { start_input_client keyboard "$Z3_BUILD/bin/z3-wl-keyboard"; }
# Pointer actions in output coordinates: move X Y, click, down, up.
pointer() { input_command pointer "$@"; }
# keyboard key CODE (evdev number), down CODE, up CODE.
keyboard() { input_command keyboard "$@"; }

# views [TITLE]: one line per window sway shows (of that title), the largest
# first: "x y width height floating", floating 1 for a floating window, the
# position that of the window's content on the output.
views() {
  swaymsg -t get_tree 2>/dev/null | jq -r --arg title "${1-}" '[.. | objects | select(.pid? != null)
    | select($title == "" or .name == $title)]
    | sort_by(-(.window_rect.width * .window_rect.height)) | .[]
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(if .type == "floating_con" then 1 else 0 end)"'
}
# view_of TITLE: the largest window titled TITLE (the main window and the
# program's message boxes share a title).
view_of() { views "$1" | head -n 1; }
view_count() { views "$1" | wc -l; }

# shot: a screenshot of the output into $shot_file; screen_pixel X Y takes one
# and reads from it (#rrggbb).
shot_file=
shot() {
  shot_file="$XDG_RUNTIME_DIR/shot.png"
  grim -t png "$shot_file" 2>/dev/null
}
screen_pixel() {
  shot || return 1
  convert "$shot_file" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# The main window: "x y width height floating" (see views), and its
# top-left corner on the output.
main_view() { view_of "$title"; }
main_origin() { main_view | awk '{print $1, $2}'; }

# point_at X Y: the pointer to X,Y of the output, arriving from one pixel
# away as a real pointer does (a pointer that jumps into a window gets an
# enter but no motion).
point_at() {
  pointer move $(($1 - 1)) "$2"
  pointer move "$1" "$2"
}

# colour_of PICTURE: the flat colour of a test-skin picture (#rrggbb);
# near A B: two colours differ by at most 40 over their channels.
colour_of() { sed -n "s/^$1=//p" "$app_dir/skins/colors.ini"; }
near() {
  local a=${1#\#} b=${2#\#} d=0 i x y
  for i in 0 2 4; do
    x=$((16#${a:$i:2})); y=$((16#${b:$i:2}))
    d=$((d + (x > y ? x - y : y - x)))
  done
  [ "$d" -le 40 ]
}

# wait_for_window_input: waits until the main window, just mapped, takes
# pointer input: a click sent before the compositor delivers the pointer to
# the new surface is lost. The pointer moves onto the apply region until the
# screen shows that region's hover picture (its top-left quarter, clear of
# the cursor, nearer to main_over.jpg than to main_normal.jpg); it is left
# there.
wait_for_window_input() {
  local ox oy x y w h probe=$XDG_RUNTIME_DIR/input-probe
  read -r ox oy < <(main_origin)
  [ -n "$ox" ] || fail "no main window to point at"
  read -r x y w h < <(region_rect skin_main.ini 3)
  window_input_crop="$((w / 2 - 4))x$((h / 2 - 4))+$((x + 1))+$((y + 1))"
  convert "$app_dir/skins/main_over.jpg" -crop "$window_input_crop" +repage "$probe-over.png"
  convert "$app_dir/skins/main_normal.jpg" -crop "$window_input_crop" +repage "$probe-normal.png"
  window_input_crop="$((w / 2 - 4))x$((h / 2 - 4))+$((ox + x + 1))+$((oy + y + 1))"
  window_input_at="$((ox + x + w / 2)) $((oy + y + h / 2))"
  wait_for window_input_shown 10 || fail "the main window takes no pointer input"
}
window_input_shown() {
  local probe=$XDG_RUNTIME_DIR/input-probe over normal
  point_at $window_input_at
  shot || return 1
  convert "$shot_file" -crop "$window_input_crop" +repage "$probe-screen.png"
  over=$(compare -metric RMSE "$probe-screen.png" "$probe-over.png" null: 2>&1 | cut -d' ' -f1)
  normal=$(compare -metric RMSE "$probe-screen.png" "$probe-normal.png" null: 2>&1 | cut -d' ' -f1)
  awk -v o="$over" -v n="$normal" 'BEGIN { exit !(o < n) }'
}
