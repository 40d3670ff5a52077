# Sourced by the end-to-end scripts: paths of the build, a private Xvfb, and
# small assertions that print what failed.
set -euo pipefail
: "${Z3_BUILD:?set by ctest}"
: "${Z3_SOURCE:?set by ctest}"
source "$Z3_SOURCE/scripts/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# A private runtime folder (0700): the single-instance lock and socket of
# the programs a test starts live there, so tests run at the same time by
# this user never take each other for a running copy.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR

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
