#!/usr/bin/env bash
# Private MariaDB server for the program and its tests, on the loopback address only.
#   scripts/dbserver.sh start DATADIR PORT PASSWORD   install (first time) and start; waits until it answers
#   scripts/dbserver.sh stop DATADIR                  stop by the PID in DATADIR/mysqld.pid and wait
#   scripts/dbserver.sh status DATADIR                exit 0 when it runs
#   scripts/dbserver.sh free-port                     print a free loopback TCP port
set -euo pipefail

pid_of() { [ -f "$1/mysqld.pid" ] && cat "$1/mysqld.pid" 2>/dev/null || true; }
running() { local p; p=$(pid_of "$1"); [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }

client() { # DATADIR [mariadb args...]: root over the socket
  local d=$1; shift
  mariadb --no-defaults --user=root --socket="$d/mysqld.sock" "$@"
}

case "${1:-}" in
start)
  d=${2:?datadir} port=${3:?port} password=${4:?password}
  mkdir -p "$d"
  d=$(cd "$d" && pwd)
  as_root=(); [ "$(id -u)" = 0 ] && as_root=(--user=root)
  if running "$d"; then echo "database server already running (datadir $d)"; exit 0; fi
  fresh=0
  if [ ! -d "$d/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$d" --auth-root-authentication-method=normal \
      --skip-test-db --skip-name-resolve "${as_root[@]}" >"$d/install.log" 2>&1 \
      || { cat "$d/install.log" >&2; exit 1; }
    fresh=1
  fi
  mariadbd --no-defaults --datadir="$d" --port="$port" --bind-address=127.0.0.1 \
    --socket="$d/mysqld.sock" --pid-file="$d/mysqld.pid" --skip-log-bin --skip-name-resolve \
    --character-set-server=utf8mb4 --log-error="$d/error.log" "${as_root[@]}" >/dev/null 2>&1 &
  for _ in $(seq 1 300); do
    if mariadb-admin --no-defaults --user=root --socket="$d/mysqld.sock" ping >/dev/null 2>&1 ||
       mariadb-admin --no-defaults --user=root --password="$password" --socket="$d/mysqld.sock" ping >/dev/null 2>&1; then
      break
    fi
    sleep 0.1
  done
  running "$d" || { echo "database server did not start; see $d/error.log" >&2; tail -20 "$d/error.log" >&2 || true; exit 1; }
  if [ "$fresh" = 1 ]; then
    # TCP logins arrive as root@127.0.0.1; that account carries the profile's password.
    client "$d" <<SQL
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '${password//\'/\'\'}';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  fi
  echo "database server running on 127.0.0.1:$port (datadir $d)"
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
free-port)
  python3 - <<'PY' 2>/dev/null || { for p in $(seq 33060 33160); do (echo >/dev/tcp/127.0.0.1/$p) 2>/dev/null || { echo $p; break; }; done; }
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
  ;;
*)
  sed -n '2,7p' "$0" >&2; exit 2 ;;
esac
