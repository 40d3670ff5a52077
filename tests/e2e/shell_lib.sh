# Sourced by the end-to-end scripts of the focus backends that a desktop
# shell's plug-in feeds (after lib.sh, virtual_mouse_lib.sh and
# window_lib.sh): a fake shell on the private session bus
# (tests/tools/fake_desktop_shell.py) and profiles that differ in their
# reports.

# start_shell MODE: the fake shell (kwin, gnome, gnome-bare); its commands
# go through the pipe $shell_in, its log to $vm_dir/shell.out. Sets $shell.
shell_count=0
start_shell() {
  shell_count=$((shell_count + 1))
  shell_in="$vm_dir/shell$shell_count.in"
  mkfifo "$shell_in"
  /usr/bin/python3 "$Z3_SOURCE/tests/tools/fake_desktop_shell.py" "$1" <"$shell_in" >>"$vm_dir/shell.out" \
    2>"$vm_dir/shell$shell_count.err" &
  shell=$!
  exec {shell_fd}>"$shell_in"
  wait_for "grep -q ready '$vm_dir/shell$shell_count.err'" 10 \
    || { cat "$vm_dir/shell$shell_count.err" >&2; fail "the fake $1 shell did not start"; }
}
stop_shell() {
  [ -n "${shell:-}" ] || return 0
  exec {shell_fd}>&-
  kill "$shell" 2>/dev/null || true
  wait "$shell" 2>/dev/null || true
  shell=
}
# shell_says LINE: one command to the fake shell (fields separated by tabs).
shell_says() { printf '%s\n' "$1" >&"$shell_fd"; }
activate() { # APP_ID CLASS INSTANCE TITLE PID
  shell_says "$(printf 'activate\t%s\t%s\t%s\t%s\t%s' "$@")"
}
shell_log_count() { grep -c "$1" "$vm_dir/shell.out" 2>/dev/null || true; }

# Three profiles that differ in their wheel and DPI reports.
write_three_profiles() {
  local n wheel level
  printf '[Init]\nCurConfig=1\n' >"$app_dir/config.ini"
  for n in 1 2 3; do
    wheel=$([ "$n" = 2 ] && echo 1 || echo 0)
    level=$([ "$n" = 3 ] && echo 1 || echo 0)
    printf '[Config%s]\nK1=1\nK2=2\nK3=3\nK4=4\nK5=5\nK6=21\nWHEEL_STATUS=%s\nDPI_LEVEL=%s\n' "$n" "$wheel" "$level"
    printf 'DPI_SET1=1\nDPI_SET2=4\nDPI_SET_EN1=1\nDPI_SET_EN2=1\nLED_STATUS=0\n'
  done >>"$app_dir/config.ini"
}

# focus_gives ACTION PROFILE: after ACTION (a command), the eight reports of
# PROFILE arrive and CurConfig names it. Sets $batch.
focus_gives() {
  local n
  n=$(report_count)
  eval "$1"
  wait_for "[ \$(report_count) -ge $((n + 8)) ] && [ \"\$(ini_value Init CurConfig)\" = $2 ]" 10 \
    || { reports | tail -n +$((n + 1)); cat "$vm_dir/shell.out" >&2; fail "$1: profile $2 not applied (CurConfig $(ini_value Init CurConfig))"; }
  batch=$(reports | tail -n +$((n + 1)))
  [ "$(echo "$batch" | wc -l)" -eq 8 ] || fail "$1: $(echo "$batch" | wc -l) reports, not 8: $batch"
}
