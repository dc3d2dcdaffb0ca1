#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing,
# and those named as arguments (the packaging and fuzzing scripts' own).
set -euo pipefail
packages=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libsqlite3-dev sqlite3 libarchive-dev cmake g++ make
          qt6-translations-l10n xvfb xauth imagemagick poppler-utils fonts-dejavu-core python3 python3-icalendar
          hunspell hunspell-ru libgumbo-dev libstemmer-dev pkg-config dbus-daemon "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
