#!/usr/bin/env bash
# The plant's database server on the PC that holds it, for the program on the plant's PCs.
#   scripts/plantserver.sh setup DATADIR ADDRESS PORT SUBNET [--empty] [--tls]
#       sets up (first time) and starts a server listening on ADDRESS:PORT, the database clone with the
#       schema and the demo data (--empty: none), and the program's account varnok@SUBNET (e.g. 192.168.1.%)
#       that may only read and write rows of clone, with a random password; --tls makes a certificate
#       authority and a server certificate for ADDRESS and requires TLS of that account. Prints the lines
#       for each PC's varnok.ini. Run again, it keeps the data and the passwords.
#   scripts/plantserver.sh start DATADIR | stop DATADIR | status DATADIR
# The owner (root) may log in from this PC only; its password is in DATADIR/root.cnf, readable by its
# owner alone. Schema upgrades run as the owner, never with the program's account.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dbserver="$root/scripts/dbserver.sh"

option_password() { [ -f "$1" ] && sed -n 's/^password="\(.*\)"$/\1/p' "$1" | head -1 || true; }
random_password() { head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 24; }

make_certificates() { # DIR ADDRESS: a CA of the plant's own and a server certificate for ADDRESS
  local dir=$1 address=$2 san
  [ -f "$dir/server-cert.pem" ] && return 0
  mkdir -p "$dir"
  if [[ "$address" =~ ^[0-9.]+$ ]]; then san="IP:$address"; else san="DNS:$address"; fi
  (
    umask 077
    openssl req -x509 -newkey rsa:3072 -nodes -days 3650 -subj "/CN=Varnok plant CA" \
      -keyout "$dir/ca-key.pem" -out "$dir/ca.pem" 2>/dev/null
    openssl req -newkey rsa:3072 -nodes -subj "/CN=$address" -keyout "$dir/server-key.pem" \
      -out "$dir/server.csr" 2>/dev/null
    openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca-key.pem" -CAcreateserial \
      -days 3650 -extfile <(printf 'subjectAltName=%s\n' "$san") -out "$dir/server-cert.pem" 2>/dev/null
  )
  chmod 644 "$dir/ca.pem"
}

start_server() { # DATADIR: with the address, port and TLS of its setup
  local d=$1
  # shellcheck disable=SC1091
  . "$d/plant.conf"
  local tls_dir=""; [ "$TLS" = yes ] && tls_dir="$d/tls"
  option_password "$d/data/root.cnf" | VARNOK_DB_BIND=$ADDRESS VARNOK_DB_TLS_DIR=$tls_dir "$dbserver" start "$d/data" "$PORT"
}

case "${1:-}" in
setup)
  d=${2:?datadir} address=${3:?address} port=${4:?port} subnet=${5:?subnet}
  shift 5
  demo=yes tls=no
  for option in "$@"; do
    case "$option" in
      --empty) demo=no ;;
      --tls) tls=yes ;;
      *) echo "unknown option $option" >&2; exit 2 ;;
    esac
  done
  mkdir -p "$d/data"
  d=$(cd "$d" && pwd)
  chmod 700 "$d"
  owner=$(option_password "$d/data/root.cnf")
  [ -n "$owner" ] || owner=$(random_password)
  [ "$tls" = yes ] && make_certificates "$d/tls" "$address"
  (umask 077; printf 'ADDRESS=%q\nPORT=%q\nTLS=%q\n' "$address" "$port" "$tls" > "$d/plant.conf")
  tls_dir=""; [ "$tls" = yes ] && tls_dir="$d/tls"
  # Passwords go through standard input, never a command line (ps shows those to every user).
  printf '%s\n' "$owner" | VARNOK_DB_BIND=$address VARNOK_DB_TLS_DIR=$tls_dir "$dbserver" start "$d/data" "$port"

  sql=("$dbserver" client "$d/data" --default-character-set=utf8mb4)
  if ! "${sql[@]}" -e 'USE clone' 2>/dev/null; then
    "${sql[@]}" -e 'CREATE DATABASE clone CHARACTER SET utf8mb4'
    "${sql[@]}" clone < "$root/db/schema.sql"
    [ "$demo" = yes ] && "${sql[@]}" clone < "$root/db/demo.sql"
  else
    "${sql[@]}" clone < "$root/db/schema.sql"
    "${sql[@]}" --delimiter='$$' clone < "$root/db/upgrade.sql"
  fi

  app=$(option_password "$d/app.cnf")
  if [ -z "$app" ]; then
    app=$(random_password)
    (umask 077; printf '[client]\nuser=varnok\npassword="%s"\n' "$app" > "$d/app.cnf")
  fi
  ssl=""; [ "$tls" = yes ] && ssl=ssl
  printf '%s\n' "$app" | "$dbserver" app-account "$d/data" clone "$subnet" $ssl

  echo
  echo "Paste into varnok.ini beside the program on each PC:"
  echo
  echo "[remote]"
  echo "host=$address"
  echo "port=$port"
  echo "user=varnok"
  echo "password=$app"
  echo "database=clone"
  if [ "$tls" = yes ]; then
    echo "ssl=required"
    echo "sslCa=ca.pem"
    echo
    echo "and copy $d/tls/ca.pem beside the program on each PC."
  fi
  echo
  echo "Backups run on this PC (the owner may log in from here only); its varnok.ini also gets:"
  echo
  echo "[backup]"
  echo "user=root"
  echo "password=$owner"
  ;;
start) start_server "${2:?datadir}" ;;
stop) "$dbserver" stop "${2:?datadir}/data" ;;
status) "$dbserver" status "${2:?datadir}/data" ;;
*) sed -n '2,12p' "$0" >&2; exit 2 ;;
esac
