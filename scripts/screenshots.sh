#!/usr/bin/env bash
# Renders every window with the demo data to PNG files (design size, double size, maximised on
# 1366 x 768 and 1920 x 1080 screens).
#   scripts/screenshots.sh [OUTPUT_DIR] [WINDOW...]     default output: build/screenshots
#   scripts/screenshots.sh --placement [OUTPUT_DIR]     where windows open under Xvfb (needs xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
out=${1:-$root/build/screenshots}; shift || true

datadir=$(mktemp -d "${TMPDIR:-/tmp}/varnok-shotdb.XXXXXX")
port=$("$root/scripts/dbserver.sh" free-port)
password=shots-$RANDOM
cleanup() { "$root/scripts/dbserver.sh" stop "$datadir"; rm -rf "$datadir"; }
trap cleanup EXIT
printf '%s\n' "$password" | "$root/scripts/dbserver.sh" start "$datadir" "$port" >/dev/null
sql=("$root/scripts/dbserver.sh" client "$datadir" --default-character-set=utf8mb4)
"${sql[@]}" -e 'CREATE DATABASE clone CHARACTER SET utf8mb4'
"${sql[@]}" clone < "$root/db/schema.sql"
"${sql[@]}" clone < "$root/db/demo.sql"

program="${VARNOK_BUILD_DIR:-$root/build}/bin/varnok_screenshots"
if [ "$out" = --placement ]; then
  # Where windows open on real screens: Xvfb at the two usual office sizes, the whole screen pictured.
  out=${1:-$root/build/placement}
  status=0
  for size in 1366x768 1920x1080; do
    mkdir -p "$out/$size"
    echo "screen $size:"
    VARNOK_TEST_DB_PORT=$port VARNOK_TEST_DB_PASSWORD=$password \
      xvfb-run -a -s "-screen 0 ${size}x24" env QT_QPA_PLATFORM=xcb "$program" --placement "$out/$size" || status=1
  done
  echo "pictures in $out"
  exit $status
fi
VARNOK_TEST_DB_PORT=$port VARNOK_TEST_DB_PASSWORD=$password QT_QPA_PLATFORM=offscreen "$program" "$out" "$@"
echo "pictures in $out"
