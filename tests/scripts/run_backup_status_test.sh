#!/usr/bin/env bash
# ./run backs up the database before a schema upgrade: a good backup whose copy to the second folder
# failed (exit code 2) lets the program start, a failed backup (1) stops ./run before the upgrade.
# ./run is run in a scratch tree whose build, server and program are stand-ins.
#   run_backup_status_test.sh PATH/TO/run
set -euo pipefail
run=$(cd "$(dirname "${1:?path to run}")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/varnok-run-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

stub() { # PATH BODY
  mkdir -p "$(dirname "$1")"
  printf '#!/usr/bin/env bash\n%s\n' "$2" > "$1"
  chmod +x "$1"
}

for case in "0 started" "2 started" "1 refused"; do
  read -r status expected <<< "$case"
  tree=$work/tree-$status
  mkdir -p "$tree/db" "$tree/home"
  cp "$run" "$tree/run"
  echo "CREATE TABLE t (a INT);" > "$tree/db/schema.sql"
  echo "SELECT 1;" > "$tree/db/upgrade.sql"
  stub "$tree/scripts/install-deps.sh" 'exit 0'
  stub "$tree/scripts/build.sh" 'exit 0'
  # The server: its data folder is made, every database exists, every statement is taken.
  stub "$tree/scripts/dbserver.sh" 'case "${1:-}" in
    start) mkdir -p "$2" ;;
    client) cat > /dev/null ;;
  esac
  exit 0'
  # The program: --backup ends with the case's status; a start is noted.
  stub "$tree/build/bin/Varnok生产管理工具" "[ \"\${1:-}\" = --backup ] && exit $status; echo started > \"$tree/started\""
  outcome=refused
  if HOME=$tree/home XDG_DATA_HOME=$tree/home/data VARNOK_BUILD_DIR=$tree/build \
      bash "$tree/run" > "$tree/out" 2>&1 < /dev/null; then
    [ -f "$tree/started" ] && outcome=started
  fi
  if [ "$outcome" != "$expected" ]; then
    echo "FAIL (backup exit code $status): ./run $outcome, expected $expected" >&2
    sed 's/^/  | /' "$tree/out" >&2
    failed=1
  fi
done
exit "$failed"
