#!/usr/bin/env bash
# `make run`'s script (scripts/run.sh) on a build folder of its own, without
# a mouse: it starts the virtual one, and tells how to press its buttons only
# once the program's window is up, since only then can a press do anything.
# The headless walk, which ends the program itself, and a program that does
# not come up never tell it.
source "$(dirname "$0")/lib.sh"
private_network "$@"
private_runtime_dir
source "$(dirname "$0")/window_lib.sh"
# A private mouse folder: no other test's virtual mouse is found.
export Z3_VIRTUAL_MOUSE_DIR
Z3_VIRTUAL_MOUSE_DIR=$(mktemp -d)
run_build=$(mktemp -d)
cleanup() {
  kill "${runner:-}" 2>/dev/null || true
  wait "${runner:-}" 2>/dev/null || true
  end_programs_in "$run_build"
  stop_xvfb
  rm -rf "$run_build" "$Z3_VIRTUAL_MOUSE_DIR"
}
at_exit cleanup
mkdir "$run_build/bin"
cp -a "$Z3_BUILD/app" "$run_build/app"
cp "$Z3_BUILD/bin/z3-virtual-mouse" "$run_build/bin/"
hint="echo 'press 2' > $run_build/virtual-mouse.in"

# No display: the walk saves its screenshots and ends; no hint.
out=$(env -u DISPLAY Z3_RUN_BUILD="$run_build" bash "$Z3_SOURCE/scripts/run.sh" 2>&1) \
  || fail "the headless walk failed: $out"
grep -q 'started a virtual one' <<<"$out" || fail "no virtual mouse was started: $out"
! grep -qF "$hint" <<<"$out" || fail "the headless walk told how to press buttons: $out"
for shot in 1-main 3-advanced 6-main-armed en-1-main en-2-menu en-3-advanced en-5-colour; do
  [ "$(identify -format '%wx%h' "$run_build/screenshots/$shot.png")" = 800x640 ] || fail "no screenshot $shot"
done

# A display: the hint comes once the window shows, and the program stays
# until it is closed.
start_xvfb
Z3_RUN_BUILD=$run_build bash "$Z3_SOURCE/scripts/run.sh" >"$run_build/run.out" 2>&1 &
runner=$!
wait_for "grep -qF \"$hint\" '$run_build/run.out'" 30 || fail "no hint: $(cat "$run_build/run.out")"
xdotool search --onlyvisible --name "^${title}\$" >/dev/null || fail "the hint came before the window"
kill -0 "$runner" || fail "run.sh ended with the program"
program=$(pgrep -f "^$run_build/app/zerrat-z3") || fail "no program to close"
kill $program
wait_for "! kill -0 $runner" 10 || fail "run.sh did not end with the program"
wait "$runner" 2>/dev/null || true
runner=

# A program that does not come up: its message passes through, no hint,
# and with or without a display nothing of the run stays behind (the
# virtual mouse would hold this script's output open).
printf '#!/bin/sh\necho "cannot start" >&2\nexit 1\n' >"$run_build/app/zerrat-z3"
out=$(Z3_RUN_BUILD=$run_build bash "$Z3_SOURCE/scripts/run.sh" 2>&1) || true
grep -q 'cannot start' <<<"$out" || fail "the program's error was lost: $out"
! grep -qF "$hint" <<<"$out" || fail "told how to press buttons of a program that is not up: $out"
! pgrep -f "^$run_build/" >/dev/null || fail "the run left $(pgrep -af "^$run_build/")"
out=$(env -u DISPLAY Z3_RUN_BUILD="$run_build" bash "$Z3_SOURCE/scripts/run.sh" 2>&1) \
  && fail "the headless walk succeeded without a window: $out"
grep -q 'showed no window' <<<"$out" || fail "the headless walk did not say why it failed: $out"
! pgrep -f "^$run_build/" >/dev/null || fail "the headless walk left $(pgrep -af "^$run_build/")"
echo "make run: ok"
