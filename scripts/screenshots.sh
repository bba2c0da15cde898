#!/usr/bin/env bash
# Renders every window with the demo data to PNG files (design size, double size, maximised on
# 1366 x 768 and 1920 x 1080 screens).
#   scripts/screenshots.sh [OUTPUT_DIR] [WINDOW...]     default output: build/screenshots
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
out=${1:-$root/build/screenshots}; shift || true

datadir=$(mktemp -d "${TMPDIR:-/tmp}/varnok-shotdb.XXXXXX")
port=$("$root/scripts/dbserver.sh" free-port)
password=shots-$RANDOM
cleanup() { "$root/scripts/dbserver.sh" stop "$datadir"; rm -rf "$datadir"; }
trap cleanup EXIT
"$root/scripts/dbserver.sh" start "$datadir" "$port" "$password" >/dev/null
sql=("$root/scripts/dbserver.sh" client "$datadir" --default-character-set=utf8mb4)
"${sql[@]}" -e 'CREATE DATABASE clone CHARACTER SET utf8mb4'
"${sql[@]}" clone < "$root/db/schema.sql"
"${sql[@]}" clone < "$root/db/demo.sql"

VARNOK_TEST_DB_PORT=$port VARNOK_TEST_DB_PASSWORD=$password QT_QPA_PLATFORM=offscreen \
  "${VARNOK_BUILD_DIR:-$root/build}/bin/varnok_screenshots" "$out" "$@"
echo "pictures in $out"
