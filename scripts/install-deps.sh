#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Flurantis need,
# and generates the German locale the tests run under a second time.
# Idempotent: packages already present are left alone. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache clang
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev libsodium-dev
  libmdb3 mdbtools-dev mdbtools
  libgdal-dev libgeos-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core breeze-icon-theme libqt6svg6
  desktop-file-utils appstream sqlite3 dpkg-dev lintian man-db
  libxml2-utils poppler-utils unzip xvfb xauth openbox xdg-utils locales python3 valgrind
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A German desktop writes numbers with a decimal comma; the tests prove under it
# that no conversion follows the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen \
    || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen
fi
