#!/usr/bin/env bash
# Installs the Debian packages the project needs, when some are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev qt6-tools-dev
  mariadb-server mariadb-client libmariadb-dev
  galera-4 mariadb-backup socat
  zlib1g-dev libsodium-dev libmuparser-dev libgtest-dev libfreexl-dev
  libreoffice-calc libreoffice-dev libreoffice-dev-common poppler-utils
  fonts-noto-cjk qt6-translations-l10n openssl strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=(); [ "$(id -u)" != 0 ] && sudo=(sudo)
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
