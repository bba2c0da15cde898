#!/usr/bin/env bash
# No password ever reaches a command line, where every user of the machine reads it (ps,
# /proc/*/cmdline): the server scripts are run under strace, which logs every program they start with
# all its arguments, and no argument may hold the owner's or the program account's password.
#   secrets_test.sh PATH/TO/scripts
set -euo pipefail
scripts=$(cd "${1:?path to scripts}" && pwd)
dbserver=$scripts/dbserver.sh plant=$scripts/plantserver.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-secrets-test.XXXXXX")
cleanup() {
  "$dbserver" stop "$work/private" 2>/dev/null || true
  "$plant" stop "$work/plant" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# Runs a command under strace. A server it starts would keep strace waiting: once the command has
# ended (bounded), strace is stopped, which lets the server run on untraced.
traced() {
  local log; log=$(mktemp "$work/trace.XXXXXX")
  local ended=$log.ended
  strace -I 1 -f -qq -e trace=execve -s 65536 -o "$log" bash -c '"$@"; echo $? >"$0"' "$ended" "$@" <&0 &
  local tracer=$!
  for _ in $(seq 1 1200); do [ -s "$ended" ] && break; sleep 0.1; done
  kill -TERM "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  return "$(cat "$ended" 2>/dev/null || echo 124)"
}
option_password() { sed -n 's/^password="\(.*\)"$/\1/p' "$1" | head -1; }
# The program account logs in with its password from an owner-only option file.
app_login() { # PORT PASSWORD [mariadb args]
  local port=$1
  (umask 077; printf '[client]\nuser=varnok\npassword="%s"\n' "$2" >"$work/app-login.cnf")
  shift 2
  mariadb --defaults-file="$work/app-login.cnf" -h127.0.0.1 -P"$port" -N "$@"
}

# The private server, as ./run and ./test start it.
owner="Own3r-$RANDOM$RANDOM-pw" app="Appl-$RANDOM$RANDOM-pw"
port=$("$dbserver" free-port)
printf '%s\n' "$owner" | traced "$dbserver" start "$work/private" "$port" >/dev/null
traced "$dbserver" client "$work/private" -e 'CREATE DATABASE clone' || fail "the owner cannot log in"
printf '%s\n' "$app" | traced "$dbserver" app-account "$work/private" clone 127.0.0.1
[ "$(app_login "$port" "$app" clone -e 'SELECT CURRENT_USER()')" = "varnok@127.0.0.1" ] ||
  fail "the program's account does not log in with the password it was given"
traced "$dbserver" stop "$work/private"
printf '%s\n' "$owner" | traced "$dbserver" start "$work/private" "$port" >/dev/null  # the restart's lock-down
# The old form, a password as an argument, is refused before anything runs.
if "$dbserver" start "$work/private" "$port" "$owner" >/dev/null 2>&1; then
  fail "dbserver.sh start takes a password on its command line"
fi
"$dbserver" stop "$work/private"
secrets=("$owner" "$app")

# The plant server: set up with TLS, stopped, started again; its passwords are made at random.
port=$("$dbserver" free-port)
traced "$plant" setup "$work/plant" 127.0.0.1 "$port" 127.0.0.1 --tls >"$work/setup.txt"
traced "$plant" stop "$work/plant"
traced "$plant" start "$work/plant" >/dev/null
secrets+=("$(option_password "$work/plant/data/root.cnf")" "$(option_password "$work/plant/app.cnf")")
[ "$(app_login "$port" "${secrets[3]}" --ssl-ca="$work/plant/tls/ca.pem" clone -e 'SELECT 1')" = 1 ] ||
  fail "the plant's program account does not log in"
"$plant" stop "$work/plant"

# Every program the scripts started, with its arguments: mariadbd, mariadb, openssl, ...
cat "$work"/trace.* >"$work/all"
for tool in mariadbd mariadb-install-db mariadb-admin mariadb openssl; do
  grep -q "execve(\"[^\"]*/$tool\"" "$work/all" || fail "$tool was not seen starting: the trace is incomplete"
done
for secret in "${secrets[@]}"; do
  [ ${#secret} -ge 8 ] || { fail "a password could not be read back"; continue; }
  if grep -F -- "$secret" "$work/all" | grep -q execve; then
    fail "a password is on a command line:"
    grep -F -- "$secret" "$work/all" | grep execve | sed "s/$secret/<password>/g" | head -5 >&2
  fi
done
exit $failed
