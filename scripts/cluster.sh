#!/usr/bin/env bash
# A 3-node MariaDB Galera cluster on the loopback address, for tests, benchmarks and trying a plant's set-up.
#   scripts/cluster.sh start DIR [--password-stdin]
#                                            set up (first time) and start the nodes not running; waits until all are Synced
#   scripts/cluster.sh stop DIR               stop every node and wait
#   scripts/cluster.sh status DIR             one line per node (address, state); exit 0 when all are Synced
#   scripts/cluster.sh hosts DIR              the host= value for varnok.ini: 127.0.0.1:P1,127.0.0.1:P2,127.0.0.1:P3
#   scripts/cluster.sh kill DIR N             end node N at once (SIGKILL), as a machine that dies
#   scripts/cluster.sh client DIR N [ARGS...] the mariadb client as root on node N
# Every root account gets the password read from standard input with --password-stdin (a random one
# otherwise), kept in DIR/root.cnf, owner only; never from the command line, which ps shows to everyone.
# Node N keeps its data in DIR/nN; the ports are chosen free on the first start and kept in DIR/ports.
set -euo pipefail

Provider=/usr/lib/galera/libgalera_smm.so
Nodes=(1 2 3)
SyncWaitSeconds=${VARNOK_CLUSTER_WAIT:-180}

die() { echo "$*" >&2; exit 1; }
option_value() { local v=${1//\\/\\\\}; printf '"%s"' "${v//\"/\\\"}"; }
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}
pid_of() { [ -f "$1/n$2/mysqld.pid" ] && cat "$1/n$2/mysqld.pid" 2>/dev/null || true; }
running() { local p; p=$(pid_of "$1" "$2"); [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }
# Node N's ports: SQL, group communication, incremental transfer, full transfer.
port() { sed -n "${2}p" "$1/ports" | cut -d' ' -f"$3"; }
node_client() { local d=$1 n=$2; shift 2; mariadb --defaults-file="$d/root.cnf" --socket="$d/n$n/mysqld.sock" "$@"; }
node_state() { node_client "$1" "$2" -N -e "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS
                                                WHERE VARIABLE_NAME = 'WSREP_LOCAL_STATE_COMMENT'" 2>/dev/null || true; }

set_up() { # DIR PASSWORD: ports, option files, node 1's data with the accounts
  local d=$1 password=$2
  [ -f "$Provider" ] || die "galera-4 is not installed (scripts/install-deps.sh installs it)"
  command -v mariabackup >/dev/null || die "mariadb-backup is not installed (scripts/install-deps.sh installs it)"
  : >"$d/ports"
  # 12 distinct free ports, chosen once and kept.
  local taken=" " p
  for n in "${Nodes[@]}"; do
    local line=()
    while [ ${#line[@]} -lt 4 ]; do
      p=$(free_port)
      case "$taken" in *" $p "*) continue ;; esac
      taken+="$p "; line+=("$p")
    done
    echo "${line[*]}" >>"$d/ports"
  done
  (
    umask 077
    printf '[client]\nuser=root\npassword=%s\n' "$(option_value "$password")" >"$d/root.cnf"
    # The transfer scripts read these groups and ignore --no-defaults; without [sst] they log to a
    # syslog that may not exist. The donor's mariabackup logs in with the [mysqld] account.
    printf '[mysqld]\nwsrep_sst_auth=%s\n[sst]\nsst-syslog=-1\n' "$(option_value "root:$password")" >"$d/cluster.cnf"
  )
  local as_root=(); [ "$(id -u)" = 0 ] && as_root=(--user=root)
  mkdir -p "$d/n1/data"
  mariadb-install-db --no-defaults --datadir="$d/n1/data" --auth-root-authentication-method=normal \
    --skip-test-db --skip-name-resolve "${as_root[@]}" >"$d/n1/install.log" 2>&1 \
    || { cat "$d/n1/install.log" >&2; exit 1; }
  for n in 2 3; do mkdir -p "$d/n$n/data"; done
}

start_node() { # DIR N [--wsrep-new-cluster]
  local d=$1 n=$2; shift 2
  local as_root=(); [ "$(id -u)" = 0 ] && as_root=(--user=root)
  local members=() m
  for m in "${Nodes[@]}"; do members+=("127.0.0.1:$(port "$d" "$m" 2)"); done
  local gcomm; gcomm=$(IFS=,; echo "${members[*]}")
  # No innodb-buffer-pool-size: mariabackup refuses it when the transfer passes it on.
  mariadbd --defaults-file="$d/cluster.cnf" "${as_root[@]}" --datadir="$d/n$n/data" \
    --port="$(port "$d" "$n" 1)" --bind-address=127.0.0.1 --socket="$d/n$n/mysqld.sock" \
    --pid-file="$d/n$n/mysqld.pid" --log-error="$d/n$n/error.log" --skip-name-resolve \
    --character-set-server=utf8mb4 --binlog-format=ROW --default-storage-engine=InnoDB \
    --innodb-autoinc-lock-mode=2 --wsrep-on=ON --wsrep-provider="$Provider" \
    --wsrep-node-address=127.0.0.1 --wsrep-cluster-address="gcomm://$gcomm" \
    --wsrep-provider-options="base_port=$(port "$d" "$n" 2);gmcast.listen_addr=tcp://127.0.0.1:$(port "$d" "$n" 2);ist.recv_addr=127.0.0.1:$(port "$d" "$n" 3)" \
    --wsrep-sst-method=mariabackup --wsrep-sst-receive-address="127.0.0.1:$(port "$d" "$n" 4)" \
    "$@" >/dev/null 2>&1 &
  # The server writes its pid file only once a joiner has its data; it is this process all along.
  echo $! >"$d/n$n/mysqld.pid"
}

wait_synced() { # DIR N...: until each node says Synced, bounded
  local d=$1; shift
  local deadline=$((SECONDS + SyncWaitSeconds)) n
  for n in "$@"; do
    until [ "$(node_state "$d" "$n")" = Synced ]; do
      [ $SECONDS -lt $deadline ] || die "node $n is not Synced after ${SyncWaitSeconds}s; see $d/n$n/error.log"
      running "$d" "$n" || { tail -20 "$d/n$n/error.log" >&2 || true; die "node $n stopped; see $d/n$n/error.log"; }
      sleep 0.2
    done
  done
}

lock_down() { # DIR PASSWORD: on node 1 of a new cluster, root with the password and nothing else
  local d=$1 literal=${2//\\/\\\\}
  literal=${literal//\'/\'\'}
  local as=(mariadb --no-defaults --user=root --socket="$d/n1/mysqld.sock")
  {
    echo "CREATE USER IF NOT EXISTS 'root'@'127.0.0.1';"
    echo "GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;"
    echo "DELETE FROM mysql.global_priv WHERE user = '' OR (user = 'root' AND host NOT IN ('localhost', '127.0.0.1'));"
    echo "FLUSH PRIVILEGES;"
    echo "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$literal';"
    echo "ALTER USER 'root'@'localhost' IDENTIFIED BY '$literal';"
  } | "${as[@]}"
}

# The node to start a stopped cluster from: the one whose state file says it may, else node 1.
bootstrap_node() {
  local d=$1 n
  for n in "${Nodes[@]}"; do
    grep -qs '^safe_to_bootstrap: 1' "$d/n$n/data/grastate.dat" && { echo "$n"; return; }
  done
  # Every node ended at once (killed): node 1 goes first with what it holds.
  sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$d/n1/data/grastate.dat" 2>/dev/null || true
  echo 1
}

case "${1:-}" in
start)
  d=${2:?DIR}
  mkdir -p "$d"; d=$(cd "$d" && pwd); chmod 700 "$d"
  new=false
  case "${3:-}" in
    '') password= ;;
    --password-stdin) IFS= read -r password || true; [ -n "$password" ] || die "no password on standard input" ;;
    *) die "unexpected argument; the password is read from standard input (--password-stdin), never the command line" ;;
  esac
  if [ ! -f "$d/ports" ]; then
    [ -n "$password" ] || password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    set_up "$d" "$password"
    new=true
  fi
  any=false
  for n in "${Nodes[@]}"; do running "$d" "$n" && any=true; done
  if ! $any; then
    first=$($new && echo 1 || bootstrap_node "$d")
    start_node "$d" "$first" --wsrep-new-cluster
    if $new; then
      for _ in $(seq 1 300); do
        mariadb-admin --no-defaults --user=root --socket="$d/n1/mysqld.sock" ping >/dev/null 2>&1 && break
        sleep 0.1
      done
      lock_down "$d" "$password"
    fi
    wait_synced "$d" "$first"
  fi
  # Joiners one at a time: each takes its state from a donor, which pauses for it.
  for n in "${Nodes[@]}"; do
    running "$d" "$n" && continue
    start_node "$d" "$n"
    wait_synced "$d" "$n"
  done
  wait_synced "$d" "${Nodes[@]}"
  echo "cluster running: $("$0" hosts "$d") (DIR $d)"
  ;;
stop)
  d=${2:?DIR}
  # The last node to stop may start the cluster again.
  for n in 3 2 1; do
    p=$(pid_of "$d" "$n")
    [ -n "$p" ] && kill -0 "$p" 2>/dev/null || continue
    kill -TERM "$p"
    for _ in $(seq 1 600); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$p" 2>/dev/null; then kill -KILL "$p" 2>/dev/null || true; fi
  done
  ;;
status)
  d=${2:?DIR}
  [ -f "$d/ports" ] || die "no cluster in $d"
  all=0
  for n in "${Nodes[@]}"; do
    state=stopped
    running "$d" "$n" && state=$(node_state "$d" "$n") && state=${state:-starting}
    echo "node $n 127.0.0.1:$(port "$d" "$n" 1) $state"
    [ "$state" = Synced ] || all=1
  done
  exit $all
  ;;
hosts)
  d=${2:?DIR}
  hosts=()
  for n in "${Nodes[@]}"; do hosts+=("127.0.0.1:$(port "$d" "$n" 1)"); done
  (IFS=,; echo "${hosts[*]}")
  ;;
kill)
  d=${2:?DIR} n=${3:?N}
  p=$(pid_of "$d" "$n")
  [ -n "$p" ] && kill -KILL "$p" 2>/dev/null || true
  while [ -n "$p" ] && kill -0 "$p" 2>/dev/null; do sleep 0.1; done
  ;;
client)
  d=${2:?DIR} n=${3:?N}
  shift 3
  node_client "$d" "$n" "$@"
  ;;
*)
  sed -n '2,12p' "$0" >&2; exit 2 ;;
esac
