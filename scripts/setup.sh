#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
# Quick when everything is present: apt-get runs only for missing packages.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config git python3 time
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev libqt5svg5-dev
  qtwebengine5-dev libqt5webchannel5-dev libqt5websockets5-dev
  qtmultimedia5-dev libqt5multimedia5-plugins qt5-image-formats-plugins
  libprotobuf-dev libprotoc-dev protobuf-compiler
  zlib1g-dev libminizip-dev libqrencode-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  xvfb xcompmgr xdotool xauth x11-utils libx11-dev imagemagick stress-ng strace
  clang clang-format libclang-rt-14-dev llvm
  fonts-wqy-microhei fonts-noto-color-emoji fonts-unifont qttranslations5-l10n
  nodejs
  qtkeychain-qt5-dev libqt5sql5-sqlite
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
