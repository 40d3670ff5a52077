# Sourced helper: a private Xvfb on a free display number.
# start_xvfb sets DISPLAY and XVFB_PID; stop_xvfb ends it.
start_xvfb() {
  local fifo number
  # In a private network namespace the abstract X socket is ours alone but
  # the lock and socket files are shared: stay off the low numbers that the
  # servers of the machine's own namespace take.
  if [ -n "${Z3_PRIVATE_INSTANCE:-}" ]; then
    for _ in $(seq 20); do
      number=$((100 + RANDOM % 800))
      [ -e "/tmp/.X$number-lock" ] && continue
      Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp -noreset 2>/dev/null &
      XVFB_PID=$!
      export DISPLAY=":$number"
      for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
      kill "$XVFB_PID" 2>/dev/null
    done
    return 1
  fi
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: without it the server resets whenever its last client leaves,
  # and a program started in that moment cannot connect (a test that ends
  # the configurator and starts it again would fail now and then).
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  return 0
}
