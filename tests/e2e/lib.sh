# Sourced by the end-to-end scripts: paths of the build, a private Xvfb, and
# small assertions that print what failed.
set -euo pipefail
: "${Z3_BUILD:?set by ctest}"
: "${Z3_SOURCE:?set by ctest}"
source "$Z3_SOURCE/scripts/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The program speaks the language of the locale: every script starts from a
# neutral one (Chinese, the program's own language, with the skins/ folder);
# a script about another language sets it for the program it starts.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# The title of the program's main window and of its message boxes, in each
# language; a script that starts the program in English sets title itself.
title_zh='Zerrat Z3游戏鼠标'
title_en='Zerrat Z3 Gaming Mouse'
title=$title_zh

# at_exit COMMAND: runs COMMAND when the script ends, before the commands
# registered earlier. Scripts use it instead of `trap ... EXIT`, so that
# what the helpers below made is removed too.
exit_hooks=()
at_exit() {
  exit_hooks=("$1" "${exit_hooks[@]}")
  trap run_exit_hooks EXIT
}
run_exit_hooks() {
  local hook
  for hook in "${exit_hooks[@]}"; do eval "$hook" || true; done
}

# private_network "$@": first thing in a script, before it makes anything.
# The single-instance name is per user and machine-wide (an abstract
# socket), so a copy of the program run by anything else of this user would
# turn ours into a "second copy". Where we may, the script runs again in a
# private network namespace, which has its own abstract sockets (X11 falls
# back to its socket file).
private_network() {
  if [ -z "${Z3_PRIVATE_INSTANCE:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
    Z3_PRIVATE_INSTANCE=1 exec unshare -n bash "$0" "$@"
  fi
}

# private_session_bus "$@": early in a script (after private_network): the
# script runs again inside dbus-run-session, on a session bus of its own
# that ends with it. Scripts that do not call it see no session bus at all
# (DBUS_SESSION_BUS_ADDRESS unset below), so no program of theirs meets
# another test's bus or the desktop's.
private_session_bus() {
  if [ -z "${Z3_PRIVATE_BUS:-}" ]; then
    Z3_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
  fi
}
[ -n "${Z3_PRIVATE_BUS:-}" ] || unset DBUS_SESSION_BUS_ADDRESS

# atspi_in TITLE|--menu COMMAND...: the accessible tree of a program's window
# (or of its open popup menu) over AT-SPI: tests/e2e/atspi_tree.py, run with
# the system python3, which has pyatspi.
atspi_in() { timeout 30 /usr/bin/python3 "$Z3_SOURCE/tests/e2e/atspi_tree.py" "$@"; }

# start_accessibility_bus: the accessibility bus and its registry
# (at-spi2-core) on the script's session bus. Asking for the bus's address
# starts its launcher, whose bus starts the registry when a program first
# calls it; both end with the session. Programs started afterwards expose
# their accessible tree.
start_accessibility_bus() {
  wait_for "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress" 10 \
    || fail "no accessibility bus"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

# private_runtime_dir: a private runtime folder (0700), removed at exit. The
# single-instance lock and socket and the listener lock of the programs a
# test starts live there, so tests run at the same time by this user never
# take each other for a running copy. On a private session bus, the services
# that bus starts (the accessibility bus's launcher) get the folder too:
# without one they put their sockets in the user's shared ~/.cache, where a
# test running at the same time replaces or removes them.
private_runtime_dir() {
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  at_exit "rm -rf '$XDG_RUNTIME_DIR'"
  if [ -n "${Z3_PRIVATE_BUS:-}" ]; then
    dbus-send --session --type=method_call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.UpdateActivationEnvironment "dict:string:string:XDG_RUNTIME_DIR,$XDG_RUNTIME_DIR" \
      || fail "the session bus does not take the runtime folder"
  fi
}

# The programs run on a private Xvfb. Run from a Wayland desktop, they would
# otherwise send the host actions' keys through a real uinput keyboard.
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

# Waits up to $2 seconds (default 10) for a command to succeed.
wait_for() {
  local command=$1 limit=${2:-10} waited=0
  until eval "$command" >/dev/null 2>&1; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 10)) ] && return 1
  done
  return 0
}

# Ends every program started from folder $1 (a test's app copy) and waits
# until they are gone: a program still exiting (slow under ASan) would hold
# the single-instance socket and turn the next test's program into a second
# copy.
end_programs_in() {
  pkill -f "^$1/" 2>/dev/null || true
  wait_for "! pgrep -f '^$1/'" 5 || pkill -KILL -f "^$1/" 2>/dev/null || true
  wait_for "! pgrep -f '^$1/'" 5 || true
}

# A copy of the program folder, so that each test has its own config files.
make_app_copy() {
  local dir
  dir=$(mktemp -d)
  cp -a "$Z3_BUILD/app/." "$dir/"
  echo "$dir"
}

# The program's message boxes: its windows titled $title other than the
# main window MAIN (when given).
message_boxes() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -vx "${1:-none}"; }

# press_in WINDOW KEY: focuses WINDOW and presses KEY there.
press_in() { xdotool windowfocus "$1" key "$2" 2>/dev/null || true; }

# dismiss_boxes KEY [MAIN]: presses KEY in every message box until none is
# left (a box may still be settling when it first shows and miss the key);
# false when one still shows after ten seconds.
dismiss_boxes() {
  local box
  for _ in $(seq 50); do
    message_boxes "${2:-}" >/dev/null || return 0
    for box in $(message_boxes "${2:-}"); do press_in "$box" "$1"; done
    sleep 0.2
  done
  return 1
}
