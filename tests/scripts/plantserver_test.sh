#!/usr/bin/env bash
# The plant server: the program's account reads and writes rows of clone only (no table may be made,
# changed or dropped, no other database seen), over TLS checked against the plant's own CA when set
# up with --tls, and a second setup keeps the data and the passwords.
#   plantserver_test.sh PATH/TO/plantserver.sh PATH/TO/dbserver.sh
set -euo pipefail
plant=$(cd "$(dirname "${1:?path to plantserver.sh}")" && pwd)/$(basename "$1")
dbserver=$(cd "$(dirname "${2:?path to dbserver.sh}")" && pwd)/$(basename "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-plant-test.XXXXXX")
cleanup() { "$plant" stop "$work/plant" || true; rm -rf "$work"; }
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

port=$("$dbserver" free-port)
"$plant" setup "$work/plant" 127.0.0.1 "$port" 127.0.0.1 --tls >"$work/setup.txt"
password=$(sed -n '/^\[remote\]/,/^$/s/^password=//p' "$work/setup.txt")
[ -n "$password" ] || { cat "$work/setup.txt" >&2; fail "no password printed"; exit 1; }
grep -qx 'ssl=required' "$work/setup.txt" || fail "the lines lack ssl=required"

# The account's password in an owner-only option file, never on a command line.
(umask 077; printf '[client]\nuser=varnok\npassword="%s"\n' "$password" >"$work/app.cnf")
login=(mariadb --defaults-file="$work/app.cnf" -h127.0.0.1 -P"$port")
app=("${login[@]}" --ssl-ca="$work/plant/tls/ca.pem" --ssl-verify-server-cert clone -N -e)
[ "$("${app[@]}" 'SELECT COUNT(*) > 0 FROM po')" = 1 ] || fail "the account cannot read clone over verified TLS"
"${app[@]}" "INSERT INTO cpyj (产品型号) VALUES ('x'); UPDATE cpyj SET 产品型号 = 'y'; DELETE FROM cpyj" \
  || fail "the account cannot write rows"
for statement in 'DROP TABLE po' 'ALTER TABLE po ADD COLUMN x INT' 'CREATE TABLE t (x INT)' \
                 'CREATE DATABASE other' 'TRUNCATE TABLE cpyj' 'GRANT SELECT ON clone.* TO varnok@127.0.0.1'; do
  if "${app[@]}" "$statement" 2>/dev/null; then fail "the account may: $statement"; fi
done
[ "$("${app[@]}" 'SHOW DATABASES' | grep -vx information_schema)" = clone ] || fail "the account sees other databases"
if "${login[@]}" --skip-ssl clone -e 'SELECT 1' 2>/dev/null; then
  fail "the account logs in without TLS"
fi
# A certificate from another authority is refused.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=other" -keyout "$work/k.pem" -out "$work/other.pem" 2>/dev/null
if "${login[@]}" --ssl-ca="$work/other.pem" --ssl-verify-server-cert clone -e 'SELECT 1' 2>/dev/null; then
  fail "a server certificate the CA did not sign was accepted"
fi

"${app[@]}" "INSERT INTO cpyj (产品型号) VALUES ('kept')"
"$plant" stop "$work/plant"
"$plant" setup "$work/plant" 127.0.0.1 "$port" 127.0.0.1 --tls >"$work/again.txt"
[ "$(sed -n '/^\[remote\]/,/^$/s/^password=//p' "$work/again.txt")" = "$password" ] || fail "a second setup changed the password"
[ "$("${app[@]}" "SELECT COUNT(*) FROM cpyj WHERE 产品型号 = 'kept'")" = 1 ] || fail "a second setup lost data"
exit $failed
