#!/usr/bin/env bash
# `z3ctl rules` on the settings file: the list's exact lines, each change
# and each refusal (exit 1, the file untouched), skipped lines named on
# stderr, and the backend this desktop gives ("unsupported" without one).
source "$(dirname "$0")/lib.sh"
private_runtime_dir
app_dir=$(make_app_copy)
z3ctl="$app_dir/z3ctl"
settings="$app_dir/settings.ini"
at_exit "rm -rf '$app_dir'"
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

rules() {
  status=0
  "$z3ctl" rules "$@" >"$app_dir/stdout" 2>"$app_dir/stderr" || status=$?
}
expect_list() {
  rules list
  [ "$status" -eq 0 ] || fail "list: exit $status $(cat "$app_dir/stderr")"
  [ "$(cat "$app_dir/stdout")" = "$1" ] || fail "list: got
$(cat "$app_dir/stdout")
want
$1"
}

expect_list "default stay
backend unsupported"

# Changes print nothing; a rule's id keeps the case it was given and is
# replaced ignoring case.
for change in "add Steam 2" "add org.mozilla.firefox 1" "add steam 4" "default 3" "off" "on" "remove ORG.MOZILLA.FIREFOX"; do
  rules $change
  [ "$status" -eq 0 ] && [ ! -s "$app_dir/stdout" ] && [ ! -s "$app_dir/stderr" ] \
    || fail "$change: exit $status, $(cat "$app_dir/stdout" "$app_dir/stderr")"
done
expect_list "Steam 4
default 3
backend unsupported"
grep -qx 'Enabled=1' "$settings" || fail "on not saved: $(cat "$settings")"

# Refusals: a bad command line, an id the file cannot hold, a missing rule.
before=$(cat "$settings")
while IFS='|' read -r args message; do
  rules $args
  [ "$status" -eq 1 ] || fail "$args: exit $status"
  grep -qF -- "$message" "$app_dir/stderr" || fail "$args: stderr $(cat "$app_dir/stderr")"
  [ "$(cat "$settings")" = "$before" ] || fail "$args: the file changed"
done <<'CASES'
|usage: z3ctl rules list
add steam|usage: z3ctl rules list
add steam 6|usage: z3ctl rules list
add steam x|usage: z3ctl rules list
default 0|usage: z3ctl rules list
list extra|usage: z3ctl rules list
add a=b 1|z3ctl: 'a=b' cannot be an application id
add [x 1|z3ctl: '[x' cannot be an application id
remove firefox|z3ctl: no rule for 'firefox'
CASES

# A line the program cannot use is named and skipped; the rest still lists.
printf 'broken=9\n' >>"$settings"
rules list
[ "$(cat "$app_dir/stdout")" = "Steam 4
default 3
backend unsupported" ] || fail "list with a bad line: $(cat "$app_dir/stdout")"
grep -qx "z3ctl: skipped in $settings: broken=9 (not a profile 1-5)" "$app_dir/stderr" \
  || fail "bad line not named: $(cat "$app_dir/stderr")"

# A file that cannot be saved: said, exit 1.
chmod 500 "$app_dir"
if ! touch "$app_dir/probe" 2>/dev/null; then
  rules add code 1
  [ "$status" -eq 1 ] && grep -q "^z3ctl: cannot save $settings" "$app_dir/stderr" \
    || fail "unsaveable: exit $status $(cat "$app_dir/stderr")"
fi
chmod 700 "$app_dir"
echo "z3ctl rules: ok"
