#!/usr/bin/env bash
# Private MariaDB server for the program and its tests, on the loopback address only.
#   scripts/dbserver.sh start DATADIR PORT            install (first time), start, lock down; waits until it answers
#   scripts/dbserver.sh client DATADIR [ARGS...]      the mariadb client as root over the socket
#   scripts/dbserver.sh stop DATADIR                  stop by the PID in DATADIR/mysqld.pid and wait
#   scripts/dbserver.sh status DATADIR                exit 0 when it runs
#   scripts/dbserver.sh free-port                     print a free loopback TCP port
#   scripts/dbserver.sh app-account DATADIR DATABASE HOST [ssl]
#                                                     the program's account varnok@HOST: only SELECT, INSERT,
#                                                     UPDATE and DELETE on DATABASE (with ssl: TLS required)
# start and app-account read the password from standard input (its first line; a prompt on a
# terminal), e.g. printf '%s\n' "$password" | scripts/dbserver.sh start DIR PORT: never from the
# command line, which every user of the machine can read (ps).
# VARNOK_DB_BIND (default 127.0.0.1) is the address it listens on; VARNOK_DB_TLS_DIR, when set, holds
# ca.pem, server-cert.pem and server-key.pem, and the server then offers TLS.
# Every root account needs the password. The socket lies in DATADIR, which only its owner can enter; the
# client reads the password from DATADIR/root.cnf (owner only), never from its command line.
set -euo pipefail

pid_of() { [ -f "$1/mysqld.pid" ] && cat "$1/mysqld.pid" 2>/dev/null || true; }
running() { local p; p=$(pid_of "$1"); [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }

read_password() { # into the variable password: the first line of standard input
  password=
  if [ -t 0 ]; then
    IFS= read -rs -p "password: " password || true
    echo >&2
  else
    IFS= read -r password || true
  fi
  [ -n "$password" ] || { echo "no password on standard input" >&2; exit 2; }
}

no_secret_arguments() { # what is left of the command line after the expected arguments
  if [ $# -gt 0 ]; then
    echo "unexpected arguments; a password is read from standard input, never from the command line" >&2
    exit 2
  fi
}

client() { # DATADIR [mariadb args...]: root over the socket, with the password of root.cnf
  local d=$1; shift
  mariadb --defaults-file="$d/root.cnf" "$@"
}

option_value() { # text quoted for an option file
  local v=${1//\\/\\\\}
  printf '"%s"' "${v//\"/\\\"}"
}

write_client_options() { # DATADIR PASSWORD
  (
    umask 077
    printf '[client]\nuser=root\npassword=%s\nsocket=%s\n' "$(option_value "$2")" "$(option_value "$1/mysqld.sock")" \
      >"$1/root.cnf.new"
  )
  chmod 600 "$1/root.cnf.new"
  mv -f "$1/root.cnf.new" "$1/root.cnf"
}

lock_down() { # DATADIR PASSWORD: root@localhost (socket) and root@127.0.0.1 (TCP) with the password, no other root
  local d=$1 literal=${2//\\/\\\\}
  literal=${literal//\'/\'\'}
  local as=(client "$d")
  if ! client "$d" -e 'SELECT 1' >/dev/null 2>&1 && [ -f "$d/root.cnf.old" ] &&
     mariadb --defaults-file="$d/root.cnf.old" -e 'SELECT 1' >/dev/null 2>&1; then
    as=(mariadb --defaults-file="$d/root.cnf.old")  # the password changes now
  elif ! client "$d" -e 'SELECT 1' >/dev/null 2>&1; then
    # Made by an older version, whose root accounts had no password.
    as=(mariadb --no-defaults --user=root --socket="$d/mysqld.sock")
    if ! "${as[@]}" -e 'SELECT 1' >/dev/null 2>&1; then
      echo "cannot log in as root to the database server in $d: it was set up with another password" >&2
      return 1
    fi
  fi
  local others
  others=$("${as[@]}" -N -e "SELECT CONCAT(QUOTE(user), '@', QUOTE(host)) FROM mysql.global_priv
                              WHERE user = '' OR (user = 'root' AND host NOT IN ('localhost', '127.0.0.1'))")
  {
    for host in localhost 127.0.0.1; do
      echo "CREATE USER IF NOT EXISTS 'root'@'$host';"
      echo "GRANT ALL PRIVILEGES ON *.* TO 'root'@'$host' WITH GRANT OPTION;"
    done
    while read -r account; do
      [ -n "$account" ] && echo "DROP USER $account;"
    done <<<"$others"
    echo "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$literal';"
    echo "ALTER USER 'root'@'localhost' IDENTIFIED BY '$literal';"
  } | "${as[@]}"
}

case "${1:-}" in
start)
  d=${2:?datadir} port=${3:?port}
  shift 3
  no_secret_arguments "$@"
  read_password
  mkdir -p "$d"
  d=$(cd "$d" && pwd)
  chmod 700 "$d"  # holds the socket: nobody else may reach it
  [ -f "$d/root.cnf" ] && cp -p "$d/root.cnf" "$d/root.cnf.old"
  write_client_options "$d" "$password"
  as_root=(); [ "$(id -u)" = 0 ] && as_root=(--user=root)
  if running "$d"; then
    echo "database server already running (datadir $d)"
  else
    # A temporary folder of its own: a server starting elsewhere clears stray #sql files of /tmp,
    # which would pull them from under this one.
    mkdir -p "$d/.tmp"
    if [ ! -d "$d/mysql" ]; then
      mariadb-install-db --no-defaults --datadir="$d" --auth-root-authentication-method=normal \
        --skip-test-db --skip-name-resolve --tmpdir="$d/.tmp" --ignore-db-dirs=.tmp "${as_root[@]}" >"$d/install.log" 2>&1 \
        || { cat "$d/install.log" >&2; exit 1; }
      chmod 700 "$d"
    fi
    tls=()
    if [ -n "${VARNOK_DB_TLS_DIR:-}" ]; then
      tls=(--ssl-ca="$VARNOK_DB_TLS_DIR/ca.pem" --ssl-cert="$VARNOK_DB_TLS_DIR/server-cert.pem"
           --ssl-key="$VARNOK_DB_TLS_DIR/server-key.pem")
    fi
    mariadbd --no-defaults --datadir="$d" --port="$port" --bind-address="${VARNOK_DB_BIND:-127.0.0.1}" "${tls[@]}" \
      --socket="$d/mysqld.sock" --pid-file="$d/mysqld.pid" --skip-log-bin --skip-name-resolve --tmpdir="$d/.tmp" --ignore-db-dirs=.tmp \
      --character-set-server=utf8mb4 --log-error="$d/error.log" "${as_root[@]}" </dev/null >/dev/null 2>&1 &
    # ping answers as soon as the server does, whether or not the password is right yet.
    for _ in $(seq 1 300); do
      mariadb-admin --defaults-file="$d/root.cnf" ping >/dev/null 2>&1 && break
      sleep 0.1
    done
    running "$d" || { echo "database server did not start; see $d/error.log" >&2; tail -20 "$d/error.log" >&2 || true; exit 1; }
  fi
  lock_down "$d" "$password"
  rm -f "$d/root.cnf.old"
  echo "database server running on ${VARNOK_DB_BIND:-127.0.0.1}:$port (datadir $d)"
  ;;
client)
  d=${2:?datadir}
  shift 2
  client "$d" "$@"
  ;;
stop)
  d=${2:?datadir}
  p=$(pid_of "$d")
  if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
    kill -TERM "$p"
    for _ in $(seq 1 300); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$p" 2>/dev/null; then kill -KILL "$p" 2>/dev/null || true; fi
  fi
  ;;
status)
  running "${2:?datadir}"
  ;;
app-account)
  d=${2:?datadir} database=${3:?database} host=${4:?host}
  shift 4
  ssl=
  if [ "${1:-}" = ssl ]; then ssl=ssl; shift; fi
  no_secret_arguments "$@"
  read_password
  quote() { local v=${1//\\/\\\\}; printf "'%s'" "${v//\'/\'\'}"; }
  account="'varnok'@$(quote "$host")"
  require=NONE; [ "$ssl" = ssl ] && require=SSL
  client "$d" <<SQL
CREATE USER IF NOT EXISTS $account;
ALTER USER $account IDENTIFIED BY $(quote "$password") REQUIRE $require;
REVOKE ALL PRIVILEGES, GRANT OPTION FROM $account;
GRANT SELECT, INSERT, UPDATE, DELETE ON \`${database//\`/\`\`}\`.* TO $account;
SQL
  ;;
free-port)
  python3 - <<'PY' 2>/dev/null || { for p in $(seq 33060 33160); do (echo >/dev/tcp/127.0.0.1/$p) 2>/dev/null || { echo $p; break; }; done; }
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
  ;;
*)
  sed -n '2,15p' "$0" >&2; exit 2 ;;
esac
