#!/usr/bin/env bash
# The private server started by dbserver.sh lets nobody in as root without the password, keeps its
# socket in a folder only its owner can enter and listens on the loopback address only; also when
# it starts on a data directory made by an older version, whose root accounts had no password.
#   dbserver_test.sh PATH/TO/dbserver.sh
set -euo pipefail
dbserver=$(cd "$(dirname "${1:?path to dbserver.sh}")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-dbserver-test.XXXXXX")
fresh=$work/fresh
old=$work/old
cleanup() {
  "$dbserver" stop "$fresh" || true
  "$dbserver" stop "$old" || true
  rm -rf "$work"
}
trap cleanup EXIT
password="pw'$RANDOM\"x\\y z"  # quotes, a backslash and a space must survive every layer
failed=0
fail() { echo "FAIL ($case): $*" >&2; failed=1; }

# The loopback listeners on a port, as the kernel lists them (hex address).
listeners() {
  local hexport
  hexport=$(printf '%04X' "$1")
  awk -v p="$hexport" 'FNR > 1 && $4 == "0A" { split($2, a, ":"); if (a[2] == p) print a[1] }' \
    /proc/net/tcp /proc/net/tcp6
}

check_locked_down() { # DATADIR PORT
  local d=$1 port=$2 socket=$1/mysqld.sock mode
  [ -S "$socket" ] || { fail "no socket at $socket"; return; }
  mode=$(stat -c %a "$(dirname "$socket")")
  (( (8#$mode & 8#077) == 0 )) || fail "the socket's folder has mode $mode; others may enter it"
  mode=$(stat -c %a "$d/root.cnf" 2>/dev/null || echo missing)
  [ "$mode" = 600 ] || fail "the client's password file has mode $mode"

  if mariadb --no-defaults --user=root --socket="$socket" -e 'SELECT 1' >/dev/null 2>&1; then
    fail "root logs in over the socket without a password"
  fi
  if mariadb --no-defaults --user=root --host=127.0.0.1 --port="$port" -e 'SELECT 1' >/dev/null 2>&1; then
    fail "root logs in over TCP without a password"
  fi
  local tcp=(mariadb --no-defaults --user=root --host=127.0.0.1 --port="$port" -N)
  MYSQL_PWD=$password "${tcp[@]}" -e 'SELECT 1' >/dev/null || fail "root cannot log in over TCP with the password"
  local socketed=(mariadb --no-defaults --user=root --socket="$socket" -N)
  MYSQL_PWD=$password "${socketed[@]}" -e 'SELECT 1' >/dev/null ||
    fail "root cannot log in over the socket with the password"
  [ "$("$dbserver" client "$d" -N -e 'SELECT CURRENT_USER()' || true)" = "root@localhost" ] ||
    fail "dbserver.sh client does not reach the server as root"

  local open
  open=$(MYSQL_PWD=$password "${socketed[@]}" -e "
    SELECT CONCAT(user, '@', host) FROM mysql.global_priv
    WHERE IFNULL(JSON_VALUE(priv, '$.authentication_string'), '') = ''
      AND IFNULL(JSON_VALUE(priv, '$.account_locked'), 'false') NOT IN ('1', 'true')") ||
    { fail "cannot list the accounts"; return; }
  [ -z "$open" ] || fail "accounts without a password: $open"
  local roots
  roots=$(MYSQL_PWD=$password "${socketed[@]}" -e "SELECT host FROM mysql.global_priv WHERE user = 'root' ORDER BY host") ||
    { fail "cannot list the root accounts"; return; }
  [ "$roots" = $'127.0.0.1\nlocalhost' ] || fail "root accounts: $(echo $roots)"

  [ "$(MYSQL_PWD=$password "${tcp[@]}" -e 'SELECT @@bind_address' || true)" = "127.0.0.1" ] || fail "bind address is not 127.0.0.1"
  local listening
  listening=$(listeners "$port" | sort -u | tr '\n' ' ')
  [ "$listening" = "0100007F " ] || [ "$listening" = "7F000001 " ] || fail "listening on port $port at: $listening"
}

case=fresh
port=$("$dbserver" free-port)
printf '%s\n' "$password" | "$dbserver" start "$fresh" "$port" >/dev/null
check_locked_down "$fresh" "$port"
case=fresh-restarted
"$dbserver" stop "$fresh"
printf '%s\n' "$password" | "$dbserver" start "$fresh" "$port" >/dev/null
check_locked_down "$fresh" "$port"

# Started again with a new password (./run replaces an old built-in one): the new one holds, the old not.
case=new-password
"$dbserver" stop "$fresh"
previous=$password
password="new-$RANDOM'x"
printf '%s\n' "$password" | "$dbserver" start "$fresh" "$port" >/dev/null
check_locked_down "$fresh" "$port"
if MYSQL_PWD=$previous mariadb --no-defaults --user=root --host=127.0.0.1 --port="$port" -e 'SELECT 1' >/dev/null 2>&1; then
  fail "the old password still lets root in"
fi
[ -e "$fresh/root.cnf.old" ] && fail "the old password file was left behind"

# As an older version left it: an open data directory, every root account without a password.
case=older
mkdir -p "$old"
chmod 755 "$old"
as_root=()
[ "$(id -u)" = 0 ] && as_root=(--user=root)
mkdir -p "$work/tmp"
mariadb-install-db --no-defaults --datadir="$old" --auth-root-authentication-method=normal \
  --skip-test-db --skip-name-resolve --tmpdir="$work/tmp" "${as_root[@]}" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }
chmod 755 "$old"
port=$("$dbserver" free-port)
printf '%s\n' "$password" | "$dbserver" start "$old" "$port" >/dev/null
check_locked_down "$old" "$port"
case=older-restarted
"$dbserver" stop "$old"
printf '%s\n' "$password" | "$dbserver" start "$old" "$port" >/dev/null
check_locked_down "$old" "$port"

exit "$failed"
