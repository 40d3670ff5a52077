#!/usr/bin/env bash
# The bad-input and fault campaign, rerun with one command:
#   scripts/fault-campaign.sh            # full: 10 min per fuzz target, ...
#   FUZZ_SECONDS=30 KILLS=100 UNPLUGS=20 scripts/fault-campaign.sh   # quick
# 1. every fuzz target for FUZZ_SECONDS (default 600) on its corpus:
#    executions, coverage, findings;
# 2. KILLS (1000) `z3ctl apply` runs killed at random moments: config.ini
#    never torn or lost, temporary files of killed saves never pile up;
# 3. UNPLUGS (200) unplugs of the virtual mouse during `z3ctl apply`: no
#    crash, no hang, exit 0 (done before the unplug), 2 or 4;
# 4. FLOOD (20000) input reports plus random garbage into `z3ctl listen`:
#    how long it takes to work through them, its memory before and after,
#    and that it still acts afterwards.
# FUZZ_MODE (check) is check, which only reads the corpora, or grow, which
# also merges the new inputs into fuzz/corpus/ (then commit them).
# PARTS (1234) picks the parts to run. Needs the release build (make build)
# and, for 1, the fuzz build (make fuzz-build). Prints one figure line per
# part; exits 1 on any fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export Z3_BUILD=${Z3_BUILD:-$root/build} Z3_SOURCE=$root
FUZZ_SECONDS=${FUZZ_SECONDS:-600}
KILLS=${KILLS:-1000}
UNPLUGS=${UNPLUGS:-200}
FLOOD=${FLOOD:-20000}
PARTS=${PARTS:-1234}
FUZZ_MODE=${FUZZ_MODE:-check}
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/virtual_mouse_lib.sh"
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
ini="$app_dir/config.ini"
faults=0
fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }
cleanup() {
  [ -n "${listener:-}" ] && { kill "$listener" 2>/dev/null || true; wait "$listener" 2>/dev/null || true; }
  stop_mice; rm -rf "$app_dir"
}
trap cleanup EXIT

# Random milliseconds below $1, as a sleep argument.
random_sleep() { printf '0.%03d' $((RANDOM % $1)); }

part() { [[ $PARTS == *$1* ]]; }

if part 1; then
echo "== 1. fuzz targets, ${FUZZ_SECONDS}s each"
if [ -d "$root/build-fuzz/bin" ]; then
  bash "$root/scripts/run-fuzzers.sh" "$root/build-fuzz/bin" "$FUZZ_SECONDS" "$FUZZ_MODE" || fault "a fuzz target found a fault"
else
  fault "no fuzz build (make fuzz-build)"
fi
fi

if part 2; then
echo "== 2. $KILLS applies killed at random moments"
cat >"$ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=1
K2=2
K3=3
K4=4
K5=5
K6=21
[Config2]
K1=41
K2=42
K3=43
K4=44
K5=45
K6=46
INI
start_mouse kill
whole() {
  grep -q '^CurConfig=[12]$' "$ini" || return 1
  awk '/^\[/ {s = $0; next} /^K[1-6]=/ {split($0, kv, "="); n = substr(kv[1], 2); v = kv[2] + 0
         if (v != n && v != 40 + n && !(n == 6 && v == 21)) bad = 1; keys[s]++}
       END {for (s in keys) if (keys[s] != 6) bad = 1; exit bad}' "$ini"
}
torn=0; max_left=0; finished=0
for i in $(seq 1 "$KILLS"); do
  "$z3ctl" apply $((i % 2 + 1)) >/dev/null 2>&1 &
  pid=$!
  sleep "$(random_sleep 80)"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null && finished=$((finished + 1)) || true
  whole || { torn=$((torn + 1)); fault "config.ini torn or lost after kill $i"; cp "$ini" "$ini.torn.$i"; }
  left=$(find "$app_dir" -maxdepth 1 -name 'config.ini.tmp-*' | wc -l)
  [ "$left" -gt "$max_left" ] && max_left=$left
done
[ "$max_left" -le 1 ] || fault "temporary files piled up: $max_left"
echo "kills: $KILLS ($finished finished before the kill), torn or lost: $torn, most temporary files at once: $max_left"
send kill quit
fi

if part 3; then
echo "== 3. $UNPLUGS unplugs during apply"
start_mouse unplug
declare -A outcomes=()
for i in $(seq 1 "$UNPLUGS"); do
  status=0
  timeout 20 "$z3ctl" apply 1 >/dev/null 2>"$vm_dir/unplug.err" &
  pid=$!
  sleep "$(random_sleep 60)"
  send unplug unplug
  wait "$pid" || status=$?
  outcomes[$status]=$(( ${outcomes[$status]:-0} + 1 ))
  case $status in
    0|2|4) ;;
    124) fault "apply hung after unplug $i" ;;
    *) fault "apply ended with $status after unplug $i: $(cat "$vm_dir/unplug.err")" ;;
  esac
  send unplug plug
  wait_for "'$z3ctl' devices" 5 || fault "mouse not back after plug $i"
done
summary=""
for status in "${!outcomes[@]}"; do summary+=" exit $status: ${outcomes[$status]};"; done
echo "unplugs: $UNPLUGS,${summary%;}"
send unplug quit
fi

if part 4; then
echo "== 4. flood of $FLOOD input reports and garbage into the listener"
cat >"$ini" <<'INI'
[Init]
CurConfig=1
[Config1]
K1=17
K2=2
K3=3
K4=4
K5=5
K6=1
DPI_SET1=1
DPI_SET2=2
DPI_SET_EN1=1
DPI_SET_EN2=1
INI
start_mouse flood
out="$vm_dir/listen.out"
"$z3ctl" listen >"$out" 2>/dev/null &
listener=$!
wait_for "[ \$(grep -c '^feature' '$vm_dir/flood.out') -ge 7 ]" 10 || fault "listener did not apply"
send flood arm
wait_for "grep -qx armed '$out'" 5 || fault "listener not armed"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$listener/status"; }
{
  for i in $(seq 1 "$FLOOD"); do
    case $((i % 4)) in
      0) echo "input 06 F7" ;;                                  # no such button
      1) echo "input 06 F0 FF" ;;                               # below the buttons
      # Garbage never starts with the input report id 06, so that only the
      # last press may act.
      2) echo "input $(printf '%02X ' $((RANDOM % 249 + 7)) $((RANDOM % 256)) $((RANDOM % 256)))" ;;
      3) echo "input 5A$(head -c $((RANDOM % 63 + 1)) /dev/urandom | od -An -tx1 | tr -s ' \n' ' ')" ;;
    esac
  done
} >"$vm_dir/flood.cmds"
rss_before=$(rss)
start=$(date +%s%N)
cat "$vm_dir/flood.cmds" >&"$fd_flood"
written_ms=$(( ($(date +%s%N) - start) / 1000000 ))
# Like a real device's report buffer, the mouse drops reports a reader has
# not taken yet: press until the listener, through with the flood, acts.
acted=
for _ in $(seq 600); do
  send flood "press 1"
  sleep 0.2
  grep -q '^dpi-level' "$out" && { acted=1; break; }
done
[ -n "$acted" ] || fault "listener did not act after the flood"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
dropped=$(grep -c 'input report dropped' "$vm_dir/flood.err" || true)
rss_after=$(rss)
kill -0 "$listener" || fault "listener died"
echo "flood: $FLOOD reports written in ${written_ms} ms, $dropped dropped by the mouse's full buffer, acting again after ${elapsed_ms} ms, RSS ${rss_before} kB before, ${rss_after} kB after, acted afterwards: $(grep -c '^dpi-level' "$out")"
kill -TERM "$listener"; wait "$listener" || fault "listener exit $?"
listener=
send flood quit
fi

echo "== faults: $faults"
[ "$faults" -eq 0 ]
